/*
 * Settles a response once: later calls change nothing, and a reason passed in wins over one made
 * from the status.
 */
#include "engine/services/HttpResponse.h"

namespace engine {

void HttpResponse::Finish(int status, std::string text, std::string error) {
    if (m_done) return;
    m_done = true;
    m_status = status;
    m_text = std::move(text);
    if (error.empty() && status >= 400) error = "HTTP status " + std::to_string(status);
    if (error.empty() && status <= 0) error = "no HTTP reply";
    m_error = std::move(error);
}

} // namespace engine
