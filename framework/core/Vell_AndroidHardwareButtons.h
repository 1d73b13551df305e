#pragma once
/// Turns releases of the Android back key (reported as Escape) and menu key into handler calls,
/// on Android only. Persistent; the boot scene makes it from a template when one is set, and
/// callers test `s_Instance` before use. Handlers stay across scenes until removed or replaced.
#include <functional>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/input/KeyCode.h"

namespace Vellora {

using AndroidHardwareInputDelegate = std::function<void(engine::KeyCode)>;

class Vell_AndroidHardwareButtons : public engine::Behaviour {
public:
    static engine::Ref<Vell_AndroidHardwareButtons> s_Instance;

    /// The platform the keys are read on: this build's own; other values stand for other builds.
    engine::RuntimePlatform runtimePlatform = engine::Application::Platform();

    engine::Event<engine::KeyCode> hardwareBackButtonInputDelegate;
    engine::Event<engine::KeyCode> hardwareMenuButtonInputDelegate;

    // A setter replaces the whole slot (an empty handler clears it); the token of what was
    // joined is what the remover takes (0 for nothing joined).
    virtual engine::EventToken SetHardwareBackButtonInputDelegate(AndroidHardwareInputDelegate del);
    virtual engine::EventToken AddHardwareBackButtonInputDelegate(AndroidHardwareInputDelegate del);
    virtual void RemoveHardwareBackButtonInputDelegate(engine::EventToken del);
    virtual engine::EventToken SetHardwareMenuButtonInputDelegate(AndroidHardwareInputDelegate del);
    virtual engine::EventToken AddHardwareMenuButtonInputDelegate(AndroidHardwareInputDelegate del);
    virtual void RemoveHardwareMenuButtonInputDelegate(engine::EventToken del);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

} // namespace Vellora
