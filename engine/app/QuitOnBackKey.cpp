#include "engine/app/QuitOnBackKey.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {

void QuitOnBackKey::Update() {
    // Input logs an error on every call without a system; a missing one is said once here instead.
    World* w = World::Current();
    if (!w || !w->GetSystem<InputSystem>()) {
        if (!m_warned) LogWarning("QuitOnBackKey: the world has no InputSystem, so the back key cannot quit", this);
        m_warned = true;
        return;
    }
    if (Input::GetKeyUp(Input::kBackKey)) Application::Quit();
}

} // namespace engine
