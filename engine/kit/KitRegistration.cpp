/*
 * Describes the interface components to the content registry and gives the resource cache the
 * loaders for their resources. Each entry ties a name used in content to a member or to a getter
 * and setter pair, and the names are plain strings, so they stay put when a C++ member is renamed.
 * Enums and structs are registered alongside the components whose fields use them. State that has
 * no entry here, such as a button's event handlers, is left to code.
 */
#include "engine/kit/KitRegistration.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasButton.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/CanvasImage.h"
#include "engine/canvas/CanvasText.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Sprite.h"
#include "engine/gui/ScreenText.h"
#include "engine/kit/KitButton.h"
#include "engine/kit/KitManager.h"
#include "engine/kit/KitToggleButton.h"
#include "engine/kit/PackedSprite.h"
#include "engine/kit/SpriteAtlas.h"
#include "engine/kit/SpriteText.h"
#include "engine/render/Font.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ResourceCache.h"
#include "engine/scene/Resources.h"

namespace engine {

// Registers value types ahead of the components that hold them: the enums first, then each struct
// before its user, as with SpriteAnimation before PackedSprite. Keep to that order when adding a
// type.
void RegisterKitComponents(ComponentRegistry& r) {
    // TextAlignment and TextAnchor come with the engine's own components (TextMesh).
    r.RegisterEnum<KitEventType>("KitEventType",
                                 {{"Press", KitEventType::Press}, {"Release", KitEventType::Release}, {"Tap", KitEventType::Tap}});
    // CanvasImage uses this enum and the next one, for its imageType and fillMethod fields.
    r.RegisterEnum<ImageType>("ImageType", {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}});
    r.RegisterEnum<FillMethod>("FillMethod", {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}});
    // Used by CanvasCall to say which kind of argument a call carries; the values themselves sit
    // in that struct's intArgument and textArgument.
    r.RegisterEnum<CallArgument>("CallArgument",
                                 {{"None", CallArgument::None}, {"Int", CallArgument::Int}, {"Text", CallArgument::Text}});

    // ---- sprite kit -------------------------------------------------------------------------
    r.RegisterStruct<SpriteAnimation>("SpriteAnimation")
        .Field("name", &SpriteAnimation::name)
        .Field("frames", &SpriteAnimation::frames)
        .Field("fps", &SpriteAnimation::fps)
        .Field("loop", &SpriteAnimation::loop);
    // Plain members are bound with Field, while color and hidden go through accessors, so setting
    // them from content runs the sprite's own code. The width and height here are the sprite's; a
    // KitButton on the same object takes its hit size from the sprite on an axis where its own is
    // 0 or less.
    r.Register<PackedSprite>("PackedSprite")
        .Field("atlas", &PackedSprite::atlas)
        .Field("animations", &PackedSprite::animations)
        .Field("staticFrame", &PackedSprite::staticFrame)
        .Field("playOnStart", &PackedSprite::playOnStart)
        .Field("unitsPerPixel", &PackedSprite::unitsPerPixel)
        .Field("width", &PackedSprite::width)
        .Field("height", &PackedSprite::height)
        .Property("color", &PackedSprite::GetColor, &PackedSprite::SetColor)
        .Property("hidden", &PackedSprite::IsHidden, &PackedSprite::Hide);
    // Unlike in PackedSprite, color is a plain field here; only hidden goes through accessors.
    r.Register<SpriteText>("SpriteText")
        .Field("text", &SpriteText::text)
        .Field("font", &SpriteText::font)
        .Field("characterSize", &SpriteText::characterSize)
        .Field("lineSpacing", &SpriteText::lineSpacing)
        .Field("alignment", &SpriteText::alignment)
        .Field("anchor", &SpriteText::anchor)
        .Field("color", &SpriteText::color)
        .Property("hidden", &SpriteText::IsHidden, &SpriteText::Hide);
    // A target and a method name, without an argument; CanvasCall below is the form that can carry
    // one. KitButton keeps a list of these in calls.
    r.RegisterStruct<MessageCall>("MessageCall").Field("target", &MessageCall::target).Field("method", &MessageCall::method);
    // The two enabled flags are private in KitButton, so they are bound through its accessors.
    // They are independent, and a button takes touches only with both on. The event handlers in
    // onInput have no entry, so content reaches other objects through target, method and calls.
    r.Register<KitButton>("KitButton")
        .Field("target", &KitButton::target)
        .Field("method", &KitButton::method)
        .Field("calls", &KitButton::calls)
        .Field("invokeOn", &KitButton::invokeOn)
        .Field("width", &KitButton::width)
        .Field("height", &KitButton::height)
        .Field("offset", &KitButton::offset)
        .Property("controlEnabled", &KitButton::IsControlEnabled, &KitButton::SetControlIsEnabled)
        .Property("colliderEnabled", &KitButton::IsColliderEnabled, &KitButton::SetColliderEnabled);
    // The entries of KitButton are listed again in full, followed by the toggle's own, so a field
    // added to KitButton for content has to be added in both places. The state property stores the
    // index as it is, with no range check and no animation; Start later replaces an index outside
    // the list with 0 and shows the state.
    r.Register<KitToggleButton>("KitToggleButton")
        .Field("target", &KitToggleButton::target)
        .Field("method", &KitToggleButton::method)
        .Field("calls", &KitToggleButton::calls)
        .Field("invokeOn", &KitToggleButton::invokeOn)
        .Field("width", &KitToggleButton::width)
        .Field("height", &KitToggleButton::height)
        .Field("offset", &KitToggleButton::offset)
        .Property("controlEnabled", &KitToggleButton::IsControlEnabled, &KitToggleButton::SetControlIsEnabled)
        .Property("colliderEnabled", &KitToggleButton::IsColliderEnabled, &KitToggleButton::SetColliderEnabled)
        .Field("states", &KitToggleButton::states)
        .Property("state", &KitToggleButton::GetInitialState, &KitToggleButton::SetInitialState);
    // The camera may stay unset, in which case Awake finds or adds one. The other three fields
    // matter only for an added camera, and are read once, in Awake. The input block has no entry:
    // it starts off and is switched by code.
    r.Register<KitManager>("KitManager")
        .Field("camera", &KitManager::camera)
        .Field("cameraDepth", &KitManager::cameraDepth)
        .Field("clearScreen", &KitManager::clearScreen)
        .Field("backgroundColor", &KitManager::backgroundColor);

    // ---- canvas -----------------------------------------------------------------------------
    r.Register<Canvas>("Canvas")
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortingOrder", &Canvas::sortingOrder);
    // Only the layout values are bound here, each as a plain field that content writes directly.
    r.Register<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("sizeDelta", &RectTransform::sizeDelta);
    // All four are plain fields, so writing them from content runs no code of the group.
    r.Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    // The content name imageType differs from the member it sets, which is called type; search for
    // both when changing it.
    r.Register<CanvasImage>("CanvasImage")
        .Field("color", &CanvasImage::color)
        .Field("raycastTarget", &CanvasImage::raycastTarget)
        .Field("sprite", &CanvasImage::sprite)
        .Field("imageType", &CanvasImage::type)
        .Field("fillMethod", &CanvasImage::fillMethod)
        .Field("fillOrigin", &CanvasImage::fillOrigin)
        .Field("fillAmount", &CanvasImage::fillAmount);
    // Shares the names color and raycastTarget with CanvasImage, but the bindings are separate, so
    // a change to one does not carry over to the other.
    r.Register<CanvasText>("CanvasText")
        .Field("color", &CanvasText::color)
        .Field("raycastTarget", &CanvasText::raycastTarget)
        .Field("text", &CanvasText::text)
        .Field("font", &CanvasText::font)
        .Field("fontSize", &CanvasText::fontSize)
        .Field("lineSpacing", &CanvasText::lineSpacing)
        .Field("alignment", &CanvasText::alignment);
    // The argument field selects between no argument, a number and a text, and the two values have
    // a field each.
    r.RegisterStruct<CanvasCall>("CanvasCall")
        .Field("target", &CanvasCall::target)
        .Field("method", &CanvasCall::method)
        .Field("argument", &CanvasCall::argument)
        .Field("intArgument", &CanvasCall::intArgument)
        .Field("textArgument", &CanvasCall::textArgument);
    // Holds its calls as CanvasCall entries, the struct registered just above, where the sprite
    // kit's buttons use MessageCall.
    r.Register<CanvasButton>("CanvasButton").Field("interactable", &CanvasButton::interactable).Field("calls", &CanvasButton::calls);

    // ---- debug interface --------------------------------------------------------------------
    r.Register<ScreenText>("ScreenText")
        .Field("text", &ScreenText::text)
        .Field("position", &ScreenText::position)
        .Field("pixelOffset", &ScreenText::pixelOffset)
        .Field("fontSize", &ScreenText::fontSize)
        .Field("color", &ScreenText::color)
        .Field("anchor", &ScreenText::anchor);
}

// Loaders are registered per resource type together with the file extensions they take: atlases
// come from .json files and canvas sprites from .png files. The lambdas capture nothing, so they
// depend on no object that must outlive this call.
void RegisterKitLoaders(ResourceCache& cache) {
    // Fonts load through the engine's own loader.
    cache.RegisterLoader<SpriteAtlas>({".json"}, [](const ContentFile& f) { return SpriteAtlas::Load(f); });
    cache.RegisterLoader<Sprite>({".png"}, [](const ContentFile& f) { return Sprite::Load(f); });
}

} // namespace engine
