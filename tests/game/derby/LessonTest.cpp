// The hitting lesson's two scripts, the replay of the last hit, and the test aids.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "DerbyMenusFixture.h"
#include "engine/kit/KitVisibility.h"
#include "engine/kit/SpriteText.h"
#include "engine/render/Renderer.h"
#include "game/derby/effects/ZOB_SpecialEffect.h"

namespace derbytest {
namespace {

// Builds the lesson's scene and reads back what the player would see. The scripts are started
// directly by the tests, and the hits they wait for are flags set through Access.
class Lesson : public DerbyMenusFixture {
protected:
    /// The scene with the lesson's gradient, practice line and top-right group.
    void BuildForLesson() {
        // The scene is changed as JSON before it is built. New objects get an id, and the
        // manager's fields name those ids as refs, so the links are made during the build like
        // those of the real scene.
        BuildWithMenus([](Json& root) {
            Json& interface = *FindJson(root, "Interface");
            interface["children"].push_back({{"name", "Gradient"}, {"id", "gradient"}, {"layer", 8}});
            interface["children"].push_back({{"name", "TopRight"}, {"id", "topRight"}, {"layer", 8}});
            interface["children"].push_back({{"name", "PracticeLine"},
                                             {"layer", 8},
                                             {"components", Json::array({{{"type", "SpriteText"}, {"id", "line"}, {"text", ""}}})}});
            // The manager's entry is looked up after the pushes, because growing a JSON array can
            // move its elements and leave earlier references to them dangling.
            Json& m = ManagerJson(root);
            m["TutorialGradient"] = {{"ref", "gradient"}};
            m["TopRightGuiParent"] = {{"ref", "topRight"}};
            m["PracticeHittingLine"] = {{"ref", "line"}};
            // The test swing takes its bat speed from this value; the last test in this group
            // expects the same 5000.
            m["testSwingForce"] = 5000;
        });
    }
    // One visible text line, compared field by field with exact float equality. That works because
    // the expected positions and sizes are set values, not results of a simulation. A life of -1
    // marks a line that stays until the script removes it.
    struct Shown {
        std::string text;
        Vector3 at;
        float size;
        float life;
        bool operator==(const Shown&) const = default;
    };
    /// The lesson texts on screen, top line first.
    std::vector<Shown> Texts() {
        // Only root objects are searched, so a text parented under something else would be missed.
        // Copies that are switched off or no longer alive are passed over, which keeps pooled
        // leftovers out of the result.
        std::vector<Shown> out;
        for (GameObject* go : world().GetRootObjects(world().GetActiveScene())) {
            const std::string& name = go->GetName();
            if (name.rfind("p_Effect_Text", 0) != 0 || !go->IsActiveSelf()) continue;
            const auto* text = go->GetComponent<SpriteText>();
            const auto* effect = go->GetComponent<ZOB_SpecialEffect>();
            if (!text || !effect || !effect->IsAlive()) continue;
            // The colour is checked here rather than returned, so each test that reads the texts
            // also checks that they are opaque white.
            EXPECT_EQ(text->color, Color(1, 1, 1, 1)) << text->GetText();
            out.push_back({text->GetText(), go->GetTransform().GetPosition(), text->characterSize, effect->MaxLife()});
        }
        // Higher y is higher on screen, so a line at 265 comes before one at 215 and the expected
        // lists can be written in reading order.
        std::sort(out.begin(), out.end(), [](const Shown& a, const Shown& b) { return a.at.y > b.at.y; });
        return out;
    }
    // Looks at the object's own switch, not at its parents. The name must exist in the scene, as
    // the result of Find is used without a check.
    bool Active(const std::string& name) const { return Find(name)->IsActiveSelf(); }
    std::string Line() const { return Find("PracticeLine")->GetComponent<SpriteText>()->GetText(); }
};

TEST_F(Lesson, TheOpeningGivesAZoomTeachesTheSwipeAndEndsAtTheFirstHit) {
    BuildForLesson();
    // The stored value is read before the script starts, so the extra Zoom can be checked in two
    // places: one more on the player, no change in the saved preferences.
    const int storedZoom = SecurePrefs::GetInt("Zoom", 0);
    const int zoom = Player::Zoom();
    // The coroutine runs up to its first wait inside this call, which is why everything down to
    // the first text can be checked without a step.
    manager->StartCoroutine(manager->PracticeHittingScript1());
    EXPECT_TRUE(HRD_Manager_HomeRunDerby::IsPracticeHitting());
    EXPECT_EQ(Player::Zoom(), zoom + 1);
    EXPECT_EQ(SecurePrefs::GetInt("Zoom", 0), storedZoom) << "the lesson's Zoom is not stored";
    EXPECT_EQ(Find("ZoomCount")->GetComponent<SpriteText>()->GetText(), std::to_string(zoom + 1));
    EXPECT_FALSE(Active("TopRight"));
    EXPECT_FALSE(Active("PauseButton"));
    EXPECT_FALSE(Button("SkipButton").IsControlEnabled());
    EXPECT_FALSE(Button("ZoomButton").IsControlEnabled());
    EXPECT_TRUE(Active("Gradient"));
    EXPECT_EQ(Texts(), (std::vector<Shown>{{"TIME FOR A QUICK HITTING LESSON!", {0, 255, -2}, 30, 2.5f}}));

    // The opening text has a life of 2.5 s, and the play state is entered once that has passed.
    // The fruit and the next text follow within another half second, so the two waits are kept
    // apart.
    StepSeconds(2.5f);
    EXPECT_TRUE(InState(typeid(Vellora::GamePlayState)));
    StepSeconds(0.5f);
    // The Apple waits at the hit spawn point, on no path.
    ASSERT_TRUE(Access::Pitched(*manager));
    EXPECT_EQ(Access::Pitched(*manager)->GetName(), "p_Ball_Pitched_Apple(Clone)");
    EXPECT_EQ(Access::Pitched(*manager)->GetTransform().GetPosition(), Vector3(0));
    EXPECT_EQ(Texts(), (std::vector<Shown>{{"SWIPE UP QUICKLY TO HIT APPLE FORWARD.", {0, 255, -2}, 30, -1}}));
    EXPECT_TRUE(Active("PracticeLine"));

    // One "- " every 0.25 s, up to three, emptied each second.
    std::vector<std::string> lines;
    // Nine samples, a quarter second apart, cover two full cycles of four and the start of a
    // third. A wrong reset would show as a fourth dash or a missing empty line.
    for (int i = 0; i < 9; ++i) {
        StepSeconds(0.25f);
        lines.push_back(Line());
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"", "- ", "- - ", "- - - ", "", "- ", "- - ", "- - - ", ""}));

    // Setting the flag stands in for a real swing. The wait of 0.3 s is a little longer than the
    // 0.25 s beat of the practice line, so a script that looks once a beat has seen it.
    Access::HitFirst(*manager) = true;
    StepSeconds(0.3f);
    EXPECT_FALSE(Active("PracticeLine"));
    EXPECT_FALSE(Active("Gradient"));
    EXPECT_TRUE(Texts().empty());
    EXPECT_TRUE(HRD_Manager_HomeRunDerby::IsPracticeHitting()) << "the close ends the lesson";
}

TEST_F(Lesson, TheCloseWaitsForTheSecondHitThenHandsThePitchButtonBack) {
    BuildForLesson();
    ASSERT_TRUE(WaitForPitchOffer());
    // The opening script is not run in this test, so the state it would have left, the lesson flag
    // and the hidden top-right group, is set by hand. Otherwise the checks that the close restores
    // them would prove nothing.
    Access::Lesson(*manager) = true;
    Find("TopRight")->SetActive(false);
    manager->StartCoroutine(manager->PracticeHittingScript3());
    EXPECT_FALSE(Find("PitchButton")->GetComponent<Renderer>()->IsEnabled());
    EXPECT_EQ(Texts(), (std::vector<Shown>{{"OUCH! THAT HAS TO HURT!", {0, 255, -2}, 30, 3}}));
    // The first text lives 3 s; the extra 0.05 s moves just past the change, so the next pair is
    // already up and the old line is gone.
    StepSeconds(3.05f);
    EXPECT_EQ(Texts(), (std::vector<Shown>{{"USE ZOOM AND ZIP WHEN YOU NEED THAT", {0, 265, -2}, 30, -1},
                                           {"EXTRA BOOST TO TOP YOUR HIGH SCORES.", {0, 215, -2}, 30, -1}}));
    StepSeconds(4);
    const std::vector<Shown> ready = {{"NOW YOU'RE READY! PRESS THE", {0, 265, -2}, 30, -1},
                                      {"BASEBALL TO START. PULPBASH!", {0, 215, -2}, 30, -1}};
    EXPECT_EQ(Texts(), ready);
    // Far longer than the one second between checks, so an end by timer alone would show here.
    StepSeconds(5);
    EXPECT_EQ(Texts(), ready) << "no second hit yet";
    EXPECT_TRUE(HRD_Manager_HomeRunDerby::IsPracticeHitting());

    // Once a second: the first check after the hit marks the lesson finished, the next ends it.
    Access::HitSecond(*manager) = true;
    // About 12.05 s of the script have passed. If its checks fall near whole seconds, the next
    // come at about 13 and 14 s: this wait ends at 13.55 s with one of them done, and the
    // following second takes in the other.
    StepSeconds(1.5f);
    EXPECT_TRUE(HRD_Manager_HomeRunDerby::IsPracticeHitting());
    StepSeconds(1);
    EXPECT_FALSE(HRD_Manager_HomeRunDerby::IsPracticeHitting());
    EXPECT_TRUE(Texts().empty());
    EXPECT_TRUE(Active("PitchButton"));
    // The close hid the button by its renderer, so the renderer has to be checked apart from the
    // active flag.
    EXPECT_TRUE(Find("PitchButton")->GetComponent<Renderer>()->IsEnabled());
    EXPECT_TRUE(Button("ZoomButton").IsControlEnabled());
    EXPECT_TRUE(Button("SkipButton").IsControlEnabled());
    EXPECT_TRUE(Active("PauseButton"));
    EXPECT_TRUE(Active("TopRight"));
    EXPECT_FALSE(Active("Gradient"));
}

// ---- the replay ---------------------------------------------------------------------------------

class Replay : public Lesson {
protected:
    /// A hit of an Apple from the offer, played out to the end of its show.
    void HitAndWait(bool zip) {
        // The ASSERTs in this helper return from the helper only, so after a failed setup the
        // calling test still runs on and reports further failures.
        BuildForLesson();
        ASSERT_TRUE(WaitForPitchOffer());
        HRD_Manager_HomeRunDerby::SelectedFruit = ManagerFruit::GetFruit(FRUIT::Apple);
        Access::BatSpeed(*manager) = 3000;
        // Speed, force and zip are all in place before the contact, because the contact is what
        // sends the fruit off.
        manager->CalculateBatForce(Access::HeightAtPlate(*manager), 0.145f);
        Access::ZipArmed(*manager) = zip;
        Access::Pitching(*manager) = true;
        ASSERT_TRUE(BatContact(Make("Fruit"), {-0.5f, 0.2f, 0}, {0, 0.5f, 0}, Vector3(-0.2f, 0.4f, 0)));
        // Waits first for the flight to end and then for the next offer, as a replay is refused
        // while a pitch is running.
        ASSERT_TRUE(StepUntil([&] { return !Access::InFlight(*manager); }, 15));
        ASSERT_TRUE(WaitForPitchOffer());
    }
};

TEST_F(Replay, AReplayAfterAZipHitFliesTheNextFruitAtFortyFiveDegrees) {
    HitAndWait(true);
    // The counters are attached after the real hit, so its events are not in them and any count
    // comes from the replay.
    int* debugHits = Count(HRD_Manager_HomeRunDerby::DebugHit);
    int* strikes = Count(HRD_Manager_HomeRunDerby::Strike);
    int distances = 0;
    HRD_Manager_HomeRunDerby::HitBallDistance.Subscribe([&](int, Vector3) { ++distances; });
    // The test never arms Zip for the replay. One idle copy fewer afterwards means the zip impact
    // was spawned again, so the replay remembered how the hit was made.
    const int zipImpacts = Pool().IdleCount("p_Effect_Impact_Zip");
    const int strikesBefore = Access::Strikes(*manager);

    manager->Button_ReplayHit();
    EXPECT_EQ(*debugHits, 1);
    EXPECT_TRUE(ScoreManager::replaying);
    EXPECT_TRUE(Access::Replaying(*manager));
    EXPECT_FALSE(Active("PitchButton"));
    // The replay does not fly the fruit that was hit: after an Apple, it picks whatever
    // GetNextFruit gives for the Apple, and the batted copy's name must agree.
    EXPECT_EQ(HRD_Manager_HomeRunDerby::SelectedFruit->FruitType(),
              ManagerFruit::GetNextFruit(ManagerFruit::GetFruit(FRUIT::Apple).get())->FruitType());
    Ball_Hit* ball = Access::Batted(*manager);
    ASSERT_TRUE(ball);
    EXPECT_EQ(ball->GetName(), "p_Ball_Hit_" + ToString(HRD_Manager_HomeRunDerby::SelectedFruit->FruitType()) + "(Clone)");
    EXPECT_FLOAT_EQ(Access::HitAngle(*manager), 45);
    EXPECT_EQ(Pool().IdleCount("p_Effect_Impact_Zip"), zipImpacts - 1);
    EXPECT_TRUE(Access::InFlight(*manager));
    manager->Button_ReplayHit(); // a replay in flight replays nothing more
    EXPECT_EQ(*debugHits, 1);

    // The replay ends in two stages. Once the distance is reported, the manager's own flag is down
    // and the pitch button is back, but the score manager's flag lasts until the ball is no longer
    // in flight. Code that reads one flag cannot assume the other.
    ASSERT_TRUE(StepUntil([&] { return distances > 0; }, 15));
    EXPECT_EQ(*strikes, 0);
    EXPECT_EQ(Access::Strikes(*manager), strikesBefore);
    EXPECT_FALSE(Access::Replaying(*manager));
    EXPECT_TRUE(Active("PitchButton"));
    ASSERT_TRUE(StepUntil([&] { return !Access::InFlight(*manager); }, 5));
    EXPECT_FALSE(ScoreManager::replaying);
}

TEST_F(Replay, NoReplayAfterAMissOrDuringAPitch) {
    HitAndWait(false);
    int* debugHits = Count(HRD_Manager_HomeRunDerby::DebugHit);
    // The hit is still remembered at this point, so the refusal comes from the running pitch
    // alone. The flag is lowered again before the miss so that the second refusal has a different
    // cause.
    Access::Pitching(*manager) = true;
    manager->Button_ReplayHit();
    EXPECT_EQ(*debugHits, 0);
    Access::Pitching(*manager) = false;
    // Raised so that the call below finds a ball that could still be hit and handles it as a miss.
    Access::CanHitBall(*manager) = true;
    manager->PitchNotHit(); // a miss forgets the hit
    EXPECT_FALSE(Access::HitToReplay(*manager));
    manager->Button_ReplayHit();
    EXPECT_EQ(*debugHits, 0);
    EXPECT_FALSE(Access::Replaying(*manager));
}

TEST_F(Replay, AReplayThatCannotSpawnLeavesLaterHitsAlone) {
    HitAndWait(false);
    // The next fruit's one batted copy is taken: the replay has nothing to fly.
    const auto next = ManagerFruit::GetNextFruit(ManagerFruit::GetFruit(FRUIT::Apple).get());
    // The spawned copy is parked high above the field and never given back, so the pool has none
    // left when the replay asks for one.
    ASSERT_TRUE(Pool().SpawnEffect("p_Ball_Hit_" + ToString(next->FruitType()), Vector3(0, 50, 0), kNoTurn));
    manager->Button_ReplayHit();
    EXPECT_FALSE(Access::Replaying(*manager));
    EXPECT_FALSE(ScoreManager::replaying);
    EXPECT_TRUE(Active("PitchButton")) << "the offer stands";
    // The text stops before the fruit's name, so the check holds whichever fruit follows the
    // Apple.
    EXPECT_TRUE(log().Has(LogLevel::Error, "ERROR: (HRD_Manager_HomeRunDerby) couldn't replay the hit with p_Ball_Hit_"));
}

// ---- test aids ----------------------------------------------------------------------------------

TEST_F(Lesson, TheTestAidsLogTheEightAnglesAndPlaceTheTestSwing) {
    BuildForLesson();
    // Whatever the scene logged while being built is dropped, since the lines are matched by
    // position and there must be exactly eight.
    log().Clear();
    manager->TestAtan2();
    struct Row {
        const char* vector;
        double degrees;
    };
    // The angle is atan2(y, x) in degrees, from -180 to 180. For (1, 2) it is 63.43; for (-1, 2)
    // it is 180 - 63.43 = 116.57, and a negative y turns the sign. The eight vectors put two in
    // each quadrant, so swapped arguments or a lost sign would show.
    const Row rows[] = {{"(1.0, 2.0)", 63.43495}, {"(2.0, 1.0)", 26.56505},    {"(-1.0, 2.0)", 116.56505},
                        {"(-2.0, 1.0)", 153.43495}, {"(-1.0, -2.0)", -116.56505}, {"(-2.0, -1.0)", -153.43495},
                        {"(1.0, -2.0)", -63.43495}, {"(2.0, -1.0)", -26.56505}};
    ASSERT_EQ(log().Lines().size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        const std::string& line = log().Lines()[i].text;
        const std::string vector = rows[i].vector;
        // Checks the vector and the space after it as exact text, then reads the rest of the line
        // as a number, so the count of printed decimals does not matter.
        ASSERT_EQ(line.substr(0, vector.size() + 1), vector + " ") << line;
        EXPECT_NEAR(std::strtod(line.c_str() + vector.size() + 1, nullptr), rows[i].degrees, 1e-4) << line;
    }

    manager->OnHitBallKeyboard();
    EXPECT_EQ(Find("Bat")->GetTransform().GetPosition(), Vector3(0, 0.5f, 0));
    EXPECT_EQ(Access::BatSpeed(*manager), 5000);
}

} // namespace
} // namespace derbytest
