/*
 * Runs the account flow from waking to completion and checks the requests it sends, the alerts it
 * raises and the events it ends with. Wake() configures a manager inside a build scope, and the
 * flow starts when that scope closes. Answer() and Press() then feed in one reply or button and
 * step a few frames, so the flow can reach its next request or question. Requests and alert
 * history pile up for a whole test, so looping tests compare only what a case added. Two tests
 * check the reply parsers without a world, and the last runs the flow over HTTPS.
 */
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "../../engine/services/TlsTestServer.h"
#include "engine/services/AlertStandIn.h"
#include "engine/services/HttpClient.h"
#include "engine/services/HttpSystem.h"
#include "engine/services/MemorySecureKeyStore.h"
#include "engine/services/ScriptedHttp.h"
#include "engine/testing/WorldFixture.h"
#include "framework/core/VellAlertManager.h"
#include "framework/core/VellUserAccountManager.h"

using namespace engine;
using Vellora::VellAlertManager;
using Vellora::VellUserAccountManager;
using User = VellUserAccountManager::User;
using Texts = std::vector<std::string>;

namespace {

const std::string kBase = "https://accounts.test:8080/KVPNS/gameCenter";
// Holds +, / and =, which form encoding must escape; the registration test expects them as %2B,
// %2F and %3D.
const std::string kToken = "tok+en/=secret";

// "GET /getUser?userID=7" or "POST /createUser handle=Noob": the request below the base address.
std::string Describe(const HttpRequest& r) {
    const bool get = r.method == HttpMethod::Get;
    std::string url = get ? AddressWithQuery(r) : r.url;
    // Only a leading base address is cut, so a request to some other address shows in full and
    // fails the comparison.
    if (url.rfind(kBase, 0) == 0) url = url.substr(kBase.size());
    return (get ? "GET " : "POST ") + url + (get ? "" : " " + FormEncode(r.fields));
}

// Fixture for the flow with HTTP and alerts under the test's control: the world owns both systems,
// and the tests keep plain pointers to them to answer requests and press buttons.
class AccountTest : public test::WorldFixture {
protected:
    AccountTest() {
        auto scripted = std::make_unique<ScriptedHttp>();
        // The pointer is taken before the move below, since the unique_ptr is empty once it has
        // been handed to HttpSystem.
        http = scripted.get();
        world().AddSystem<HttpSystem>(std::move(scripted));
        alerts = &world().AddSystem<AlertStandIn>();
        Make("Alerts")->AddComponent<VellAlertManager>();
    }

    // Builds the manager with the settings a scene would give it, then lets it wake.
    template <class Configure>
    VellUserAccountManager* Wake(Configure configure) {
        VellUserAccountManager* m = nullptr;
        {
            World::BuildScope scope(world());
            m = Make("Account")->AddComponent<VellUserAccountManager>();
            m->UserAccountSystemBaseURL = kBase;
            configure(*m);
            // Subscribed while the scope is open, since the flow starts as it closes and an event
            // raised then would otherwise be missed.
            m->LoadGameDataForUser.Subscribe([this](int id) { events.push_back("load " + std::to_string(id)); });
            m->CreateNewGameDataForUser.Subscribe([this](int id) { events.push_back("create " + std::to_string(id)); });
        }
        return m;
    }
    VellUserAccountManager* Wake() {
        return Wake([](VellUserAccountManager&) {});
    }

    Texts Requests() const {
        Texts out;
        for (const HttpRequest& r : http->Requests()) out.push_back(Describe(r));
        return out;
    }
    // Hands one reply to the scripted client and runs three frames so the flow can act on it,
    // which may send the next request or raise an alert. On failure the ASSERT leaves only this
    // helper; the calling test goes on.
    void Answer(int status, const std::string& body) {
        ASSERT_TRUE(http->Answer(status, body));
        StepFrames(3);
    }
    std::string ShownId() const { return alerts->GetCurrent() ? alerts->GetCurrent()->id : "(none)"; }
    void Press(const std::string& button) {
        ASSERT_TRUE(alerts->PressButton(button));
        StepFrames(3);
    }
    bool LogMentions(const std::string& text) const {
        for (const LogLine& l : const_cast<AccountTest*>(this)->log().Lines())
            if (l.text.find(text) != std::string::npos) return true;
        return false;
    }

    ScriptedHttp* http = nullptr;
    AlertStandIn* alerts = nullptr;
    Texts events;
};

TEST_F(AccountTest, NewDeviceCreatesNoobReadsItBackRegistersTokenAndShowsUser) {
    VellUserAccountManager* m = Wake([](VellUserAccountManager& a) { a.DeviceToken = kToken; });
    EXPECT_EQ(m->GetGameObject().GetName(), "VellUserAccountManager");
    EXPECT_EQ(VellUserAccountManager::instance(), m);
    EXPECT_EQ(Requests(), (Texts{"POST /createUser handle=Noob"}));
    EXPECT_FALSE(m->serverCommunicationComplete);

    Answer(200, "  42 \n");
    EXPECT_EQ(Requests().back(), "GET /getUser?userID=42");
    EXPECT_FALSE(m->serverCommunicationComplete) << "the create lasts until the user is read back";
    Answer(200, R"({"id": 42, "handle": "Noob", "gameCenterID": null})");

    EXPECT_EQ(events, (Texts{"create 42"}));
    EXPECT_EQ(Requests().back(), "POST /registerUserForPushNotifications userID=42&deviceToken=tok%2Ben%2F%3Dsecret");
    Answer(200, "");
    EXPECT_EQ(m->DeviceToken, "");
    EXPECT_TRUE(m->IsUserFlowComplete());
    EXPECT_EQ(VellUserAccountManager::CurrentUser(), User(42, "", "Noob"));

    ASSERT_EQ(ShownId(), "VellUserAccountManagerCurrentUser");
    EXPECT_EQ(alerts->GetCurrent()->title, "Current User");
    EXPECT_EQ(alerts->GetCurrent()->message, "UserID: 42\nGCID: \nHandle: Noob");
    EXPECT_EQ(alerts->GetCurrent()->buttons, (Texts{"OK"}));
    // Pressing OK there answers no question.
    Press("OK");
    EXPECT_EQ(m->alertChoice, "");
    EXPECT_EQ(http->PendingCount(), 0);
    EXPECT_FALSE(LogMentions("tok+en")) << "the push token is a secret";
}

TEST_F(AccountTest, RememberedUserIsLoadedAndNoTokenMeansNoRegistration) {
    VellUserAccountManager* m = Wake([](VellUserAccountManager& a) { a.deviceUserID = 7; });
    EXPECT_EQ(Requests(), (Texts{"GET /getUser?userID=7"}));
    Answer(200, R"({"id": "7", "handle": "Kiwi", "gameCenterID": "G1"})");
    EXPECT_EQ(events, (Texts{"load 7"}));
    EXPECT_TRUE(m->IsUserFlowComplete());
    // The id came as a string here and still reads as 7. With no token there is nothing to
    // register, so the read is the only request.
    EXPECT_EQ(Requests().size(), 1u);
    EXPECT_EQ(alerts->GetCurrent()->message, "UserID: 7\nGCID: G1\nHandle: Kiwi");
}

TEST_F(AccountTest, TokenArrivingWhileAnotherRegistersWaitsItsTurn) {
    VellUserAccountManager* m = Wake([](VellUserAccountManager& a) {
        a.deviceUserID = 7;
        a.DeviceToken = "old";
    });
    Answer(200, R"({"id": 7, "handle": "Kiwi"})");
    EXPECT_EQ(Requests().back(), "POST /registerUserForPushNotifications userID=7&deviceToken=old");
    // The new token arrives while "old" is still on its way. The 503 that follows belongs to
    // "old", so it must neither clear "fresh" nor keep the flow from ending.
    m->DeviceTokenRegistrationSucceeded("fresh");
    Answer(503, "");
    EXPECT_EQ(m->DeviceToken, "fresh");
    EXPECT_TRUE(m->IsUserFlowComplete());
}

TEST_F(AccountTest, OfflineAsksUntilOnlineAndExitQuits) {
    // Must come before Wake(), because the flow looks at reachability as soon as it starts.
    http->SetReachable(false);
    VellUserAccountManager* m = Wake();
    ASSERT_EQ(ShownId(), "VellUserAccountManagerNoInternet");
    EXPECT_EQ(alerts->GetCurrent()->title, "No Internet Connection!");
    EXPECT_EQ(alerts->GetCurrent()->message, "This game requires an internet connection.");
    EXPECT_EQ(alerts->GetCurrent()->buttons, (Texts{"Retry", "Exit"}));

    Press("Retry");
    EXPECT_EQ(ShownId(), "VellUserAccountManagerNoInternet") << "still offline: asked again";
    EXPECT_EQ(alerts->GetHistory().size(), 2u);
    EXPECT_TRUE(Requests().empty());

    http->SetReachable(true);
    Press("Retry");
    EXPECT_EQ(Requests(), (Texts{"POST /createUser handle=Noob"}));
    EXPECT_FALSE(world().IsQuitRequested());

    // A second run, offline again, ends on Exit.
    Answer(500, "");
    StepFrames(2);
    ASSERT_TRUE(m->IsUserFlowComplete());
    Press("OK");
    http->SetReachable(false);
    m->StartUserFlow();
    ASSERT_EQ(ShownId(), "VellUserAccountManagerNoInternet");
    Press("Exit");
    EXPECT_TRUE(world().IsQuitRequested());
    EXPECT_EQ(ShownId(), "(none)");
    // Still the one create from the first run: being offline stops the flow before any request is
    // sent.
    EXPECT_EQ(Requests().size(), 1u);
}

// Each of these failures still ends the flow with its event, carrying -1, so that a subscriber
// waiting for one is not left hanging. The kind follows how the flow began: a create whose
// read-back gets 404 reports "create -1", and a remembered user with an unreadable reply reports
// "load -1".
TEST_F(AccountTest, FailedRequestsRaiseTheEventsForUserMinusOneAndRegisterNothing) {
    struct Case {
        const char* name;
        int deviceUser;
        std::vector<std::pair<int, std::string>> replies; // status, body, in order
        std::string warning;
        std::string event; // callers wait on it, so it comes with user -1
    };
    const Case cases[] = {
        {"create refused", -1, {{500, "busy"}}, "create user failed: HTTP status 500", "create -1"},
        {"create not a number", -1, {{200, "42abc"}}, "create user reply is not a user id", "create -1"},
        {"read-back fails", -1, {{200, "42"}, {404, ""}}, "get user failed: HTTP status 404", "create -1"},
        {"remembered user unreadable", 7, {{200, R"({"id": 7})"}}, "get user reply is not a user", "load -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        log().Clear();
        VellUserAccountManager* m = Wake([&](VellUserAccountManager& a) {
            a.deviceUserID = c.deviceUser;
            a.DeviceToken = kToken;
        });
        for (const auto& [status, body] : c.replies) Answer(status, body);
        EXPECT_TRUE(log().Has(LogLevel::Warning, c.warning));
        EXPECT_TRUE(m->IsUserFlowComplete());
        EXPECT_EQ(events, (Texts{c.event}));
        EXPECT_EQ(VellUserAccountManager::CurrentUser().GetUserID(), -1);
        EXPECT_EQ(m->DeviceToken, kToken) << "kept for a later flow, not sent for user -1";
        for (const std::string& r : Requests()) EXPECT_EQ(r.find("register"), std::string::npos) << r;
        EXPECT_EQ(alerts->GetCurrent()->message, "UserID: -1\nGCID: \nHandle: ");
        Press("OK");
        // Only one manager can be live, so this one must go before the next case wakes its own, or
        // that one would stay idle.
        world().DestroyImmediate(&m->GetGameObject());
        StepFrames(1);
    }
}

// The service player maps to user 9 while the device remembers user 7, so the player must choose.
// Yes loads 9 at once if the device game is linked to another id; if it is unlinked, an overwrite
// question follows. Refusing that one goes back to the first question: Yes, No, No asks load,
// overwrite, load and ends with user 7.
TEST_F(AccountTest, GameServiceUserDisagreeingWithDeviceAsksWhichGameToLoad) {
    struct Case {
        const char* name;
        std::string deviceGcID;
        Texts presses;
        // Alert ids expected, one for each press; the closing current-user alert is left out.
        Texts asked;
        std::string loaded;
    };
    const std::string L = "VellUserAccountManagerLoadGame", O = "VellUserAccountManagerOverwriteGame";
    const Case cases[] = {
        {"keep device game", "", {"No"}, {L}, "load 7"},
        {"linked device, take service game", "G:other", {"Yes"}, {L}, "load 9"},
        {"overwrite confirmed", "", {"Yes", "Yes"}, {L, O}, "load 9"},
        {"overwrite refused, asked again, keep", "", {"Yes", "No", "No"}, {L, O, L}, "load 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        // The history and the request list run on across the cases, so each case compares only
        // what was added after these counts.
        const size_t before = alerts->GetHistory().size();
        const size_t sent = http->Requests().size();
        VellUserAccountManager* m = Wake([](VellUserAccountManager& a) {
            a.activeGCID = "G:ace&1";
            a.activeGCHandle = "Ace";
            a.deviceUserID = 7;
        });
        Answer(200, R"({"id": 9, "handle": "Ace", "gameCenterID": "G:ace&1"})");
        Answer(200, R"({"id": 7, "handle": "Noob", "gameCenterID": ")" + c.deviceGcID + "\"}");
        const Texts requests = Requests();
        // The colon and ampersand in the id are escaped; a bare & would end the parameter and cut
        // the id to G:ace.
        EXPECT_EQ(Texts(requests.begin() + sent, requests.end()),
                  (Texts{"GET /getUser?gameCenterID=G%3Aace%261", "GET /getUser?userID=7"}));
        ASSERT_EQ(ShownId(), L);
        EXPECT_EQ(alerts->GetCurrent()->message, "Do you want to load Ace's game?");
        for (const std::string& p : c.presses) {
            EXPECT_TRUE(events.empty());
            Press(p);
        }
        Texts asked;
        for (size_t i = before; i < alerts->GetHistory().size(); ++i) asked.push_back(alerts->GetHistory()[i].id);
        asked.pop_back(); // the current-user alert
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(events, (Texts{c.loaded}));
        EXPECT_TRUE(m->IsUserFlowComplete());
        Press("OK");
        world().DestroyImmediate(&m->GetGameObject());
        StepFrames(1);
    }
}

// The server knows no user for G2 and the device user has no game-service id, so the flow offers
// to link the two instead of creating a user or choosing between games.
TEST_F(AccountTest, UnknownServicePlayerWithUnlinkedDeviceLinksAccountAndIgnoresStaleAnswers) {
    VellUserAccountManager* m = Wake([](VellUserAccountManager& a) {
        a.activeGCID = "G2";
        a.activeGCHandle = "Ace";
        a.deviceUserID = 7;
    });
    Answer(404, "");
    Answer(200, R"({"id": 7, "handle": "Noob"})");
    ASSERT_EQ(ShownId(), "VellUserAccountManagerLinkAccount");
    EXPECT_EQ(alerts->GetCurrent()->message,
              "Do you want to link your Game Center account with the game on this device?");

    // Answers for other alerts, or late ones, never answer this question.
    VellAlertManager::AlertButtonPressed.Raise("VellUserAccountManagerNoInternet", "Retry");
    VellAlertManager::AlertButtonPressed.Raise("VellUserAccountManagerCurrentUser", "OK");
    VellAlertManager::AlertButtonPressed.Raise("SomethingElse", "Yes");
    StepFrames(3);
    // An accepted answer would have been recorded here; the ids of the manager's own other alerts
    // must be refused just like a foreign one.
    EXPECT_EQ(m->alertChoice, "");
    EXPECT_EQ(ShownId(), "VellUserAccountManagerLinkAccount");

    Press("Yes");
    // Linking takes two updates, id then handle, each answered with an empty body, and then a
    // fresh read. The current user matches that last read, so it shows the handle Ace and no
    // longer Noob.
    Answer(200, "");
    Answer(200, "");
    Answer(200, R"({"id": 7, "handle": "Ace", "gameCenterID": "G2"})");
    EXPECT_EQ(Requests(), (Texts{"GET /getUser?gameCenterID=G2", "GET /getUser?userID=7",
                                 "POST /updateUserGameCenterID userID=7&gameCenterID=G2",
                                 "POST /updateUserHandle userID=7&handle=Ace", "GET /getUser?userID=7"}));
    EXPECT_EQ(events, (Texts{"load 7"}));
    EXPECT_EQ(VellUserAccountManager::CurrentUser(), User(7, "G2", "Ace"));
}

TEST_F(AccountTest, UnknownServicePlayerBranches) {
    // Device user linked elsewhere: NewGame. No device user, or one the server cannot read: create.
    struct Case {
        const char* name;
        int deviceUser;
        std::string deviceReply; // empty: no device read
        std::string press;       // empty: no question
        Texts tail;              // requests after the game-service lookup
        std::string event;
    };
    const Case cases[] = {
        {"new game accepted", 7, R"({"id": 7, "handle": "Noob", "gameCenterID": "G:old"})", "Yes",
         {"GET /getUser?userID=7", "POST /createUser gameCenterID=G2&handle=Ace", "GET /getUser?userID=50"},
         "create 50"},
        {"new game refused", 7, R"({"id": 7, "handle": "Noob", "gameCenterID": "G:old"})", "No",
         {"GET /getUser?userID=7"}, "load 7"},
        {"no device user", -1, "", "", {"POST /createUser gameCenterID=G2&handle=Ace", "GET /getUser?userID=50"},
         "create 50"},
        {"device user unreadable", 7, "{", "",
         {"GET /getUser?userID=7", "POST /createUser gameCenterID=G2&handle=Ace", "GET /getUser?userID=50"},
         "create 50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        const size_t sent = http->Requests().size();
        VellUserAccountManager* m = Wake([&](VellUserAccountManager& a) {
            a.activeGCID = "G2";
            a.activeGCHandle = "Ace";
            a.deviceUserID = c.deviceUser;
        });
        Answer(404, "");
        // A case without a device reply sends no device read; answering anyway would be taken as
        // the reply to the create.
        if (!c.deviceReply.empty()) Answer(200, c.deviceReply);
        if (!c.press.empty()) {
            ASSERT_EQ(ShownId(), "VellUserAccountManagerNewGame");
            EXPECT_EQ(alerts->GetCurrent()->message, "Do you want to start a new game?");
            Press(c.press);
        }
        // A create needs two more replies, the new id 50 and the user read back. In the refused
        // case user 7 was already read, so the load needs no further request.
        if (c.event.rfind("create", 0) == 0) {
            Answer(200, "50");
            Answer(200, R"({"id": 50, "handle": "Ace", "gameCenterID": "G2"})");
        }
        const Texts requests = Requests();
        EXPECT_EQ(Texts(requests.begin() + sent + 1, requests.end()), c.tail);
        EXPECT_EQ(events, (Texts{c.event}));
        EXPECT_EQ(ShownId(), "VellUserAccountManagerCurrentUser");
        Press("OK");
        world().DestroyImmediate(&m->GetGameObject());
        StepFrames(1);
    }
}

// The accepted form is decimal digits with optional white space around them and nothing else.
// 2147483647 is the largest 32-bit int, so one more is refused instead of wrapping. A sign, an
// inner space or a trailing letter rejects the whole reply rather than yielding the digits before
// it: "42abc" is not 42.
TEST(UserAccountReplies, CreatedUserIdIsTrimmedDecimalWithinRange) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {" 42 \n", 42}, {"\t0\r\n", 0}, {"2147483647", 2147483647}, {"2147483648", std::nullopt},
        {"-1", std::nullopt}, {"+5", std::nullopt}, {"42abc", std::nullopt}, {"4 2", std::nullopt},
        {"", std::nullopt}, {"  ", std::nullopt}, {"0x10", std::nullopt},
    };
    for (const auto& [body, want] : cases) EXPECT_EQ(VellUserAccountManager::ParseCreatedUserID(body), want) << body;
}

// Several values are ones that a loose conversion would turn into a believable id: 5.5 would cut
// to 5, true would become 1, and 4294967301 is 2^32 + 5, which wraps to 5 in 32 bits. A missing or
// null gameCenterID reads as empty, but a number there refuses the reply. An unknown field is
// ignored when it is the shallow [1], while the one nested five arrays deep refuses the whole
// reply.
TEST(UserAccountReplies, UserReplyIsCheckedForShapeAndType) {
    using Opt = std::optional<User>;
    const std::pair<std::string, Opt> cases[] = {
        {R"({"id": 5, "handle": "a"})", User(5, "", "a")},
        {R"({"id": "5", "handle": "a", "gameCenterID": null})", User(5, "", "a")},
        {R"({"id": 5, "handle": "a", "gameCenterID": "G", "extra": [1]})", User(5, "G", "a")},
        {R"({"handle": "a"})", std::nullopt},
        {R"({"id": 5})", std::nullopt},
        {R"({"id": 5.5, "handle": "a"})", std::nullopt},
        {R"({"id": "5x", "handle": "a"})", std::nullopt},
        {R"({"id": true, "handle": "a"})", std::nullopt},
        {R"({"id": -3, "handle": "a"})", std::nullopt},
        {R"({"id": 18446744073709551615, "handle": "a"})", std::nullopt},
        {R"({"id": 4294967301, "handle": "a"})", std::nullopt},
        {R"({"id": 5, "handle": 7})", std::nullopt},
        {R"({"id": 5, "handle": "a", "gameCenterID": 3})", std::nullopt},
        {R"([{"id": 5, "handle": "a"}])", std::nullopt},
        {R"({"id": 5, "handle": "a", "x": [[[[[1]]]]]})", std::nullopt},
        {"not json", std::nullopt},
    };
    LogCapture quiet;
    for (const auto& [body, want] : cases) EXPECT_EQ(VellUserAccountManager::ParseUser(body), want) << body;
}

TEST_F(AccountTest, ServerAddressIsConfigurationAndOnlyAPlainHttpsAddress) {
    // Cleared inside the scope, so the flow wakes with no address and must finish without sending
    // anything.
    VellUserAccountManager* m = Wake([](VellUserAccountManager& a) { a.UserAccountSystemBaseURL.clear(); });
    EXPECT_TRUE(Requests().empty());
    EXPECT_TRUE(log().Has(LogLevel::Error, "VellUserAccountManager: the account server address is not set"));
    EXPECT_TRUE(m->IsUserFlowComplete()) << "a request that cannot start ends its wait";

    EXPECT_TRUE(m->SetAccountServerHost("accounts.example-host.org"));
    // Scheme, port and path are added by the method, so it wants the bare host; one carrying its
    // own port, such as host:99, is refused below.
    EXPECT_EQ(m->UserAccountSystemBaseURL, "https://accounts.example-host.org:8080/KVPNS/gameCenter");
    for (const char* bad : {"", "evil.org/steal?", "user@host", "host:99", "a b", "-lead"}) {
        EXPECT_FALSE(m->SetAccountServerHost(bad)) << bad;
        // A refused host also empties the address, so a good one set earlier does not stay in use;
        // the first, empty host already wipes the address set above.
        EXPECT_EQ(m->UserAccountSystemBaseURL, "") << bad;
    }
    EXPECT_TRUE(log().Has(LogLevel::Error, "the account server host is not a plain host name"));

    for (const char* bad : {"http://accounts.test:8080/KVPNS/gameCenter", "https://x.test/p?q=1"}) {
        log().Clear();
        m->UserAccountSystemBaseURL = bad;
        m->GetUserForUserID(3);
        EXPECT_TRUE(log().Has(LogLevel::Error, "the account server address is not a plain https address")) << bad;
        EXPECT_TRUE(m->serverCommunicationComplete);
    }
    EXPECT_TRUE(Requests().empty());
}

TEST_F(AccountTest, OneRequestAtATimeAndOneManagerPerProcess) {
    VellUserAccountManager* m = Wake();
    ASSERT_EQ(Requests().size(), 1u);
    m->UpdateUserHandle(1, "x");
    EXPECT_TRUE(log().Has(LogLevel::Warning, "a request is still outstanding; update handle is not sent"));
    EXPECT_EQ(Requests().size(), 1u);

    VellUserAccountManager* second = Wake();
    EXPECT_TRUE(log().Has(LogLevel::Warning, "VellUserAccountManager: one already exists; this copy stays idle"));
    EXPECT_EQ(Requests().size(), 1u);
    // The idle copy goes first on purpose: its destruction must leave the live manager as the
    // instance, and only then is that one destroyed to see the pointer cleared.
    world().DestroyImmediate(&second->GetGameObject());
    EXPECT_EQ(VellUserAccountManager::instance(), m) << "only the live one's end clears the instance";
    world().DestroyImmediate(&m->GetGameObject());
    EXPECT_EQ(VellUserAccountManager::instance(), nullptr);
}

TEST_F(AccountTest, KeyStoreRemembersUserAndTokenForTheNextFlow) {
    MemorySecureKeyStore store;
    VellUserAccountManager* m = Wake([&](VellUserAccountManager& a) {
        a.SetKeyStore(&store);
        a.DeviceToken = "t1";
    });
    Answer(200, "42");
    Answer(200, R"({"id": 42, "handle": "Noob"})");
    Answer(200, "");
    ASSERT_TRUE(m->IsUserFlowComplete());
    EXPECT_EQ(store.Read(m->keychainServiceName, "VelloraSampleUserID"), "42");
    EXPECT_EQ(store.Read(m->keychainServiceName, "VelloraSampleDeviceToken"), "t1");
    Press("OK");
    world().DestroyImmediate(&m->GetGameObject());
    StepFrames(1);

    // A fresh manager, as on the next launch, finds the user and replaces the old token.
    events.clear();
    m = Wake([&](VellUserAccountManager& a) {
        a.SetKeyStore(&store);
        a.DeviceToken = "t2";
    });
    EXPECT_EQ(Requests().back(), "GET /getUser?userID=42");
    Answer(200, R"({"id": 42, "handle": "Noob"})");
    EXPECT_EQ(events, (Texts{"load 42"}));
    // The remembered t1 goes along as oldDeviceToken, which the first manager's request did not
    // have; the store holds t2 once this registration is answered.
    EXPECT_EQ(Requests().back(), "POST /registerUserForPushNotifications userID=42&deviceToken=t2&oldDeviceToken=t1");
    Answer(200, "");
    EXPECT_EQ(store.Read(m->keychainServiceName, "VelloraSampleDeviceToken"), "t2");

    // A remembered id that is not a number is ignored, and a new user is made.
    store.Write(m->keychainServiceName, "VelloraSampleUserID", "42; DROP");
    Press("OK");
    world().DestroyImmediate(&m->GetGameObject());
    StepFrames(1);
    m = Wake([&](VellUserAccountManager& a) { a.SetKeyStore(&store); });
    EXPECT_TRUE(log().Has(LogLevel::Warning, "the remembered user id is unreadable; ignored"));
    // The stored "42; DROP" is refused as a whole, so the flow takes the path of a device with no
    // user and not that of user 42.
    EXPECT_EQ(Requests().back(), "POST /createUser handle=Noob");
}

// ---- end to end over real HTTPS ------------------------------------------------------------

class AccountOverHttpsTest : public test::WorldFixture {
protected:
    // The test server presents this certificate and the client is told to trust it, which lets one
    // made on the spot pass verification.
    testing_tls::Certificate identity = testing_tls::Certificate::Make();
};

TEST_F(AccountOverHttpsTest, CreatesReadsBackAndRegistersAgainstARealServer) {
    testing_tls::Server server{identity};
    // Guards seen, which the server's handlers fill from another thread while the test thread runs
    // the world.
    std::mutex seenMutex;
    Texts seen;
    const std::string base = "/KVPNS/gameCenter";
    auto note = [&](const httplib::Request& req) {
        std::lock_guard lock(seenMutex);
        std::string line = req.method + " " + req.path.substr(base.size());
        // httplib has already decoded the parameters and keeps them sorted by name, so deviceToken
        // comes before userID here although the form sends userID first. The token reads a+b&c=d
        // again, which shows that the escaping survived the round trip.
        for (const auto& [k, v] : req.params) line += " " + k + "=" + v;
        seen.push_back(line);
    };
    server.Http().Post(base + "/createUser", [&](const httplib::Request& req, httplib::Response& res) {
        note(req);
        res.set_content(" 812\n", "text/plain");
    });
    server.Http().Get(base + "/getUser", [&](const httplib::Request& req, httplib::Response& res) {
        note(req);
        res.set_content(R"({"id": 812, "handle": "Noob"})", "application/json");
    });
    server.Http().Post(base + "/registerUserForPushNotifications", [&](const httplib::Request& req, httplib::Response& res) {
        note(req);
        res.set_content("", "text/plain");
    });
    // Handlers are in place before the server starts and the manager wakes, as the first request
    // leaves as soon as the scope below closes.
    ASSERT_TRUE(server.Start());

    HttpClientSettings settings;
    settings.trustedCertificatesPem = identity.pem;
    settings.bypassProxy = true;
    auto client = std::make_unique<HttpClient>(settings);
    // Reachability is forced on, because the flow would otherwise ask about the missing connection
    // on a machine that counts as offline.
    client->OverrideReachability(true);
    world().AddSystem<HttpSystem>(std::move(client));
    auto& alerts = world().AddSystem<AlertStandIn>();
    Make("Alerts")->AddComponent<VellAlertManager>();

    Texts events;
    VellUserAccountManager* m = nullptr;
    {
        World::BuildScope scope(world());
        m = Make("Account")->AddComponent<VellUserAccountManager>();
        m->UserAccountSystemBaseURL = server.Url(base);
        m->DeviceToken = "a+b&c=d";
        m->CreateNewGameDataForUser.Subscribe([&](int id) { events.push_back("create " + std::to_string(id)); });
    }
    // The server is a real peer on another thread, so the wait is bounded rather than stepped.
    for (int i = 0; i < 5000 && !m->IsUserFlowComplete(); ++i) {
        // With at least 1 ms slept each pass, the limit is no less than 5 s; the step lets the
        // world act on replies that have arrived.
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(m->IsUserFlowComplete());
    EXPECT_EQ(events, (Texts{"create 812"}));
    {
        std::lock_guard lock(seenMutex);
        EXPECT_EQ(seen, (Texts{"POST /createUser handle=Noob", "GET /getUser userID=812",
                               "POST /registerUserForPushNotifications deviceToken=a+b&c=d userID=812"}));
    }
    ASSERT_NE(alerts.GetCurrent(), nullptr);
    EXPECT_EQ(alerts.GetCurrent()->message, "UserID: 812\nGCID: \nHandle: Noob");
}

} // namespace
