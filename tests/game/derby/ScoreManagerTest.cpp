// The score manager in the derby test scene (fence 300, back wall 400): points, totals, texts,
// pop-ups, the stored best, target points and their label, achievements and the game's end.
#include <map>
#include <string>
#include <vector>

#include "DerbySceneFixture.h"
#include "engine/kit/PackedSprite.h"
#include "engine/kit/SpriteText.h"
#include "engine/services/ScriptedGameServices.h"
#include "game/derby/Managers.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget.h"
#include "game/derby/targets/ScoreCollectible.h"

namespace derbytest {
namespace {

using Derby = HRD_Manager_HomeRunDerby;
using A = ScoreManager::Achievement;

// Builds the scene afresh for each case and drives the score manager through the derby's events
// instead of real flights. The scores are static and outlive the scene, so they are reset on both
// sides of a test. Pop-ups are given a life of 1 s, which the timed tests count on.
class ScoreTest : public DerbySceneFixture {
protected:
    // The game services belong to the world and not to the scene, so their reports pile up over
    // several builds in one test.
    ScoreTest() : services(world().AddSystem<ScriptedGameServices>()) {
        ScoreManager::ResetStatics();
        popUpLife = 1;
    }
    ~ScoreTest() override { ScoreManager::ResetStatics(); }

    // Looked up on each call, because every Build brings a new score manager.
    ScoreManager& Score() const { return *Managers::ScoreMgr(); }
    /// A landing as the verdict reports it: the distance, then a strike when it was no home run.
    static void Land(int feet) {
        Derby::HitBallDistance.Raise(feet, Vector3(float(feet), -2, 0));
        // The fence itself is no home run: 300 raises a strike, 301 does not. The strike comes
        // second, after the distance has been scored.
        if (feet <= 300) Derby::Strike.Raise();
    }
    static std::string TextOf(GameObject* go) { return go ? go->GetComponent<SpriteText>()->GetText() : "none"; }
    std::string Popup() const { return Score().PopupSprite() ? Score().PopupSprite()->GetName() : ""; }
    std::string StoredBest() const { return SecurePrefs::GetString("BestHit", "unset"); }
    /// The last value reported for each achievement since `from`.
    std::map<std::string, double> Achievements(size_t from = 0) const {
        // Later reports overwrite earlier ones with the same id. from skips reports that were made
        // before the part under test.
        std::map<std::string, double> out;
        const auto& all = services.GetAchievementReports();
        for (size_t i = from; i < all.size(); ++i) out[all[i].achievementId] = all[i].fraction;
        return out;
    }
    /// A bonus target added to the scene, tagged and worth `points`.
    static void AddTarget(Json& scene, const std::string& name, int points, const std::string& type = "HRD_Gizmo_BonusPointTarget") {
        Json components = Json::array({{{"type", "BoxCollider"}, {"size", {1, 1, 1}}}});
        // An empty type leaves a tagged object with a collider and no target component, which is
        // what the skipping test needs.
        if (!type.empty()) components.push_back({{"type", type}, {"PointValue", points}});
        scene["children"].push_back({{"name", name}, {"tag", "HRD_BonusPointTarget"}, {"position", {500, 50, 0}},
                                     {"components", components}});
    }
    HRD_Gizmo_BonusPointTarget* Target(const std::string& name) const {
        return Find(name)->GetComponent<HRD_Gizmo_BonusPointTarget>();
    }
    /// A hit on a target by a stand-in fruit at `at`.
    GameObject* Hit(HRD_Gizmo_BonusPointTarget* target, Vector3 at = {0, 2, 0}) {
        // One fruit serves all hits of a test and is only moved, so repeated hits come from the
        // same object.
        if (!fruit) fruit = Make("Fruit");
        fruit->GetTransform().SetPosition(at);
        // The target's handler is called directly, so the hit counts at once and needs no physics
        // step.
        target->OnCollisionEnteredZone(BonusPointEventArgs(&target->GetTransform(), &fruit->GetTransform()));
        return fruit;
    }

public:
    // Public because the table's lambdas hold a plain ScoreTest reference. Code in a derived test
    // class may not call a protected member through a base reference.
    void Wait(float seconds) { StepSeconds(seconds); }

protected:
    ScriptedGameServices& services;
    GameObject* fruit = nullptr;
};

// Each row plays one short event sequence in a fresh scene, then checks totals, texts, pop-up and
// stored best together.
TEST_F(ScoreTest, ScoringTable) {
    struct Row {
        const char* what;
        std::function<void(ScoreTest&)> play;
        std::int64_t score, pitch, lifetimeScore, lifetimeDistance;
        std::string distanceText, pointsText, popup, best;
    };
    // Points are half the feet rounded down, plus 50 beyond 300: 301 gives 150 + 50 = 200, 300
    // gives 150. The bonus counts for the game and the pitch but not for the lifetime score, which
    // stays at 150. A landing worth 0 points writes no best. A skip drops texts and pop-up but
    // keeps the points, while a replayed hit changes nothing.
    const Row rows[] = {
        {"301 ft", [](ScoreTest&) { Land(301); }, 200, 200, 150, 301, "301 FT", "200", "p_Effect_PopUp_Homerun(Clone)", "200"},
        {"300 ft: no bonus", [](ScoreTest&) { Land(300); }, 150, 150, 150, 300, "300 FT", "150", "p_Effect_PopUp_Out(Clone)", "150"},
        {"51 ft", [](ScoreTest&) { Land(51); }, 25, 25, 25, 51, "51 FT", "25", "p_Effect_PopUp_Out(Clone)", "25"},
        {"1 ft", [](ScoreTest&) { Land(1); }, 0, 0, 0, 1, "1 FT", "0", "p_Effect_PopUp_Out(Clone)", "unset"},
        {"a miss", [](ScoreTest&) { Derby::Strike.Raise(); }, 0, 0, 0, 0, "0 FT", "0", "p_Effect_PopUp_Out(Clone)", "unset"},
        {"an out", [](ScoreTest&) { Land(121); }, 60, 60, 60, 121, "121 FT", "60", "p_Effect_PopUp_Out(Clone)", "60"},
        {"skip before", [](ScoreTest&) { Derby::SkipPressed.Raise(); Land(301); }, 200, 200, 150, 301, "none", "none", "", "200"},
        {"skip during the pop-up",
         [](ScoreTest& t) {
             // At 0.3 s the pop-up still has most of its 1 s life left, so only the skip can have
             // cleared the flag. It clears within the Raise, without waiting for a frame.
             Land(301);
             t.Wait(0.3f);
             EXPECT_TRUE(Derby::PopupShowing);
             Derby::SkipPressed.Raise();
             EXPECT_FALSE(Derby::PopupShowing);
         },
         200, 200, 150, 301, "none", "none", "", "200"},
        {"a replayed hit", [](ScoreTest&) { ScoreManager::replaying = true; Derby::HitBallDistance.Raise(301, {301, 0, 0}); },
         0, 0, 0, 0, "none", "none", "", "unset"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // The stored best and the lifetime totals survive ClearScene, so each row starts them from
        // nothing.
        SecurePrefs::DeleteKey("BestHit");
        Player::SetLifetimeScore(0);
        Player::SetLifetimeDistance(0);
        Build();
        r.play(*this);
        Step();
        EXPECT_EQ(ScoreManager::Score(), r.score);
        EXPECT_EQ(ScoreManager::CurrentHit(), r.pitch);
        EXPECT_EQ(Player::LifetimeScore(), r.lifetimeScore);
        EXPECT_EQ(Player::LifetimeDistance(), r.lifetimeDistance);
        // The lifetime distance began at 0 and a row lands at most once, so the game's distance
        // must equal it.
        EXPECT_EQ(ScoreManager::Distance(), r.lifetimeDistance);
        EXPECT_EQ(TextOf(Score().DistanceText()), r.distanceText);
        EXPECT_EQ(TextOf(Score().PointsText()), r.pointsText);
        EXPECT_EQ(Popup(), r.popup);
        // The flag and the pop-up must agree: set while one is held, clear when none is.
        EXPECT_EQ(Derby::PopupShowing, !r.popup.empty());
        EXPECT_EQ(StoredBest(), r.best);
        EXPECT_EQ(TextOf(Find("ScoreText")), std::to_string(r.score));
        ClearScene();
        ScoreManager::replaying = false;
    }
    // The log is not cleared between rows, so this covers the whole table.
    EXPECT_EQ(log().Count(LogLevel::Warning), 0);
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

TEST_F(ScoreTest, PopUpHoldsThePitchLoopForItsLifeAndTextsAreForgottenAfterThreeSeconds) {
    Build();
    Land(301);
    EXPECT_TRUE(Derby::PopupShowing);
    // 0.9 s is inside the pop-up's life, and the next step, to 1.1 s, is past it. The texts
    // outlast the pop-up and are still held then.
    StepSeconds(0.9f);
    EXPECT_TRUE(Derby::PopupShowing);
    StepSeconds(0.2f); // its life is 1 s
    EXPECT_FALSE(Derby::PopupShowing);
    EXPECT_NE(Score().DistanceText(), nullptr);
    // Now 3.1 s after the landing, just past the three seconds for which the manager keeps the
    // texts.
    StepSeconds(2);
    EXPECT_EQ(Score().DistanceText(), nullptr);
    EXPECT_EQ(Score().PointsText(), nullptr);
    // The longest hit is marked; a shorter one leaves the marker.
    EXPECT_EQ(Find("LongDistanceMarker")->GetTransform().GetPosition(), Vector3(299, -5.8f, -6.5f));
    // 120 is shorter than the 301 of the first landing, so both the longest hit and the marker
    // must stay.
    Land(120);
    EXPECT_EQ(Score().LongestHitDistance(), 301);
    EXPECT_EQ(Find("LongDistanceMarker")->GetTransform().GetPosition(), Vector3(299, -5.8f, -6.5f));
    // A new pitch ends the skip.
    Derby::SkipPressed.Raise();
    // The skip lasts beyond the hit it was pressed for, until StartPitch clears it. Otherwise the
    // next pitch would show no texts or pop-up.
    EXPECT_TRUE(Score().IsSkippingHitEnd());
    Derby::StartPitch.Raise();
    EXPECT_FALSE(Score().IsSkippingHitEnd());
}

// Target points and landing points of one flight add up to a single pitch. The targets give 100
// and 25 and the balloon 50, which makes 175, and the landing adds 200 for 375.
TEST_F(ScoreTest, TwoTargetsAndABalloonInOneFlight) {
    Build([](Json& scene) {
        AddTarget(scene, "Toaster", 100);
        AddTarget(scene, "Vent", 25);
        scene["children"].push_back({{"template", "derby/pScoreCollectible"}, {"name", "Balloon"}, {"position", {500, 60, 0}}});
    });
    // The balloon is a kind of bonus target, so it is found and hit through the same calls as the
    // others.
    auto* balloon = dynamic_cast<ScoreCollectible*>(Target("Balloon"));
    ASSERT_NE(balloon, nullptr);
    balloon->Init();
    Derby::StartPitch.Raise();
    Hit(Target("Toaster"));
    Hit(Target("Vent"));
    Hit(balloon);
    Hit(balloon); // popped once, never counted again
    StepSeconds(0.4f);
    EXPECT_EQ(ScoreManager::Score(), 0); // the points arrive with the label, 0.5 s after the hit
    // 0.6 s after the hits, past the half second the labels take. All three hits have paid by now,
    // and the balloon's second hit has added nothing.
    StepSeconds(0.2f);
    EXPECT_EQ(ScoreManager::Score(), 175);
    EXPECT_EQ(ScoreManager::CurrentHit(), 175);
    EXPECT_EQ(Player::LifetimeScore(), 175);
    EXPECT_EQ(ScoreManager::BestHitGame(), 0); // only a landing compares the pitch's points
    EXPECT_EQ(Find("ScoreBackdrop")->GetComponent<PackedSprite>()->GetCurrentAnimation(), "ScoreIncrease");
    // The landing adds 200 to the 175 already gathered and only then compares the pitch, so the
    // best hit and the points text both read 375 and not 200.
    Land(301);
    EXPECT_EQ(ScoreManager::Score(), 375);
    EXPECT_EQ(ScoreManager::BestHitGame(), 375);
    EXPECT_EQ(StoredBest(), "375");
    EXPECT_EQ(TextOf(Score().PointsText()), "375");
    Hit(balloon);
    // Longer than a label's delay, so late points from the popped balloon would have arrived.
    StepSeconds(1);
    EXPECT_EQ(ScoreManager::Score(), 375);
    EXPECT_EQ(log().Count(LogLevel::Warning), 0);
}

// The label belongs to the interface, so its start is the contact point converted from world to
// interface coordinates. The contact at (12, 3, 0) is far from the target's own place at (500, 50,
// 0), which tells the two apart.
TEST_F(ScoreTest, TheLabelStartsOverWhatTouchedTheTargetAndFliesToTheScore) {
    Build([](Json& scene) { AddTarget(scene, "Toaster", 100); });
    const Vector3 at{12, 3, 0};
    const Vector3 start = manager->cameraManager->WorldToGUI(at);
    Hit(Target("Toaster"), at);
    // The pool holds six texts, so five idle means exactly one label was taken.
    ASSERT_EQ(Pool().IdleCount("p_Effect_Text"), 5);
    SpriteText* label = nullptr;
    // The hit returns no handle to its label, so it is found by what it says.
    for (SpriteText* t : world().FindObjectsOfType<SpriteText>())
        if (t->GetText() == "+100") label = t;
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->characterSize, 50);
    EXPECT_EQ(label->color, Color::White());
    EXPECT_NEAR(glm::distance(label->GetTransform().GetPosition(), start), 0, 1e-3f);
    // The flight has ended by 0.75 s, near (275, 225). Only x and y travel, and z keeps its
    // starting depth.
    StepSeconds(0.75f);
    const Vector3 end = label->GetTransform().GetPosition();
    EXPECT_NEAR(end.x, 275, 1);
    EXPECT_NEAR(end.y, 225, 1);
    EXPECT_FLOAT_EQ(end.z, start.z);
}

TEST_F(ScoreTest, PracticeHitsScoreNoTargetPointsAndReplaysStillScoreTargets) {
    Build([](Json& scene) { AddTarget(scene, "Toaster", 100); });
    // During a lesson the hit keeps its show, both label and backdrop animation, but adds no
    // points.
    Access::Lesson(*manager) = true;
    Hit(Target("Toaster"));
    StepSeconds(0.6f);
    EXPECT_EQ(ScoreManager::Score(), 0);
    EXPECT_EQ(Find("ScoreBackdrop")->GetComponent<PackedSprite>()->GetCurrentAnimation(), "ScoreIncrease");
    EXPECT_EQ(Pool().IdleCount("p_Effect_Text"), 5); // the label still flies

    Access::Lesson(*manager) = false;
    // Replaying blocks the landing but not the target: the 350 ft hit leaves the distance at 0,
    // while the target still pays its 100.
    ScoreManager::replaying = true;
    Derby::DebugHit.Raise();
    Hit(Target("Toaster"));
    Derby::HitBallDistance.Raise(350, {350, 0, 0});
    StepSeconds(0.6f);
    EXPECT_EQ(ScoreManager::Score(), 100);
    EXPECT_EQ(ScoreManager::Distance(), 0);
}

// The text shows three minus the strikes, held at zero, while the count itself runs on: after five
// strikes it reads 0 and NumStrikes is 5.
TEST_F(ScoreTest, StrikesTextCountsDownAndNeverGoesBelowZero) {
    Build();
    EXPECT_EQ(TextOf(Find("StrikesText")), "3");
    std::vector<std::string> shown;
    for (int i = 0; i < 5; ++i) {
        Derby::Strike.Raise();
        shown.push_back(TextOf(Find("StrikesText")));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"2", "1", "0", "0", "0"}));
    EXPECT_EQ(Score().NumStrikes(), 5);
}

// Each row lists achievements that must be reported, with their value, and ones that must not be.
// Reports outside both lists are not checked, so a row may set off others.
TEST_F(ScoreTest, AchievementTable) {
    const auto id = [](A a) { return ScoreManager::AchievementId(a); };
    struct Row {
        const char* what;
        std::function<void()> play;
        std::map<A, double> reported; // achievements with their value
        std::vector<A> absent;
    };
    // The rows sit on the limits. 50 ft is a short fair hit and 51 is not. 300 ft counts as a home
    // run here, though it earns no bonus points. A game distance of exactly 1,000 is not enough,
    // but 500 + 501 = 1,001 is. Land(2000) scores 1,000 + 50, which passes 1,000 points.
    const Row rows[] = {
        {"short fair hit", [] { Land(50); }, {{A::ShortFairHit, 1}}, {A::Hit210To215, A::HomeRun, A::NearBackWall}},
        {"short foul", [] { Derby::IsFoulBall = true; Land(50); }, {}, {A::ShortFairHit}},
        {"51 ft", [] { Land(51); }, {}, {A::ShortFairHit}},
        {"210 ft", [] { Land(210); }, {{A::Hit210To215, 1}}, {A::HomeRun}},
        {"216 ft", [] { Land(216); }, {}, {A::Hit210To215}},
        {"exactly the fence", [] { Land(300); }, {{A::HomeRun, 1}}, {A::NearBackWall}},
        {"near the back wall", [] { Land(380); }, {{A::HomeRun, 1}, {A::NearBackWall, 1}}, {}},
        {"game distance 1,000 is not above it", [] { Land(500); Land(500); }, {}, {A::GameDistance1000}},
        {"game distance above 1,000", [] { Land(500); Land(501); }, {{A::GameDistance1000, 1}}, {A::GameDistance1800}},
        {"game score above 1,000", [] { Land(2000); }, {{A::GameScore1000, 1}}, {A::GameScore5000}},
        {"lifetime fractions",
         [] {
             // Set inside play, after the build, and before the landing adds to them: 2,000 + 100
             // = 2,100 ft and 12,000 + 50 = 12,050 points. Zip and zoom distances do not change
             // with the hit, so they give 1,000 / 5,000 = 0.2 and 2,500 / 5,000 = 0.5.
             Player::SetLifetimeDistance(2000);
             Player::SetLifetimeScore(12000);
             Player::SetZipDistance(1000);
             Player::SetZoomDistance(2500);
             Land(100);
         },
         {{A::LifetimeDistance3000, 2100.0f / 3000.0f},
          {A::LifetimeDistance49104, 2100.0f / 49104.0f},
          {A::LifetimeDistance127852, 2100.0f / 127852.0f},
          {A::LifetimeDistance394439, 2100.0f / 394439.0f},
          {A::ZipDistance5000, 0.2f},
          {A::ZoomDistance5000, 0.5f},
          {A::LifetimeScore25000, 12050.0f / 25000.0f},
          {A::LifetimeScore75000, 12050.0f / 75000.0f},
          {A::LifetimeScore150000, 12050.0f / 150000.0f}},
         {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // These totals outlive the scene. Left over, they would change the lifetime fractions
        // reported by later rows.
        for (auto set : {&Player::SetLifetimeScore, &Player::SetLifetimeDistance, &Player::SetZipDistance, &Player::SetZoomDistance})
            set(0);
        Build();
        // Taken after Build, so reports from earlier rows and from the build itself are left out.
        const size_t mark = services.GetAchievementReports().size();
        r.play();
        const auto got = Achievements(mark);
        for (const auto& [a, value] : r.reported) {
            ASSERT_TRUE(got.count(id(a))) << id(a);
            // Compared as floats, because the expected fractions are divided in float and would
            // differ from doubles in the last digits.
            EXPECT_FLOAT_EQ(float(got.at(id(a))), float(value)) << id(a);
        }
        for (A a : r.absent) EXPECT_FALSE(got.count(id(a))) << id(a);
        // The foul flag is static, and the foul row sets it. Left on, it would make later landings
        // fouls.
        Derby::IsFoulBall = false;
        ClearScene();
    }
}

TEST_F(ScoreTest, GameFinishedReportsFourScoresInOrderThenForgetsTheBestHit) {
    Build();
    // Gives the lifetime distance a starting value, so it can be told from the game's: 5,000 + 301
    // + 120 = 5,421.
    Player::SetLifetimeDistance(5000);
    Land(301);
    Land(120);
    Derby::GameFinished.Raise();
    const auto& reports = services.GetScoreReports();
    // The order is checked by index. The scores are the game's distance (421), its points (200 +
    // 60 = 260), the lifetime distance (5,421) and the best hit.
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[0].leaderboardId, "QXBLFRLB1");
    EXPECT_EQ(reports[0].score, 421);
    EXPECT_EQ(reports[1].leaderboardId, "QXBLFRLB2");
    EXPECT_EQ(reports[1].score, 260);
    EXPECT_EQ(reports[2].leaderboardId, "QXBLFRLB3");
    EXPECT_EQ(reports[2].score, 5421);
    EXPECT_EQ(reports[3].leaderboardId, "QXBLFRLB4");
    EXPECT_EQ(reports[3].score, 260); // the pitch points accumulate until the next pitch press
    // The best hit is cleared only after it was reported. The score stays, because the results
    // panel hands it to the menu after the game has finished.
    EXPECT_EQ(ScoreManager::BestHitGame(), 0);
    EXPECT_EQ(ScoreManager::Score(), 260);
    StepFrames(2); // the completions arrive later and are ignored
}

// ---- faults mended -----------------------------------------------------------------------------------

TEST_F(ScoreTest, ANewScoreManagerStartsFromZero) {
    Build();
    Land(301);
    // Set after the landing, since a replayed landing would score nothing and leave no totals to
    // carry over.
    ScoreManager::replaying = true;
    ASSERT_EQ(ScoreManager::BestHitGame(), 200);
    // A restart from the pause menu: the scene goes without GameFinished.
    ClearScene();
    // The totals are static, so it is the new manager that has to zero them and clear the replay
    // flag.
    Build();
    EXPECT_EQ(ScoreManager::Score(), 0);
    EXPECT_EQ(ScoreManager::Distance(), 0);
    EXPECT_EQ(ScoreManager::CurrentHit(), 0);
    EXPECT_EQ(ScoreManager::BestHitGame(), 0);
    EXPECT_FALSE(ScoreManager::replaying);
    EXPECT_EQ(ScoreManager::BestHitEver(), 200); // the stored best stays
}

// A missing template must cost only what it would have shown. The points still count, the warning
// comes once, and a pop-up that cannot appear must not set the flag that holds up the pitch loop.
TEST_F(ScoreTest, PopUpsAndTextsThatCannotShowNeverHoldTheFlag) {
    struct Row {
        const char* what;
        std::function<void(Json&)> edit;
        std::string warning;
    };
    const Row rows[] = {
        {"no pop-up template",
         [](Json& scene) {
             // The entry is swapped for another template and not removed, so the library keeps its
             // length and lacks only the one name.
             Json& pool = *ComponentJson(*FindJson(scene, "EffectsPool"), "HRD_EffectsManager");
             for (Json& t : pool["specialEffectsLibrary"])
                 if (t.get<std::string>().find("PopUp") != std::string::npos) t = "tests/templates/derby/p_Test_Burst";
         },
         "the effects pool has no p_Effect_PopUp_Out; the pop-up is not shown"},
        {"no text template",
         [](Json& scene) {
             Json& pool = *ComponentJson(*FindJson(scene, "EffectsPool"), "HRD_EffectsManager");
             for (Json& t : pool["specialEffectsLibrary"])
                 if (t.get<std::string>().find("p_Effect_Text") != std::string::npos) t = "tests/templates/derby/p_Test_Spinner";
         },
         "the effects pool has no p_Effect_Text; the texts are not shown"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Build(r.edit);
        // Cleared after the build, so only the play's own messages are counted.
        log().Clear();
        // Both landings are short of the fence, so each raises a strike too. With the extra one
        // below there are three failed attempts and one warning, while the points are 60 + 60 =
        // 120.
        Land(120);
        Land(121);
        Derby::Strike.Raise();
        EXPECT_EQ(ScoreManager::Score(), 120);
        EXPECT_EQ(log().Count(LogLevel::Warning), 1); // once, however often
        EXPECT_TRUE(log().Has(LogLevel::Warning, r.warning));
        EXPECT_EQ(log().Count(LogLevel::Error), 0);
        StepFrames(2);
        // Without the text template the pop-up itself still works and may be showing after two
        // frames, so the flag is checked only in the other row.
        if (std::string(r.what) == "no pop-up template") {
            EXPECT_FALSE(Derby::PopupShowing);
        }
        ClearScene();
        // The flag is static, and the text row can end with its pop-up still up, so it is cleared
        // by hand for the next row.
        Derby::PopupShowing = false;
    }
}

TEST_F(ScoreTest, AnExhaustedPoolLeavesTheFlagClear) {
    Build();
    Pool().SpawnEffect("p_Effect_PopUp_Out", {0, 0, 0}, kNoTurn); // its only copy
    log().Clear();
    // The name is known but no copy is free, so the pool gives the warning, and the flag must stay
    // clear just as when the template is missing.
    Derby::Strike.Raise();
    StepFrames(2);
    EXPECT_FALSE(Derby::PopupShowing);
    EXPECT_EQ(log().Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log().Has(LogLevel::Warning, "WARNING: trying to spawn special effect, p_Effect_PopUp_Out, but not enough available."));
}

TEST_F(ScoreTest, TaggedObjectsWithoutATargetAreSkippedQuietly) {
    Build([](Json& scene) {
        // It carries the target tag but no target component, so a search by tag finds it and the
        // manager must leave it out without a message.
        AddTarget(scene, "PowerUpCan", 0, "");
        AddTarget(scene, "Toaster", 100);
    });
    std::vector<std::string> joined;
    for (const auto& go : Score().PointTargets()) joined.push_back(go->GetName());
    EXPECT_NE(std::find(joined.begin(), joined.end(), "Toaster"), joined.end());
    EXPECT_EQ(std::find(joined.begin(), joined.end(), "PowerUpCan"), joined.end());
    EXPECT_EQ(log().Count(LogLevel::Warning), 0);
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

TEST_F(ScoreTest, AHitWhoseSenderIsNoTargetIsWarnedAndIgnored) {
    Build([](Json& scene) { AddTarget(scene, "Toaster", 100); });
    GameObject* stranger = Make("Stranger");
    // Raised through the real target's event, to which the manager listens, but with a sender that
    // has no target component. The manager looks at the sender, not at the event's owner.
    Target("Toaster")->CollisionEnteredZone.Raise(stranger, BonusPointEventArgs(&stranger->GetTransform(), nullptr));
    // Past the half second after which points arrive, so a score of 0 shows that none were on
    // their way.
    StepSeconds(0.6f);
    EXPECT_TRUE(log().Has(LogLevel::Warning, "WARNING: (ScoreManager) unable to find HRD_Gizmo_BonusPointTarget component on "
                                             "Stranger Bailing . . ."));
    EXPECT_EQ(ScoreManager::Score(), 0);
}

TEST_F(ScoreTest, UnreadableStoredBestReadsAsZeroAndIsOverwritten) {
    // Starts with digits but is no whole number. The text must be rejected as a whole and not read
    // as 12.
    SecurePrefs::SetString("BestHit", "12 apples");
    Build();
    log().Clear();
    EXPECT_EQ(ScoreManager::BestHitEver(), 0);
    EXPECT_EQ(log().Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log().Has(LogLevel::Warning, "the stored BestHit, \"12 apples\", is not a whole number"));
    // 25 points beat the 0 that the unreadable text counts as, so a proper number replaces it.
    Land(51);
    EXPECT_EQ(StoredBest(), "25");
    EXPECT_EQ(ScoreManager::BestHitEver(), 25);
}

TEST_F(ScoreTest, WithoutAnInterfaceCameraTheLabelIsNotShownButThePointsCount) {
    Build([](Json& scene) {
        AddTarget(scene, "Toaster", 100);
        // The camera manager stays and only its interface camera goes, so the contact point cannot
        // be converted for the label.
        ComponentJson(*FindJson(scene, "Main Camera"), "CameraManager")->erase("GUICamera");
    });
    log().Clear();
    Hit(Target("Toaster"));
    // All six texts are still idle, so no label was taken from the pool.
    EXPECT_EQ(Pool().IdleCount("p_Effect_Text"), 6);
    // The points keep their delay of half a second even when no label flies.
    StepSeconds(0.6f);
    EXPECT_EQ(ScoreManager::Score(), 100);
    EXPECT_EQ(log().Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log().Has(LogLevel::Warning, "no camera manager with an interface camera"));
}

} // namespace
} // namespace derbytest
