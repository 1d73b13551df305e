#pragma once
/// Registration for push notifications: asks the platform for this device's push token and
/// answers, at the frame begin of a later frame, with the token or a failure status. This
/// platform has no push service: NullPushRegistration never answers; ScriptedPushRegistration
/// answers as the test says.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace engine {

class PushRegistration : public WorldSystem {
public:
    using Succeeded = std::function<void(const std::string& deviceToken)>;
    using Failed = std::function<void(const std::string& status)>;

    void Register(Succeeded succeeded, Failed failed);
    bool IsRegistering() const { return !m_waiting.empty(); }

    void OnFrameBegin(World& world) override;

protected:
    virtual void StartRegistration() = 0;
    void ReportToken(std::string deviceToken);
    void ReportFailure(std::string status);

private:
    struct Waiter {
        Succeeded succeeded;
        Failed failed;
    };
    std::vector<Waiter> m_waiting;
    std::vector<std::function<void()>> m_later;
};

} // namespace engine
