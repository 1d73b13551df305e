/*
 * Checks how analytics calls are forwarded and how a single manager is kept. The static calls
 * reach a back end only when one is installed and Init has run; otherwise they do nothing and log
 * nothing. The component tests wake managers in a world: the first becomes the instance and moves
 * to the persistent scene, and a later one removes itself during the next Step.
 */
#include <gtest/gtest.h>

#include "AnalyticsRecorder.h"
#include "engine/testing/WorldFixture.h"
#include "framework/core/VellAnalyticsManager.h"

using namespace engine;
using Vellora::VellAnalyticsManager;

namespace {

class VellAnalyticsManagerTest : public test::WorldFixture {};

// The two ends match the timed events "c" and "d". The end of "d" carries a different value from
// its start, which shows that the end sends its own parameters.
void SendEveryKind() {
    VellAnalyticsManager::LogEvent("a");
    VellAnalyticsManager::LogEventWithParameters("b", {{"Level", "3"}});
    VellAnalyticsManager::LogTimedEvent("c");
    VellAnalyticsManager::LogTimedEventWithParameters("d", {{"k", "v"}});
    VellAnalyticsManager::EndTimedEvent("c");
    VellAnalyticsManager::EndTimedEventWithParameters("d", {{"k", "w"}});
}

TEST_F(VellAnalyticsManagerTest, OnThisPlatformInitialisationNeverHappensAndNothingIsSent) {
    VellAnalyticsManager::Init();
    EXPECT_FALSE(VellAnalyticsManager::IsInit());
    SendEveryKind(); // no back end: nothing to reach, nothing logged
    EXPECT_TRUE(log().Lines().empty());
}

TEST_F(VellAnalyticsManagerTest, AnInstalledBackEndHearsEventsOnlyOnceInitialised) {
    // The recorder is installed here but the manager is not yet initialised.
    testkit::ScopedAnalytics analytics(false);
    // Events sent before Init are dropped, not saved up: after Init the recorder holds just the
    // second batch of six.
    SendEveryKind();
    EXPECT_FALSE(VellAnalyticsManager::IsInit());
    EXPECT_TRUE(analytics.recorder.calls.empty());
    VellAnalyticsManager::Init();
    EXPECT_TRUE(VellAnalyticsManager::IsInit());
    EXPECT_EQ(analytics.recorder.inits, 1);
    SendEveryKind();
    using C = testkit::AnalyticsCall;
    EXPECT_EQ(analytics.recorder.calls, (std::vector<C>{{"event", "a", {}},
                                                        {"event", "b", {{"Level", "3"}}},
                                                        {"timed", "c", {}},
                                                        {"timed", "d", {{"k", "v"}}},
                                                        {"end", "c", {}},
                                                        {"end", "d", {{"k", "w"}}}}));
    // Taking the back end away also undoes the initialised state, though Init has run.
    VellAnalyticsManager::SetImplementation(nullptr);
    EXPECT_FALSE(VellAnalyticsManager::IsInit());
}

TEST_F(VellAnalyticsManagerTest, StartUpKeepsTheFirstManager) {
    GameObject* first = Make("Analytics");
    auto* manager = first->AddComponent<VellAnalyticsManager>();
    EXPECT_EQ(VellAnalyticsManager::Instance(), manager);
    // In the persistent scene the manager outlives a change of scene.
    EXPECT_EQ(first->GetScene(), World::kPersistentScene);
    // The boot scene runs again: its template makes another.
    Ref<GameObject> again = Make("Analytics");
    // The copy is noticed on waking, but its object goes only during Step. The Ref turns false at
    // that point, where a raw pointer would dangle.
    again->AddComponent<VellAnalyticsManager>();
    Step();
    EXPECT_FALSE(again); // gone with its object
    EXPECT_EQ(VellAnalyticsManager::Instance(), manager);
    EXPECT_TRUE(log().Has(LogLevel::Warning, "VellAnalyticsManager: one already exists; the new copy removes itself"));
    EXPECT_EQ(world().FindObjectsOfType<VellAnalyticsManager>().size(), 1u);
}

TEST_F(VellAnalyticsManagerTest, ADuplicateSharingAnObjectRemovesOnlyItself) {
    Make("Analytics")->AddComponent<VellAnalyticsManager>();
    GameObject* shared = Make("Managers");
    // A second component makes this object shared. A duplicate alone on its object takes the
    // object with it, while here the object and its other component must survive.
    shared->AddComponent<Behaviour>();
    shared->AddComponent<VellAnalyticsManager>();
    Step();
    ASSERT_TRUE(shared->IsAlive());
    EXPECT_EQ(shared->GetComponent<VellAnalyticsManager>(), nullptr);
    EXPECT_NE(shared->GetComponent<Behaviour>(), nullptr);
}

TEST_F(VellAnalyticsManagerTest, AnalyticsIdComesFromTheAndroidIdAndTheWarningReadsInFull) {
    VellAnalyticsManager* m = nullptr;
    {
        // Waking waits for the closing brace, so AnalyticsID is still empty inside the scope and
        // is filled from the Android field at its end. Without the scope, the manager would wake
        // before either id was set.
        World::BuildScope scope(world()); // as a template builds it: fields set before waking
        m = Make("Analytics")->AddComponent<VellAnalyticsManager>();
        m->androidAnalyticsID = "and-123";
        m->iOSAnalyticsID = "ios-456";
        EXPECT_EQ(m->AnalyticsID, "");
    }
    EXPECT_EQ(m->AnalyticsID, "and-123");
    VellAnalyticsManager::InitializationWarning();
    EXPECT_TRUE(log().Has(LogLevel::Warning,
                          "WARNING: Using VellAnalytics API without initialization! VellAnalytics will not track data "
                          "until it is initialized. (Analytics is not supported inside the editor.)"));
}

} // namespace
