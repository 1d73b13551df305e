#pragma once
/// The HTTP interface the framework talks to: send a request, get a shared `HttpResponse` that
/// completes during a later `Poll()`. `HttpClient` is the real one, `ScriptedHttp` the test
/// double. Whoever owns the frame loop owns the service and calls `Poll()` once a frame.
#include <memory>
#include <string>
#include <vector>

#include "engine/services/HttpRequest.h"
#include "engine/services/HttpResponse.h"

namespace engine {

class HttpService {
public:
    virtual ~HttpService() = default;

    // Never null. A request that cannot even start comes back already done and failed.
    virtual std::shared_ptr<HttpResponse> Send(const HttpRequest& request) = 0;
    // Moves transfers along and completes the finished ones; never blocks.
    virtual void Poll() = 0;
    // Whether the device looks connected at all; a cheap guess, not a promise that a server answers.
    virtual bool InternetReachability() const = 0;

    std::shared_ptr<HttpResponse> Get(std::string url, std::vector<FormField> query = {}) {
        return Send(HttpRequest::Get(std::move(url), std::move(query)));
    }
    std::shared_ptr<HttpResponse> Post(std::string url, std::vector<FormField> form) {
        return Send(HttpRequest::Post(std::move(url), std::move(form)));
    }
};

} // namespace engine
