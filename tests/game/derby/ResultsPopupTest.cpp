// The results pop-up: its numbers and badge, the title's slide, and the Next button.
#include <string>
#include <vector>

#include "DerbySceneFixture.h"
#include "engine/kit/SpriteText.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "game/derby/ResultsPopupManager.h"
#include "game/frontend/StatsScreenCanvasManager.h"

namespace derbytest {
namespace {

using Derby = HRD_Manager_HomeRunDerby;

// Two static stores outlive a test: the score manager's totals and the experience waiting for the
// menu. The constructor and the destructor both clear them, so a test neither inherits numbers nor
// leaves any behind. The scene-load handler captures this, so it has to be unsubscribed before the
// fixture dies.
class ResultsTest : public DerbySceneFixture {
protected:
    ResultsTest() {
        ScoreManager::ResetStatics();
        StatsScreenCanvasManager::savedNewExperience = 0;
        // The menu's stats screen takes the experience as it starts, so read it as the scene arrives.
        loaded = SceneManager::sceneLoaded.Subscribe([this](Scene s, LoadSceneMode) {
            // Both lists grow in the same call, so handedOver[i] is the experience that was
            // waiting when scenesLoaded[i] arrived.
            scenesLoaded.push_back(s.name);
            handedOver.push_back(StatsScreenCanvasManager::savedNewExperience);
        });
    }
    ~ResultsTest() override {
        SceneManager::sceneLoaded.Unsubscribe(loaded);
        StatsScreenCanvasManager::savedNewExperience = 0;
        ScoreManager::ResetStatics();
    }

    /// The test scene with a furnished panel parked off screen.
    void BuildWithPanel() {
        // The scene is edited as JSON before it is built, so the panel finds its parts already
        // wired when it comes to life.
        Build([](Json& scene) {
            (*ComponentJson(*FindJson(scene, "SoundManager"), "Vell_SoundManager"))["pools"].push_back(
                {{"groupName", "SFX"}, {"maxAllowedClips", 2}, {"preallocatedClips", 1}, {"slugs", {"SFX MenuClick"}},
                 {"eventList", {{{"soundEvents", Json::array()}}}}});
            Json& panel = *FindJson(scene, "ResultsPopup");
            // Only x is off screen. Init has to bring x to 0 and leave y at 4 and z at -30, which
            // NumbersAndBadge checks.
            panel["position"] = {-3000, 4, -30};
            Json* results = ComponentJson(panel, "ResultsPopupManager");
            // Adds one child and points the manager's field of the same name at it. The name
            // serves as object name, id and field key, so a piece must be spelled exactly like the
            // field it fills.
            const auto piece = [&](const std::string& name, Json components, Vector3 at = {0, 0, 0}) {
                panel["children"].push_back({{"name", name}, {"id", name}, {"position", {at.x, at.y, at.z}},
                                             {"components", std::move(components)}});
                (*results)[name] = {{"ref", name}};
            };
            for (const char* text : {"CurrentPoints", "BestHitGame", "BestHitEver"})
                piece(text, {{{"type", "SpriteText"}}});
            for (const char* shown : {"NewRecordSprite", "FacebookSplat", "TwitterSplat", "NextSplat", "GameCenterSplat",
                                      "Splat1", "Splat2"})
                piece(shown, {{{"type", "MeshRenderer"}}});
            piece("GameSprite", {{{"type", "MeshRenderer"}}}, {-800, 200, -42});
            piece("OverSprite", {{{"type", "MeshRenderer"}}}, {800, 200, -42});
        });
        panel = Find("ResultsPopup")->GetComponent<ResultsPopupManager>();
    }
    std::string Text(const std::string& name) const { return Find(name)->GetComponent<SpriteText>()->GetText(); }
    bool Shown(const std::string& name) const { return Find(name)->GetComponent<Renderer>()->IsEnabled(); }
    // Raises only the distance, with no strike after it, since the panel needs just the totals.
    // Points are half the feet, rounded down, plus 50 beyond the 300 ft fence: 301 gives 150 + 50
    // = 200, and 121 gives 60.
    static void Land(int feet) { Derby::HitBallDistance.Raise(feet, Vector3(float(feet), 0, 0)); }

    ResultsPopupManager* panel = nullptr;
    EventToken loaded = 0;
    std::vector<std::string> scenesLoaded;
    std::vector<int64_t> handedOver;
};

// Each row sets a stored best, plays some landings and reads the panel after Init. The badge shows
// when the game's best hit is at least the record, so 0 against no record shows it as well.
TEST_F(ResultsTest, NumbersAndBadge) {
    struct Row {
        const char* what;
        const char* storedBest; // nullptr: never stored
        std::vector<int> landings;
        std::string points, game, ever;
        bool badge;
    };
    // In the last row 51 and 121 ft give 25 + 60 = 85 points, but the best single hit is 60, below
    // the record of 200. In the new-record row the landing has already raised the record from 100
    // to 200, so game and ever read the same.
    const Row rows[] = {
        {"no hit, no record", nullptr, {}, "0", "0", "0", true},
        {"no hit, a record", "500", {}, "0", "0", "500", false},
        {"a new record", "100", {301}, "200", "200", "200", true},
        {"a record matched", "200", {301}, "200", "200", "200", true},
        {"below the record", "200", {51, 121}, "85", "60", "200", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // The stored best survives ClearScene, and the 301 ft rows write to it, so each row sets
        // or deletes it before building.
        if (r.storedBest) SecurePrefs::SetString("BestHit", r.storedBest);
        else SecurePrefs::DeleteKey("BestHit");
        BuildWithPanel();
        for (int feet : r.landings) {
            // Points gather per pitch until reset. Without this the last row's best hit would be
            // 85 instead of 60.
            ScoreManager::ResetCurrentHit(); // each landing is its own pitch
            Land(feet);
        }
        panel->Init();
        EXPECT_EQ(Text("CurrentPoints"), r.points);
        EXPECT_EQ(Text("BestHitGame"), r.game);
        EXPECT_EQ(Text("BestHitEver"), r.ever);
        EXPECT_EQ(Shown("NewRecordSprite"), r.badge);
        for (const char* splat : {"FacebookSplat", "TwitterSplat", "NextSplat", "GameCenterSplat", "Splat1", "Splat2"})
            EXPECT_FALSE(Shown(splat)) << splat;
        EXPECT_EQ(Find("ResultsPopup")->GetTransform().GetPosition(), Vector3(0, 4, -30));
        ClearScene();
    }
}

TEST_F(ResultsTest, TheTitleSlidesInForThreeQuartersOfASecondThenSplats) {
    BuildWithPanel();
    panel->Init();
    Transform& game = Find("GameSprite")->GetTransform();
    Transform& over = Find("OverSprite")->GetTransform();
    // The starts are read after Init, which moves the whole panel, and before any frame has moved
    // the title.
    const Vector3 gameStart = game.GetPosition(), overStart = over.GetPosition();
    // Half of 0.75 s, so both words should be near the middle of their paths. The tolerance of 25
    // units absorbs the frame on which the step happens to end.
    StepSeconds(0.375f);
    EXPECT_NEAR(game.GetPosition().x, (gameStart.x + ResultsPopupManager::kGameEnd.x) / 2, 25);
    EXPECT_NEAR(over.GetPosition().x, (overStart.x + ResultsPopupManager::kOverEnd.x) / 2, 25);
    EXPECT_FALSE(Shown("Splat1"));
    // Now 0.675 s in, still short of the end, so the splats stay hidden.
    StepSeconds(0.3f);
    EXPECT_FALSE(Shown("Splat1"));
    // Now 0.825 s in. The end positions are compared exactly, so the slide must land on its end
    // points and not merely come close to them.
    StepSeconds(0.15f);
    EXPECT_EQ(game.GetPosition(), Vector3(-143.8889f, 200, -42));
    EXPECT_EQ(over.GetPosition(), Vector3(158.6171f, 200, -42));
    EXPECT_TRUE(Shown("Splat1"));
    EXPECT_TRUE(Shown("Splat2"));
}

TEST_F(ResultsTest, NextPressedTwiceHandsTheScoreOverAndLoadsTheMenuOnce) {
    // The record (900), the best hit (200) and the total (200 + 60 = 260) all differ, so a value
    // taken from the wrong source would show in handedOver.
    SecurePrefs::SetString("BestHit", "900");
    BuildWithPanel();
    Land(301);
    ScoreManager::ResetCurrentHit();
    Land(121);
    panel->Init();
    Derby::GameFinished.Raise(); // the game over ends with it, after the panel read the totals
    // The clip lasts 0.05 s, so the first click is over by the second press at 0.1 s and a
    // repeated click could be heard.
    GiveClip("SFX MenuClick", 0.05);
    const auto clicking = [] { return Vellora::Vell_SoundManager::IsPlayingTrack("SFX MenuClick"); };
    panel->Button_Next();
    EXPECT_TRUE(Shown("NextSplat"));
    EXPECT_TRUE(clicking());
    StepSeconds(0.1f);
    ASSERT_FALSE(clicking());
    panel->Button_Next(); // only its splat: no second click
    EXPECT_FALSE(clicking());
    // 0.2 s after the first press nothing has been handed over or loaded. Both happen by 0.3 s,
    // counted from the first press.
    StepSeconds(0.1f);
    EXPECT_EQ(StatsScreenCanvasManager::savedNewExperience, 0);
    EXPECT_TRUE(scenesLoaded.empty());
    StepSeconds(0.1f);
    EXPECT_EQ(scenesLoaded, std::vector<std::string>{"MenuScene"});
    EXPECT_EQ(handedOver, std::vector<int64_t>{260}); // the score, not the best hit (200)
    // Long enough for a load started by the second press to show up as another entry.
    StepSeconds(0.5f);
    EXPECT_EQ(scenesLoaded.size(), 1u);
}

} // namespace
} // namespace derbytest
