// The gameplay template ("GamePlayScene" of content/): the profile name's file (and its field,
// typed on the platform's keyboard), the remembered radio buttons, the end-game button's one go
// (and a press the fader would drop), the joystick's turn of the model, and the four test
// achievements.
#include <cstdio>
#include <filesystem>

#include <SDL.h>

#include <gtest/gtest.h>

#include "../SampleSceneFixture.h"
#include "engine/core/DataFiles.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/DesktopKeyboard.h"
#include "engine/services/GameServices.h"
#include "framework/core/VellSaveSystem.h"
#include "framework/ui/VellRoundSpriteJoyStick.h"
#include "game/frontend/Vell_ScreenFader.h"
#include "samples/PlatformKeyboard.h"
#include "samples/templates/ManagerGamePlay.h"

using namespace samplestest;
using samples::ManagerGamePlay;
using Vellora::ToggleButtonState;
using Vellora::VellSaveSystem;

namespace {

// Runs the gameplay screen from start-up to the end-game button and checks what it leaves behind.
// The name travels from the profile file to the label and field, and from the field back to the
// file at Button_EndGame; the active radio buttons make the same trip as text in the save system.
// Tests that depend on stored data must write it before OpenGamePlay, because the screen reads it
// while starting. A second open within one test stands for the next start.
class TemplateGamePlayTest : public SampleSceneFixture {
protected:
    /// The scene with its start-up fade run to its end.
    ManagerGamePlay& OpenGamePlay() {
        Open("GamePlayScene");
        // The start-up fade has to finish first, because Button_EndGame drops a press while the
        // fader is fading.
        StepUntil([] { return !game::Vell_ScreenFader::instance()->fading; }, 2);
        return Only<ManagerGamePlay>();
    }
    static std::string Shown(ManagerGamePlay& m) { return m.nameLabel->Text().value_or("<none>"); }
    static std::string Typed(ManagerGamePlay& m) { return m.nameField->Text()->Text().value_or("<none>"); }
    // The ids come out in the order in which ButtonStates holds them, not sorted, and the tests
    // compare that order as well.
    static std::vector<int> OnIds(ManagerGamePlay& m) {
        std::vector<int> on;
        for (const auto& [id, state] : m.radioButtonList->ButtonStates())
            if (state == ToggleButtonState::Active) on.push_back(id);
        return on;
    }
    static std::string ProfileFile() {
        std::string text;
        return DataFiles::ReadAllText(ManagerGamePlay::kProfileFile, text) ? text : "<none>";
    }
};

TEST_F(TemplateGamePlayTest, TheNameAndThePicksComeBackAtTheNextStart) {
    ManagerGamePlay& first = OpenGamePlay();
    EXPECT_EQ(Shown(first), "Jorvan");
    EXPECT_EQ(Typed(first), "Jorvan");
    EXPECT_EQ(OnIds(first), std::vector<int>{}) << "nothing stored, nothing toggled";
    EXPECT_EQ(first.model.Get(), world().Find("pelvis"));

    first.nameField->KeyboardInput("Mirabel");
    // The second 3 switches that button off again, so 5, 0 and 2 remain on. They keep their order
    // of first use and are saved as "5,0,2".
    for (int id : {5, 3, 0, 2, 3}) first.radioButtonList->ToggleRadioButton(id);
    first.Button_EndGame();
    EXPECT_EQ(ProfileFile(), "Mirabel");
    EXPECT_EQ(VellSaveSystem::LoadData<std::string>(ManagerGamePlay::kActivatedButtonsKey), "5,0,2")
        << "the buttons on, in the order the list first heard of them";
    // The score differs from run to run as far as this test is concerned, so only its range of 1
    // to 999 is checked.
    const int score = PlayerPrefs::GetInt(ManagerGamePlay::kScoreKey);
    EXPECT_GE(score, 1);
    EXPECT_LE(score, 999);
    EXPECT_EQ(game::Vell_ScreenFader::instance()->currentLevelName, "ResultsScene");
    // The scene change must be complete before the gameplay scene is opened again, or the second
    // start would overlap the first one's exit.
    ASSERT_TRUE(StepUntil([&] { return scenesLoaded.back() == "ResultsScene"; }, 10));

    ManagerGamePlay& second = OpenGamePlay();
    EXPECT_EQ(Shown(second), "Mirabel");
    EXPECT_EQ(Typed(second), "Mirabel");
    EXPECT_EQ(OnIds(second), (std::vector<int>{5, 0, 2}));
    EXPECT_EQ(ProblemLines(), Lines{});
}

TEST_F(TemplateGamePlayTest, TheNameFieldIsTypedOnThePlatformKeyboard) {
    ManagerGamePlay& m = OpenGamePlay();
    auto* keyboard = world().GetSystem<DesktopKeyboard>();
    ASSERT_TRUE(keyboard);
    Click(m.nameField->GetGameObject());
    ASSERT_TRUE(keyboard->GetOpen()) << "the click opens the keyboard";
    EXPECT_EQ(keyboard->GetOpen()->GetText(), "Jorvan") << "on the field's text";
    // Events are handed straight to the keyboard service, so the test needs no window focus or
    // real key presses.
    SDL_Event erase{};
    erase.type = SDL_KEYDOWN;
    erase.key.keysym.sym = SDLK_BACKSPACE;
    // "Jorvan" has six letters, so six erasures empty the text before "Ada" is typed.
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(keyboard->HandleEvent(erase));
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    std::snprintf(typed.text.text, sizeof typed.text.text, "%s", "Ada");
    EXPECT_TRUE(keyboard->HandleEvent(typed));
    Step(); // a headless keyboard finishes with what it has at the next frame
    EXPECT_EQ(Typed(m), "Ada");
    EXPECT_EQ(Shown(m), "Jorvan") << "the label shows the name read at start";
    // The file gets the field's text and not the label's, which still shows the old name at this
    // point.
    m.Button_EndGame();
    EXPECT_EQ(ProfileFile(), "Ada");
    EXPECT_EQ(ProblemLines(), Lines{});
}

TEST_F(TemplateGamePlayTest, StoredPicksThatAreNotIdsAreSkippedWithAWarning) {
    struct Row {
        const char* stored;
        std::vector<int> on;
        int warnings;
    };
    // An empty value has no parts and gives no warning, but an empty part between or after commas
    // gives one. In the last row all four parts are refused: a hexadecimal form, a number too
    // large for a 32-bit int, a plus sign and a leading space.
    const Row rows[] = {
        {"", {}, 0},
        {"3", {3}, 0},
        {"1,x,4", {1, 4}, 1},
        {"2,,0", {2, 0}, 1},
        {"5,", {5}, 1},
        {"0x1,99999999999,+1, 2", {}, 4},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.stored);
        log().Clear();
        // The value is stored before the scene opens, because the picks are read at its start.
        // Each row overwrites the one before.
        VellSaveSystem::SaveData(std::string(r.stored), ManagerGamePlay::kActivatedButtonsKey);
        ManagerGamePlay& m = OpenGamePlay();
        EXPECT_EQ(OnIds(m), r.on);
        EXPECT_EQ(int(ProblemLines().size()), r.warnings) << (ProblemLines().empty() ? "" : ProblemLines()[0]);
    }
    log().Clear();
    // The stored integer fails to load as text, so the only problem line is the serializer's and
    // no button is switched on.
    VellSaveSystem::SaveData(7, ManagerGamePlay::kActivatedButtonsKey); // another type: as never stored
    EXPECT_EQ(OnIds(OpenGamePlay()), std::vector<int>{});
    EXPECT_EQ(ProblemLines(), Lines{"BinarySerializer: expected text but found integer"});
}

TEST_F(TemplateGamePlayTest, AnUnreadableProfileFileGivesTheDefaultName) {
    // A regular file whose read fails even for the superuser.
    std::filesystem::create_symlink("/proc/self/mem", std::filesystem::path(dataPath()) / ManagerGamePlay::kProfileFile);
    ManagerGamePlay& m = OpenGamePlay();
    EXPECT_EQ(Shown(m), "Jorvan");
    const Lines problems = ProblemLines();
    // The size is asserted before problems[1] is read. The first line is left unchecked apart from
    // being there.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[1], "WARNING: (GUIGamePlay(Clone)) the profile file ProfileName.save cannot be read; the name is Jorvan");
}

TEST_F(TemplateGamePlayTest, EndGameActsOnceAndAPressTheFaderWouldDropLeavesTheLatchClear) {
    ManagerGamePlay& m = OpenGamePlay();
    game::Vell_ScreenFader* fader = game::Vell_ScreenFader::instance();
    // The flag is set by hand, so no real fade runs and it stays set until the test clears it.
    fader->fading = true; // a fade of its own runs
    m.nameField->KeyboardInput("Ada");
    m.Button_EndGame();
    // A dropped press must not set the latch, or the button would stay dead once the fader is
    // free.
    EXPECT_FALSE(m.buttonPressed);
    EXPECT_EQ(ProblemLines(), Lines{"WARNING: (GUIGamePlay(Clone)) cannot go to ResultsScene: the screen fader is still "
                                    "fading; the press is dropped"});
    EXPECT_EQ(ProfileFile(), "Ada") << "what was typed is kept all the same";
    // The empty level name shows that the fader was never given a destination.
    EXPECT_EQ(fader->currentLevelName, "");

    fader->fading = false;
    m.nameField->KeyboardInput("Bo");
    m.Button_EndGame();
    EXPECT_TRUE(m.buttonPressed);
    // The new text is what makes the last press visible: had it been acted on, the file would hold
    // "Cy" instead of "Bo".
    m.nameField->KeyboardInput("Cy");
    m.Button_EndGame();
    EXPECT_EQ(ProfileFile(), "Bo") << "the second press writes nothing";
    EXPECT_EQ(fader->currentLevelName, "ResultsScene");
}

TEST_F(TemplateGamePlayTest, TheJoystickTurnsTheModelByItsValueEveryFrame) {
    ManagerGamePlay& m = OpenGamePlay();
    // The screen holds the joystick by a more general type, and SetOffset and Radius are reached
    // through the round one.
    auto* stick = dynamic_cast<Vellora::VellRoundSpriteJoyStick*>(m.joystick.Get());
    ASSERT_TRUE(stick);
    Transform& model = m.model->GetTransform();
    const Quaternion start = model.GetRotation();
    StepFrames(3);
    EXPECT_EQ(model.GetRotation(), start) << "at rest";

    // An offset of one full radius to the right is the end of the stick's travel, which gives the
    // value 1 on x and 0 on y.
    stick->SetOffset({stick->Radius(), 0}); // value (1, 0)
    EXPECT_EQ(m.rotationSpeed, Vector2(1, 0));
    StepFrames(3);
    // Multiplying by the inverse of the starting rotation leaves only the turn made since. Three
    // frames at -1 degree make -3, which reads as 357.
    const Quaternion turned = model.GetRotation() * math::Inverse(start);
    EXPECT_NEAR(math::EulerAngles(turned).y, 357.0f, 1e-3f) << "-1 degree about the vertical a frame, unscaled";
    EXPECT_NEAR(math::EulerAngles(turned).x, 0.0f, 1e-3f);
}

TEST_F(TemplateGamePlayTest, AchievementsAreReportedInOrder) {
    ManagerGamePlay& m = OpenGamePlay();
    m.Button_GiveAchievements();
    const auto& reports = world().GetSystem<GameServices>()->GetAchievementReports();
    // The loop below runs to a fixed 4, so the number of reports has to be right before it starts.
    ASSERT_EQ(reports.size(), 4u);
    // The second entry is the one that is only partly complete, which shows that the fraction is
    // passed on and not rounded up to 1.
    const std::pair<const char*, double> want[] = {{"VKRD_ACH_1", 1}, {"VKRD_ACH_2", 0.75}, {"VKRD_ACH_3", 1}, {"VKRD_ACH_4", 1}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(reports[i].achievementId, want[i].first);
        EXPECT_DOUBLE_EQ(reports[i].fraction, want[i].second);
    }
}

} // namespace

namespace {

class PlatformKeyboardTest : public test::WorldFixture {};

// The bare world fixture gets no keyboard service here. Open must then return null and log an
// error, so a caller has to be ready for a null keyboard.
TEST_F(PlatformKeyboardTest, AWorldWithoutAKeyboardServiceOpensNoneAndSaysSo) {
    samples::PlatformKeyboard keyboard;
    EXPECT_EQ(keyboard.Open("Jorvan", Vellora::VellKeyboardType::Default, {}), nullptr);
    EXPECT_TRUE(log().Contains("ERROR: (PlatformKeyboard) the world has no keyboard service to type into"));
}

} // namespace
