#pragma once
/// A prototype ball on the canvas whose picture is a sprite animation chosen from the states the
/// ball is in: of the animations whose required states are all active, the one requiring the
/// most (the earlier on a tie) is shown, its frames in turn. Nothing in the game drives it; the
/// derby only recognises it (by its registered name "NewBall") on a pitched ball.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/canvas/CanvasImage.h"
#include "engine/canvas/Sprite.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace samples {

struct NewBallAnimationState;

class NewBall : public engine::Behaviour {
public:
    enum class BallState { Talking = 0, Screaming = 1, Burned = 2, Electrocuted = 3, Bruised = 4, Sliced = 5 };

    int defaultAnimationState = 0; // read by nothing
    /// Index in allAnimationStates of the animation shown.
    int lastActiveState = 0;
    std::shared_ptr<engine::Sprite> fallOffSliced; // read by nothing
    engine::Ref<engine::CanvasImage> ballImage;
    std::vector<NewBallAnimationState> allAnimationStates;
    std::vector<BallState> currentActiveStates;
    /// The animation routine advances frames only while this is set.
    bool animating = false;

    NewBall();
    ~NewBall() override;

    /// Adds the state unless it is active already, then chooses without a full reset.
    void AddNewState(BallState stateToAdd);
    /// Removes the state's first occurrence, then chooses with a full reset.
    void RemoveState(BallState stateToRemove);
    /// Exactly these states, then chooses with a full reset.
    void SetCurrentState(const std::vector<BallState>& newStates);
    /// Chooses the animation into lastActiveState: from the first animation when `fullReset`,
    /// else from the one shown, an animation must require strictly more active states to win.
    void UpdateState(bool fullReset);
    /// Shows the chosen animation's next frame each time more than its frame time has passed,
    /// while `animating`; runs until the ball goes. An animation without frames shows nothing.
    engine::Routine AnimateCurrentState();
};

struct NewBallAnimationState {
    std::string stateName;
    /// All of these must be active for this animation.
    std::vector<NewBall::BallState> requiredActiveStates;
    std::vector<std::shared_ptr<engine::Sprite>> framesForState;
    std::vector<std::shared_ptr<engine::AudioClip>> clipsForState; // read by nothing
    /// Seconds per frame.
    float frameTime = 0.25f;
};

} // namespace samples
