#pragma once
/// What to send: a GET or a form POST to an http(s) address. A plain value the caller fills and
/// hands to an `HttpService`; the service copies it, so the caller keeps nothing alive.
#include <string>
#include <vector>

namespace engine {

enum class HttpMethod { Get, Post };

/// One name=value pair of a query or a form body; both halves are percent-encoded when sent.
struct FormField {
    std::string name;
    std::string value;
    bool operator==(const FormField&) const = default;
};

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    // GET: appended to the address as a query. POST: the body, as
    // application/x-www-form-urlencoded, in this order.
    std::vector<FormField> fields;
    // The whole exchange (connect, TLS, reply) must finish within this or it fails.
    float timeoutSeconds = 30.0f;

    static HttpRequest Get(std::string url, std::vector<FormField> query = {});
    static HttpRequest Post(std::string url, std::vector<FormField> form);
};

/// "a=1&b=x%26y": each name and value percent-encoded, joined in order.
std::string FormEncode(const std::vector<FormField>& fields);

/// The address a GET actually asks for: the url plus the encoded query, if any.
std::string AddressWithQuery(const HttpRequest& request);

} // namespace engine
