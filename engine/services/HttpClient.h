#pragma once
/// The desktop `HttpService` over libcurl's multi interface: every transfer runs inside `Poll()`
/// on the caller's thread, so no threads and no locks. Certificates and host names are always
/// checked. The client owns its transfers; destroying it fails whatever is still pending.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/HttpService.h"

struct ifaddrs;

namespace engine {

struct CurlLibrary;

struct HttpClientSettings {
    // PEM certificates trusted instead of the system's list (a test's own authority).
    std::string trustedCertificatesPem;
    // Ignore any proxy from the environment (tests talk to 127.0.0.1 directly).
    bool bypassProxy = false;
    // A reply body larger than this fails the request instead of filling memory.
    std::size_t maxResponseBytes = 4u << 20;
};

class HttpClient final : public HttpService {
public:
    explicit HttpClient(HttpClientSettings settings = {});
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    std::shared_ptr<HttpResponse> Send(const HttpRequest& request) override;
    void Poll() override;
    // An override when one is set, else whether a non-loopback interface is up with an address.
    bool InternetReachability() const override;

    // Pins the reachability answer (tests, or a game option); nullopt returns to asking the system.
    void OverrideReachability(std::optional<bool> reachable) { m_reachability = reachable; }
    int PendingCount() const { return int(m_transfers.size()); }

    // The desktop rule, over a getifaddrs() list.
    static bool AnyInterfaceOnline(const ifaddrs* list);

private:
    struct Transfer;
    /// Loads libcurl and makes the multi handle on the first request.
    bool Start();
    void Complete(Transfer& transfer, int curlCode);

    HttpClientSettings m_settings;
    const CurlLibrary* m_curl = nullptr;
    void* m_multi = nullptr; // CURLM*, kept opaque so users need not include curl
    bool m_startFailed = false;
    std::vector<std::unique_ptr<Transfer>> m_transfers;
    std::optional<bool> m_reachability;
};

} // namespace engine
