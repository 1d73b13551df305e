/*
 * Moves a child transform by an offset that pans and momentum both feed. A pan goes through OnPan
 * to Scroll; after release Update calls Decelerate, which feeds the remaining velocity to Scroll.
 * Scroll damps the step, stores it through SetOffset and lets ScrollBounce pull back. While
 * _userInteraction is set, momentum and spring do nothing. The limits come from the view's frame
 * and the content size, so ClampScrollSize has to run before UpdateRange.
 */
#include "framework/ui/VellScrollArea.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/ui/SafeCall.h"
#include "framework/ui/UiTolerance.h"
#include "framework/ui/VellExtensions.h"
#include "framework/ui/VellView.h"

namespace Vellora {

using engine::Mathf::Clamp;
using engine::Mathf::Clamp01;
using engine::Vector2;
using engine::Vector3;

namespace {
constexpr const char* kScroller = "Scroller";
// Share of the overshoot removed per second: a 0.02 s frame takes 0.1 of it, so 20 units past an
// edge become 18.
constexpr float kSpringRate = 5.0f;

/// Speed left to a step that pushes `past` units further past an edge whose pull reaches
/// `range` units: 1 at the edge, 0 at the limit (and at once where there is no room to pull).
float Resistance(float past, float range) { return range > 0.0f ? 1.0f - Clamp01(past / range) : 0.0f; }

/// A fraction of a frame's time, never more than the whole: a long frame must not throw the
/// content past the point it moves towards.
float FrameFraction(float ratePerSecond) { return std::min(ratePerSecond * engine::Time::DeltaTime(), 1.0f); }
} // namespace

bool VellScrollArea::Below(float v, float bound) { return v < bound - std::numeric_limits<float>::denorm_min(); }
bool VellScrollArea::Above(float v, float bound) { return v > bound + std::numeric_limits<float>::denorm_min(); }

// ---- values -------------------------------------------------------------------------------------

VellView* VellScrollArea::View() {
    if (!_view) SetView(VellExtensions::FindOrAddComponent<VellView>(GetGameObject()));
    return _view.Get();
}

void VellScrollArea::SetView(VellView* view) {
    if (_view.Get() == view) return;
    if (_view) DisconnectView();
    // ConnectView reads the view back through View(), so it has to be stored first; otherwise the
    // handler would go to the old view or, with none held, View() would come back here again.
    _view = view;
    if (view) ConnectView();
}

engine::Transform* VellScrollArea::Scroller() {
    if (_scroller) return _scroller.Get();
    if (engine::Transform* child = GetTransform().Find(kScroller)) {
        SetScroller(child);
        return child;
    }
    engine::GameObject& go = VellExtensions::FindOrCreateChild(GetTransform(), kScroller);
    if (VellView* view = View()) go.GetTransform().SetLocalPosition(view->Frame().min());
    SetScroller(&go.GetTransform());
    return _scroller.Get();
}

void VellScrollArea::SetScroller(engine::Transform* scroller) {
    if (_scroller.Get() != scroller) _scroller = scroller;
}

void VellScrollArea::SetScrollSize(const Vector2& size) {
    if (VectorsEqual(size, _scrollSize)) return;
    _scrollSize = size;
    ClampScrollSize();
    UpdateRange();
}

void VellScrollArea::SetOffset(const Vector2& offset) {
    engine::Transform* scroller = Scroller();
    if (!scroller) return;
    const Vector3 at = scroller->GetLocalPosition();
    if (offset.x == at.x && offset.y == at.y) return;
    // Clamped to the bounce range, not the content range, so the offset can go past an edge until
    // the spring returns it.
    _offset = Vector2(Clamp(offset.x, _minBounce.x, _maxBounce.x), Clamp(offset.y, _minBounce.y, _maxBounce.y));
    scroller->SetLocalPosition({_offset.x, _offset.y, 0.0f});
}

VellPanGestureRecognizer* VellScrollArea::PanRecognizer() {
    if (!_panRecognizer) SetPanRecognizer(VellExtensions::FindOrAddComponent<VellPanGestureRecognizer>(GetGameObject()));
    return _panRecognizer.Get();
}

void VellScrollArea::SetPanRecognizer(VellPanGestureRecognizer* recognizer) {
    if (_panRecognizer.Get() != recognizer) _panRecognizer = recognizer;
}

void VellScrollArea::SetBounce(const Vector2& bounce) {
    if (VectorsEqual(bounce, _bounce)) return;
    _bounce = bounce;
    UpdateRange();
}

void VellScrollArea::SetScreenRect(const engine::Rect& rect) {
    if (!(rect == _screenRect)) _screenRect = rect;
}

// ---- lifecycle ----------------------------------------------------------------------------------

void VellScrollArea::Start() {
    engine::Ref<VellScrollArea> self(this);
    SetScreenRect();
    // The steps are virtual and may destroy the area, so the reference is tested between them.
    // Size, range and offset are set in that order because each uses the one before.
    if (self) ClampScrollSize();
    if (self) UpdateRange();
    if (self) ScrollToTop();
}

void VellScrollArea::Update() { Decelerate(); }

void VellScrollArea::OnEnable() { ConnectComponents(); }
void VellScrollArea::OnDisable() { DisconnectComponents(); }
void VellScrollArea::OnDestroy() { Unsubscribe(); }

void VellScrollArea::SetScreenRect() {
    if (VellView* view = View()) SetScreenRect(view->ScreenRect());
}

void VellScrollArea::ScrollToTop() {
    SetOffset({0, 0});
    // Without this, momentum from an earlier pan would move the content away again in the next
    // Update.
    _velocity = Vector2(0);
}

// ---- wiring -------------------------------------------------------------------------------------

void VellScrollArea::Unsubscribe() {
    // The token belongs to the recogniser it came from, which need not be the one now in
    // _panRecognizer.
    if (VellPanGestureRecognizer* old = m_subscribedTo.Get()) old->gestureRecognizerEventHandler.Unsubscribe(m_panToken);
    m_subscribedTo = nullptr;
    m_panToken = 0;
}

void VellScrollArea::ConnectComponents() {
    // Disabling leaves the subscription in place, so enabling again without this would run OnPan
    // twice for each event.
    Unsubscribe();
    if (VellPanGestureRecognizer* pan = PanRecognizer()) {
        engine::Ref<VellScrollArea> self(this);
        m_panToken = pan->gestureRecognizerEventHandler.Subscribe([self](VellGestureRecognizer& g) {
            if (VellScrollArea* area = self.Get()) area->OnPan(g);
        });
        m_subscribedTo = pan;
    }
    ConnectView();
}

void VellScrollArea::DisconnectComponents() { DisconnectView(); }

void VellScrollArea::ConnectView() {
    VellView* view = View();
    if (!view) return;
    engine::Ref<VellScrollArea> self(this);
    view->viewDidLayout = [self](VellView& v) {
        if (VellScrollArea* area = self.Get()) area->OnViewDidLayout(v);
    };
}

void VellScrollArea::DisconnectView() {
    // Reads _view directly, because View() would find or add a view just to disconnect it.
    if (VellView* view = _view.Get()) view->viewDidLayout = nullptr;
}

// ---- range --------------------------------------------------------------------------------------

void VellScrollArea::ClampScrollSize() {
    VellView* view = View();
    if (!view) return;
    const Vector3 frame = view->Frame().size();
    // A content of 60 in a frame of 100 becomes 100. Left smaller, it would give UpdateRange a
    // minimum offset of 40 and a maximum of -40, a reversed range.
    if (_scrollSize.x < frame.x) _scrollSize.x = frame.x;
    if (_scrollSize.y < frame.y) _scrollSize.y = frame.y;
}

void VellScrollArea::UpdateRange() {
    VellView* view = View();
    if (!view) return;
    const Vector3 f = view->Frame().size();
    const bool h = _scrollsHorizontally, v = _scrollsVertically;
    // Frame 100, content 300 and bounce 0.5 give offsets from -200 to 200 and bounce limits from
    // -250 to 250. An axis that does not scroll gets 0 for all four limits, which pins it there.
    _minOffset = Vector2(h ? f.x - _scrollSize.x : 0, v ? f.y - _scrollSize.y : 0);
    _maxOffset = Vector2(h ? _scrollSize.x - f.x : 0, v ? _scrollSize.y - f.y : 0);
    _minBounce = Vector2(h ? _minOffset.x - f.x * _bounce.x : 0, v ? _minOffset.y - f.y * _bounce.y : 0);
    _maxBounce = Vector2(h ? _maxOffset.x + f.x * _bounce.x : 0, v ? _maxOffset.y + f.y * _bounce.y : 0);
    SetOffset(Offset());
}

// ---- movement -----------------------------------------------------------------------------------

void VellScrollArea::Scroll(const Vector2& scrollAmount) {
    engine::Ref<VellScrollArea> self(this);
    const Vector2 previous = _offset;
    float fx = 0, fy = 0;
    if (_scrollsHorizontally) {
        fx = 1;
        // Only a step further outwards is damped; one back towards the content keeps factor 1.
        // With the limits -200 and -250, an offset of -225 is halfway, so a step of -10 moves -5.
        if (scrollAmount.x < 0 && _offset.x < _minOffset.x)
            fx = Resistance(_minOffset.x - _offset.x, _minOffset.x - _minBounce.x);
        if (scrollAmount.x > 0 && _offset.x > _maxOffset.x)
            fx = Resistance(_offset.x - _maxOffset.x, _maxBounce.x - _maxOffset.x);
    }
    if (_scrollsVertically) {
        fy = 1;
        if (scrollAmount.y > 0 && _offset.y > _maxOffset.y)
            fy = Resistance(_offset.y - _maxOffset.y, _maxBounce.y - _maxOffset.y);
        if (scrollAmount.y < 0 && _offset.y < _minOffset.y)
            fy = Resistance(_minOffset.y - _offset.y, _minOffset.y - _minBounce.y);
    }
    _scrollAmount = Vector2(scrollAmount.x * fx, scrollAmount.y * fy);
    // The velocity takes the same factor, so momentum fades with the step and is gone at the
    // bounce limit.
    _velocity = Vector2(_velocity.x * fx, _velocity.y * fy);
    SetOffset(Offset() + _scrollAmount);
    if (!self) return;
    ScrollBounce();
    if (!self) return;
    if (std::abs(previous.x - _offset.x) >= 1.0f || std::abs(previous.y - _offset.y) >= 1.0f) CallSlot(didScroll, *this);
}

void VellScrollArea::ScrollBounce() {
    if (_userInteraction) return;
    const float f = FrameFraction(kSpringRate);
    _bounceOffset = _offset;
    bool correctedX = false;
    if (Below(_offset.x, _minOffset.x)) {
        _bounceOffset.x += f * (_minOffset.x - _offset.x);
        correctedX = true;
    } else if (Above(_offset.x, _maxOffset.x)) {
        _bounceOffset.x -= f * (_offset.x - _maxOffset.x);
        correctedX = true;
    }
    if (Above(_offset.y, _maxOffset.y)) {
        _bounceOffset.y -= f * (_offset.y - _maxOffset.y);
        // _bounceOffset already holds the x correction, so one call moves both axes; the last
        // branch covers a correction in x alone.
        SetOffset(_bounceOffset);
    } else if (Below(_offset.y, _minOffset.y)) {
        _bounceOffset.y += f * (_minOffset.y - _offset.y);
        SetOffset(_bounceOffset);
    } else if (correctedX) {
        SetOffset(_bounceOffset);
    }
}

void VellScrollArea::Decelerate() {
    if (_userInteraction) return;
    _outOfBounds = Below(_offset.x, _minOffset.x) || Above(_offset.x, _maxOffset.x) || Above(_offset.y, _maxOffset.y) ||
                   Below(_offset.y, _minOffset.y);
    // An offset past an edge keeps this running even at zero velocity, because ScrollBounce is
    // reached through Scroll.
    if (!_outOfBounds && std::abs(_velocity.x) <= 1.0f && std::abs(_velocity.y) <= 1.0f) return;
    // At the rate 0.998 and a 0.02 s frame, a velocity of 100 drops by about 2. The fraction is
    // capped at 1, so a long frame stops the content and does not reverse it.
    _velocity -= _velocity * FrameFraction(_decelerationRate);
    Scroll(_velocity);
}

// ---- handlers -----------------------------------------------------------------------------------

void VellScrollArea::OnPan(VellGestureRecognizer& /*gestureRecognizer*/) {
    engine::Ref<VellScrollArea> self(this);
    VellPanGestureRecognizer* pan = _panRecognizer.Get();
    if (!pan) return;
    const VellGestureRecognizerState state = pan->state();
    // The touch list is tested before its first entry is read. A pan that begins outside the
    // rectangle leaves _userInteraction off, so its later events are dropped below.
    if (state == VellGestureRecognizerState::Began && !pan->gestureTouches().empty() &&
        _screenRect.Contains(pan->gestureTouches()[0]->position)) {
        _userInteraction = true;
        // A view of zero scale has no length to divide by: the pan starts still.
        VellView* view = View();
        const float scale = view ? glm::length(view->CachedTransform().GetLossyScale()) : 0.0f;
        _velocity = scale > 0.0f ? pan->deltaTranslation / scale : Vector2(0);
        OnScrollBegan();
        if (!self) return;
    }
    if (!_userInteraction) return;
    if (state == VellGestureRecognizerState::Began || state == VellGestureRecognizerState::Changed) {
        // Two parts old velocity and one part new movement even out jumps: 6 and 12 give 8. The
        // movement itself goes to Scroll unsmoothed.
        _velocity = (2.0f * _velocity + pan->deltaTranslation) / 3.0f;
        Scroll(pan->deltaTranslation);
        return;
    }
    // Any other state ends the pan. The flag is cleared first because Decelerate and ScrollBounce
    // return at once while it is set.
    _userInteraction = false;
    if (!_scrollsHorizontally) _velocity.x = 0;
    if (!_scrollsVertically) _velocity.y = 0;
    Decelerate();
    if (self) OnScrollEnded();
}

void VellScrollArea::OnViewDidLayout(VellView& /*sender*/) {
    engine::Ref<VellScrollArea> self(this);
    ClampScrollSize();
    if (self) UpdateRange();
    if (self) SetScreenRect(View() ? View()->ScreenRect() : engine::Rect{});
}

void VellScrollArea::OnScrollBegan() {
    if (ScrollBegan.HasHandlers()) ScrollBegan.Raise(*this);
}

void VellScrollArea::OnScrollEnded() {
    if (ScrollEnded.HasHandlers()) ScrollEnded.Raise(*this);
}

} // namespace Vellora
