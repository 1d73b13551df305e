/*
 * Checks the scripted HTTP service, which records requests and leaves them pending until the test
 * supplies an outcome. Answer and Fail settle the oldest pending request immediately, and the
 * handle returned by Get or Post then exposes the result.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/services/ScriptedHttp.h"

using namespace engine;

namespace {

TEST(ScriptedHttp, RecordsRequestsAndAnswersOldestFirst) {
    ScriptedHttp http;
    HttpService& service = http; // used the way the framework will use it
    auto create = service.Post("https://s/createUser", {{"handle", "Noob"}});
    auto get = service.Get("https://s/getUser", {{"userID", "42"}});
    // Polling alone finishes nothing here; a request stays pending until Answer or Fail is called.
    service.Poll();
    EXPECT_FALSE(create->IsDone());
    ASSERT_EQ(http.Requests().size(), 2u);
    EXPECT_EQ(http.Requests()[0].method, HttpMethod::Post);
    EXPECT_EQ(http.Requests()[0].fields, (std::vector<FormField>{{"handle", "Noob"}}));
    // A GET's fields are recorded separately and joined to the address as a query by
    // AddressWithQuery.
    EXPECT_EQ(AddressWithQuery(http.Requests()[1]), "https://s/getUser?userID=42");
    EXPECT_EQ(http.PendingCount(), 2);

    EXPECT_TRUE(http.Answer(200, " 42\n"));
    EXPECT_TRUE(create->Succeeded());
    // The body is handed over untouched, so trimming the space and newline is left to the caller.
    EXPECT_EQ(create->Text(), " 42\n");
    EXPECT_FALSE(get->IsDone());

    // A 500 reply finishes the request without success: the status code is kept and the error text
    // is built from it.
    EXPECT_TRUE(http.Answer(500, "down"));
    EXPECT_TRUE(get->IsDone());
    EXPECT_FALSE(get->Succeeded());
    EXPECT_EQ(get->StatusCode(), 500);
    EXPECT_EQ(get->Error(), "HTTP status 500");
    EXPECT_EQ(http.PendingCount(), 0);
}

TEST(ScriptedHttp, FailsLikeATransportAndWarnsWhenNothingIsPending) {
    ScriptedHttp http;
    auto r = http.Get("https://s/getUser");
    EXPECT_TRUE(http.Fail("Could not resolve host"));
    EXPECT_TRUE(r->IsDone());
    EXPECT_FALSE(r->Succeeded());
    // Status 0 sets a transport failure apart from a server's error reply, which has a real code.
    EXPECT_EQ(r->StatusCode(), 0);
    EXPECT_EQ(r->Error(), "Could not resolve host");

    LogCapture log;
    EXPECT_FALSE(http.Answer(200, "x"));
    EXPECT_FALSE(http.Fail("x"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "ScriptedHttp: no pending request to answer"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "ScriptedHttp: no pending request to fail"));
}

// The service counts as reachable until a test says otherwise.
TEST(ScriptedHttp, ReachabilityIsWhatTheTestSets) {
    ScriptedHttp http;
    EXPECT_TRUE(http.InternetReachability());
    http.SetReachable(false);
    EXPECT_FALSE(http.InternetReachability());
}

} // namespace
