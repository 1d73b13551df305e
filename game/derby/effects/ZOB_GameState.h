#pragma once
/// The effects framework's small game-state machine: a state is a component on the state
/// manager's object or beneath it, entered and left through `ZOB_GameStateManager::SetState`.
/// The derby scene runs its own states; these serve scenes that hold them.
#include "engine/core/Component.h"

namespace game {

class ZOB_GameState : public engine::Behaviour {
public:
    virtual void OnActivate() = 0;
    virtual void OnDeactivate() = 0;
    virtual void OnUpdate() = 0; // nothing calls it
};

class ZOB_GamePlayState : public ZOB_GameState {
public:
    void OnActivate() override {}
    void OnDeactivate() override {}
    void OnUpdate() override {}
};

class ZOB_InstructionsState : public ZOB_GameState {
public:
    void OnActivate() override {}
    void OnDeactivate() override {}
    void OnUpdate() override {}
};

class ZOB_GameOverState : public ZOB_GameState {
public:
    void OnActivate() override {}
    void OnDeactivate() override {}
    void OnUpdate() override {}
};

/// Stops game time while it is the state, and gives back the time scale it found when it woke.
class ZOB_PauseState : public ZOB_GameState {
public:
    float originalTimeScale = 1;

    void Awake() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnUpdate() override {}
};

/// Entering it loads the home scene "ZOR_HomeScene".
class ZOB_QuitState : public ZOB_GameState {
public:
    static constexpr const char* kHomeScene = "ZOR_HomeScene";

    void OnActivate() override;
    void OnDeactivate() override {}
    void OnUpdate() override {}
};

} // namespace game
