#pragma once
/// The common part of every layout component: the view it moves or resizes (the view on its
/// object unless set) and the view it lines up with (the parent object's view unless set), the
/// axes it changes, and whether it changes the view's frame or the object's local transform.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Vellora {

class VellView;

/// Bit flags; any combination is a valid value.
enum class VellAxis : std::int32_t { x = 1, y = 2, z = 4 };

inline constexpr VellAxis operator|(VellAxis a, VellAxis b) { return VellAxis(std::int32_t(a) | std::int32_t(b)); }
/// Whether axis 0 (x), 1 (y) or 2 (z) is set in the mask.
inline constexpr bool HasAxis(VellAxis mask, int axis) { return (std::int32_t(mask) >> axis) & 1; }

class VellLayout : public engine::Behaviour {
public:
    /// The stored view; while unset, the view on this object, kept once found.
    virtual VellView* View();
    virtual void SetView(VellView* view);
    /// The stored target; while unset, the parent object's view, looked up on every read and kept once found.
    virtual VellView* Target();
    virtual void SetTarget(VellView* target);
    virtual VellAxis ViewAxis() const { return _viewAxis; }
    virtual void SetViewAxis(VellAxis axes) { _viewAxis = axes; }
    /// Moves or resizes the view; the base does nothing. Only VellView::Layout calls it.
    virtual void Layout() {}

    bool LayoutFrame() const { return _layoutFrame; }
    void SetLayoutFrame(bool layoutFrame) { _layoutFrame = layoutFrame; }

protected:
    VellLayout() = default;
    friend struct UiRegistration;
    engine::Ref<VellView> _view;
    engine::Ref<VellView> _target;
    VellAxis _viewAxis = VellAxis::x;
    bool _layoutFrame = false;
};

} // namespace Vellora
