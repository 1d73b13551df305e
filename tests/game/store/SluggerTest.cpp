// The slugger offer: the one pitch it shows on, its rolled rewards, its grant and its pulse.
#include <set>
#include <string>

#include "engine/canvas/CanvasText.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Time.h"
#include "game/derby/DerbySceneFixture.h"
#include "game/derby/SluggerSpecial.h"
#include "game/store/AdsManager.h"
#include "game/store/StitchySpecial.h"
#include "game/store/StoreFixture.h"

namespace storetest {
namespace {

using Access = game::HRD_ManagerTestAccess;

// Follows the offer through a game: AddPitch counts towards spawnPitch, where the button appears
// if the slugger ad is ready; OpenSlugger rolls the rewards and blocks input; SubmitSlugger starts
// the ad, whose finished result grants them. The ads manager and the offer are built by separate
// helpers so a test can leave the manager out. Tests step once after building, and then overwrite
// the drawn pitch or rolled rewards with fixed values.
class Slugger : public StoreFixture {
protected:
    SluggerSpecial* MakeSlugger() {
        World::BuildScope scope(world());
        s = Make("Slugger")->AddComponent<SluggerSpecial>();
        s->sluggerWindow = Make("Window")->AddComponent<RectTransform>();
        s->sluggerSprite = Make("Button")->AddComponent<RectTransform>();
        // Window and button start hidden, so finding either shown later means the offer itself
        // showed it.
        s->sluggerWindow->GetGameObject().SetActive(false);
        s->sluggerSprite->GetGameObject().SetActive(false);
        for (auto* text : {&s->starfruitNumText, &s->stitchyNumText, &s->zoomNumText, &s->zipNumText})
            *text = Make("Text")->AddComponent<CanvasText>();
        return s;
    }
    void MakeAds(bool ready) {
        {
            World::BuildScope scope(world());
            adsManager = Make("Ads")->AddComponent<AdsManager>();
        }
        ads.SetReady(AdsManager::kSlugger, ready);
        ads.SetContent(AdsManager::kSlugger, AdContentKind::RewardedAd);
    }
    bool ButtonShown() const { return s->sluggerSprite->GetGameObject().IsActiveSelf(); }
    bool WindowShown() const { return s->sluggerWindow->GetGameObject().IsActiveSelf(); }

    SluggerSpecial* s = nullptr;
    AdsManager* adsManager = nullptr;
};

TEST_F(Slugger, ShowsOnItsPitchOnlyWhenTheAdIsReadyThen) {
    for (bool ready : {true, false}) {
        SCOPED_TRACE(ready ? "ready" : "not ready");
        MakeAds(ready);
        MakeSlugger();
        Step();
        // Replaces the pitch drawn at start-up. Pitches one and two must show nothing, the third
        // decides, and the fourth hides the button again even if it was shown.
        s->spawnPitch = 3;
        s->AddPitch();
        s->AddPitch();
        EXPECT_FALSE(ButtonShown());
        s->AddPitch();
        EXPECT_EQ(ButtonShown(), ready);
        EXPECT_EQ(s->sluggerSpawned, ready);
        ads.SetReady(AdsManager::kSlugger, true); // a missed chance does not come back
        s->AddPitch();
        EXPECT_FALSE(ButtonShown());
        for (int i = 0; i < 6; ++i) s->AddPitch();
        EXPECT_FALSE(ButtonShown());
        // Three pitches, one more and then six make 10: counting goes on after the chance has
        // passed.
        EXPECT_EQ(s->pitchNum, 10);
        world().DestroyImmediate(&s->GetGameObject());
        world().DestroyImmediate(&adsManager->GetGameObject());
    }
}

TEST_F(Slugger, TheSpawnPitchAndTheRewardsAreDrawnInRange) {
    MakeAds(true);
    std::set<int> spawns, rolls;
    // The sets are compared for equality, so a value out of range fails and so does one that did
    // not come up. If draws are even, a given pitch is missing from 40 games about once in 100,000
    // runs; the rewards get 160 rolls.
    for (int game = 0; game < 40; ++game) {
        MakeSlugger();
        Step();
        spawns.insert(s->spawnPitch);
        s->OpenSlugger();
        for (int v : {s->curStarfruit, s->curStitchy, s->curZoom, s->curZip}) rolls.insert(v);
        EXPECT_EQ(s->zipNumText->GetText(), "x" + std::to_string(s->curZip));
        EXPECT_EQ(s->starfruitNumText->GetText(), "x" + std::to_string(s->curStarfruit));
        // Opening again in the same game shows the same rewards.
        const int zoom = s->curZoom, stitchy = s->curStitchy;
        s->CloseSlugger();
        s->OpenSlugger();
        EXPECT_EQ(s->curZoom, zoom);
        EXPECT_EQ(s->curStitchy, stitchy);
        world().DestroyImmediate(&s->GetGameObject());
    }
    EXPECT_EQ(spawns, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(rolls, (std::set<int>{0, 1, 2}));
}

TEST_F(Slugger, OpenBlocksTheKitAndCloseOnlyLiftsIt) {
    MakeAds(true);
    MakeSlugger();
    Step();
    s->OpenSlugger();
    EXPECT_TRUE(WindowShown());
    EXPECT_FALSE(ButtonShown());
    EXPECT_TRUE(Blocked());
    // Closing by hand lifts the block but leaves the window up, whereas an ad result hides the
    // window too, as the next test checks.
    s->CloseSlugger();
    EXPECT_FALSE(Blocked());
    EXPECT_TRUE(WindowShown()) << "the scene's wiring hides the window";
}

TEST_F(Slugger, AFinishedAdAddsTheLivesAndHoldsBackInterstitials) {
    MakeAds(true);
    auto* stitchy = Make("Stitchy")->AddComponent<StitchySpecial>();
    MakeSlugger();
    MakeDerby([this](HRD_Manager_HomeRunDerby& d) { d.activeStarfruitCountText = Make("Lives")->AddComponent<CanvasText>(); });
    StepFrames(2);
    Access::Lives(*derby) = 1;
    s->OpenSlugger();
    // Set after opening, because opening rolls these four. With fixed rewards the totals are
    // known: lives 1 + 2 = 3, softballs 3 + 1 = 4, zoom 10 + 2 = 12, and zip stays at 10.
    s->curStarfruit = 2;
    s->curStitchy = 1;
    s->curZoom = 2;
    s->curZip = 0;
    s->SubmitSlugger();
    ads.QueueResult(ShowResult::Finished);
    StepFrames(2);
    EXPECT_EQ(Access::Lives(*derby), 3);
    EXPECT_EQ(derby->activeStarfruitCountText->GetText(), "3");
    EXPECT_TRUE(adsManager->tempBlock);
    EXPECT_EQ(Player::Zoom(), 12);
    EXPECT_EQ(Player::Zip(), 10);
    EXPECT_EQ(stitchy->numStitchies, 4);
    EXPECT_FALSE(WindowShown());
    EXPECT_FALSE(Blocked());
}

TEST_F(Slugger, ThePulseFollowsTheCurveAndAFlatCurveGivesOne) {
    MakeAds(true);
    MakeSlugger();
    Step();
    EXPECT_EQ(s->ScaleAt(3.7f), 1) << "no keys";
    s->sluggerCurve = AnimationCurve({Keyframe(0, 2)});
    // A single key at time 0 leaves no length to loop over, so the scale falls back to 1 and the
    // key's own value of 2 is not used.
    EXPECT_EQ(s->ScaleAt(3.7f), 1) << "the last key at 0";
    // The line runs from 1 at time 0 to 3 at time 2, so 0.5 gives 1.5. Time 2.5 wraps round to 0.5
    // and gives the same.
    s->sluggerCurve = AnimationCurve::Linear(0, 1, 2, 3);
    EXPECT_NEAR(s->ScaleAt(0.5f), 1.5f, 1e-5f);
    EXPECT_NEAR(s->ScaleAt(2.5f), 1.5f, 1e-5f) << "looped over the last key's time";
    Step();
    const float want = s->ScaleAt(Time::GameTime());
    // The button is hidden throughout this test, yet its scale is still expected to follow the
    // curve.
    EXPECT_NEAR(s->sluggerSprite->GetTransform().GetLocalScale().x, want, 1e-5f);
    EXPECT_EQ(s->curScale, Vector3(want, want, want));
}

TEST_F(Slugger, WithoutAnAdsManagerTheButtonStaysHidden) {
    MakeSlugger();
    Step();
    s->spawnPitch = 1;
    s->AddPitch();
    // The second pitch is past spawnPitch, so the missing manager must be reported once, not per
    // pitch.
    s->AddPitch();
    EXPECT_FALSE(ButtonShown());
    EXPECT_EQ(log().CountContaining("no ads manager; the slugger offer stays hidden"), 1);
}

} // namespace
} // namespace storetest
