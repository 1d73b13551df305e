/*
 * Send shares one response object between the caller and a queue; Answer and Fail finish the
 * queued ones, first in, first out.
 */
#include "engine/services/ScriptedHttp.h"

#include "engine/core/Check.h"

namespace engine {

std::shared_ptr<HttpResponse> ScriptedHttp::Send(const HttpRequest& request) {
    m_requests.push_back(request);
    auto response = std::make_shared<HttpResponse>();
    m_pending.push_back(response);
    return response;
}

bool ScriptedHttp::Answer(int status, std::string body) {
    WARN_FAIL_IF_V(m_pending.empty(), false, "ScriptedHttp: no pending request to answer");
    // Taking the pointer out first keeps the response alive after the pop, even if the sender
    // dropped its own.
    auto response = std::move(m_pending.front());
    m_pending.pop_front();
    response->Finish(status, std::move(body), {});
    return true;
}

bool ScriptedHttp::Fail(std::string error) {
    WARN_FAIL_IF_V(m_pending.empty(), false, "ScriptedHttp: no pending request to fail");
    auto response = std::move(m_pending.front());
    m_pending.pop_front();
    // An empty error is replaced, so the failure still carries a text.
    response->Finish(0, {}, error.empty() ? "request failed" : std::move(error));
    return true;
}

} // namespace engine
