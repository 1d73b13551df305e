#pragma once
/// Holds the current `ZOB_GameState` of a scene that uses the effects framework's state machine.
/// `SetState<S>()` leaves the current state, takes the first S on the manager's object or beneath
/// it (none when there is none), enters it and raises `StateChanged` with it. When the
/// application is sent to the background during play, it goes to the pause state.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/derby/effects/ZOB_GameState.h"

namespace game {

class ZOB_GameStateManager : public engine::Behaviour {
public:
    /// The scene's one manager, found on first use; none, with a log line, without one.
    static ZOB_GameStateManager* instance();

    engine::Event<ZOB_GameState*> StateChanged;

    ZOB_GameState* State() const { return currentState.Get(); }

    template <class S>
    void SetState() {
        if (ZOB_GameState* current = currentState.Get()) current->OnDeactivate();
        currentState = static_cast<ZOB_GameState*>(GetComponentInChildren<S>(true));
        if (ZOB_GameState* next = currentState.Get()) next->OnActivate();
        OnStateChanged();
    }

    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

protected:
    virtual void OnStateChanged();

    engine::Ref<ZOB_GameState> currentState;

private:
    static engine::Ref<ZOB_GameStateManager> s_Instance;
};

} // namespace game
