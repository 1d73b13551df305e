/*
 * Chooses a sprite animation from the active states and plays it in a coroutine. The methods that
 * change the states end in UpdateState, which stores the winner's index in lastActiveState.
 * AnimateCurrentState reads that index anew each frame, so a new choice shows without restarting
 * the routine.
 */
#include "samples/prototypes/NewBall.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace samples {

// Defined here because the vector member needs the complete NewBallAnimationState, which the
// header only declares ahead of the class.
NewBall::NewBall() = default;
NewBall::~NewBall() = default;

void NewBall::AddNewState(BallState stateToAdd) {
    if (std::find(currentActiveStates.begin(), currentActiveStates.end(), stateToAdd) != currentActiveStates.end()) return;
    currentActiveStates.push_back(stateToAdd);
    // An added state takes no requirement away, so the shown animation can stay as the one to
    // beat.
    UpdateState(false);
}

void NewBall::RemoveState(BallState stateToRemove) {
    auto it = std::find(currentActiveStates.begin(), currentActiveStates.end(), stateToRemove);
    if (it != currentActiveStates.end()) currentActiveStates.erase(it);
    // A removal may break the shown animation's requirements, so its length no longer counts.
    UpdateState(true);
}

void NewBall::SetCurrentState(const std::vector<BallState>& newStates) {
    currentActiveStates.assign(newStates.begin(), newStates.end());
    UpdateState(true);
}

void NewBall::UpdateState(bool fullReset) {
    const int count = int(allAnimationStates.size());
    int best = 0;
    size_t bestLength = 0;
    // A shown index outside the list (the scene's, or the list shrank) counts as a fresh start.
    if (!fullReset && lastActiveState >= 0 && lastActiveState < count) {
        best = lastActiveState;
        bestLength = allAnimationStates[size_t(best)].requiredActiveStates.size();
    }
    for (int i = 0; i < count; ++i) {
        const std::vector<BallState>& required = allAnimationStates[size_t(i)].requiredActiveStates;
        const bool allActive = std::all_of(required.begin(), required.end(), [&](BallState s) {
            return std::find(currentActiveStates.begin(), currentActiveStates.end(), s) != currentActiveStates.end();
        });
        const size_t length = allActive ? required.size() : 0;
        // With Talking and Burned active, animations requiring one, two and two of them score 1, 2
        // and 2; the strict test keeps index 1.
        if (length > bestLength) {
            best = i;
            bestLength = length;
        }
    }
    lastActiveState = best;
}

engine::Routine NewBall::AnimateCurrentState() {
    double lastFrameTime = 0;
    size_t frameIndex = 0;
    for (;;) {
        if (animating && lastActiveState >= 0 && lastActiveState < int(allAnimationStates.size())) {
            const NewBallAnimationState& shown = allAnimationStates[size_t(lastActiveState)];
            const double now = engine::Time::GameTime();
            if (!shown.framesForState.empty() && now - lastFrameTime > double(shown.frameTime)) {
                // The index carries over between animations, and the remainder brings it into
                // range: 5 in a list of four gives 6 % 4 = 2.
                frameIndex = (frameIndex + 1) % shown.framesForState.size();
                if (engine::CanvasImage* image = ballImage.Get()) image->SetSprite(shown.framesForState[frameIndex]);
                lastFrameTime = now;
            }
        }
        // Outside the test, so the loop also yields while nothing is animating.
        co_await engine::WaitForNextFrame();
    }
}

} // namespace samples
