#pragma once
/// A test double for `HttpService`: it records every request and answers only when the test
/// says so, oldest pending request first. Nothing leaves the process.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/HttpService.h"

namespace engine {

class ScriptedHttp final : public HttpService {
public:
    std::shared_ptr<HttpResponse> Send(const HttpRequest& request) override;
    void Poll() override {} // answers are given by the test, not by time
    bool InternetReachability() const override { return m_reachable; }

    void SetReachable(bool reachable) { m_reachable = reachable; }
    // Every request sent so far, in order, answered or not.
    const std::vector<HttpRequest>& Requests() const { return m_requests; }
    int PendingCount() const { return int(m_pending.size()); }

    // Completes the oldest pending request with an HTTP reply (a status of 400 or more fails it).
    // False, with a warning, when nothing is pending.
    bool Answer(int status, std::string body);
    // Completes the oldest pending request as a transport failure (no reply, status 0).
    bool Fail(std::string error);

private:
    std::vector<HttpRequest> m_requests;
    std::deque<std::shared_ptr<HttpResponse>> m_pending;
    bool m_reachable = true;
};

} // namespace engine
