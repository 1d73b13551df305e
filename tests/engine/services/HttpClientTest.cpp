/*
 * Drives HttpClient against a TLS server answering on its own thread, so requests pass through
 * real sockets, handshakes and timeouts. A request makes no progress until the client is polled,
 * so the tests send one, loop on Poll until the response is done, and then read its status, text
 * and error. The fixture owns the certificate, the server and its routes; state shared with the
 * handlers is guarded by mutexes. Later tests start servers with other certificates, or check
 * address filtering, form encoding and the reachability rule with no server at all.
 */
#include <gtest/gtest.h>

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "TlsTestServer.h"
#include "engine/core/Log.h"
#include "engine/services/HttpClient.h"

using namespace engine;
using testing_tls::Certificate;
using testing_tls::Server;

namespace {

// The given certificate text becomes the client's list of trusted certificates, which is how a
// self-signed test server can be accepted.
HttpClientSettings Trusting(const std::string& pem) {
    HttpClientSettings s;
    s.trustedCertificatesPem = pem;
    // A proxy configured on the machine could otherwise stand between the client and the test
    // server.
    s.bypassProxy = true;
    return s;
}

// The server is a real peer on another thread, so waiting is bounded rather than stepped.
bool PollUntilDone(HttpClient& client, const HttpResponse& response) {
    // Poll is what moves the request forward. With a pause of at least 1 ms per round, 10000
    // rounds give a stuck request ten seconds or more before the function returns false and the
    // caller's assertion fails.
    for (int i = 0; i < 10000 && !response.IsDone(); ++i) {
        client.Poll();
        if (!response.IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return response.IsDone();
}

// Fixture with one trusted server per test. Routes are registered in the constructor before the
// server starts, and a test picks its behaviour by path: /form records, /getUser echoes, /status
// answers with a chosen code, /big is oversized and /hold stalls. Each test must check started
// before sending anything.
class HttpClientTest : public ::testing::Test {
protected:
    HttpClientTest() {
        server.Http().Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
            // Handlers run on a server thread while the test body reads these fields on its own,
            // so both sides take the lock.
            std::lock_guard lock(seenMutex);
            seenParams = req.params;
            seenBody = req.body;
            seenContentType = req.get_header_value("Content-Type");
            res.set_content("ok", "text/plain");
        });
        server.Http().Get("/getUser", [](const httplib::Request& req, httplib::Response& res) {
            // The parameters arrive decoded and are written straight into the JSON, so userID=42
            // becomes the number 42, and the handle shows exactly what survived the client's
            // encoding.
            res.set_content("{\"id\":" + req.get_param_value("userID") + ",\"handle\":\"" +
                                req.get_param_value("gameCenterID") + "\"}",
                            "application/json");
        });
        server.Http().Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            // The route accepts digits only, so the captured text converts to a number:
            // /status/404 answers with 404.
            res.status = std::stoi(req.matches[1]);
            if (res.status != 204) res.set_content("status body", "text/plain"); // 204 has no body

        });
        server.Http().Get("/big", [](const httplib::Request&, httplib::Response& res) {
            // 65536 bytes, 64 times the 1024 byte limit that the oversize test sets.
            res.set_content(std::string(64 * 1024, 'x'), "text/plain");
        });
        server.Http().Get("/hold", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(holdMutex);
            // The predicate covers spurious wakeups and a release that happens before the wait
            // begins. Twenty seconds outlasts the short timeout used by the tests, so the reply
            // cannot arrive before the client gives up.
            holdCv.wait_for(lock, std::chrono::seconds(20), [this] { return released; });
            res.set_content("late", "text/plain");
        });
        // ASSERT macros cannot be used in a constructor, so the result is kept for each test to
        // assert first.
        started = server.Start();
    }
    ~HttpClientTest() override {
        // Let a held handler return so the server can stop.
        {
            std::lock_guard lock(holdMutex);
            // Changed under the lock so that a handler between testing the flag and going to sleep
            // cannot miss the notification.
            released = true;
        }
        holdCv.notify_all();
    }

    Certificate identity = Certificate::Make();
    // Built from identity, which must therefore be declared above it.
    Server server{identity};
    bool started = false;

    std::mutex seenMutex;
    httplib::Params seenParams;
    std::string seenBody, seenContentType;

    std::mutex holdMutex;
    std::condition_variable holdCv;
    bool released = false;
};

// The values hold the characters that separate and escape form fields. Sent raw, a&b=c would
// arrive as handle=a plus a fourth field b=c, which the count of three rules out.
TEST_F(HttpClientTest, FormPostSendsEachFieldWholeWhateverItHolds) {
    ASSERT_TRUE(started);
    HttpClient client(Trusting(identity.pem));
    auto r = client.Post(server.Url("/form"),
                         {{"gameCenterID", "G:1 2+3%"}, {"handle", "a&b=c"}, {"empty", ""}});
    ASSERT_TRUE(PollUntilDone(client, *r));
    EXPECT_TRUE(r->Succeeded()) << r->Error();
    EXPECT_EQ(r->StatusCode(), 200);
    EXPECT_EQ(r->Text(), "ok");
    // A finished request no longer counts as pending.
    EXPECT_EQ(client.PendingCount(), 0);

    std::lock_guard lock(seenMutex);
    EXPECT_EQ(seenContentType, "application/x-www-form-urlencoded");
    ASSERT_EQ(seenParams.size(), 3u);
    ASSERT_EQ(seenParams.count("handle"), 1u);
    EXPECT_EQ(seenParams.find("handle")->second, "a&b=c");
    EXPECT_EQ(seenParams.find("gameCenterID")->second, "G:1 2+3%");
    EXPECT_EQ(seenParams.find("empty")->second, "");
    // The parsed parameters are a multimap sorted by name, so only the raw body can show the
    // sending order. Searching backwards from position 0 finds the prefix only if the body starts
    // with it.
    EXPECT_EQ(seenBody.rfind("gameCenterID=", 0), 0u) << "fields keep their order: " << seenBody;
}

// The handle contains & and =, so it comes back whole only if the client encoded it in the query
// and the server decoded it to the same text.
TEST_F(HttpClientTest, GetDeliversTheBodyAndEncodesTheQuery) {
    ASSERT_TRUE(started);
    HttpClient client(Trusting(identity.pem));
    auto r = client.Get(server.Url("/getUser"), {{"userID", "42"}, {"gameCenterID", "G:7&x=y"}});
    EXPECT_FALSE(r->IsDone()); // nothing happens before the frame loop polls
    ASSERT_TRUE(PollUntilDone(client, *r));
    EXPECT_TRUE(r->Succeeded()) << r->Error();
    EXPECT_EQ(r->StatusCode(), 200);
    EXPECT_EQ(r->Text(), "{\"id\":42,\"handle\":\"G:7&x=y\"}");
    EXPECT_EQ(r->Error(), "");
}

// The boundary lies at 400: a 302 still succeeds, while 400 and up fail. A failed status is still
// a complete reply, so its code and body stay readable next to the error.
TEST_F(HttpClientTest, StatusFromFourHundredUpIsAFailure) {
    ASSERT_TRUE(started);
    struct Case { int status; bool ok; };
    const Case cases[] = {{200, true}, {204, true}, {302, true}, {400, false}, {404, false}, {500, false}};
    HttpClient client(Trusting(identity.pem));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // A new capture for each case keeps one status's warnings out of the next one's count.
        LogCapture log;
        auto r = client.Get(server.Url("/status/" + std::to_string(c.status)));
        ASSERT_TRUE(PollUntilDone(client, *r));
        EXPECT_EQ(r->Succeeded(), c.ok);
        EXPECT_EQ(r->StatusCode(), c.status);
        if (c.ok) {
            EXPECT_EQ(r->Error(), "");
            EXPECT_EQ(log.Count(LogLevel::Warning), 0);
        } else {
            EXPECT_EQ(r->Error(), "HTTP status " + std::to_string(c.status));
            EXPECT_EQ(r->Text(), "status body"); // the server's explanation is kept
            EXPECT_TRUE(log.Has(LogLevel::Warning, "HTTP GET " + server.Url("/status/") +
                                                       std::to_string(c.status) + " failed: HTTP status"));
        }
    }
}

TEST_F(HttpClientTest, TimeoutIsReportedAsAFailure) {
    ASSERT_TRUE(started);
    LogCapture log;
    HttpClient client(Trusting(identity.pem));
    HttpRequest req = HttpRequest::Get(server.Url("/hold"));
    // Far shorter than both the handler's 20 seconds and the polling bound, so the client's own
    // timeout is what ends the request.
    req.timeoutSeconds = 0.2f;
    auto r = client.Send(req);
    ASSERT_TRUE(PollUntilDone(client, *r));
    EXPECT_FALSE(r->Succeeded());
    // Zero means that no status line was received, unlike a failure reported by the server.
    EXPECT_EQ(r->StatusCode(), 0);
    EXPECT_NE(r->Error().find("timed out"), std::string::npos) << r->Error();
    EXPECT_EQ(r->Text(), "");
    EXPECT_TRUE(log.Has(LogLevel::Warning, "HTTP GET " + server.Url("/hold") + " failed: "));
}

TEST_F(HttpClientTest, OversizedReplyFailsInsteadOfFillingMemory) {
    ASSERT_TRUE(started);
    LogCapture log;
    HttpClientSettings s = Trusting(identity.pem);
    s.maxResponseBytes = 1024;
    HttpClient client(s);
    auto r = client.Get(server.Url("/big"));
    ASSERT_TRUE(PollUntilDone(client, *r));
    EXPECT_FALSE(r->Succeeded());
    EXPECT_EQ(r->Error(), "reply larger than 1024 bytes");
    // The part received before the limit was hit is dropped, so a caller cannot mistake a
    // truncated body for a whole one.
    EXPECT_EQ(r->Text(), "");
}

TEST_F(HttpClientTest, DestroyingTheClientFailsWhatIsPending) {
    ASSERT_TRUE(started);
    // Declared outside the block so the response outlives the client. A caller still holding it
    // must see it finish rather than wait forever.
    std::shared_ptr<HttpResponse> r;
    {
        HttpClient client(Trusting(identity.pem));
        r = client.Get(server.Url("/hold"));
        // /hold does not answer, so the request is still pending after this poll when the client
        // goes out of scope.
        client.Poll();
        EXPECT_EQ(client.PendingCount(), 1);
    }
    EXPECT_TRUE(r->IsDone());
    EXPECT_FALSE(r->Succeeded());
    EXPECT_EQ(r->Error(), "request cancelled");
}

// Each case needs a server with its own certificate, so this test does without the fixture. A
// refusal must come before any HTTP is exchanged: status 0, no text and a handler that never ran.
TEST(HttpClientCertificates, UntrustedOrMisnamedServersAreRefused) {
    const Certificate good = Certificate::Make();
    const Certificate stranger = Certificate::Make();
    const Certificate elsewhere = Certificate::Make("DNS:example.invalid");
    // The reason pins each case to the check it is about.
    struct Case { const char* name; const Certificate& serverIdentity; std::string trusted; const char* reason; };
    // The last case trusts the very certificate the server presents, which leaves the name check
    // as the only one that can fail. The other two use a properly named certificate that the
    // client has no reason to trust.
    const Case cases[] = {
        {"self-signed, system list only", good, "", "certificate problem"},
        {"signed by someone else", good, stranger.pem, "certificate problem"},
        {"trusted but named for another host", elsewhere, elsewhere.pem, "host name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Incremented on a server thread and read by the test. It is declared before the server,
        // so it is still alive when the server is destroyed.
        std::atomic<int> reached{0};
        Server server(c.serverIdentity);
        server.Http().Get("/secret", [&](const httplib::Request&, httplib::Response& res) {
            ++reached;
            res.set_content("secret", "text/plain");
        });
        ASSERT_TRUE(server.Start());
        LogCapture log;
        HttpClientSettings s = Trusting(c.trusted);
        HttpClient client(s);
        auto r = client.Get(server.Url("/secret"));
        ASSERT_TRUE(PollUntilDone(client, *r));
        EXPECT_FALSE(r->Succeeded());
        EXPECT_EQ(r->StatusCode(), 0);
        EXPECT_EQ(r->Text(), "");
        EXPECT_NE(r->Error().find(c.reason), std::string::npos) << r->Error();
        EXPECT_EQ(reached.load(), 0) << "the request must not get past the handshake";
        EXPECT_TRUE(log.Has(LogLevel::Warning, "HTTP GET " + server.Url("/secret") + " failed: "));
    }
}

TEST(HttpClientAddresses, OnlyHttpAndHttpsAreSentAndTheQueryIsNeverLogged) {
    struct Case { const char* url; bool starts; };
    const Case cases[] = {
        {"file:///etc/passwd", false},
        {"ftp://127.0.0.1/x", false},
        {"gopher://127.0.0.1/", false},
        {"", false},
        {"HTTPS://127.0.0.1:1/x?token=abc", true},
        {"http://127.0.0.1:1/x", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        LogCapture log;
        HttpClient client;
        auto r = client.Get(c.url);
        // An accepted request counts as pending as soon as Get returns. The loop never polls, so
        // it checks only acceptance and not the outcome.
        EXPECT_EQ(client.PendingCount(), c.starts ? 1 : 0);
        if (!c.starts) {
            EXPECT_TRUE(r->IsDone());
            EXPECT_FALSE(r->Succeeded());
            EXPECT_EQ(r->Error(), "not an http or https address");
            EXPECT_TRUE(log.Has(LogLevel::Warning,
                                std::string("HTTP GET ") + c.url + " failed: not an http or https address"));
        }
    }
    // Port 1 on loopback refuses at once; the warning names the address without its query.
    LogCapture log;
    HttpClient client(Trusting(""));
    auto r = client.Get("https://127.0.0.1:1/x", {{"token", "abc"}});
    ASSERT_TRUE(PollUntilDone(client, *r));
    EXPECT_FALSE(r->Succeeded());
    EXPECT_TRUE(log.Has(LogLevel::Warning, "HTTP GET https://127.0.0.1:1/x failed: "));
    // Searches everything captured, so the token may not appear in any other message either.
    EXPECT_FALSE(log.Contains("abc"));
}

// A space is written as %20 and a literal plus as %2B, so 1+2 % becomes 1%2B2%20%25. An empty
// value keeps its name and equals sign.
TEST(HttpRequestEncoding, FieldsArePercentEncodedInOrder) {
    EXPECT_EQ(FormEncode({{"handle", "a&b=c"}, {"n m", "1+2 %"}, {"e", ""}}),
              "handle=a%26b%3Dc&n%20m=1%2B2%20%25&e=");
    EXPECT_EQ(FormEncode({}), "");
    EXPECT_EQ(AddressWithQuery(HttpRequest::Get("https://h/getUser", {{"userID", "7"}})),
              "https://h/getUser?userID=7");
    // An address that already has a query is extended with & instead of a second question mark.
    EXPECT_EQ(AddressWithQuery(HttpRequest::Get("https://h/p?a=1", {{"b", "2"}})), "https://h/p?a=1&b=2");
    // A POST carries its fields in the body, so its address stays as given.
    EXPECT_EQ(AddressWithQuery(HttpRequest::Post("https://h/p", {{"b", "2"}})), "https://h/p");
}

TEST(HttpClientReachability, AnOverrideWinsAndTheDesktopRuleSkipsLoopbackAndDownInterfaces) {
    HttpClient client;
    client.OverrideReachability(false);
    EXPECT_FALSE(client.InternetReachability());
    client.OverrideReachability(true);
    EXPECT_TRUE(client.InternetReachability());

    sockaddr_in v4{};
    v4.sin_family = AF_INET;
    sockaddr_in6 v6{};
    v6.sin6_family = AF_INET6;
    sockaddr other{};
    other.sa_family = AF_PACKET; // a link-layer entry carries no internet address
    struct Case { const char* name; unsigned flags; sockaddr* addr; bool online; };
    // Both flags are required: the case named down has IFF_UP without IFF_RUNNING and counts as
    // offline.
    const unsigned upRunning = IFF_UP | IFF_RUNNING;
    const Case cases[] = {
        {"loopback", upRunning | IFF_LOOPBACK, reinterpret_cast<sockaddr*>(&v4), false},
        {"down", IFF_UP, reinterpret_cast<sockaddr*>(&v4), false},
        {"no address", upRunning, nullptr, false},
        {"no internet address", upRunning, &other, false},
        {"ipv4 up", upRunning, reinterpret_cast<sockaddr*>(&v4), true},
        {"ipv6 up", upRunning, reinterpret_cast<sockaddr*>(&v6), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A loopback entry always comes first in the list, so the online cases also prove that the
        // walk goes on past an entry that does not qualify. The zeroed entry behind it has a null
        // ifa_next, which ends the list.
        ifaddrs loopback{};
        loopback.ifa_flags = upRunning | IFF_LOOPBACK;
        loopback.ifa_addr = reinterpret_cast<sockaddr*>(&v4);
        ifaddrs entry{};
        entry.ifa_flags = c.flags;
        entry.ifa_addr = c.addr;
        loopback.ifa_next = &entry;
        EXPECT_EQ(HttpClient::AnyInterfaceOnline(&loopback), c.online);
    }
    EXPECT_FALSE(HttpClient::AnyInterfaceOnline(nullptr));
}

} // namespace
