#pragma once
/// Push-registration test double: counts the requests and answers as the test says.
#include <string>

#include "engine/services/PushRegistration.h"

namespace engine {

class ScriptedPushRegistration : public PushRegistration {
public:
    int GetRegistrationStarts() const { return m_starts; }
    void Succeed(std::string deviceToken) { ReportToken(std::move(deviceToken)); }
    void Fail(std::string status) { ReportFailure(std::move(status)); }

protected:
    void StartRegistration() override { ++m_starts; }

private:
    int m_starts = 0;
};

} // namespace engine
