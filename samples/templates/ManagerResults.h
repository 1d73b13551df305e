#pragma once
/// The template results screen: reads the score the gameplay template stored ("score", a plain
/// integer preference), reports it to the leaderboard "VKRD_LB_1", and offers play-again, main
/// menu, like, share and game-service buttons. One latch lets one button act: the scene-leaving
/// buttons keep it (the scene change ends the screen), the share buttons clear it at the end of
/// their frame. Coming back from a pause clears it a second later.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/ui/VellBitmapFontText.h"

namespace samples {

class ManagerResults : public engine::Behaviour {
    FD_MESSAGES(ManagerResults)
public:
    static constexpr const char* kScoreKey = "score";
    static constexpr const char* kFriendsTextName = "FriendsText";
    static constexpr const char* kPlayScene = "HRD_GameScene";
    static constexpr const char* kMainMenuScene = "MainMenuScene";
    static constexpr const char* kLikeAlertId = "ManagerResultsLikeIncentivization";
    static constexpr float kResumeDelay = 1;
    /// Phones pause and resume the application around the like and game-service screens, and the
    /// resume is what clears the latch those buttons leave. This desktop build shows no such
    /// screen and is never paused by them, so there they leave the latch clear: a latch that
    /// only a resume clears would leave the screen dead.
    static constexpr bool kPausedAroundServiceScreens = false;

    int _score = 0;
    bool buttonPressed = false;
    /// Set on the Mac desktop, where the like, share and game-service buttons never latch.
    bool inEditor = false;
    std::string _leaderboardID1 = "VKRD_LB_1";
    std::string _leaderboardID2 = "VKRD_LB_2"; // nothing reads it
    std::string _leaderboardID3 = "VKRD_LB_3"; // nothing reads it
    bool alertOpen = false;
    engine::Ref<Vellora::VellBitmapFontText> _friendsText;

    /// True where `inEditor` is: the program runs as a Mac desktop player.
    static bool RunsInMacDesktop();

    void Button_Play();
    void Button_MainMenu();
    void Button_Like();
    void Button_Facebook();
    void Button_Twitter();
    void Button_Achievements();
    void Button_Leaderboards();

    /// The score report's completion; the answer is not used.
    void Results(bool /*result*/) {}
    // Nothing joins these to any event.
    void FriendsLoaded() {}
    void PlayerLogIn() {}
    void PlayerLogOut();
    void AlertButtonPressed(const std::string& id, int button);

    engine::Routine FacebookLike();
    engine::Routine FacebookPost();
    engine::Routine TwitterPost();

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    void LeaveFor(const char* scene);
    /// The latch the like and game-service buttons leave, as the platform has them.
    void LatchUntilResume();
    engine::Routine ClearLatchAfterResume();
};

} // namespace samples
