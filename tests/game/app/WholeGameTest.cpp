// The whole game as a player's mouse walks it, started as the program starts (the boot scene):
// the boot heads, the menu, PARKS, park 1 behind the ball icon, a derby game played by the
// autoplay to its results, Next, the stats screen counting the game's score into the profile,
// CONTINUE and the main panel again.
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../frontend/ScreenPoint.h"
#include "RunStatics.h"
#include "engine/app/EngineSetup.h"
#include "engine/canvas/CanvasText.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/kit/SpriteText.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/kit/KitManager.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/WorldFixture.h"
#include "framework/core/InstructionState.h"
#include "framework/core/VellUniversalSavingManager.h"
#include "framework/ui/VellDynamicLoadingBar.h"
#include "game/app/DerbyAutoplay.h"
#include "game/app/GameSetup.h"
#include "game/derby/HRD_Manager_HomeRunDerby.h"
#include "game/derby/HomeRunDetector.h"
#include "game/derby/LevelManager.h"
#include "game/derby/ManagerPauseMenu.h"
#include "game/derby/ResultsPopupManager.h"
#include "game/derby/ScoreManager.h"
#include "game/derby/fruit/Ball_Hit.h"
#include "game/frontend/LevelSelectScreenManager.h"
#include "game/frontend/LoadingBehavior.h"
#include "game/frontend/Loader.h"
#include "game/frontend/ManagerMainMenuNew.h"
#include "game/frontend/OptionsMenu.h"
#include "game/frontend/StatsScreenCanvasManager.h"
#include "game/frontend/StatsScreenManager.h"
#include "game/profile/Player.h"
#include "samples/SampleSetup.h"

using namespace engine;
using Lines = std::vector<std::string>;

namespace {

using apptest::ResetStatics;

// Holds one world through several scene loads. The tests drive it through Frame() and the helpers
// built on it, so that the frame count stays right.
class WholeGameTest : public test::WorldFixture {
protected:
    WholeGameTest() {
        // Clicks are aimed in screen pixels, so the size is fixed before anything is laid out.
        Screen::SetResolution(960, 640);
        ResetStatics();
        // As game/main.cpp sets the world up for a start without --scene, with --autoplay.
        AddEngineSystems(world(), {.headless = true, .contentRoot = {}});
        game::AddGameContent(world());
        samples::AddSampleContent(world());
        // Subscribed before the first load. The handler acts on derby loads, so the boot and menu
        // scenes pass without an autoplay.
        m_autoplay = game::DerbyAutoplay::AttachToDerbyLoads(world());
        // A fixed seed makes the game repeat, so a failure can be run again as it was.
        world().GetRandom().Seed(7);
        m_script = std::make_unique<ScriptedInput>(*world().GetSystem<InputSystem>());
        // The handler holds this fixture's address, which is why the destructor has to unsubscribe
        // it.
        m_loaded = SceneManager::sceneLoaded.Subscribe([this](Scene s, LoadSceneMode) { scenesLoaded.push_back(s.name); });
    }
    ~WholeGameTest() override {
        SceneManager::sceneLoaded.Unsubscribe(m_loaded);
        SceneManager::sceneLoaded.Unsubscribe(m_autoplay);
        ResetStatics();
    }

    void Frame() {
        Step();
        ++frames;
    }
    /// Steps until `done` holds (true) or `seconds` pass (false).
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        // The condition is tested before each step, so one that already holds costs no frame. It
        // is called once more for the return value, so a condition with side effects must bear
        // being repeated.
        for (int n = 0; n * kFrame < seconds && !done(); ++n) Frame();
        return done();
    }
    void Wait(float seconds) {
        // The condition never holds, so the full time is stepped.
        StepUntil([] { return false; }, seconds);
    }
    /// The object of that name under `root` (anywhere when null), inactive ones too.
    GameObject* Named(const std::string& name, GameObject* root = nullptr) {
        for (GameObject* go : world().GetAllObjects()) {
            if (go->GetName() != name) continue;
            // Walks from the object up through its parents, so the root itself counts as under the
            // root. With no root the first turn already returns the object.
            for (const Transform* t = &go->GetTransform(); t; t = t->GetParent())
                if (!root || &t->GetGameObject() == root) return go;
        }
        return nullptr;
    }
    /// A mouse click where the player sees the object, through whatever draws it.
    void Click(const std::string& name, GameObject* root = nullptr) {
        GameObject* target = Named(name, root);
        ASSERT_TRUE(target) << name;
        Vector2 p;
        // The point comes from what is drawn, so an object that shows nothing fails here instead
        // of being clicked at a meaningless place.
        ASSERT_TRUE(frontendtest::ScreenPoint(*target, p)) << "nothing shows " << name;
        // Press and release fall in separate frames, so the game sees the button held for one
        // frame and then let go.
        m_script->MouseMove(p);
        m_script->MouseDown(0);
        Frame();
        m_script->MouseUp(0);
        Frame();
    }
    std::string LastLines() {
        std::string out;
        const auto& lines = log().Lines();
        // The test on the size keeps the unsigned subtraction from wrapping when there are 12
        // lines or fewer. With 30 lines it starts at index 18.
        for (size_t i = lines.size() > 12 ? lines.size() - 12 : 0; i < lines.size(); ++i) out += "\n" + lines[i].text;
        return out;
    }
    static std::string ActiveScene() { return SceneManager::GetActiveScene().name; }

    std::vector<std::string> scenesLoaded;
    int frames = 0;

private:
    std::unique_ptr<ScriptedInput> m_script;
    EventToken m_loaded = 0, m_autoplay = 0;
};

TEST_F(WholeGameTest, BootMenuParkDerbyResultsStatsCountAndBackToTheMainPanel) {
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(SecurePrefs::GetInt("TutorialFinished", 0), 0) << "a fresh profile: the first game shows its instruction pages";
    ASSERT_TRUE(SceneManager::LoadScene(0));
    ASSERT_EQ(ActiveScene(), "BootScene");
    bool headShown = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            // Remembered across frames, because the head is gone by the time the menu is active
            // and could not be checked after the wait.
            if (GameObject* h = world().Find("Head")) headShown = headShown || h->IsActiveInHierarchy();
            return ActiveScene() == "MenuScene";
        },
        4));
    EXPECT_TRUE(headShown);
    Wait(1.5f); // the menu is set up and takes presses

    // The search is limited to the main panel, so a button of the same name elsewhere is not
    // picked.
    Click("ParksButton", Named("MainMenuPanel"));
    Wait(0.8f);
    GameObject* parks = Named("ParkSelection");
    ASSERT_TRUE(parks && parks->IsActiveInHierarchy());
    Click("Park1", parks);
    EXPECT_EQ(game::LevelManager::CurrentLevel(), 1);
    GameObject* ball = world().Find("GUI_ZestleLoadingIcon(Clone)");
    ASSERT_TRUE(ball) << "the ball icon holds the derby";
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "HRD_GameScene"; }, 8));

    // The autoplay plays the game; the results pop-up then shows its score.
    game::DerbyAutoplay* autoplay = world().FindObjectOfType<game::DerbyAutoplay>();
    ASSERT_TRUE(autoplay);
    ASSERT_TRUE(StepUntil([&] { return autoplay->HasFinished(); }, 500)) << autoplay->Totals() << " derby=" << (game::HRD_Manager_HomeRunDerby::Instance() != nullptr) << " kit=" << (KitManager::Instance() ? std::to_string(KitManager::Instance()->GetGameObject().GetScene()) + (KitManager::Instance()->IsInputBlocked() ? " blocked" : " free") : std::string("none")) << " ts=" << Time::TimeScale() << " popup=" << game::HRD_Manager_HomeRunDerby::PopupShowing << " message=" << (game::HRD_Manager_HomeRunDerby::Instance()->MessageInstance() != nullptr) << " pitchShown=" << (game::HRD_Manager_HomeRunDerby::Instance()->Button_PitchBall && game::HRD_Manager_HomeRunDerby::Instance()->Button_PitchBall->GetGameObject().IsActiveInHierarchy()) << " after " << frames << " frames in " << ActiveScene() << ": " << LastLines();
    // Noted here for the summary line at the end, since the count goes on through the stats
    // screen.
    const int derbyFrames = frames;
    EXPECT_EQ(SecurePrefs::GetInt("TutorialFinished", 0), 1) << "the autoplay left the instruction pages";
    const std::string totals = autoplay->Totals();
    Wait(3); // the pop-up slides in
    game::HRD_Manager_HomeRunDerby* derby = game::HRD_Manager_HomeRunDerby::Instance();
    ASSERT_TRUE(derby && derby->pResultsPopup);
    game::ResultsPopupManager& results = *derby->pResultsPopup;
    // Copied now, because Next leaves the scene that holds the pop-up, and the score is needed for
    // the sum after that.
    const int64_t score = results.Score();
    EXPECT_GT(score, 0) << "at least one scoring hit: " << totals;
    ASSERT_TRUE(results.CurrentPoints);
    EXPECT_EQ(results.CurrentPoints->GetText(), std::to_string(score));
    // The sum below equals the score only if the profile starts with no experience at level 0.
    ASSERT_EQ(game::Player::CurrentExperience(), 0);
    ASSERT_EQ(game::Player::CurrentLevel(), 0);

    Click("NextButton", &results.GetGameObject());
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "MenuScene"; }, 3));
    Frame();
    game::StatsScreenCanvasManager* stats = world().FindObjectOfType<game::StatsScreenCanvasManager>(true);
    ASSERT_TRUE(stats);
    ASSERT_TRUE(stats->statsScreen && stats->statsScreen->IsActiveSelf());
    // The count moves the score into the profile level by level: every level passed took its
    // whole requirement, the rest is the experience left.
    int64_t added = 0;
    int level = game::Player::CurrentLevel();
    // Read ahead of the level change, because afterwards the profile answers for the next level.
    // With a requirement of 100 and a score of 130, the passed level adds 100 and the 30 left over
    // are added after the count.
    int64_t requirement = game::Player::ExperienceToNextLevel();
    ASSERT_TRUE(StepUntil(
        [&] {
            // Runs once a frame while the screen counts. The requirement is reread for the current
            // level, so the sum relies on a frame passing no more than one level.
            for (; level < game::Player::CurrentLevel(); ++level) {
                added += requirement;
                requirement = game::Player::ExperienceToNextLevel();
            }
            return !stats->IsCounting();
        },
        30));
    added += game::Player::CurrentExperience();
    EXPECT_EQ(added, score);
    // The profile counts levels from 0 and the screen from 1, so level 0 is shown as "1".
    EXPECT_EQ(stats->levelText->GetText(), std::to_string(game::Player::CurrentLevel() + 1));
    EXPECT_EQ(stats->experienceText->GetText(), std::to_string(game::Player::CurrentExperience()) + "/" +
                                                    std::to_string(game::Player::ExperienceToNextLevel()) + " POINTS");
    EXPECT_EQ(stats->statPointText->GetText(), std::to_string(game::Player::SkillPoints()) + " STAT POINTS AVAILABLE");

    Click("ContinueButton", stats->statsScreen.Get());
    Wait(0.5f);
    EXPECT_FALSE(stats->statsScreen->IsActiveSelf());
    GameObject* mainPanel = Named("MainMenuPanel");
    ASSERT_TRUE(mainPanel && mainPanel->IsActiveInHierarchy());
    // Being active is not enough: the panel must also be back at its resting place, not left where
    // it slid out.
    EXPECT_EQ(mainPanel->GetTransform().GetLocalPosition(), Vector3(0, 0, 0));

    // The exact list also catches a scene loaded twice or an extra one in between.
    EXPECT_EQ(scenesLoaded, (Lines{"BootScene", "MenuScene", "HRD_GameScene", "MenuScene"}));
    Lines errors;
    // Errors are gathered as text so that a failure prints them all. Warnings do not fail this
    // test.
    for (const LogLine& l : log().Lines())
        if (l.level == LogLevel::Error) errors.push_back(l.text);
    EXPECT_EQ(errors, Lines{});
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("whole game: %d frames (%d to the derby's end: %s), %.1f s\n", frames, derbyFrames, totals.c_str(), seconds);
}

} // namespace
