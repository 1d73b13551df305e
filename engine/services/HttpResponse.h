#pragma once
/// The answer to one request, filled in later: the caller keeps the shared handle and polls it
/// once a frame until `IsDone()`. Only the service that issued it ever completes it.
#include <string>

namespace engine {

class HttpResponse {
public:
    bool IsDone() const { return m_done; }
    // Done, a reply arrived and its status is below 400.
    bool Succeeded() const { return m_done && m_error.empty(); }
    // 0 until done, and when no HTTP reply arrived at all (refused, timed out, bad address).
    int StatusCode() const { return m_status; }
    // The reply body; kept for error statuses too, since servers explain themselves there.
    const std::string& Text() const { return m_text; }
    // Empty unless the request failed: the transport's reason or "HTTP status N".
    const std::string& Error() const { return m_error; }

private:
    friend class HttpClient;
    friend class ScriptedHttp;

    // Marks the request done; a status of 400 or more turns into a failure.
    void Finish(int status, std::string text, std::string error);

    bool m_done = false;
    int m_status = 0;
    std::string m_text;
    std::string m_error;
};

} // namespace engine
