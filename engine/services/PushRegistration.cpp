/*
 * Collects everyone waiting for a device token behind one platform request. A report empties the
 * waiting list and queues the callbacks, which run at the next frame begin.
 */
#include "engine/services/PushRegistration.h"

namespace engine {

void PushRegistration::Register(Succeeded succeeded, Failed failed) {
    const bool first = m_waiting.empty();
    m_waiting.push_back({std::move(succeeded), std::move(failed)});
    // The waiter is already listed, so a platform that reports straight away still finds it.
    if (first) StartRegistration(); // one request to the platform answers every waiter
}

void PushRegistration::ReportToken(std::string deviceToken) {
    std::vector<Waiter> waiting;
    waiting.swap(m_waiting);
    for (Waiter& w : waiting)
        if (w.succeeded) m_later.push_back([f = std::move(w.succeeded), deviceToken] { f(deviceToken); });
}

void PushRegistration::ReportFailure(std::string status) {
    std::vector<Waiter> waiting;
    waiting.swap(m_waiting);
    for (Waiter& w : waiting)
        if (w.failed) m_later.push_back([f = std::move(w.failed), status] { f(status); });
}

void PushRegistration::OnFrameBegin(World&) {
    std::vector<std::function<void()>> calls;
    // Swapped out first, so callbacks queued by these calls wait for the next frame.
    calls.swap(m_later);
    for (auto& c : calls) c();
}

} // namespace engine
