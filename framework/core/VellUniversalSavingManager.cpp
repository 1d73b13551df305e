/*
 * Marks the manager initialised and stores a has-run flag in the secure preferences; the component
 * itself only keeps its object alive across scene loads.
 */
#include "framework/core/VellUniversalSavingManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"

namespace Vellora {

bool VellUniversalSavingManager::_isInit = false;
VellUniversalSavingImplementor* VellUniversalSavingManager::_implementation = nullptr;

void VellUniversalSavingManager::Awake() { GetWorld().DontDestroyOnLoad(&GetGameObject()); }

void VellUniversalSavingManager::Init() {
    if (_isInit) return;
    // Until ResetStatics clears this, further calls write nothing, even if the stored flag has
    // since been set to false.
    _isInit = true;
    SetHasRunBefore(true);
}

bool VellUniversalSavingManager::HasRunBefore() {
    return engine::SecurePrefs::GetString(HasRunBeforePrefKey) == "True";
}

void VellUniversalSavingManager::SetHasRunBefore(bool value) {
    engine::SecurePrefs::SetString(HasRunBeforePrefKey, value ? "True" : "False");
}

} // namespace Vellora
