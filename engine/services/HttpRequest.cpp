/*
 * Builds GET and POST requests and encodes their fields as name=value pairs joined by ampersands.
 * The same encoding serves both methods: AddressWithQuery puts it in the address for GET, while
 * for POST the address is returned untouched and the fields belong in the body.
 */
#include "engine/services/HttpRequest.h"

namespace engine {

namespace {
// Percent-encoding: letters, digits and "-._~" stay, every other byte becomes %XX.
void AppendEscaped(std::string& out, const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char ch : text) {
        // Unsigned, so that the shift below gives an index from 0 to 15 for bytes above 127 as
        // well: byte 0xC3 becomes %C3.
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~';
        if (plain) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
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
        // Each field adds at least its equals sign, so out is empty only before the first one.
        if (!out.empty()) out += '&';
        AppendEscaped(out, f.name);
        out += '=';
        AppendEscaped(out, f.value);
    }
    return out;
}

std::string AddressWithQuery(const HttpRequest& request) {
    if (request.method != HttpMethod::Get || request.fields.empty()) return request.url;
    // An address that already has a query is extended: /a?x=1 with field y=2 gives /a?x=1&y=2.
    const char joiner = request.url.find('?') == std::string::npos ? '?' : '&';
    return request.url + joiner + FormEncode(request.fields);
}

} // namespace engine
