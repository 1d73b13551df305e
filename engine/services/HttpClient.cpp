/*
 * Runs HTTP requests on libcurl without blocking the caller. Send checks the request, sets up a
 * curl handle and adds it to the multi handle; Poll then moves the transfers along and hands
 * finished ones to Complete, which fills in the response and frees the handle. The response is
 * shared with the caller, so it outlives its transfer. A request that cannot start still yields a
 * response, already finished with an error. Nothing advances unless Poll is called regularly.
 */
#include "engine/core/Text.h"
#include "engine/services/HttpClient.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/services/CurlLibrary.h"

namespace engine {

// Curl holds raw pointers to this object, its error buffer and its post body for the whole
// transfer. It is therefore kept behind a unique_ptr, so its address stays the same when the list
// of transfers grows.
struct HttpClient::Transfer {
    CURL* easy = nullptr;
    std::shared_ptr<HttpResponse> response;
    std::string logName; // "GET https://host/path", never the query: it may carry identifiers
    std::string body;
    std::string postBody; // curl reads it during the transfer, so it lives here
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};
};

namespace {

constexpr long kDefaultTimeoutMs = 30000;


bool IsHttpAddress(const std::string& url) {
    return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
}

// Zero, negative and non-finite values give the default; others are capped at an hour. 2.5 becomes
// 2500 ms. 0.0004 would truncate to 0, which curl takes as no time limit, so the result is raised
// to at least 1.
long TimeoutMs(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) return kDefaultTimeoutMs;
    return std::max(1L, long(std::min(seconds, 3600.0f) * 1000.0f));
}

std::string LogName(const HttpRequest& request) {
    // Without a question mark find returns npos, and substr then keeps the whole address. Fields
    // of a GET request are not in url yet, so they stay out of the log too.
    const std::string url = request.url.substr(0, request.url.find('?'));
    return std::string(request.method == HttpMethod::Post ? "POST " : "GET ") + url;
}

} // namespace

HttpClient::HttpClient(HttpClientSettings settings) : m_settings(std::move(settings)) {}

HttpClient::~HttpClient() {
    // Each easy handle leaves the multi handle before it is cleaned up, and the multi handle goes
    // last. Callers still holding a response see it finish with an error rather than wait forever.
    for (auto& t : m_transfers) {
        m_curl->multi_remove_handle(static_cast<CURLM*>(m_multi), t->easy);
        m_curl->easy_cleanup(t->easy);
        t->response->Finish(0, {}, "request cancelled");
    }
    m_transfers.clear();
    if (m_multi) m_curl->multi_cleanup(static_cast<CURLM*>(m_multi));
}

bool HttpClient::Start() {
    if (m_multi) return true;
    // A failed start is remembered, so later requests fail at once without trying again or
    // repeating the error in the log.
    if (m_startFailed) return false;
    m_curl = CurlLibrary::Get();
    m_multi = m_curl ? m_curl->multi_init() : nullptr;
    if (!m_multi) {
        m_startFailed = true;
        LogError("HttpClient: could not start libcurl; every request will fail");
    }
    return m_multi != nullptr;
}

std::shared_ptr<HttpResponse> HttpClient::Send(const HttpRequest& request) {
    auto response = std::make_shared<HttpResponse>();
    auto t = std::make_unique<Transfer>();
    t->response = response;
    t->logName = LogName(request);
    t->maxBytes = m_settings.maxResponseBytes;

    auto refuse = [&](std::string reason) {
        LogWarning("HTTP " + t->logName + " failed: " + reason);
        response->Finish(0, {}, std::move(reason));
        return response;
    };
    // Checked before Start, so a bad address does not cause libcurl to be loaded.
    if (!IsHttpAddress(request.url)) return refuse("not an http or https address");
    if (!Start()) return refuse("libcurl is not available");
    const CurlLibrary& curl = *m_curl;
    t->easy = curl.easy_init();
    if (!t->easy) return refuse("libcurl is not available");

    CURL* e = t->easy;
    // May be a local because curl copies string options such as the URL.
    const std::string address = AddressWithQuery(request);
    curl.easy_setopt(e, CURLOPT_URL, address.c_str());
    curl.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are not followed; a 3xx reply comes back to the caller with its own status.
    curl.easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    // Checked always: there is deliberately no way to turn these off.
    curl.easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl.easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!m_settings.trustedCertificatesPem.empty()) {
        curl_blob blob{m_settings.trustedCertificatesPem.data(),
                       m_settings.trustedCertificatesPem.size(), CURL_BLOB_COPY};
        curl.easy_setopt(e, CURLOPT_CAINFO_BLOB, &blob);
    }
    if (m_settings.bypassProxy) curl.easy_setopt(e, CURLOPT_NOPROXY, "*");
    curl.easy_setopt(e, CURLOPT_TIMEOUT_MS, TimeoutMs(request.timeoutSeconds));
    curl.easy_setopt(e, CURLOPT_NOSIGNAL, 1L); // no SIGALRM for name look-ups in a game process
    // Captures nothing, so that it converts to the plain function pointer curl expects; the
    // transfer comes in through the user pointer set as CURLOPT_WRITEDATA.
    curl_write_callback write = [](char* data, size_t size, size_t count, void* user) -> size_t {
        auto* self = static_cast<Transfer*>(user);
        const size_t n = size * count;
        // Tested before appending, so the body never grows past the limit; a reply of exactly
        // maxBytes is still accepted.
        if (self->body.size() + n > self->maxBytes) {
            self->tooLarge = true;
            return 0; // makes curl stop with a write error
        }
        self->body.append(data, n);
        return n;
    };
    curl.easy_setopt(e, CURLOPT_WRITEFUNCTION, write);
    curl.easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl.easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    // Lets Poll get from a finished curl handle back to its transfer.
    curl.easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (request.method == HttpMethod::Post) {
        // Unlike the URL, CURLOPT_POSTFIELDS is not copied by curl, so the text must stay in the
        // transfer, unchanged, until it ends.
        t->postBody = FormEncode(request.fields);
        curl.easy_setopt(e, CURLOPT_POST, 1L);
        curl.easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(t->postBody.size()));
        curl.easy_setopt(e, CURLOPT_POSTFIELDS, t->postBody.c_str());
    }
    // The transfer is not in the list yet, so its handle has to be freed here; the object itself
    // goes when t leaves scope.
    if (curl.multi_add_handle(static_cast<CURLM*>(m_multi), e) != CURLM_OK) {
        curl.easy_cleanup(e);
        return refuse("libcurl refused the transfer");
    }
    m_transfers.push_back(std::move(t));
    return response;
}

void HttpClient::Poll() {
    if (!m_multi || m_transfers.empty()) return;
    const CurlLibrary& curl = *m_curl;
    CURLM* multi = static_cast<CURLM*>(m_multi);
    int running = 0;
    // Does what can be done now and returns without waiting for the network.
    curl.multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* msg = curl.multi_info_read(multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* done = nullptr;
        curl.easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &done);
        // The result is read out before the call, because Complete removes the handle and the
        // message is no longer valid after that.
        if (done) Complete(*done, int(msg->data.result));
    }
}

void HttpClient::Complete(Transfer& t, int curlCode) {
    const CurlLibrary& curl = *m_curl;
    long status = 0;
    std::string error;
    // Curl's result covers the transfer, not the HTTP outcome: a 404 arrives as CURLE_OK with
    // status 404. When the transfer itself fails, status stays 0.
    if (curlCode == CURLE_OK) {
        curl.easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    } else if (t.tooLarge) {
        // Curl would report just a write error here, so the flag set by the write callback
        // supplies the real reason.
        error = "reply larger than " + std::to_string(t.maxBytes) + " bytes";
    } else {
        // The buffer holds the more detailed text but can be empty, in which case curl's general
        // text for the code is used.
        error = t.error[0] ? t.error : curl.easy_strerror(CURLcode(curlCode));
    }
    std::shared_ptr<HttpResponse> response = t.response;
    response->Finish(int(status), std::move(t.body), std::move(error));
    if (!response->Succeeded()) LogWarning("HTTP " + t.logName + " failed: " + response->Error());

    curl.multi_remove_handle(static_cast<CURLM*>(m_multi), t.easy);
    curl.easy_cleanup(t.easy);
    // Destroys t itself, so nothing may use it after this line.
    std::erase_if(m_transfers, [&](const std::unique_ptr<Transfer>& p) { return p.get() == &t; });
}

bool HttpClient::InternetReachability() const {
    if (m_reachability) return *m_reachability;
    ifaddrs* list = nullptr;
    // If the interfaces cannot be listed, the answer is offline.
    if (getifaddrs(&list) != 0) return false;
    const bool online = AnyInterfaceOnline(list);
    freeifaddrs(list);
    return online;
}

bool HttpClient::AnyInterfaceOnline(const ifaddrs* list) {
    for (const ifaddrs* i = list; i; i = i->ifa_next) {
        // The system may list an interface without an address, and its family could not be read.
        if (!i->ifa_addr) continue;
        const int family = i->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = i->ifa_flags;
        if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK)) return true;
    }
    return false;
}

} // namespace engine
