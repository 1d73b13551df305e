#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/services/MemorySecureKeyStore.h"
#include "engine/services/NullPushRegistration.h"
#include "engine/services/NullSecureKeyStore.h"
#include "engine/services/ScriptedPushRegistration.h"
#include "engine/testing/WorldFixture.h"

using namespace engine;

namespace {

class PushTest : public test::WorldFixture {};

TEST_F(PushTest, ScriptedRegistrationAnswersEveryWaiterAFrameLater) {
    auto& push = world().AddSystem<ScriptedPushRegistration>();
    std::vector<std::string> got;
    push.Register([&](const std::string& t) { got.push_back("token " + t); }, [&](const std::string& s) { got.push_back("failed " + s); });
    // Joining a registration already under way adds a waiter without starting another, hence the
    // single start. The failure callback may be null.
    push.Register([&](const std::string& t) { got.push_back("again " + t); }, nullptr);
    EXPECT_EQ(push.GetRegistrationStarts(), 1);
    push.Succeed("abc");
    EXPECT_TRUE(got.empty());
    Step();
    EXPECT_EQ(got, (std::vector<std::string>{"token abc", "again abc"}));

    // The earlier registration has finished, so this call starts a second one. Its success
    // callback is null, which is allowed.
    push.Register(nullptr, [&](const std::string& s) { got.push_back("failed " + s); });
    push.Fail("no network");
    Step();
    EXPECT_EQ(got.back(), "failed no network");
    EXPECT_EQ(push.GetRegistrationStarts(), 2);
}

// Both callbacks set the same flag, so either kind of answer would be noticed. The registration
// stays open after ten frames rather than failing.
TEST_F(PushTest, ThisPlatformNeverAnswers) {
    auto& push = world().AddSystem<NullPushRegistration>();
    bool answered = false;
    push.Register([&](const std::string&) { answered = true; }, [&](const std::string&) { answered = true; });
    StepFrames(10);
    EXPECT_FALSE(answered);
    EXPECT_TRUE(push.IsRegistering());
}

TEST(SecureKeyStoreTest, NullStoreHoldsNothingAndMemoryStoreKeepsEntriesApart) {
    NullSecureKeyStore none;
    EXPECT_FALSE(none.Write("svc", "VelloraSampleUserID", "42"));
    EXPECT_FALSE(none.Read("svc", "VelloraSampleUserID"));
    EXPECT_FALSE(none.Remove("svc", "VelloraSampleUserID"));

    // An entry is identified by service and name together. Writing 43 replaces 42 under svc, while
    // the 7 under other is unaffected; removing succeeds once and then reports that nothing was
    // there.
    MemorySecureKeyStore mem;
    EXPECT_TRUE(mem.Write("svc", "VelloraSampleUserID", "42"));
    EXPECT_TRUE(mem.Write("other", "VelloraSampleUserID", "7"));
    EXPECT_TRUE(mem.Write("svc", "VelloraSampleUserID", "43"));
    EXPECT_EQ(mem.Read("svc", "VelloraSampleUserID"), "43");
    EXPECT_EQ(mem.Read("other", "VelloraSampleUserID"), "7");
    EXPECT_FALSE(mem.Read("svc", "VelloraSampleDeviceToken"));
    EXPECT_TRUE(mem.Remove("svc", "VelloraSampleUserID"));
    EXPECT_FALSE(mem.Remove("svc", "VelloraSampleUserID"));
    EXPECT_FALSE(mem.Read("svc", "VelloraSampleUserID"));
}

} // namespace
