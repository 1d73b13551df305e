#pragma once
/// The persistent settings singleton: the first settings object that wakes is the instance; every
/// one of them survives scene loads and fixes the application's frame rate at 30.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class ManagerSettings : public engine::Behaviour {
public:
    static constexpr int kTargetFrameRate = 30;

    /// The first settings object that woke; none before.
    static ManagerSettings* instance() { return s_instance.Get(); }
    /// Written only by the template main menu's ads toggle; nothing reads it.
    static bool AdsEnabled() { return _adsEnabled; }
    static void SetAdsEnabled(bool enabled) { _adsEnabled = enabled; }

    void Awake() override;

private:
    static engine::Ref<ManagerSettings> s_instance;
    static bool _adsEnabled;
};

} // namespace game
