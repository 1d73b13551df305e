#pragma once
/// This platform has no push service: registration is asked for and never answered.
#include "engine/services/PushRegistration.h"

namespace engine {

class NullPushRegistration : public PushRegistration {
protected:
    void StartRegistration() override {}
};

} // namespace engine
