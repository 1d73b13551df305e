/*
 * Relays the reports of two swipe recognisers as swing events while the component is enabled.
 * Enabling stores each recogniser with its token, and disabling uses that pair to leave.
 */
#include "game/derby/HRD_InputManager.h"

namespace game {

using State = Vellora::Vell_GestureRecognizerState;

void HRD_InputManager::OnEnable() {
    if (Vellora::Vell_SwipeGestureRecognizer* right = swipeRight.Get()) {
        // Kept apart from the public `swipeRight`, which may be reassigned while enabled; the
        // token belongs to the recogniser it came from.
        m_rightSource = right;
        m_rightToken = right->gestureRecognizerEventHandler.Subscribe([this](Recognizer& r) { SwipeRight(r); });
    }
    if (Vellora::Vell_SwipeGestureRecognizer* up = swipeUp.Get()) {
        m_upSource = up;
        m_upToken = up->gestureRecognizerEventHandler.Subscribe([this](Recognizer& r) { SwipeUp(r); });
    }
}

void HRD_InputManager::OnDisable() {
    if (Vellora::Vell_SwipeGestureRecognizer* right = m_rightSource.Get())
        right->gestureRecognizerEventHandler.Unsubscribe(m_rightToken);
    if (Vellora::Vell_SwipeGestureRecognizer* up = m_upSource.Get()) up->gestureRecognizerEventHandler.Unsubscribe(m_upToken);
    // Once emptied, a repeated disable finds no source and unsubscribes nothing.
    m_rightSource.Reset();
    m_upSource.Reset();
}

void HRD_InputManager::Forward(Recognizer& recognizer) {
    const State s = recognizer.state();
    // `Ended` passes both tests, start first: Began, Changed, Ended raises three starts and one
    // end, while Cancelled or Failed raises just an end.
    if (s == State::Began || s == State::Changed || s == State::Ended) OnSwingBatStart(&recognizer);
    if (s == State::Ended || s == State::Cancelled || s == State::Failed) OnSwingBatEnd(&recognizer);
}

void HRD_InputManager::OnSwingBatStart(Recognizer* recognizer) {
    if (SwingBatStart.HasHandlers()) SwingBatStart.Raise(recognizer);
}

void HRD_InputManager::OnSwingBatEnd(Recognizer* recognizer) {
    if (SwingBatEnd.HasHandlers()) SwingBatEnd.Raise(recognizer);
}

} // namespace game
