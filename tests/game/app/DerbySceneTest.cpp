// The derby game scene as the program runs it: it loads alone in a fresh data folder without a
// word of complaint, names only what exists, plays whole games by itself the same way for the
// same seed, and draws the kitchen field.
#include <cstdlib>
#include <map>
#include <regex>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "RunStatics.h"

#include "engine/app/EngineSetup.h"
#include "engine/app/Runner.h"
#include "engine/audio/AudioClip.h"
#include "engine/canvas/Canvas.h"
#include "engine/core/MessageCall.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/kit/PackedSprite.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneSystem.h"
#include "engine/services/PurchaseButton.h"
#include "engine/testing/TempFolder.h"
#include "framework/core/VellAsyncManager.h"
#include "framework/core/VellGameStateManager.h"
#include "framework/core/Vell_SoundManager.h"
#include "game/app/DerbyAutoplay.h"
#include "game/app/GameSetup.h"
#include "game/derby/HRD_Manager_HomeRunDerby.h"
#include "game/derby/HomeRunDetector.h"
#include "game/derby/LevelManager.h"
#include "game/derby/ManagerPauseMenu.h"
#include "game/derby/ScoreManager.h"
#include "game/derby/effects/ZOB_EffectsManager.h"
#include "game/derby/fruit/Ball_Hit.h"
#include "game/derby/fruit/HittableFruit.h"
#include "game/derby/fruit/ManagerFruit.h"
#include "game/profile/Player.h"
#include "game/store/InAppPurchaseManager.h"
#include "game/store/StorePopUpManager.h"
#include "samples/SampleSetup.h"

using namespace engine;

namespace {

using apptest::ResetStatics;

// The defaults are what a caller gets back when the options do not parse: RunProgram returns
// before a runner exists, so the code stays -1 and the result line stays empty.
struct RunResult {
    int code = -1;
    std::string result; // the RESULT line, without its end of line
    int frames = 0;
    int problems = 0; // error and warning lines
    std::string firstProblem;
};

/// The program's own start (as game/main.cpp makes it) in a fresh data folder, with `args`.
RunResult RunProgram(std::vector<const char*> args) {
    // Declared before the runner, so it is destroyed after it: the folder outlives the runner that
    // uses it.
    test::TempFolder data;
    setenv("FRUIT_DERBY_DATA_DIR", data.Path().c_str(), 1);
    ResetStatics();
    // The parser takes arguments in the shape main() gets them, with the program's name first. The
    // vector is this function's own copy, so a caller can pass the same list again.
    args.insert(args.begin(), "fruit-derby");
    RunOptions options;
    RunResult r;
    if (!ParseRunOptions(int(args.size()), args.data(), options)) return r;
    // Written by the setup below through its reference capture, and kept out here because the
    // subscription has to be removed after Run() has returned. It stays 0 without --autoplay.
    EventToken attached = 0;
    Runner runner(options);
    // The order counts: systems come first, then the content, and the autoplay subscribes before
    // LoadScene so that it hears of the very first derby load.
    runner.SetSetup([&](World& world) {
        AddEngineSystems(world, {.headless = options.headless, .contentRoot = {}});
        game::AddGameContent(world);
        samples::AddSampleContent(world);
        if (options.autoplay) attached = game::DerbyAutoplay::AttachToDerbyLoads(world);
        game::StartOutsideTheBootScene(world, options.scene);
        // A scene that cannot be loaded asks for an end with code 1 instead of letting the run go
        // on without it.
        if (!SceneManager::LoadScene(options.scene)) world.RequestQuit(1);
    });
    // Both captures begin before Run(), so what the scene logs and prints while it loads is
    // counted too.
    LogCapture log;
    testing::internal::CaptureStdout();
    r.code = runner.Run();
    // Fetching the text also ends the capture, so what the tests print afterwards reaches the
    // console again.
    const std::string out = testing::internal::GetCapturedStdout();
    SceneManager::sceneLoaded.Unsubscribe(attached);
    std::smatch m;
    // The search takes the first RESULT line and stops at its end of line, so a later line of
    // output never gets into the text that tests compare.
    if (std::regex_search(out, m, std::regex("RESULT [^\\n]*"))) r.result = m.str();
    for (const LogLine& l : log.Lines()) {
        // The number comes from the first group, so "ran 200 frames" gives 200. Should several
        // lines match, the last one stands.
        if (std::regex_search(l.text, m, std::regex("ran ([0-9]+) frames"))) r.frames = std::stoi(m[1]);
        // The postfix increment compares the count from before this line, so just the first
        // problem keeps its text. An info line, a warning and an error give problems = 2 and the
        // warning's text.
        if (l.level != LogLevel::Info && r.problems++ == 0) r.firstProblem = l.text;
    }
    unsetenv("FRUIT_DERBY_DATA_DIR");
    // Reset once more because the tests share one process, and the next one would otherwise start
    // from what this game left behind.
    ResetStatics();
    return r;
}

// Reads the whole number after "name=": "hits=4 pitches=6" asked for "pitches" gives 6. A missing
// field gives -1, which fails the lower bounds the tests put on it. The name is not anchored, so
// it also matches the tail of a longer field name.
int Field(const std::string& line, const std::string& name) {
    std::smatch m;
    if (!std::regex_search(line, m, std::regex(name + "=(-?[0-9]+)"))) return -1;
    return std::stoi(m[1]);
}

// ---- the scene in a world of the test's own -----------------------------------------------------------

class DerbyScene : public ::testing::Test {
protected:
    // The folder and the log capture are members declared ahead of the world, so they exist by
    // now. The variable and the statics are set before the world is built, so that nothing in it
    // starts from another test's data.
    DerbyScene() {
        setenv("FRUIT_DERBY_DATA_DIR", m_data.Path().c_str(), 1);
        ResetStatics();
        m_world = std::make_unique<World>();
        AddEngineSystems(*m_world, {.headless = true, .contentRoot = {}});
        game::AddGameContent(*m_world);
        samples::AddSampleContent(*m_world);
    }
    ~DerbyScene() override {
        // The world goes first, by hand, so that its objects are torn down while the data folder
        // is still set. Left to the member's own destructor, that would happen after this body.
        m_world.reset();
        ResetStatics();
        unsetenv("FRUIT_DERBY_DATA_DIR");
    }
    World& world() { return *m_world; }
    SceneSystem& scenes() { return *m_world->GetSystem<SceneSystem>(); }
    // Thirty steps of a sixtieth make half a second for the scene's objects to start. A failed
    // assertion in here leaves this function alone; the test that called it goes on.
    void Load() {
        game::StartOutsideTheBootScene(world(), "HRD_GameScene");
        ASSERT_TRUE(SceneManager::LoadScene("HRD_GameScene"));
        world().StepFrames(30, 1.0f / 60.0f);
    }
    /// The object of that name, active or not.
    GameObject* Named(std::string_view name) {
        for (GameObject* go : world().GetAllObjects())
            if (go->GetName() == name) return go;
        return nullptr;
    }
    std::vector<GameObject*> Tagged(const std::string& tag) {
        std::vector<GameObject*> out;
        for (GameObject* go : world().GetAllObjects())
            if (go->GetTag() == tag) out.push_back(go);
        return out;
    }

    // Members are destroyed in reverse order, so the log and the folder must stay above the world
    // that writes to them.
    test::TempFolder m_data;
    LogCapture m_log;
    std::unique_ptr<World> m_world;
};

TEST_F(DerbyScene, LoadsAloneWithoutComplaintAndTheLoaderMakesEachManagerOnce) {
    Load();
    // Each line is checked by itself so that a failure prints the text of the complaint, which a
    // bare count would not show.
    for (const LogLine& l : m_log.Lines()) EXPECT_EQ(l.level, LogLevel::Info) << l.text;
    EXPECT_EQ(world().FindObjectsOfType<Vellora::VellGameStateManager>().size(), 1u);
    EXPECT_EQ(world().FindObjectsOfType<game::ManagerFruit>().size(), 1u);
    EXPECT_EQ(world().FindObjectsOfType<game::Player>().size(), 1u);
    EXPECT_EQ(world().FindObjectsOfType<Vellora::VellAsyncManager>().size(), 1u);
    EXPECT_EQ(world().FindObjectsOfType<game::LevelManager>().size(), 1u);
    // The scene holds none of them itself: loaded again, it still finds one of each.
    ASSERT_TRUE(SceneManager::LoadScene("HRD_GameScene"));
    world().StepFrames(5, 1.0f / 60.0f);
    EXPECT_EQ(world().FindObjectsOfType<game::ManagerFruit>().size(), 1u);
    EXPECT_EQ(world().FindObjectsOfType<game::Player>().size(), 1u);
    EXPECT_NE(game::HRD_Manager_HomeRunDerby::Instance(), nullptr);
    // The count runs over the whole log, so it also covers the second load, which came after the
    // loop above.
    EXPECT_EQ(m_log.Count(LogLevel::Error) + m_log.Count(LogLevel::Warning), 0);
}

TEST_F(DerbyScene, EveryNameTheGameAsksForIsThere) {
    Load();
    game::ZOB_EffectsManager* pool = game::ZOB_EffectsManager::instance();
    ASSERT_NE(pool, nullptr);
    Vellora::Vell_SoundManager* sounds = Vellora::Vell_SoundManager::instance();
    ASSERT_NE(sounds, nullptr);
    std::map<std::string, std::vector<float>> clips; // sound event -> the lengths of its clips
    // Slugs and event lists are matched by index, and the loop ends with the shorter of the two.
    // An event without a clip is entered with length 0, so it fails the length check further down
    // instead of being dereferenced here.
    for (const Vellora::Vell_SoundPool& p : sounds->pools())
        for (size_t i = 0; i < p.slugs.size() && i < p.eventList.size(); ++i)
            for (const auto& e : p.eventList[i].soundEvents) clips[p.slugs[i]].push_back(e.audioClip ? e.audioClip->length() : 0.0f);

    // A set, because several fruits may name the same event and one check of each is enough.
    std::set<std::string> events;
    for (game::FRUIT kind : game::kAllFruit) {
        const std::shared_ptr<game::Fruit> fruit = game::ManagerFruit::GetFruit(kind);
        ASSERT_TRUE(fruit) << game::ToString(kind);
        for (const auto& [key, event] : fruit->Sounds()) events.insert(event);
        const auto* hittable = dynamic_cast<const game::HittableFruit*>(fruit.get());
        // A fruit of another kind adds its sounds to the set but has no ball templates to look up.
        if (!hittable) continue;
        SCOPED_TRACE(fruit->Name());
        // Two template names come from the fruit itself; the slice's name is built from the kind,
        // so renaming a kind also means renaming its slice effect.
        for (const std::string& t : {hittable->PitchedBallTemplateName(), hittable->HitBallTemplateName(),
                                     "p_Slice_" + game::ToString(kind)})
            EXPECT_TRUE(pool->ContainsEffect(t)) << t;
        // Every look the fruit's tables name is an animation of its sprites.
        game::ZOB_SpecialEffect* hit = pool->GetSpecialEffect(hittable->HitBallTemplateName());
        ASSERT_NE(hit, nullptr);
        const PackedSprite* sprite = hit->GetComponent<PackedSprite>();
        ASSERT_NE(sprite, nullptr);
        // A size of zero is taken as the sign that the sprite has no such animation. The looks are
        // asked of the hit ball's sprite, not of the pitched ball's.
        for (const auto& [key, look] : fruit->Animations()) EXPECT_NE(sprite->GetFramePixelSize(look), Vector2(0)) << look;
        EXPECT_NE(sprite->GetFramePixelSize("Pitch"), Vector2(0));
    }
    // These names are added to those from the fruits' tables. An event that a fruit names as well
    // is still checked once.
    for (const char* e : {"Crowd HomeRun", "Crowd Belch", "Zip Gain", "Zip Miss", "Zip Used", "Zoom Gain", "Zoom Miss",
                          "Zoom Used", "SFX MenuClick", "SFX CanOpen", "SFX BalloonPop", "SFX BatHit_HighPowerGoodAngle",
                          "SFX BatHit_HighPowerBadAngle", "SFX BatHit_LowPowerGoodAngle", "SFX BatHit_LowPowerBadAngle",
                          "SFX Blend", "SFX Explosion", "SFX FanChop", "SFX Fire", "SFX Freeze", "SFX IceCrack",
                          "SFX KnifeChop", "SFX Zap", "Swing Swing", "Collide Bruise", "Collide Normal",
                          "Collide SmallBruise", "Fan Whir", "GamePlay Music1", "GamePlay GameOver"})
        events.insert(e);
    for (const std::string& e : events) {
        // Asked with count() first, because clips[e] would insert an empty entry for an unknown
        // name and hide that it was missing.
        ASSERT_TRUE(clips.count(e)) << e;
        ASSERT_FALSE(clips[e].empty()) << e;
        for (float seconds : clips[e]) EXPECT_GT(seconds, 0.05f) << e; // decoded
    }
    for (const char* tag : {"Ground", "Fence", "BackWall"}) EXPECT_EQ(Tagged(tag).size(), 1u) << tag;
    std::set<std::string> targets;
    // Collected as names, so two targets with one name count once. Targets beyond the list below
    // do not fail the test.
    for (GameObject* go : Tagged("HRD_BonusPointTarget")) targets.insert(go->GetName());
    for (const char* name : {"Puffnell", "VerticalBruise", "Counter", "SquashBox", "ToasterSmoke", "ToasterExplosion",
                             "ACVent", "CeilingFan", "CuttingBoard", "Fire", "Blender"})
        EXPECT_TRUE(targets.count(name)) << name;
    EXPECT_GE(Tagged("Collectible").size(), 10u);
    EXPECT_EQ(Tagged("MainCamera").size(), 1u);
    EXPECT_EQ(m_log.Count(LogLevel::Error) + m_log.Count(LogLevel::Warning), 0);
}

TEST_F(DerbyScene, TheStorePopUpHoldsTheOnePurchaseManagerAndEveryPurchaseButtonAnswersIt) {
    Load();
    const std::vector<game::InAppPurchaseManager*> managers = world().FindObjectsOfType<game::InAppPurchaseManager>(true);
    ASSERT_EQ(managers.size(), 1u);
    game::InAppPurchaseManager* kept = managers[0];
    EXPECT_EQ(game::InAppPurchaseManager::instance(), kept);
    EXPECT_NE(kept->GetComponent<game::StorePopUpManager>(), nullptr) << "the store pop-up's own";
    // Every answer a purchase button sends goes to the object that holds it.
    int buttons = 0;
    for (PurchaseButton* button : world().FindObjectsOfType<PurchaseButton>(true)) {
        SCOPED_TRACE(button->productId);
        ++buttons;
        // Success and failure answers are both followed, since a call aimed at another object
        // would leave the manager without word of that outcome.
        for (const auto* calls : {&button->completeCalls, &button->failureCalls})
            for (const MessageCall& call : *calls) EXPECT_EQ(call.target.Get(), &kept->GetGameObject()) << call.method;
    }
    EXPECT_GE(buttons, 10); // six packs, three softball boxes, the starfruit

    // A pack bought in the game's store is granted once, and Stitchy's softballs reach the special.
    const int zip = game::Player::Zip();
    PurchaseButton* sixPack = nullptr;
    for (PurchaseButton* button : world().FindObjectsOfType<PurchaseButton>(true))
        if (button->productId == game::InAppPurchaseManager::kZipSixPack) sixPack = button;
    ASSERT_NE(sixPack, nullptr);
    ASSERT_TRUE(sixPack->Press());
    world().StepFrames(3, 1.0f / 60.0f);
    // Compared with the stock before the press, so the profile's starting amount does not matter.
    // A pack granted twice would give zip + 12 and fail.
    EXPECT_EQ(game::Player::Zip(), zip + 6);
    EXPECT_EQ(m_log.Count(LogLevel::Error) + m_log.Count(LogLevel::Warning), 0);
}

TEST_F(DerbyScene, TheLivesCounterAndTheHiddenSkipButtonKeepClearOfThePlate) {
    Load();
    // The starfruit lives sit at their group's place, left under the commentator, not at the
    // canvas centre where the fruit crosses the plate.
    GameObject* group = Named("StarfruitGroup");
    GameObject* lives = Named("NoLivesIcon");
    ASSERT_TRUE(group && lives);
    group->SetActive(true); // hidden while the first game's instruction pages show
    Canvas* canvas = world().FindObjectOfType<Canvas>();
    ASSERT_NE(canvas, nullptr);
    const float scale = canvas->GetScaleFactor();
    const Vector2 centre(float(Screen::Width()) * 0.5f, float(Screen::Height()) * 0.5f);
    EXPECT_NE(canvas->HitTest(centre), lives);
    // The offset is in canvas units and is scaled to pixels. On a 1280 by 720 screen with a scale
    // of 1 the point is (640 - 380, 360 + 60) = (260, 420).
    const Vector2 place = centre + Vector2(-380, 60) * scale;
    EXPECT_EQ(canvas->HitTest(place), lives);

    // Hidden, the skip button is above the top edge of the interface camera's view.
    game::HRD_Manager_HomeRunDerby* derby = game::HRD_Manager_HomeRunDerby::Instance();
    ASSERT_NE(derby, nullptr);
    GameObject* skip = Named("SkipButton");
    ASSERT_NE(skip, nullptr);
    derby->ShowSkipButton(false);
    // The 24 units are a margin towards the edge at 320: hidden needs y above 344, and shown,
    // below, needs y under 296. A button lying across the edge fails both.
    EXPECT_GT(skip->GetTransform().GetPosition().y - 24.0f, 320.0f);
    derby->ShowSkipButton(true);
    EXPECT_LT(skip->GetTransform().GetPosition().y + 24.0f, 320.0f);
}

TEST_F(DerbyScene, EveryLoadOfTheDerbyGetsItsOwnAutoplayAndNoOtherSceneDoes) {
    const EventToken attached = game::DerbyAutoplay::AttachToDerbyLoads(world());
    Load();
    EXPECT_EQ(world().FindObjectsOfType<game::DerbyAutoplay>().size(), 1u);
    // Leaving the derby must take its autoplay along; otherwise the next derby load would find two
    // of them.
    ASSERT_TRUE(SceneManager::LoadScene("EmptyScene"));
    world().StepFrames(2, 1.0f / 60.0f);
    EXPECT_TRUE(world().FindObjectsOfType<game::DerbyAutoplay>().empty());
    ASSERT_TRUE(SceneManager::LoadScene("HRD_GameScene"));
    world().StepFrames(2, 1.0f / 60.0f);
    EXPECT_EQ(world().FindObjectsOfType<game::DerbyAutoplay>().size(), 1u);
    // sceneLoaded is static and outlives this test's world, so a handler left on it would still be
    // called by the loads of later tests.
    SceneManager::sceneLoaded.Unsubscribe(attached);
    EXPECT_EQ(m_log.Count(LogLevel::Error) + m_log.Count(LogLevel::Warning), 0);
}

TEST_F(DerbyScene, ReachedByAnAsynchronousLoadWithTheTutorialNotFinishedTheAutoplayLeavesItsPagesAndPitches) {
    const EventToken attached = game::DerbyAutoplay::AttachToDerbyLoads(world());
    game::StartOutsideTheBootScene(world(), "EmptyScene");
    ASSERT_TRUE(SceneManager::LoadScene("EmptyScene"));
    world().StepFrames(2, 1.0f / 60.0f);
    // A precondition: with the tutorial already finished the instruction pages would not be there
    // to leave.
    ASSERT_EQ(SecurePrefs::GetInt("TutorialFinished", 0), 0);
    ASSERT_TRUE(SceneManager::LoadSceneAsync("HRD_GameScene"));
    game::DerbyAutoplay* autoplay = nullptr;
    bool pagesShown = false;
    // At most 3000 steps, 50 seconds of game time, ending early at the first pitch. The null test
    // comes first because the derby, and the autoplay with it, appears some frames after the load
    // is asked for.
    for (int n = 0; n < 3000 && !(autoplay && Field(autoplay->Totals(), "pitches") >= 1); ++n) {
        world().Step(1.0f / 60.0f);
        autoplay = world().FindObjectOfType<game::DerbyAutoplay>();
        // Looked for in each frame and never set back, because the autoplay closes the pages again
        // before the loop ends.
        for (GameObject* go : world().GetAllObjects())
            if (go->GetName() == "ExitButton" && go->IsActiveInHierarchy()) pagesShown = true;
    }
    SceneManager::sceneLoaded.Unsubscribe(attached);
    ASSERT_TRUE(autoplay) << "the derby never loaded";
    EXPECT_EQ(SceneManager::GetActiveScene().name, "HRD_GameScene");
    EXPECT_TRUE(pagesShown) << "a fresh profile sees the instruction pages";
    EXPECT_GE(Field(autoplay->Totals(), "pitches"), 1) << autoplay->Totals();
    EXPECT_EQ(SecurePrefs::GetInt("TutorialFinished", 0), 1);
    EXPECT_EQ(m_log.Count(LogLevel::Error), 0);
}

// ---- whole games ---------------------------------------------------------------------------------------------

TEST(DerbyAutoplayGame, SeedSevenPlaysTheSameWholeGameTwice) {
    // The 40000 frames are an upper limit. A game that ends sooner returns kFinishedCode; one that
    // is cut off returns kUnfinishedCode and fails below.
    const std::vector<const char*> args = {"--scene", "HRD_GameScene", "--headless", "--autoplay", "--seed", "7",
                                           "--frames", "40000"};
    const RunResult first = RunProgram(args);
    ASSERT_EQ(first.code, game::DerbyAutoplay::kFinishedCode) << first.result;
    EXPECT_EQ(first.problems, 0) << first.firstProblem;
    // regex_match must cover the whole line, so the closing ".*" leaves room for further fields
    // after "best", while a line starting "RESULT unfinished" does not fit.
    EXPECT_TRUE(std::regex_match(first.result, std::regex("RESULT score=[0-9]+ distance=[0-9]+ hits=[0-9]+ "
                                                          "pitches=[0-9]+ best=[0-9]+.*")))
        << first.result;
    EXPECT_GE(Field(first.result, "pitches"), 3);
    const RunResult second = RunProgram(args);
    EXPECT_EQ(second.code, first.code);
    EXPECT_EQ(second.result, first.result);
    // Equal frame counts catch a game that took another course and still came to the same score.
    EXPECT_EQ(second.frames, first.frames);
    std::printf("seed 7: %s after %d frames\n", first.result.c_str(), first.frames);
}

// The seeds are strings because they go into the argument list unchanged.
class DerbyAutoplaySeed : public ::testing::TestWithParam<const char*> {};

TEST_P(DerbyAutoplaySeed, AtLeastHalfThePitchesAreHit) {
    const RunResult r = RunProgram({"--scene", "HRD_GameScene", "--headless", "--autoplay", "--seed", GetParam(),
                                    "--frames", "40000"});
    ASSERT_EQ(r.code, game::DerbyAutoplay::kFinishedCode) << r.result;
    EXPECT_EQ(r.problems, 0) << r.firstProblem;
    const int pitches = Field(r.result, "pitches"), hits = Field(r.result, "hits");
    EXPECT_GE(pitches, 3);
    // Doubling the hits avoids rounding in an integer division: 5 pitches need 3 hits, since 2
    // would give 4, which is less than 5.
    EXPECT_GE(2 * hits, pitches) << r.result;
    std::printf("seed %s: %s after %d frames\n", GetParam(), r.result.c_str(), r.frames);
}

INSTANTIATE_TEST_SUITE_P(SeedsOneToFive, DerbyAutoplaySeed, ::testing::Values("1", "2", "3", "4", "5"));

TEST(DerbyAutoplayGame, FramesThatRunOutLeaveTheGameUnfinished) {
    const RunResult cut = RunProgram({"--scene", "HRD_GameScene", "--headless", "--autoplay", "--frames", "200"});
    EXPECT_EQ(cut.code, game::DerbyAutoplay::kUnfinishedCode);
    // rfind with position 0 can match at the start alone, so this tests for a prefix.
    EXPECT_EQ(cut.result.rfind("RESULT unfinished score=", 0), 0u) << cut.result;
    EXPECT_EQ(cut.frames, 200);
    EXPECT_EQ(cut.problems, 0) << cut.firstProblem;
}

// ---- the picture ---------------------------------------------------------------------------------------------

TEST(DerbyAutoplayGame, TheFieldIsDrawn) {
    // The picture needs a folder of the test's own, because the run's data folder is gone once
    // RunProgram returns.
    test::TempFolder dir;
    const std::string shot = dir.Path() + "/field.png";
    const RunResult r = RunProgram({"--scene", "HRD_GameScene", "--offscreen", "--autoplay", "--seed", "3", "--frames",
                                    "400", "--screenshot", shot.c_str()});
    // 400 frames are too few for a whole game, so the unfinished code is the expected end here.
    ASSERT_EQ(r.code, game::DerbyAutoplay::kUnfinishedCode) << r.firstProblem;
    const std::shared_ptr<Texture2D> picture = Texture2D::LoadFromFile(shot);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->GetWidth(), 1280);
    ASSERT_EQ(picture->GetHeight(), 720);
    // The floor's colour (content/derby/materials/Floor) fills the bottom rows.
    const Color floor(0.82f, 0.62f, 0.38f, 1);
    int floorPixels = 0;
    std::set<std::uint32_t> colours;
    // Every row but every second column is read, which makes 640 samples a row.
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; x += 2) {
            const Color c = picture->GetPixel(x, y);
            // Each channel is rounded to 0..255 and packed into one number, so pure red becomes
            // 0xFF0000 and equal colours fall together in the set.
            colours.insert(std::uint32_t(c.r * 255 + 0.5f) << 16 | std::uint32_t(c.g * 255 + 0.5f) << 8 |
                           std::uint32_t(c.b * 255 + 0.5f));
            // Rows 0 to 19 are the bottom ones. The tolerance of 0.03 is between 7 and 8 steps of
            // 255 in each channel.
            if (y < 20 && std::abs(c.r - floor.r) < 0.03f && std::abs(c.g - floor.g) < 0.03f && std::abs(c.b - floor.b) < 0.03f)
                ++floorPixels;
        }
    // 20 rows of 640 samples are 12800, so more than 6400 of them must be floor.
    EXPECT_GT(floorPixels, 20 * 640 / 2) << "the bottom rows are mostly floor";
    EXPECT_GE(colours.size(), 20u);
}

} // namespace
