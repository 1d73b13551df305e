#include "framework/ui/UiComponents.h"

#include <cmath>
#include <string>

#include "engine/scene/Resources.h"
#include "framework/ui/VellAtlasManager.h"
#include "framework/ui/VellClampMeshModifier.h"
#include "framework/ui/VellDynamicLoadingBar.h"
#include "framework/ui/VellGridSpriteMeshGenerator.h"
#include "framework/ui/VellNineSliceSpriteMeshGenerator.h"
#include "framework/ui/VellOvalSpriteMeshGenerator.h"
#include "framework/ui/VellPositionLayout.h"
#include "framework/ui/VellProgressBarView.h"
#include "framework/ui/VellRectArraySpriteMeshGenerator.h"
#include "framework/ui/VellRectSpriteMeshGenerator.h"
#include "framework/ui/VellRotateMeshModifier.h"
#include "framework/ui/VellShearMeshModifier.h"
#include "framework/ui/VellSizeLayout.h"
#include "framework/ui/VellSprite.h"
#include "framework/ui/VellSpriteAnimation.h"
#include "framework/ui/VellSpriteView.h"
#include "framework/ui/VellTaperMeshModifier.h"
#include "framework/ui/VellTransformMeshModifier.h"
#include "framework/ui/VellView.h"

namespace Vellora {

using engine::ComponentRegistry;
using engine::TypeBuilder;

/// Friend of the toolkit's classes: scene files set their fields directly, so that loading a
/// scene builds no mesh and raises no callback before the objects wake.
struct UiRegistration {
    static void Enums(ComponentRegistry& r) {
        r.RegisterStruct<engine::Bounds>("Bounds").Field("center", &engine::Bounds::center).Field("extents", &engine::Bounds::extents);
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

    template <class L>
    static TypeBuilder<L> Layout(ComponentRegistry& r, std::string name) {
        TypeBuilder<L> b = r.Register<L>(std::move(name));
        b.Field("view", &VellLayout::_view)
            .Field("target", &VellLayout::_target)
            .Field("viewAxis", &VellLayout::_viewAxis)
            .Field("layoutFrame", &VellLayout::_layoutFrame);
        return b;
    }

    static void Views(ComponentRegistry& r) {
        r.Register<VellView>("VellView")
            .Field("frame", &VellView::_frame)
            .Field("baseFrame", &VellView::_baseFrame)
            .Field("layoutComponents", &VellView::_layoutComponents)
            .Field("showScreenFrameGizmo", &VellView::showScreenFrameGizmo);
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
        r.Register<VellSprite>("VellSprite")
            .Field("anchorPoint", &VellSprite::_anchorPoint)
            .Field("atlasNames", &VellSprite::_atlasNames)
            .Field("index", &VellSprite::_index);
        r.Register<VellSpriteAnimation>("VellSpriteAnimation")
            .Field("frameRate", &VellSpriteAnimation::_frameRate)
            .Field("autoPlay", &VellSpriteAnimation::_autoPlay);
        // The sprite view finds its collaborators on its object: nothing of it is set in a file.
        r.Register<VellSpriteView>("VellSpriteView");
    }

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
        Generator<VellRectSpriteMeshGenerator>(r, "VellRectSpriteMeshGenerator");
        // The kinds' setters keep their invariants (counts of 1 or more, a positive base size) and build nothing.
        Generator<VellGridSpriteMeshGenerator>(r, "VellGridSpriteMeshGenerator")
            .Property("rowCount", &VellGridSpriteMeshGenerator::RowCount, &VellGridSpriteMeshGenerator::SetRowCount)
            .Property("colCount", &VellGridSpriteMeshGenerator::ColCount, &VellGridSpriteMeshGenerator::SetColCount);
        Generator<VellOvalSpriteMeshGenerator>(r, "VellOvalSpriteMeshGenerator")
            .Property("progress", &VellOvalSpriteMeshGenerator::Progress, &VellOvalSpriteMeshGenerator::SetProgress)
            .Property("segmentCount", &VellOvalSpriteMeshGenerator::SegmentCount, &VellOvalSpriteMeshGenerator::SetSegmentCount);
        Generator<VellNineSliceSpriteMeshGenerator>(r, "VellNineSliceSpriteMeshGenerator")
            .Property("top", &VellNineSliceSpriteMeshGenerator::Top, &VellNineSliceSpriteMeshGenerator::SetTop)
            .Property("bottom", &VellNineSliceSpriteMeshGenerator::Bottom, &VellNineSliceSpriteMeshGenerator::SetBottom)
            .Property("left", &VellNineSliceSpriteMeshGenerator::Left, &VellNineSliceSpriteMeshGenerator::SetLeft)
            .Property("right", &VellNineSliceSpriteMeshGenerator::Right, &VellNineSliceSpriteMeshGenerator::SetRight)
            .Property("baseSize", &VellNineSliceSpriteMeshGenerator::BaseSize, &VellNineSliceSpriteMeshGenerator::SetBaseSize);
        Generator<VellRectArraySpriteMeshGenerator>(r, "VellRectArraySpriteMeshGenerator")
            .Property("rowCount", &VellRectArraySpriteMeshGenerator::RowCount, &VellRectArraySpriteMeshGenerator::SetRowCount)
            .Property("columnCount", &VellRectArraySpriteMeshGenerator::ColumnCount,
                      &VellRectArraySpriteMeshGenerator::SetColumnCount)
            .Property("padding", &VellRectArraySpriteMeshGenerator::Padding, &VellRectArraySpriteMeshGenerator::SetPadding);
    }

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

    static void Bars(ComponentRegistry& r) {
        // The value is stored as the bar would keep it; the bar shows it once it is enabled.
        r.Register<VellProgressBarView>("VellProgressBarView")
            .Property(
                "progressBarValue", [](const VellProgressBarView& b) { return b._progressBarValue; },
                [](VellProgressBarView& b, float v) { b._progressBarValue = std::isnan(v) ? 0.0f : engine::Mathf::Clamp01(v); })
            .Field("copyViewArea", &VellProgressBarView::_copyViewArea)
            .Field("viewAreaOffset", &VellProgressBarView::_viewAreaOffset)
            .Field("viewAreaPadding", &VellProgressBarView::_viewAreaPadding);
        r.Register<VellDynamicLoadingBar>("VellDynamicLoadingBar").Field("minDisplayTime", &VellDynamicLoadingBar::_minDisplayTime);
    }
};

void RegisterUiComponents(ComponentRegistry& registry) {
    UiRegistration::Enums(registry);
    UiRegistration::Views(registry);
    UiRegistration::Sprites(registry);
    UiRegistration::Generators(registry);
    UiRegistration::Modifiers(registry);
    UiRegistration::Bars(registry);
}

} // namespace Vellora
