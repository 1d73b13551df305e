#pragma once
/// Turns a one-finger pan into scrolling: moves the child "Scroller" inside the frame of the
/// object's view. While the finger is down the content follows it, with growing resistance past
/// an edge; after release it keeps the finger's speed, slows down and springs back inside. The
/// pan reaches the area through one subscription to its recogniser, which stays while the area is
/// disabled and goes when it is destroyed. The area calls its own operations through virtuals, so
/// that the list view's take effect.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Geometry.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/input/BasicPanGestureRecognizer.h"

namespace engine {
class Transform;
}

namespace Vellora {

class VellView;

class VellScrollArea : public engine::Behaviour {
public:
    /// After a scroll step that moved the offset by at least 1 unit on an axis.
    engine::Slot<void(VellScrollArea&)> didScroll;
    /// When a pan begun inside the area starts scrolling, and when that pan ends.
    engine::Event<VellScrollArea&> ScrollBegan;
    engine::Event<VellScrollArea&> ScrollEnded;

    /// Found or added on the object on first read; another one is disconnected from and connected to.
    virtual VellView* View();
    virtual void SetView(VellView* view);
    /// The held transform, else the direct child "Scroller", else a new one at the frame's minimum corner.
    virtual engine::Transform* Scroller();
    virtual void SetScroller(engine::Transform* scroller);
    virtual engine::Vector2 ScrollSize() const { return _scrollSize; }
    /// A different size is clamped to the frame and the range recomputed.
    virtual void SetScrollSize(const engine::Vector2& size);
    virtual engine::Vector2 Offset() const { return _offset; }
    /// Nothing when `offset` is exactly the scroller's local x and y; otherwise the offset,
    /// clamped into the bounce range, becomes the scroller's local position.
    virtual void SetOffset(const engine::Vector2& offset);

    void Start() override;
    void Update() override;
    /// The screen rectangle becomes the view's, projected through the main camera.
    virtual void SetScreenRect();
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    virtual void ScrollToTop();
    /// The pan handler (replacing only the area's own earlier subscription), then the view.
    virtual void ConnectComponents();
    /// The view only: pans keep reaching a disabled area.
    virtual void DisconnectComponents();
    virtual void ConnectView();
    virtual void DisconnectView();
    /// Raises the content size to the frame's size on each axis.
    virtual void ClampScrollSize();
    virtual void UpdateRange();
    virtual void OnPan(VellGestureRecognizer& gestureRecognizer);
    virtual void OnViewDidLayout(VellView& sender);
    virtual void OnScrollBegan();
    virtual void OnScrollEnded();

    /// One step of movement, damped past the edges, then the spring and `didScroll`.
    void Scroll(const engine::Vector2& scrollAmount);
    /// The momentum step: nothing once inside the range with both velocity components at most 1.
    void Decelerate();
    /// The spring back inside the range; nothing while a finger is down.
    void ScrollBounce();

    /// Found or added on the object on first read.
    VellPanGestureRecognizer* PanRecognizer();
    void SetPanRecognizer(VellPanGestureRecognizer* recognizer);
    bool ScrollsHorizontally() const { return _scrollsHorizontally; }
    void SetScrollsHorizontally(bool scrolls) { _scrollsHorizontally = scrolls; }
    bool ScrollsVertically() const { return _scrollsVertically; }
    void SetScrollsVertically(bool scrolls) { _scrollsVertically = scrolls; }
    engine::Vector2 Bounce() const { return _bounce; }
    void SetBounce(const engine::Vector2& bounce);
    const engine::Rect& ScreenRect() const { return _screenRect; }
    void SetScreenRect(const engine::Rect& rect);
    float DecelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float rate) { _decelerationRate = rate; }

    engine::Vector2 Velocity() const { return _velocity; }
    engine::Vector2 MinOffset() const { return _minOffset; }
    engine::Vector2 MaxOffset() const { return _maxOffset; }
    engine::Vector2 MinBounce() const { return _minBounce; }
    engine::Vector2 MaxBounce() const { return _maxBounce; }
    bool UserInteraction() const { return _userInteraction; }
    bool OutOfBounds() const { return _outOfBounds; }
    engine::Vector2 LastScrollAmount() const { return _scrollAmount; }

protected:
    friend struct UiRegistration;
    /// Strictly outside a bound (the bound widened by the smallest float).
    static bool Below(float v, float bound);
    static bool Above(float v, float bound);

    engine::Ref<VellView> _view;
    engine::Ref<engine::Transform> _scroller;
    engine::Vector2 _scrollSize{0};
    engine::Ref<VellPanGestureRecognizer> _panRecognizer;
    bool _scrollsHorizontally = true;
    bool _scrollsVertically = true;
    engine::Vector2 _bounce{0.5f, 0.5f};
    engine::Vector2 _offset{0};
    bool _userInteraction = false;
    engine::Vector2 _minOffset{0}, _maxOffset{0};
    engine::Vector2 _minBounce{0}, _maxBounce{0};
    engine::Vector2 _velocity{0}; // units per frame
    float _decelerationRate = 0.998f; // fraction of the velocity removed per second
    engine::Rect _screenRect;
    engine::Vector2 _bounceOffset{0};
    bool _outOfBounds = false;
    engine::Vector2 _scrollAmount{0};

private:
    void Unsubscribe();
    engine::Ref<VellPanGestureRecognizer> m_subscribedTo; // where our pan handler is, none when nowhere
    engine::EventToken m_panToken = 0;
};

} // namespace Vellora
