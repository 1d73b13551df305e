#pragma once
/// The derby's swing input: the bridge between the game-side gesture layer and the derby manager.
/// It listens to the scene's two swipe recognisers (to the right, up) and turns each report of
/// theirs into its own events: `SwingBatStart` while a swipe begins, moves or ends (the manager
/// swings the bat from the recogniser's first touch), then `SwingBatEnd` once it has ended, been
/// cancelled or failed. The other recognisers it can be given are never listened to.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "framework/input/BasicGestureRecognizer.h"
#include "framework/input/BasicLongPressGestureRecognizer.h"
#include "framework/input/BasicSwipeGestureRecognizer.h"
#include "framework/input/BasicTapGestureRecognizer.h"

namespace game {

class HRD_InputManager : public engine::Behaviour {
public:
    using Recognizer = Vellora::Vell_GestureRecognizer;

    engine::Event<Recognizer*> SwingBatStart;
    engine::Event<Recognizer*> SwingBatEnd;

    // Set in the scene; only the first two are listened to.
    engine::Ref<Vellora::Vell_SwipeGestureRecognizer> swipeRight, swipeUp;
    engine::Ref<Vellora::Vell_SwipeGestureRecognizer> swipeLeft, swipeDown;
    engine::Ref<Vellora::Vell_TapGestureRecognizer> tapGestureRecognizer;
    engine::Ref<Vellora::Vell_LongPressGestureRecognizer> longPressGestureRecognizer;
    bool enableInput = true;

    bool InputEnabled() const { return enableInput; }

    /// Raise the events when they have handlers.
    virtual void OnSwingBatStart(Recognizer* recognizer);
    virtual void OnSwingBatEnd(Recognizer* recognizer);

    /// The handlers put on the two recognisers.
    void SwipeRight(Recognizer& recognizer) { Forward(recognizer); }
    void SwipeUp(Recognizer& recognizer) { Forward(recognizer); }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Forward(Recognizer& recognizer);

    // Each handler with the recogniser it was put on.
    engine::Ref<Vellora::Vell_SwipeGestureRecognizer> m_rightSource, m_upSource;
    engine::EventToken m_rightToken = 0, m_upToken = 0;
};

} // namespace game
