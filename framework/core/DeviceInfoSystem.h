#pragma once
/// Where the framework reads the device it runs on (runtime platform and model text): a world
/// system holding the application's `DeviceInfo`, which the runner can install and tests fill
/// with any device. Without the system the desktop's own answer is used. Screen sizes come from
/// engine::Screen, not from here.
#include "engine/core/World.h"
#include "engine/services/DeviceInfo.h"

namespace Vellora {

class DeviceInfoSystem : public engine::WorldSystem {
public:
    explicit DeviceInfoSystem(engine::DeviceInfo device) : info(std::move(device)) {}
    engine::DeviceInfo info;

    /// The live world's device, or DeviceInfo::Desktop() when no world or system has one.
    static engine::DeviceInfo Current() {
        engine::World* w = engine::World::Current();
        if (DeviceInfoSystem* s = w ? w->GetSystem<DeviceInfoSystem>() : nullptr) return s->info;
        return engine::DeviceInfo::Desktop();
    }
};

} // namespace Vellora
