#pragma once
/// The frame of one interface object: a box in the object's local units, with the base frame it
/// was designed at and the scale the two give. A layout pass runs the view's own layouts, then
/// the passes of its children's views, then tells the owner through `viewDidLayout`.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Geometry.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
class ComponentRegistry;
} // namespace engine

namespace Vellora {

class VellLayout;

class VellView : public engine::Behaviour {
public:
    /// Raised at the end of every layout pass of this view; widgets assign it when they connect.
    engine::Slot<void(VellView&)> viewDidLayout;
    /// Raised with the new box whenever the frame is set to a box that differs from it.
    engine::Slot<void(const engine::Bounds&)> FrameChanged;
    /// Kept for the editor; nothing is drawn in the game.
    bool showScreenFrameGizmo = false;

    virtual engine::Transform& CachedTransform() const;
    virtual const engine::Bounds& Frame() const { return _frame; }
    /// A box equal to the frame (within the toolkit's tolerance) changes nothing and raises nothing.
    virtual void SetFrame(const engine::Bounds& frame);
    virtual const engine::Bounds& BaseFrame() const { return _baseFrame; }
    virtual void SetBaseFrame(const engine::Bounds& frame) { _baseFrame = frame; }
    /// Per axis: frame size / base size x world scale, or 1 where the base size is exactly 0.
    virtual engine::Vector3 Scale();
    virtual const std::vector<engine::Ref<VellLayout>>& LayoutComponents() const { return _layoutComponents; }
    virtual void SetLayoutComponents(std::vector<engine::Ref<VellLayout>> layouts) { _layoutComponents = std::move(layouts); }
    /// One pass: this view's layouts in list order, then every child view's pass, then `viewDidLayout`.
    virtual void Layout();
    /// The children's passes alone; a child without a view is skipped with everything beneath it.
    virtual void LayoutSubviews();

    /// The frame on the screen through the main camera; 0, 0, 0, 0 without one.
    engine::Rect ScreenRect() const;

protected:
    friend struct UiRegistration;
    engine::Bounds _frame;
    engine::Bounds _baseFrame;
    engine::Vector3 _scale{0};
    std::vector<engine::Ref<VellLayout>> _layoutComponents;
};

} // namespace Vellora
