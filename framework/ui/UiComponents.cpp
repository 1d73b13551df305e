/*
 * Binds the names used in scene files to the members of the toolkit's components.
 * RegisterUiComponents runs the groups one after another on the same registry, which is the only
 * state they share. Where several classes have a common base, a helper template registers the
 * base's members for one concrete class and returns the builder, and the caller chains that
 * class's own members onto it. Most names are bound straight to a member; a value that must obey a
 * rule goes through a getter and setter pair instead, so the rule already holds while the scene
 * loads.
 */
#include "framework/ui/UiComponents.h"

#include <cmath>
#include <string>

#include "engine/scene/Resources.h"
#include "framework/ui/VellAtlasManager.h"
#include "framework/ui/VellBitmapFontText.h"
#include "framework/ui/VellButtonScrollList.h"
#include "framework/ui/VellButtonSpriteView.h"
#include "framework/ui/VellClampMeshModifier.h"
#include "framework/ui/VellControlSpriteView.h"
#include "framework/ui/VellDynamicLoadingBar.h"
#include "framework/ui/VellFontManager.h"
#include "framework/ui/VellGridSpriteMeshGenerator.h"
#include "framework/ui/VellLabel.h"
#include "framework/ui/VellNineSliceSpriteMeshGenerator.h"
#include "framework/ui/VellOvalSpriteMeshGenerator.h"
#include "framework/ui/VellPositionLayout.h"
#include "framework/ui/VellProgressBarView.h"
#include "framework/ui/VellRadioButton.h"
#include "framework/ui/VellRadioButtonScrollList.h"
#include "framework/ui/VellRectArraySpriteMeshGenerator.h"
#include "framework/ui/VellRectSpriteMeshGenerator.h"
#include "framework/ui/VellRotateMeshModifier.h"
#include "framework/ui/VellRoundSpriteJoyStick.h"
#include "framework/ui/VellScrollListView.h"
#include "framework/ui/VellShearMeshModifier.h"
#include "framework/ui/VellSizeLayout.h"
#include "framework/ui/VellSliderSpriteView.h"
#include "framework/ui/VellSprite.h"
#include "framework/ui/VellSpriteAnimation.h"
#include "framework/ui/VellSpriteView.h"
#include "framework/ui/VellSquareSpriteJoyStick.h"
#include "framework/ui/VellTaperMeshModifier.h"
#include "framework/ui/VellTextButton.h"
#include "framework/ui/VellTextField.h"
#include "framework/ui/VellToggleSpriteButton.h"
#include "framework/ui/VellTransformMeshModifier.h"
#include "framework/ui/VellView.h"

namespace Vellora {

using engine::ComponentRegistry;
using engine::TypeBuilder;

/// Friend of the toolkit's classes: scene files set their fields directly, so that loading a
/// scene builds no mesh and raises no callback before the objects wake.
struct UiRegistration {
    // Registers the box type and the enums that views, layouts and sprites use. It runs before the
    // component groups, so these types are known by the time members of them are bound.
    static void Enums(ComponentRegistry& r) {
        r.RegisterStruct<engine::Bounds>("Bounds").Field("center", &engine::Bounds::center).Field("extents", &engine::Bounds::extents);
        // Each pair ties the text in a scene file to an enumerator. Reordering or renaming the C++
        // enumerators leaves existing files readable, while changing a string here breaks the
        // files that use it.
        r.RegisterEnum<VellAxis>("VellAxis", {{"x", VellAxis::x}, {"y", VellAxis::y}, {"z", VellAxis::z}});
        r.RegisterEnum<VellLayoutPoint>("VellLayoutPoint", {{"Scale", VellLayoutPoint::Scale},
                                                            {"Min", VellLayoutPoint::Min},
                                                            {"Center", VellLayoutPoint::Center},
                                                            {"Max", VellLayoutPoint::Max}});
        r.RegisterEnum<VellAnchorPoint>("VellAnchorPoint", {{"TopLeft", VellAnchorPoint::TopLeft},
                                                            {"TopMiddle", VellAnchorPoint::TopMiddle},
                                                            {"TopRight", VellAnchorPoint::TopRight},
                                                            {"MiddleLeft", VellAnchorPoint::MiddleLeft},
                                                            {"MiddleMiddle", VellAnchorPoint::MiddleMiddle},
                                                            {"MiddleRight", VellAnchorPoint::MiddleRight},
                                                            {"BottomLeft", VellAnchorPoint::BottomLeft},
                                                            {"BottomMiddle", VellAnchorPoint::BottomMiddle},
                                                            {"BottomRight", VellAnchorPoint::BottomRight}});
    }

    // Kept apart from the other enums, and run before Text and Controls, which bind the members
    // that use these names. Both justifications have a "Center", but they are separate enum types,
    // so the same word in a file resolves by the type of the field it is given to.
    static void TextEnums(ComponentRegistry& r) {
        using H = VellText::HorizontalJustification;
        using V = VellText::VerticalJustification;
        r.RegisterEnum<H>("HorizontalJustification", {{"Left", H::Left}, {"Center", H::Center}, {"Right", H::Right}});
        r.RegisterEnum<V>("VerticalJustification", {{"Top", V::Top}, {"Center", V::Center}, {"Bottom", V::Bottom}});
        r.RegisterEnum<VellKeyboardType>("VellKeyboardType", {{"Default", VellKeyboardType::Default},
                                                              {"ASCIICapable", VellKeyboardType::ASCIICapable},
                                                              {"NumbersAndPunctuation", VellKeyboardType::NumbersAndPunctuation},
                                                              {"URL", VellKeyboardType::URL},
                                                              {"NumberPad", VellKeyboardType::NumberPad},
                                                              {"PhonePad", VellKeyboardType::PhonePad},
                                                              {"NamePhonePad", VellKeyboardType::NamePhonePad},
                                                              {"EmailAddress", VellKeyboardType::EmailAddress}});
    }

    // Registers a layout class together with the settings that VellLayout holds for every kind. L
    // must derive from VellLayout, since pointers to the base's members are applied to it. With
    // its two own fields, for example, VellSizeLayout ends up with six names: the four bound here,
    // targetAxis and scaleMultiplier.
    template <class L>
    static TypeBuilder<L> Layout(ComponentRegistry& r, std::string name) {
        TypeBuilder<L> b = r.Register<L>(std::move(name));
        b.Field("view", &VellLayout::_view)
            .Field("target", &VellLayout::_target)
            .Field("viewAxis", &VellLayout::_viewAxis)
            .Field("layoutFrame", &VellLayout::_layoutFrame);
        // Returned by value so that the caller can go on chaining fields of L itself, which the
        // base's members could not express.
        return b;
    }

    static void Views(ComponentRegistry& r) {
        // The frames are bound to the members and not to SetFrame, so reading a view does none of
        // the setter's work while other objects of the scene may still be unread. Turning `frame`
        // into a property over SetFrame would change that.
        r.Register<VellView>("VellView")
            .Field("frame", &VellView::_frame)
            .Field("baseFrame", &VellView::_baseFrame)
            .Field("layoutComponents", &VellView::_layoutComponents)
            .Field("showScreenFrameGizmo", &VellView::showScreenFrameGizmo);
        // Layouts are components of their own: a view names them in its layoutComponents list, and
        // each layout names its view and its target in the shared fields.
        Layout<VellPositionLayout>(r, "VellPositionLayout")
            .Field("viewPoint", &VellPositionLayout::_viewPoint)
            .Field("targetPoint", &VellPositionLayout::_targetPoint)
            .Field("padding", &VellPositionLayout::_padding);
        Layout<VellSizeLayout>(r, "VellSizeLayout")
            .Field("targetAxis", &VellSizeLayout::_targetAxis)
            .Field("scaleMultiplier", &VellSizeLayout::_scaleMultiplier);
    }

    static void Sprites(ComponentRegistry& r) {
        r.Register<VellAtlasManager>("VellAtlasManager").Field("atlasData", &VellAtlasManager::_atlasData);
        // The names and the index are independent plain fields. Storing either one does not touch
        // the sprite's mesh, so their order in a file makes no difference here.
        r.Register<VellSprite>("VellSprite")
            .Field("anchorPoint", &VellSprite::_anchorPoint)
            .Field("atlasNames", &VellSprite::_atlasNames)
            .Field("index", &VellSprite::_index);
        // Storing autoPlay starts nothing by itself; it is a flag the animation reads later.
        r.Register<VellSpriteAnimation>("VellSpriteAnimation")
            .Field("frameRate", &VellSpriteAnimation::_frameRate)
            .Field("autoPlay", &VellSpriteAnimation::_autoPlay);
        // The sprite view finds its collaborators on its object: nothing of it is set in a file.
        r.Register<VellSpriteView>("VellSpriteView");
    }

    // Registers a mesh generator with members from two levels of base class: the modifier list
    // belongs to VellMeshGenerator, while the frame, the UVs and the copy flags belong to
    // VellSpriteMeshGenerator. G must therefore derive from the latter, and a new generator kind
    // registered through here gets all six names without repeating them.
    template <class G>
    static TypeBuilder<G> Generator(ComponentRegistry& r, std::string name) {
        TypeBuilder<G> b = r.Register<G>(std::move(name));
        b.Field("meshModifiers", &VellMeshGenerator::_meshModifiers)
            .Field("frame", &VellSpriteMeshGenerator::_frame)
            .Field("uvs", &VellSpriteMeshGenerator::_uvs)
            .Field("copyAtlasSize", &VellSpriteMeshGenerator::_copyAtlasSize)
            .Field("copyAnchorPoint", &VellSpriteMeshGenerator::_copyAnchorPoint)
            .Field("copyAtlasUVs", &VellSpriteMeshGenerator::_copyAtlasUVs);
        return b;
    }

    static void Generators(ComponentRegistry& r) {
        // The plain rectangle has no settings beyond the shared ones, so its builder is dropped at
        // once.
        Generator<VellRectSpriteMeshGenerator>(r, "VellRectSpriteMeshGenerator");
        // The kinds' setters keep their invariants (counts of 1 or more, a positive base size) and build nothing.
        Generator<VellGridSpriteMeshGenerator>(r, "VellGridSpriteMeshGenerator")
            .Property("rowCount", &VellGridSpriteMeshGenerator::RowCount, &VellGridSpriteMeshGenerator::SetRowCount)
            .Property("colCount", &VellGridSpriteMeshGenerator::ColCount, &VellGridSpriteMeshGenerator::SetColCount);
        // Both values pass through their setters, so what the generator keeps may differ from the
        // number written in the file when that number breaks the setter's rule.
        Generator<VellOvalSpriteMeshGenerator>(r, "VellOvalSpriteMeshGenerator")
            .Property("progress", &VellOvalSpriteMeshGenerator::Progress, &VellOvalSpriteMeshGenerator::SetProgress)
            .Property("segmentCount", &VellOvalSpriteMeshGenerator::SegmentCount, &VellOvalSpriteMeshGenerator::SetSegmentCount);
        // The four borders and the base size each have their own setter, which sees one value at a
        // time. A rule that involves two of them cannot be settled while a single one is being
        // read.
        Generator<VellNineSliceSpriteMeshGenerator>(r, "VellNineSliceSpriteMeshGenerator")
            .Property("top", &VellNineSliceSpriteMeshGenerator::Top, &VellNineSliceSpriteMeshGenerator::SetTop)
            .Property("bottom", &VellNineSliceSpriteMeshGenerator::Bottom, &VellNineSliceSpriteMeshGenerator::SetBottom)
            .Property("left", &VellNineSliceSpriteMeshGenerator::Left, &VellNineSliceSpriteMeshGenerator::SetLeft)
            .Property("right", &VellNineSliceSpriteMeshGenerator::Right, &VellNineSliceSpriteMeshGenerator::SetRight)
            .Property("baseSize", &VellNineSliceSpriteMeshGenerator::BaseSize, &VellNineSliceSpriteMeshGenerator::SetBaseSize);
        // The key is "columnCount" here but "colCount" for the grid generator. A scene file has to
        // use each kind's own spelling, and unifying them would break files already written.
        Generator<VellRectArraySpriteMeshGenerator>(r, "VellRectArraySpriteMeshGenerator")
            .Property("rowCount", &VellRectArraySpriteMeshGenerator::RowCount, &VellRectArraySpriteMeshGenerator::SetRowCount)
            .Property("columnCount", &VellRectArraySpriteMeshGenerator::ColumnCount,
                      &VellRectArraySpriteMeshGenerator::SetColumnCount)
            .Property("padding", &VellRectArraySpriteMeshGenerator::Padding, &VellRectArraySpriteMeshGenerator::SetPadding);
    }

    // Modifiers are registered as separate components, and a generator refers to them through its
    // meshModifiers list. They have no setting common to all five, so there is no helper template:
    // rotate, shear and taper have an origin, clamp has a frame, and transform has a position.
    static void Modifiers(ComponentRegistry& r) {
        r.Register<VellClampMeshModifier>("VellClampMeshModifier").Field("frame", &VellClampMeshModifier::_frame);
        r.Register<VellRotateMeshModifier>("VellRotateMeshModifier")
            .Field("rotation", &VellRotateMeshModifier::_rotation)
            .Field("origin", &VellRotateMeshModifier::_origin);
        r.Register<VellShearMeshModifier>("VellShearMeshModifier")
            .Field("shear", &VellShearMeshModifier::_shear)
            .Field("origin", &VellShearMeshModifier::_origin)
            .Field("axisMask", &VellShearMeshModifier::_axisMask);
        r.Register<VellTaperMeshModifier>("VellTaperMeshModifier")
            .Field("taper", &VellTaperMeshModifier::_taper)
            .Field("origin", &VellTaperMeshModifier::_origin);
        r.Register<VellTransformMeshModifier>("VellTransformMeshModifier")
            .Field("position", &VellTransformMeshModifier::_position)
            .Field("rotation", &VellTransformMeshModifier::_rotation)
            .Field("scale", &VellTransformMeshModifier::_scale);
    }

    // The lambdas write the member directly, which skips any redraw but must then repeat the
    // value's rule. NaN is tested first because it compares false with both limits, so a clamp
    // made of comparisons could let it through. A file's 1.4 is kept as 1, -0.2 as 0 and NaN as 0.
    static void Bars(ComponentRegistry& r) {
        // The value is stored as the bar would keep it; the bar shows it once it is enabled.
        r.Register<VellProgressBarView>("VellProgressBarView")
            .Property(
                "progressBarValue", [](const VellProgressBarView& b) { return b._progressBarValue; },
                [](VellProgressBarView& b, float v) { b._progressBarValue = std::isnan(v) ? 0.0f : engine::Mathf::Clamp01(v); })
            .Field("copyViewArea", &VellProgressBarView::_copyViewArea)
            .Field("viewAreaOffset", &VellProgressBarView::_viewAreaOffset)
            .Field("viewAreaPadding", &VellProgressBarView::_viewAreaPadding);
        // Only the minimum display time can be set under this name, and it is stored as written,
        // without a clamp.
        r.Register<VellDynamicLoadingBar>("VellDynamicLoadingBar").Field("minDisplayTime", &VellDynamicLoadingBar::_minDisplayTime);
    }

    // The bitmap text's string is an optional. Its getter gives "" both for no text and for an
    // empty one, while its setter makes the optional hold a value even for "", so reading the
    // property and writing it back turns "no text" into "empty text". Line spacing is the one
    // layout setting that goes through its setter; the others are stored as they come.
    static void Text(ComponentRegistry& r) {
        // The font manager is a component too, and its list of fonts is the only thing a file can
        // give it.
        r.Register<VellFontManager>("VellFontManager").Field("fontList", &VellFontManager::_fontList);
        // The text is stored without drawing: the text draws itself once it is enabled.
        r.Register<VellBitmapFontText>("VellBitmapFontText")
            .Property(
                "text", [](const VellBitmapFontText& t) { return t._text.value_or(""); },
                [](VellBitmapFontText& t, const std::string& v) { t._text = v; })
            .Field("horizontal", &VellText::_horizontalJustification)
            .Field("vertical", &VellText::_verticalJustification)
            .Field("multiline", &VellText::_multiline)
            .Field("characterSize", &VellText::_characterSize)
            .Field("characterSpacing", &VellText::_characterSpacing)
            .Property("lineSpacing", &VellText::LineSpacing, &VellText::SetLineSpacing)
            .Field("clampTextToFrame", &VellBitmapFontText::ClampTextToFrame)
            .Field("showTextFrameGizmo", &VellBitmapFontText::ShowTextFrameGizmo)
            .Field("fontAsset", &VellBitmapFontText::_fontAsset)
            .Field("frame", &VellBitmapFontText::_frame);
    }

    // Registers a control view with the sprite-state switch and the trigger area's settings. C may
    // be VellControlSpriteView itself or a class derived from it; both uses occur in Controls.
    template <class C>
    static TypeBuilder<C> ControlView(ComponentRegistry& r, std::string name) {
        TypeBuilder<C> b = r.Register<C>(std::move(name));
        // The copyTriggerArea, triggerAreaOffset and triggerAreaPadding keys are spelled the same
        // for joysticks and the slider, but those classes keep members of their own. A change to
        // this group does not reach them.
        b.Field("enableSpriteStates", &VellControlSpriteView::_enableSpriteStates)
            .Field("copyTriggerArea", &VellControlSpriteView::_copyTriggerArea)
            .Field("triggerAreaOffset", &VellControlSpriteView::_triggerAreaOffset)
            .Field("triggerAreaPadding", &VellControlSpriteView::_triggerAreaPadding);
        return b;
    }

    // Registers a joystick with the settings common to the round and the square one. The view area
    // and the trigger area each have a copy flag, an offset and a padding, which with
    // resetOnRelease makes seven names.
    template <class J>
    static TypeBuilder<J> JoyStick(ComponentRegistry& r, std::string name) {
        TypeBuilder<J> b = r.Register<J>(std::move(name));
        b.Field("copyViewArea", &VellSpriteJoyStick::_copyViewArea)
            .Field("viewAreaOffset", &VellSpriteJoyStick::_viewAreaOffset)
            .Field("viewAreaPadding", &VellSpriteJoyStick::_viewAreaPadding)
            .Field("copyTriggerArea", &VellSpriteJoyStick::_copyTriggerArea)
            .Field("triggerAreaOffset", &VellSpriteJoyStick::_triggerAreaOffset)
            .Field("triggerAreaPadding", &VellSpriteJoyStick::_triggerAreaPadding)
            .Field("resetOnRelease", &VellSpriteJoyStick::_resetOnRelease);
        return b;
    }

    // The slider's value is a fraction from 0 to 1 whatever its minimumValue and maximumValue are,
    // and those two are stored without adjusting it. A file's 1.3 is kept as 1, and NaN becomes
    // 0.5, the middle, where the progress bar falls back to 0. As with the bar, the setter writes
    // the member directly, so its clamp has to stay in step with the slider's own.
    static void Controls(ComponentRegistry& r) {
        ControlView<VellControlSpriteView>(r, "VellControlSpriteView");
        // Takes the same four names as the plain control view; only the class that is created
        // differs.
        ControlView<VellButtonSpriteView>(r, "VellButtonSpriteView");
        ControlView<VellTextButton>(r, "VellTextButton")
            .Field("xPadding", &VellTextButton::XPadding)
            .Field("yPadding", &VellTextButton::YPadding);
        // The label is not registered as a control view: it has paddings like the text button, but
        // no trigger area or sprite states to set.
        r.Register<VellLabel>("VellLabel").Field("xPadding", &VellLabel::XPadding).Field("yPadding", &VellLabel::YPadding);
        // Writing _isToggled directly lets a scene start a button in its on state without
        // reporting a change to anyone. This class has its own copyTriggerArea, and no offset or
        // padding for it can be given in a file.
        r.Register<VellToggleSpriteButton>("VellToggleSpriteButton")
            .Field("copyTriggerArea", &VellToggleSpriteButton::CopyTriggerArea)
            .Field("overrideSpriteFrame", &VellToggleSpriteButton::OverrideSpriteFrame)
            .Field("isToggled", &VellToggleSpriteButton::_isToggled);
        // The keyboard settings are only stored here, to be used when a keyboard is opened. The
        // names accepted for keyboardType are those registered in TextEnums.
        r.Register<VellTextField>("VellTextField")
            .Field("keyboardPrePopulateText", &VellTextField::KeyboardPrePopulateText)
            .Field("keyboardType", &VellTextField::KeyboardType)
            .Field("keyboardAutocorrection", &VellTextField::KeyboardAutocorrection)
            .Field("keyboardMultiline", &VellTextField::KeyboardMultiline)
            .Field("keyboardSecure", &VellTextField::KeyboardSecure)
            .Field("keyboardAlert", &VellTextField::KeyboardAlert)
            .Field("keyboardTextPlaceholder", &VellTextField::KeyboardTextPlaceholder)
            .Field("copyTriggerArea", &VellTextField::_copyTriggerArea);
        // The value is stored as the slider would keep it; the slider shows it once it is enabled.
        r.Register<VellSliderSpriteView>("VellSliderSpriteView")
            .Property(
                "sliderValue", [](const VellSliderSpriteView& s) { return s._sliderValue; },
                [](VellSliderSpriteView& s, float v) { s._sliderValue = std::isnan(v) ? 0.5f : engine::Mathf::Clamp01(v); })
            .Field("copyViewArea", &VellSliderSpriteView::_copyViewArea)
            .Field("viewAreaOffset", &VellSliderSpriteView::_viewAreaOffset)
            .Field("viewAreaPadding", &VellSliderSpriteView::_viewAreaPadding)
            .Field("copyTriggerArea", &VellSliderSpriteView::_copyTriggerArea)
            .Field("triggerAreaOffset", &VellSliderSpriteView::_triggerAreaOffset)
            .Field("triggerAreaPadding", &VellSliderSpriteView::_triggerAreaPadding)
            .Field("resetOnRelease", &VellSliderSpriteView::_resetOnRelease)
            .Field("isHorizontal", &VellSliderSpriteView::_isHorizontal)
            .Field("maximumValue", &VellSliderSpriteView::_maximumValue)
            .Field("minimumValue", &VellSliderSpriteView::_minimumValue);
        // The radius goes through its setter, so the setter runs during loading and must not
        // depend on other objects being awake.
        JoyStick<VellRoundSpriteJoyStick>(r, "VellRoundSpriteJoyStick")
            .Property("radius", &VellRoundSpriteJoyStick::Radius, &VellRoundSpriteJoyStick::SetRadius);
        // The range is read from the member but written through SetRange, so any rule that
        // function applies holds for values from a file as well.
        JoyStick<VellSquareSpriteJoyStick>(r, "VellSquareSpriteJoyStick")
            .Property(
                "range", [](const VellSquareSpriteJoyStick& j) { return j._range; },
                [](VellSquareSpriteJoyStick& j, engine::Vector2 v) { j.SetRange(v); });
    }


    // Registers a scroll area, either the plain one or a class derived from it, with the settings
    // kept in VellScrollArea.
    template <class A>
    static TypeBuilder<A> ScrollArea(ComponentRegistry& r, std::string name) {
        TypeBuilder<A> b = r.Register<A>(std::move(name));
        // The two axis flags are independent, so a scene may turn on both or neither, whereas
        // ScrollListBuilding::SetScrollListSize always leaves exactly one on.
        b.Field("scrollsHorizontally", &VellScrollArea::_scrollsHorizontally)
            .Field("scrollsVertically", &VellScrollArea::_scrollsVertically)
            .Field("bounce", &VellScrollArea::_bounce)
            .Field("decelerationRate", &VellScrollArea::_decelerationRate)
            .Field("scrollSize", &VellScrollArea::_scrollSize);
        return b;
    }

    static void Scrolling(ComponentRegistry& r) {
        ScrollArea<VellScrollArea>(r, "VellScrollArea");
        // The paddings and the automatic size are bound to members, so reading them does not lay
        // the items out again. Code that changes them later has to call PopulateScrollArea itself,
        // as ScrollListBuilding does after its setters.
        ScrollArea<VellScrollListView>(r, "VellScrollListView")
            .Field("guiLayerMask", &VellScrollListView::GuiLayerMask)
            .Field("objectContents", &VellScrollListView::ObjectContents)
            .Field("autoGenerateScrollSize", &VellScrollListView::_autoGenerateScrollSize)
            .Field("xPadding", &VellScrollListView::_xPadding)
            .Field("yPadding", &VellScrollListView::_yPadding);
        // The two list builders take only their templates and, here, a material. Axis, padding and
        // content size belong to the list view on their child "ScrollList", which is set under its
        // own name above.
        r.Register<VellButtonScrollList>("VellButtonScrollList")
            .Field("buttonTemplate", &VellButtonScrollList::_buttonTemplate)
            .Field("buttonMaterial", &VellButtonScrollList::_buttonMaterial);
        r.Register<VellRadioButtonScrollList>("VellRadioButtonScrollList")
            .Field("buttonTemplate", &VellRadioButtonScrollList::_buttonTemplate);
        // The frames are members of VellView, bound again because this class is registered under
        // its own name. Of the view's four names only these two are repeated, so layoutComponents
        // and showScreenFrameGizmo are not bound here.
        r.Register<VellRadioButton>("VellRadioButton")
            .Field("frame", &VellView::_frame)
            .Field("baseFrame", &VellView::_baseFrame)
            .Field("idNum", &VellRadioButton::IDNum);
    }
};

void RegisterUiComponents(ComponentRegistry& registry) {
    // Enums go first, and TextEnums before Text and Controls, so that a type is registered before
    // the components that use it. A new group with enums of its own should keep to this order.
    UiRegistration::Enums(registry);
    UiRegistration::Views(registry);
    UiRegistration::Sprites(registry);
    UiRegistration::Generators(registry);
    UiRegistration::Modifiers(registry);
    UiRegistration::Bars(registry);
    UiRegistration::TextEnums(registry);
    UiRegistration::Text(registry);
    UiRegistration::Controls(registry);
    UiRegistration::Scrolling(registry);
}

} // namespace Vellora
