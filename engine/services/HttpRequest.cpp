#include "engine/services/HttpRequest.h"

#include <curl/curl.h>

namespace engine {

namespace {
void AppendEscaped(std::string& out, const std::string& text) {
    // A null handle is allowed by curl for escaping; no transfer is involved.
    char* escaped = curl_easy_escape(nullptr, text.data(), int(text.size()));
    if (!escaped) return;
    out += escaped;
    curl_free(escaped);
}
} // namespace

HttpRequest HttpRequest::Get(std::string url, std::vector<FormField> query) {
    HttpRequest r;
    r.method = HttpMethod::Get;
    r.url = std::move(url);
    r.fields = std::move(query);
    return r;
}

HttpRequest HttpRequest::Post(std::string url, std::vector<FormField> form) {
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.url = std::move(url);
    r.fields = std::move(form);
    return r;
}

std::string FormEncode(const std::vector<FormField>& fields) {
    std::string out;
    for (const FormField& f : fields) {
        if (!out.empty()) out += '&';
        AppendEscaped(out, f.name);
        out += '=';
        AppendEscaped(out, f.value);
    }
    return out;
}

std::string AddressWithQuery(const HttpRequest& request) {
    if (request.method != HttpMethod::Get || request.fields.empty()) return request.url;
    const char joiner = request.url.find('?') == std::string::npos ? '?' : '&';
    return request.url + joiner + FormEncode(request.fields);
}

} // namespace engine
