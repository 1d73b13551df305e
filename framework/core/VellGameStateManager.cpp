/*
 * Owns the state machine and turns each change it announces into a recorded visit and a re-raised
 * event. Awake builds the machine, whose first state begins during construction, and then
 * subscribes; from there a change runs through ChangedState, which updates the new-state flag
 * before listeners hear of it. Static callers reach the manager through a cached handle that is
 * looked up again when it is empty.
 */
#include "framework/core/VellGameStateManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/core/LoadingState.h"

namespace Vellora {

engine::Ref<VellGameStateManager> VellGameStateManager::s_Instance;

VellGameStateManager* VellGameStateManager::instance() {
    if (VellGameStateManager* m = s_Instance.Get()) return m;
    engine::World* world = engine::World::Current();
    s_Instance = world ? world->FindObjectOfType<VellGameStateManager>() : nullptr;
    if (!s_Instance)
        engine::Log("Could not locate an VellGameStateManager object. You have to have exactly one "
                    "VellGameStateManager in the scene.");
    return s_Instance.Get();
}

bool VellGameStateManager::IsNewState() {
    VellGameStateManager* m = instance();
    return m && m->m_isNewState;
}

void VellGameStateManager::Awake() {
    GetWorld().DontDestroyOnLoad(&GetGameObject());
    m_machine = std::make_unique<Machine>(this, std::make_unique<LoadingState>());
    // Joined only now: the initial entry above is deliberately not recorded.
    m_machine->StateChanged.Subscribe([this](Machine* sender, const Args* e) { ChangedState(sender, e); });
}

void VellGameStateManager::OnDestroy() {
    // Only the cached manager clears the handle, so the end of a duplicate leaves it in place.
    if (s_Instance.Get() == this) s_Instance.Reset();
}

void VellGameStateManager::OnGameStateChanged(const Args* e) {
    if (GameStateChanged.HasHandlers()) GameStateChanged.Raise(this, e);
}

void VellGameStateManager::ChangedState(Machine*, const Args* e) {
    if (!e) {
        engine::LogError("ERROR: (" + GetName() + " EventArgs on statechange unknown", this);
    } else if (std::find(m_states.begin(), m_states.end(), e->State()) != m_states.end()) {
        m_isNewState = false;
    } else {
        // States are compared by address, which works because the machine keeps one object per
        // state type.
        m_states.push_back(e->State());
        m_isNewState = true;
    }
    OnGameStateChanged(e);
}

} // namespace Vellora
