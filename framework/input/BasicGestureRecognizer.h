/*
 * Turns touches into one gesture state that handlers can follow. Awake sets the limits and Start
 * builds the slots from them; until then TouchEvent and Evaluate return at once. In a frame,
 * TouchEvent either updates a touch already tracked or offers a new one to TouchCandidate, and
 * Evaluate then begins the gesture once no slot is free, refreshes it and raises the event.
 * Subclasses steer this through the virtual methods, which share m_state and isTracking with the
 * base.
 */
#pragma once
/// Base of every gesture recogniser of either generation. The generation's manager hands it each
/// touch record once per frame (`TouchEvent`), then asks it to `Evaluate`. It owns a fixed number
/// of slots, adopts touches into them, runs the state machine and calls its handlers every frame
/// while a gesture is under way. Slots point at records the manager owns.
#include <algorithm>
#include <cstdint>
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "framework/input/GestureGenerations.h"

namespace Vellora {

// Ended and Recognized are one value, so a switch cannot list both. Evaluate shows Ended,
// Cancelled and Failed to handlers once, then returns to Possible.
enum class VellGestureRecognizerState : std::uint8_t {
    Possible = 0, Began = 1, Changed = 2, Ended = 3, Recognized = 3, Cancelled = 4, Failed = 5
};

template <class G>
class BasicGestureRecognizer : public engine::Behaviour {
public:
    using Touch = typename G::Touch;
    using State = VellGestureRecognizerState;

    /// Called every frame while the state is not Possible.
    engine::Event<BasicGestureRecognizer&> gestureRecognizerEventHandler;
    static engine::Event<BasicGestureRecognizer&>& gestureEnabled() { return GestureEvents<G>::GestureEnabled(); }
    static engine::Event<BasicGestureRecognizer&>& gestureDisabled() { return GestureEvents<G>::GestureDisabled(); }

    int weight = 0;          // highest first
    int numberOfTouches = 0; // lower bound on the slots
    int translationTrigger = 10;
    float timeTrigger = 0.5f;
    bool requireCollision = false; // adopt only touches begun on this object
    bool consumeTouches = false;   // claim tracked touches while under way

    State state() const { return m_state; }
    const std::vector<Touch*>& gestureTouches() const { return m_gestureTouches; }

    /// Sorting by it puts the heaviest first.
    int CompareTo(const BasicGestureRecognizer& other) const {
        // A weight of 5 against another's 2 gives -1, so the 5 sorts first.
        return other.weight == weight ? 0 : (other.weight > weight ? 1 : -1);
    }

    // A released slot keeps its old pointer, so a match counts only together with isTracking.
    // Adoption takes the lowest free slot, so if the touch is tracked, the first match is the
    // tracked one.
    int TouchIndex(const Touch* t) const {
        for (size_t i = 0; i < m_gestureTouches.size(); ++i)
            if (m_gestureTouches[i] == t) return int(i);
        return -1;
    }
    bool FoundAllTouches() const {
        return ready && std::all_of(isTracking.begin(), isTracking.end(), [](bool b) { return b; });
    }

    void TouchEvent(Touch& t) {
        if (!ready) return;
        int index = TouchIndex(&t);
        if (index != -1 && isTracking[size_t(index)]) {
            TouchUpdate(index);
        } else if (m_state == State::Possible && TouchCandidate(t)) {
            // With two slots the first finger is tracked while the state stays Possible; the
            // second fills the last slot and lets Evaluate begin.
            for (size_t i = 0; i < isTracking.size(); ++i) {
                if (!isTracking[i]) {
                    m_gestureTouches[i] = &t;
                    isTracking[i] = true;
                    break;
                }
            }
        }
        // A touch adopted just now is claimed no earlier than the next frame.
        if (m_state != State::Possible && index != -1 && isTracking[size_t(index)] && consumeTouches)
            t.ClaimFor(this);
    }

    void Evaluate() {
        if (!ready) return;
        if (m_state == State::Possible && FoundAllTouches()) {
            m_state = State::Began;
            GestureBegan();
        }
        if (m_state != State::Possible) {
            // Runs before the event so that handlers read this frame's values, and a Failed set in
            // here still reaches them.
            GestureUpdate();
            gestureRecognizerEventHandler.Raise(*this);
        }
        // The slots are left alone: the step that sets one of these states must also free a slot,
        // or the next Evaluate would find them all tracked and begin again.
        if (m_state == State::Ended || m_state == State::Cancelled || m_state == State::Failed)
            m_state = State::Possible;
    }

    // Drops the gesture without raising the event, so handlers get no Ended or Cancelled from this
    // path.
    void OnTouchesEnded(BasicGestureManager<G>&) {
        std::fill(isTracking.begin(), isTracking.end(), false);
        m_state = State::Possible;
    }

    void Awake() override { ConfigureGestureRecognizer(); }
    void Start() override { InitGestureRecognizer(); }
    void OnEnable() override {
        gestureEnabled().Raise(*this);
        m_endToken = GestureEvents<G>::TouchesEnded().Subscribe([this](BasicGestureManager<G>& m) { OnTouchesEnded(m); });
    }
    void OnDisable() override {
        gestureDisabled().Raise(*this);
        GestureEvents<G>::TouchesEnded().Unsubscribe(m_endToken);
    }

protected:
    virtual void ConfigureGestureRecognizer() {
        touchTrackCount = 2;
        translationTrigger = 10;
        timeTrigger = 0.5f;
    }
    virtual void InitGestureRecognizer() {
        // numberOfTouches can raise the count but not lower it: 1 with a touchTrackCount of 2
        // still gives 2 slots.
        maxTouchTrackCount = std::max(touchTrackCount, numberOfTouches);
        m_placeholders.assign(size_t(maxTouchTrackCount), Touch{});
        m_gestureTouches.clear();
        // Pointing at the placeholders keeps unfilled slots from being null; m_placeholders must
        // not be resized afterwards, or these pointers would dangle.
        for (Touch& p : m_placeholders) m_gestureTouches.push_back(&p);
        isTracking.assign(size_t(maxTouchTrackCount), false);
        ready = true;
    }
    virtual bool TouchCandidate(const Touch& t) {
        if (!t.IsUnclaimed() || !t.isActive()) return false;
        if (!requireCollision) return true;
        return t.startHitSuccess && t.startHit.collider && &t.startHit.collider->GetGameObject() == &GetGameObject();
    }
    virtual void TouchUpdate(int index) {
        Touch& t = *m_gestureTouches[size_t(index)];
        if (t.ClaimedByOther(this)) {
            isTracking[size_t(index)] = false;
            if (UnderWay()) m_state = State::Cancelled;
        } else if (!t.isActive()) {
            isTracking[size_t(index)] = false;
            // When two fingers lift in one frame, the first sets Ended and the second must not
            // turn that into Failed. A finger lifted before the gesture began gives Failed.
            m_state = (UnderWay() || m_state == State::Ended) ? State::Ended : State::Failed;
        } else if (m_state == State::Began && Moved(t) > float(translationTrigger)) {
            m_state = State::Changed;
        }
    }
    virtual void GestureBegan() {}
    virtual void GestureUpdate() {}

    bool UnderWay() const { return m_state == State::Began || m_state == State::Changed; }
    static float Moved(const Touch& t) { return glm::length(t.position - t.startPosition); }
    Touch& Slot(int i) { return *m_gestureTouches[size_t(i)]; }

    State m_state = State::Possible;
    int touchTrackCount = 2;
    int maxTouchTrackCount = 0;
    std::vector<Touch*> m_gestureTouches;
    std::vector<bool> isTracking;
    bool ready = false;

private:
    std::vector<Touch> m_placeholders;
    engine::EventToken m_endToken = 0;
};

using VellGestureRecognizer = BasicGestureRecognizer<FrameworkGestures>;
using Vell_GestureRecognizer = BasicGestureRecognizer<GameGestures>;
using Vell_GestureRecognizerState = VellGestureRecognizerState;

} // namespace Vellora
