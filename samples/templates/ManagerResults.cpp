/*
 * Settles the score in Awake, reports it in Start, and then lets the buttons share the single
 * buttonPressed latch. Awake has to come first, since Start sends _score as it finds it. Play and
 * main menu go through LeaveFor, the share buttons start routines that release the latch, and the
 * like and service buttons leave the choice to LatchUntilResume. A resume releases the latch
 * whichever button set it.
 */
#include "samples/templates/ManagerResults.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/GameServices.h"
#include "game/profile/GameCenterOptions.h"
#include "samples/templates/ManagerGamePlay.h"
#include "samples/templates/SceneExit.h"

namespace samples {

const engine::MessageTable& ManagerResults::Messages() {
    using M = ManagerResults;
    static const auto table = engine::MessageTable::For<M>()
                                  .On("Button_Play", &M::Button_Play)
                                  .On("Button_MainMenu", &M::Button_MainMenu)
                                  .On("Button_Like", &M::Button_Like)
                                  .On("Button_Facebook", &M::Button_Facebook)
                                  .On("Button_Twitter", &M::Button_Twitter)
                                  .On("Button_Achievements", &M::Button_Achievements)
                                  .On("Button_Leaderboards", &M::Button_Leaderboards)
                                  .Build();
    return table;
}

bool ManagerResults::RunsInMacDesktop() { return engine::Application::Platform() == engine::RuntimePlatform::OSXPlayer; }

void ManagerResults::Awake() {
    inEditor = RunsInMacDesktop();
    if (engine::PlayerPrefs::HasKey(kScoreKey)) {
        _score = engine::PlayerPrefs::GetInt(kScoreKey);
    } else {
        engine::LogWarning("Playerpref 'score' not found", this);
        // The substitute lies between 1 and 999, as the upper bound is exclusive. It is kept in
        // _score only and not written to the preferences.
        _score = engine::Random::Range(ManagerGamePlay::kLowestScore, ManagerGamePlay::kHighestScore + 1);
    }
    engine::GameObject* textObj = GetWorld().Find(kFriendsTextName);
    // A missing object and a missing component end the same way: an error is logged and the
    // reference stays null, which PlayerLogOut checks for.
    _friendsText = textObj ? textObj->GetComponent<Vellora::VellBitmapFontText>() : nullptr;
    if (!_friendsText)
        engine::LogError("ERROR: (" + GetName() + ") TextObj \"" + kFriendsTextName +
                             "\" has no VellBitmapFontText component",
                         this);
}

void ManagerResults::Start() {
    // The completion may arrive after the screen is destroyed, so it holds a Ref and looks the
    // object up again instead of using a bare this. Without game services nothing is reported.
    if (auto* services = GetWorld().GetSystem<engine::GameServices>())
        services->ReportScore(_leaderboardID1, _score, [self = engine::Ref<ManagerResults>(this)](bool ok) {
            if (ManagerResults* live = self.Get()) live->Results(ok);
        });
}

void ManagerResults::LeaveFor(const char* scene) {
    if (buttonPressed) return;
    game::Vell_ScreenFader* fader = FaderForSceneChange(*this, scene);
    // No fader means the press was dropped, and the latch must stay clear for another try.
    if (!fader) return;
    buttonPressed = true;
    StartSceneChange(*this, *fader, scene);
}

void ManagerResults::Button_Play() { LeaveFor(kPlayScene); }

void ManagerResults::Button_MainMenu() { LeaveFor(kMainMenuScene); }

void ManagerResults::LatchUntilResume() {
    // While kPausedAroundServiceScreens is false this never latches, whatever the platform.
    if (!inEditor && kPausedAroundServiceScreens) buttonPressed = true;
}

void ManagerResults::Button_Like() {
    if (buttonPressed) return;
    LatchUntilResume();
    StartCoroutine(FacebookLike());
}

void ManagerResults::Button_Facebook() {
    if (buttonPressed) return;
    // Taken before the routine starts, because FacebookPost is what clears it again.
    if (!inEditor) buttonPressed = true;
    StartCoroutine(FacebookPost());
}

void ManagerResults::Button_Twitter() {
    if (buttonPressed) return;
    if (!inEditor) buttonPressed = true;
    StartCoroutine(TwitterPost());
}

void ManagerResults::Button_Achievements() {
    if (buttonPressed) return;
    LatchUntilResume();
    game::GameCenterOptions::OpenGameCenterToDefault();
}

void ManagerResults::Button_Leaderboards() {
    if (buttonPressed) return;
    LatchUntilResume();
    game::GameCenterOptions::OpenGameCenterToDefault();
}

engine::Routine ManagerResults::FacebookLike() { co_await engine::WaitForEndOfFrame(); }

engine::Routine ManagerResults::FacebookPost() {
    // Waiting for the frame's end keeps a latch taken by the press up for the rest of the frame,
    // so a second press in it is dropped.
    co_await engine::WaitForEndOfFrame();
    buttonPressed = false;
}

engine::Routine ManagerResults::TwitterPost() {
    co_await engine::WaitForEndOfFrame();
    buttonPressed = false;
}

void ManagerResults::OnApplicationPause(bool paused) {
    if (!paused) StartCoroutine(ClearLatchAfterResume());
}

engine::Routine ManagerResults::ClearLatchAfterResume() {
    // Until the delay has passed, a latch that was set before the pause still blocks presses.
    co_await engine::WaitForSeconds(kResumeDelay);
    buttonPressed = false;
}

void ManagerResults::PlayerLogOut() {
    if (Vellora::VellBitmapFontText* text = _friendsText.Get()) text->SetText(std::string());
}

void ManagerResults::AlertButtonPressed(const std::string& id, int) {
    // Other alerts' ids are ignored, and the button's number plays no part.
    if (id == kLikeAlertId) alertOpen = false;
}

} // namespace samples
