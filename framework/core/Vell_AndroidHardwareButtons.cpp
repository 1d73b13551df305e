/*
 * Polls the back and menu keys once a frame and raises the event of the one released. Handlers
 * come in through the Set methods, which empty the slot first, or the Add methods, which join
 * those already there; both hand back the token that the Remove methods need. The instance
 * publishes itself in Awake and withdraws in OnDestroy, so callers can reach it between the two.
 */
#include "framework/core/Vell_AndroidHardwareButtons.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace Vellora {

engine::Ref<Vell_AndroidHardwareButtons> Vell_AndroidHardwareButtons::s_Instance;

namespace {

engine::EventToken Join(engine::Event<engine::KeyCode>& slot, AndroidHardwareInputDelegate del) {
    return del ? slot.Subscribe(std::move(del)) : 0;
}

engine::EventToken Replace(engine::Event<engine::KeyCode>& slot, AndroidHardwareInputDelegate del) {
    // Clearing comes first, or the new handler would be dropped with the old ones. Handlers joined
    // through Add go too, so their tokens no longer stand for a joined handler.
    slot.Clear();
    return Join(slot, std::move(del));
}

} // namespace

void Vell_AndroidHardwareButtons::Awake() {
    s_Instance = this;
    GetWorld().DontDestroyOnLoad(&GetGameObject());
}

void Vell_AndroidHardwareButtons::OnDestroy() {
    // A later copy's Awake takes over s_Instance; destroying the earlier one must then leave the
    // newer reference in place.
    if (s_Instance == this) s_Instance = nullptr;
}

void Vell_AndroidHardwareButtons::Update() {
    if (runtimePlatform != engine::RuntimePlatform::Android) return;
    // Both in one frame: the back key wins.
    if (engine::Input::GetKeyUp(engine::Input::kBackKey))
        hardwareBackButtonInputDelegate.Raise(engine::Input::kBackKey);
    else if (engine::Input::GetKeyUp(engine::Input::kMenuKey))
        hardwareMenuButtonInputDelegate.Raise(engine::Input::kMenuKey);
}

engine::EventToken Vell_AndroidHardwareButtons::SetHardwareBackButtonInputDelegate(AndroidHardwareInputDelegate del) {
    return Replace(hardwareBackButtonInputDelegate, std::move(del));
}
engine::EventToken Vell_AndroidHardwareButtons::AddHardwareBackButtonInputDelegate(AndroidHardwareInputDelegate del) {
    return Join(hardwareBackButtonInputDelegate, std::move(del));
}
void Vell_AndroidHardwareButtons::RemoveHardwareBackButtonInputDelegate(engine::EventToken del) {
    hardwareBackButtonInputDelegate.Unsubscribe(del);
}
engine::EventToken Vell_AndroidHardwareButtons::SetHardwareMenuButtonInputDelegate(AndroidHardwareInputDelegate del) {
    return Replace(hardwareMenuButtonInputDelegate, std::move(del));
}
engine::EventToken Vell_AndroidHardwareButtons::AddHardwareMenuButtonInputDelegate(AndroidHardwareInputDelegate del) {
    return Join(hardwareMenuButtonInputDelegate, std::move(del));
}
void Vell_AndroidHardwareButtons::RemoveHardwareMenuButtonInputDelegate(engine::EventToken del) {
    hardwareMenuButtonInputDelegate.Unsubscribe(del);
}

} // namespace Vellora
