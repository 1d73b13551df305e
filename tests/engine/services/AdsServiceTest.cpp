/*
 * Checks two ad services against the same contract: a Show is answered through its callback while
 * a later frame is stepped, never inside the call, and a show that cannot run is answered with
 * Failed. With ScriptedAds the test chooses the outcome, by ending the running show or by queueing
 * results ahead. DesktopAds reaches its outcome itself, through a countdown in real time, a skip,
 * or at once when headless. Both need Initialize before a placement counts as ready.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/services/DesktopAds.h"
#include "engine/services/ScriptedAds.h"
#include "engine/testing/WorldFixture.h"

using namespace engine;

namespace {

const std::string kRewarded = "QXBL_ANDROID_GAME_CONSUMABLE";
const std::string kInterstitial = "QXBL_ANDROID_GAME_INTERSTITIAL";

class AdsTest : public test::WorldFixture {
protected:
    // The world owns the service and steps it with its frames, which is how Step delivers the
    // callbacks.
    AdsTest() : ads(world().AddSystem<ScriptedAds>()) {}
    ScriptedAds& ads;
};

TEST_F(AdsTest, EachScriptedResultReachesItsCallback) {
    ads.Initialize("game-1", false);
    // Set once for all three rounds: a placement that was ready becomes ready again when its show
    // has ended.
    ads.SetReady(kRewarded, true);
    for (ShowResult scripted : {ShowResult::Finished, ShowResult::Skipped, ShowResult::Failed}) {
        SCOPED_TRACE(ToString(scripted));
        std::vector<ShowResult> got;
        ASSERT_TRUE(ads.IsReady(kRewarded));
        ads.Show(kRewarded, [&](ShowResult r) { got.push_back(r); });
        EXPECT_TRUE(ads.IsShowing());
        EXPECT_FALSE(ads.IsReady(kRewarded)) << "nothing is ready while an ad shows";
        ads.EndShow(scripted);
        EXPECT_TRUE(got.empty()) << "never inside the call";
        Step();
        EXPECT_EQ(got, std::vector<ShowResult>{scripted});
        // Two more frames would reveal a result that is delivered twice.
        StepFrames(2);
        EXPECT_EQ(got.size(), 1u);
    }
    EXPECT_EQ(ads.GetShows().size(), 3u);
}

// Nothing calls EndShow here: each show takes the oldest queued result, Skipped for the first and
// Finished for the second. The step between them matters, because a show started while another
// runs is refused.
TEST_F(AdsTest, QueuedResultsEndTheNextShowsOneFrameLater) {
    ads.Initialize("game-1", true);
    EXPECT_EQ(ads.GetInitializeCount(), 1);
    EXPECT_TRUE(ads.IsTestMode());
    EXPECT_EQ(ads.GetGameId(), "game-1");
    ads.SetReady(kRewarded, true);
    ads.QueueResult(ShowResult::Skipped);
    ads.QueueResult(ShowResult::Finished);
    std::vector<ShowResult> got;
    ads.Show(kRewarded, [&](ShowResult r) { got.push_back(r); });
    Step();
    ads.Show(kRewarded, [&](ShowResult r) { got.push_back(r); });
    Step();
    EXPECT_EQ(got, (std::vector<ShowResult>{ShowResult::Skipped, ShowResult::Finished}));
}

// Five shows are asked for within one frame. Four are refused, each for a different reason, and
// only "first" starts, so it alone appears in GetShows.
TEST_F(AdsTest, ShowsThatCannotRunFailInALaterFrame) {
    std::vector<std::string> got;
    // The label is captured by value because the parameter is gone when the callback runs; the
    // list is captured by reference so that the test sees the results.
    auto rec = [&](const char* what) { return [&got, what](ShowResult r) { got.push_back(std::string(what) + " " + ToString(r)); }; };

    // The setting is kept although the service is not initialised yet: "first" below shows this
    // placement without setting it again.
    ads.SetReady(kRewarded, true);
    EXPECT_FALSE(ads.IsReady(kRewarded)) << "not before Initialize";
    ads.Show(kRewarded, rec("uninitialised"));
    ads.Initialize("g", false);
    ads.Show("UNKNOWN", rec("unknown"));
    ads.SetReady(kInterstitial, true);
    ads.SetContent(kInterstitial, AdContentKind::Promo);
    EXPECT_TRUE(ads.IsReady(kInterstitial));
    // Ready is not enough to be shown: promo content is ready, yet does not count as an ad, so the
    // show fails.
    EXPECT_FALSE(IsShowableAd(ads.GetPlacementContent(kInterstitial)));
    ads.Show(kInterstitial, rec("promo"));
    ads.Show(kRewarded, rec("first"));
    ads.Show(kRewarded, rec("second"));
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(ads.GetShows(), std::vector<std::string>{kRewarded});
    Step();
    // Failures arrive in the order of the calls. "first" is missing because it is still showing,
    // and gets its answer only after EndShow.
    EXPECT_EQ(got, (std::vector<std::string>{"uninitialised Failed", "unknown Failed", "promo Failed", "second Failed"}));
    EXPECT_TRUE(log().Has(LogLevel::Warning, "Ads: cannot show \"UNKNOWN\": the placement is not ready"));
    EXPECT_TRUE(log().Has(LogLevel::Warning, "Ads: cannot show \"" + kRewarded + "\": another ad is showing"));
    ads.EndShow(ShowResult::Finished);
    Step();
    EXPECT_EQ(got.back(), "first Finished");
}

TEST_F(AdsTest, ShowWithoutCallbackAndStrayResults) {
    ads.Initialize("g", false);
    ads.SetReady(kInterstitial, true);
    // A show may come without a callback and must still end normally.
    ads.Show(kInterstitial);
    ads.EndShow(ShowResult::Finished);
    Step();
    EXPECT_FALSE(ads.IsShowing());
    ads.EndShow(ShowResult::Finished);
    EXPECT_TRUE(log().Has(LogLevel::Warning, "Ads: a show result with no ad showing was dropped"));
}

// Each test adds the service itself, because the constructor arguments differ.
class DesktopAdsTest : public test::WorldFixture {};

TEST_F(DesktopAdsTest, CountdownRunsInRealTimeAndFinishes) {
    auto& ads = world().AddSystem<DesktopAds>(false, 1.0f);
    ads.SetPlacement(kRewarded, AdContentKind::RewardedAd);
    EXPECT_FALSE(ads.IsReady(kRewarded));
    ads.Initialize("g", false);
    EXPECT_TRUE(ads.IsReady(kRewarded));
    EXPECT_EQ(ads.GetPlacementContent(kRewarded), AdContentKind::RewardedAd);
    EXPECT_FALSE(ads.IsReady(kInterstitial));

    std::optional<ShowResult> got;
    // With game time stopped, the countdown can only advance if it uses real time.
    world().GetTime().timeScale = 0; // the game pauses behind the ad
    ads.Show(kRewarded, [&](ShowResult r) { got = r; });
    // The first frame takes nothing off the countdown, so 1.0 is still left. Three more frames of
    // 0.25 leave 0.25, and the fifth ends it.
    Step(0.25f);
    ASSERT_TRUE(ads.GetOverlay());
    EXPECT_EQ(ads.GetOverlay()->placement, kRewarded);
    EXPECT_FLOAT_EQ(ads.GetOverlay()->secondsLeft, 1.0f);
    StepFrames(3, 0.25f);
    EXPECT_FALSE(got);
    EXPECT_FLOAT_EQ(ads.GetOverlay()->secondsLeft, 0.25f);
    Step(0.25f); // the countdown runs out in this frame begin and is answered there
    EXPECT_EQ(got, ShowResult::Finished);
    EXPECT_FALSE(ads.GetOverlay());
}

TEST_F(DesktopAdsTest, SkipAndHeadless) {
    auto& ads = world().AddSystem<DesktopAds>(false, 5.0f);
    ads.SetPlacement(kRewarded, AdContentKind::RewardedAd);
    ads.Initialize("g", false);
    std::optional<ShowResult> got;
    ads.Show(kRewarded, [&](ShowResult r) { got = r; });
    Step();
    // Far less than the five seconds have passed, so the answer can only come from the skip.
    ads.Skip();
    Step();
    EXPECT_EQ(got, ShowResult::Skipped);

    World other;
    // A headless service has no countdown to wait for: a single frame is enough to get Finished.
    auto& headless = other.AddSystem<DesktopAds>(true);
    headless.SetPlacement(kInterstitial, AdContentKind::Ad);
    headless.Initialize("g", false);
    std::optional<ShowResult> h;
    headless.Show(kInterstitial, [&](ShowResult r) { h = r; });
    other.Step(kFrame);
    EXPECT_EQ(h, ShowResult::Finished);
}

} // namespace
