#pragma once
/// The one component that runs a derby game. It builds the field from the first field template,
/// offers one pitch at a time (`HomeRunMiniGame`), sends the pitched fruit along its path,
/// counts misses as strikes, spends starfruit lives, makes the one starfruit offer of a game and
/// ends the game (`GameOver`). Its static events and flags are the derby scene's shared state:
/// the score manager, the targets, the fruit in play, the bat, the pause menu, the store, ads,
/// purchase and Stitchy code read or set them. The statics outlive the scene, which is why the
/// manager clears most of its events when it is destroyed.
///
/// One class, its definitions split by topic: start-up and every-frame work
/// (HRD_Manager_HomeRunDerby_Start.cpp), the pitch loop and spawn (_Pitch.cpp), the swing and
/// launch (_Swing.cpp), misses, lives and game over (_Verdict.cpp), the commentator and texts
/// (_Commentator.cpp), the power-up buttons (_PowerUps.cpp), pause and camera (_Pause.cpp) and
/// the hitting lesson (_Lesson.cpp); the batted fruit's three reports are answered in _Verdict.cpp.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <typeinfo>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/kit/KitButton.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Template.h"
#include "engine/input/KeyCode.h"
#include "framework/animation/VellEasingEquations.h"
#include "framework/core/Vell_SoundReference.h"
#include "framework/core/VellGameStateManager.h"
#include "framework/input/BasicGestureRecognizer.h"
#include "framework/input/Vell_GestureTouch.h"
#include "game/derby/fruit/BALLSTATUS.h"
#include "game/derby/fruit/FRUIT.h"

namespace engine {
class AudioSource;
class CanvasText;
class GameObject;
class PackedSprite;
class Rigidbody;
class SpriteText;
class TrailRenderer;
class Transform;
} // namespace engine

namespace Vellora {
class VellPathAnimator;
}

namespace game {

class Ball_Hit;
class Ball_Pitched;
class Bat;
class CameraManager;
class CollectibleManager;
class Fruit;
class HRD_Gizmo_HitZone;
class HRD_InputManager;
class ManagerPauseMenu;
class ManagerPitches;
class Pitch;
class ResultsPopupManager;
class StorePopUpManager;
class TutorialManager;
class ZOB_RotatingMovement;

class HRD_Manager_HomeRunDerby : public engine::Behaviour {
    FD_MESSAGES(HRD_Manager_HomeRunDerby)
public:
    using EaseType = Vellora::VellEasingEquations::EaseType;

    static constexpr float kFixedTimeStep = 0.005f;
    static constexpr const char* kPitchLoopRoutine = "HomeRunMiniGame";
    static constexpr const char* kMusic = "GamePlay Music1";

    // ---- static events: subscribers join when enabled or spawned and leave when disabled ------
    static inline engine::Event<> StartPitch;
    static inline engine::Event<> RestartGame; // nothing raises it
    static inline engine::Event<> DebugHit;
    static inline engine::Event<> Strike;
    static inline engine::Event<> SkipPressed;
    static inline engine::Event<> GameFinished;
    static inline engine::Event<> ZorbinJump; // nothing raises it
    /// (whole feet from the hit spawn point, where the fruit stopped)
    static inline engine::Event<int, engine::Vector3> HitBallDistance;

    // ---- static flags (shared state of the derby scene) -------------------------------------
    /// The live manager: set when it wakes, cleared when destroyed.
    static HRD_Manager_HomeRunDerby* Instance() { return s_Instance.Get(); }
    /// The fruit of the next or current pitch.
    static inline std::shared_ptr<Fruit> SelectedFruit;
    /// A modal pop-up is up; holds the pitch loop, the game over and the batted fruit's despawn.
    static inline bool PopupShowing = false;
    static inline bool IsFoulBall = false;
    /// Rewrite the Zoom and Zip counters on the next frame.
    static inline bool RefreshConsumables = false;
    static inline bool ZoomCollected = false;
    static inline bool ZipCollected = false;
    /// The pause menu may offer its tutorial button: from the set-up of a pitch to its press.
    static inline bool CanShowTutorial = false;
    /// Show the instruction pages again on the next frame.
    static inline bool ShowTutorial = false;
    /// The store pop-up was opened from a power-up button.
    static inline bool StoreShowing = false;

    /// A live manager runs its hitting lesson.
    static bool IsPracticeHitting();
    static bool StorePopUpShowing() { return _storePopUpShowing; }
    /// Writing false enables the Zoom and Zip buttons first.
    static void SetStorePopUpShowing(bool showing);
    /// Every static back to what a fresh program has.
    static void ResetStatics();

    // ---- settings (set on the scene object) -------------------------------------------------
    float delayBetweenPitches = 0.5f;
    int numEndGameStrikes = 3;
    float MaxIdleTime = 10;
    int Difficulty = 0;
    float DifficultyStep = 3; // percent of pitch speed-up per difficulty step
    std::vector<engine::TemplateRef> Fields; // only the first is used
    float minSwipeSpeedForHR = 0;
    float maxSwipeSpeed = 0;
    float testSwingForce = 0;
    float HorizontalForce = 0;
    float maxBallHeightForCamera = 0;
    float maxCameraHeight = 0;

    // ---- references (set on the scene object) -----------------------------------------------
    engine::Ref<engine::KitButton> Button_Pause;
    engine::Ref<engine::KitButton> Button_PitchBall;
    engine::Ref<engine::KitButton> Button_BatPower;      // Zoom
    engine::Ref<engine::KitButton> Button_ContactRating; // Zip
    engine::Ref<engine::KitButton> Button_Skip;
    engine::Ref<engine::GameObject> Button_Stitchy;
    engine::Ref<engine::SpriteText> NumBatPowerConsumables;
    engine::Ref<engine::SpriteText> NumContactRatingConsumables;
    engine::Ref<engine::SpriteText> Text_BatSpeed, Text_HitAngle, Text_BatForce, Text_BatPower, Text_ContactRating,
        Text_PitchPath, Text_PitchBehavior, Text_PitchSpeed, Text_Difficulty, PracticeHittingLine;
    engine::Ref<engine::PackedSprite> Sprite_Zestle_Commentator;
    engine::Ref<engine::PackedSprite> NextFruitSprite; // its parent is moved
    engine::Ref<engine::GameObject> TopRightGuiParent, TutorialGradient;
    engine::Ref<engine::GameObject> starfruitDialogueObject; // the offer
    engine::Ref<engine::GameObject> starfruitCancelSplat;
    engine::Ref<engine::GameObject> starfruitGroup; // the lives display
    engine::Ref<engine::GameObject> instBtnBlk;     // input block over the instruction pages
    engine::TemplateRef pMessageTemplate;
    /// [0] shown while no life is left, [1] while lives are left.
    std::vector<engine::Ref<engine::GameObject>> starfruitIcons;
    engine::Ref<engine::CanvasText> activeStarfruitCountText;
    engine::Ref<engine::AudioSource> splatSource, starfruitSource;
    engine::Ref<engine::Transform> hitBallSpawnLocation, pitchBallSpawnLocation, testSwingLocation, groundBottomEdge,
        pitchCameraTransform;
    engine::Ref<HRD_InputManager> inputManager;
    engine::Ref<CollectibleManager> collectibleManager;
    engine::Ref<TutorialManager> tutorialManager;
    engine::Ref<CameraManager> cameraManager;
    engine::Ref<HRD_Gizmo_HitZone> hitZone;
    engine::Ref<engine::GameObject> bat;
    engine::Ref<engine::TrailRenderer> SwipeTrailRenderer;
    engine::Ref<ResultsPopupManager> pResultsPopup;
    engine::Ref<ManagerPauseMenu> pPauseMenu;
    engine::Ref<StorePopUpManager> pStorePopup;
    engine::Ref<ManagerPitches> pManagerPitches;
    engine::Ref<ZOB_RotatingMovement> ZipUseEffect, ZoomUseEffect;

    // ---- instance interface ------------------------------------------------------------------
    int NumEndGameStrikes() const { return numEndGameStrikes; }
    float DistanceForHomeRun() const { return _distanceForHomeRun; }
    float DistanceToBackWall() const { return _distanceToBackWall; }
    FRUIT PitchFruit() const { return _pitchFruit; } // nothing uses it
    void SetPitchFruit(FRUIT kind) { _pitchFruit = kind; }
    /// Stored counters (encrypted preferences), read and written at each use.
    static int NumPowerHints();
    static void SetNumPowerHints(int n);
    static int NumContactHints();
    static void SetNumContactHints(int n);
    static int NumSkips();
    static void SetNumSkips(int n);

    /// Enables or disables the Zoom and Zip buttons as controls; they stay visible.
    void SetButtonStates(bool state);
    /// Writes the player's Zoom and Zip stock into their counters.
    void RefreshPlayerConsumables();

    // Raisers of the static events (each only when the event has listeners).
    virtual void OnHitBallDistance(int distance, engine::Vector3 location);
    virtual void OnStrike();
    virtual void OnSkipPressed();
    virtual void OnRestartGame();
    virtual void OnGameFinished();
    virtual void OnZorbinJump();
    void OnStartPitch();

    // ---- start-up ------------------------------------------------------------------------------
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void CheckSoundChannels();
    engine::Routine WaitTimer();
    void InstructionCardsEnded();

    // ---- pitch loop and spawn ------------------------------------------------------------------
    engine::Routine HomeRunMiniGame();
    void SetUpNextPitch();
    void SetNextFruitIndicator();
    void SetNextPitchStitchy();
    void ShowSkipButton(bool show);
    void BouncePitchButton();
    void StopBouncingPitchButton();
    void Button_PitchBall_Activate(const engine::KitInputEvent& e);
    engine::Routine SpawnPitch(bool isPracticeHit);
    void SkipToNextPitch();

    // ---- swing and launch ----------------------------------------------------------------------
    /// Speeds the bat never goes below, and the speed below which a swing counts as weak.
    static constexpr float kMinBatSpeed = 300;
    static constexpr float kWeakSwingSpeed = 6000;
    /// Moves the bat to the swipe's first touch and measures its speed (only while hittable).
    void SwingBatStart(Vellora::Vell_GestureRecognizer* gesture);
    /// The bat met the pitched fruit: the batted fruit takes its place and is launched.
    void BallHit(const engine::Collision& contact);
    /// Parks the bat and forgets the swipe's touch.
    void SwingBatEnd();
    void CalculateBatForce(float ballHeightInitial, float ballMassActual);
    void BallExitsTheZone();

    // ---- misses, lives and game over -----------------------------------------------------------
    void PitchNotHit();
    // The batted fruit's three reports; each handler leaves its event at its first call.
    void HitBallDelayAfterStop(engine::GameObject* stoppingBall);
    void HitBallFinalDistance(engine::GameObject* stoppedBall);
    void HitBallStopped(engine::GameObject* stoppedBall);
    void OpenStarfruitDialogue();
    void AddStarfruitPickup();
    void CancelStarfruitDialogue();
    engine::Routine SplatStarfruit();
    void StarfruitBought();
    engine::Routine GameOver();
    void Button_GameOver();

    // ---- commentator, messages and texts ---------------------------------------------------------
    // A voice line times its animations: animation i runs for the clip's length x percentages[i],
    // measured from its own start; skip stops the line. The talking fruit's forms look the keys
    // up in its tables first. Lines overlap freely; each ends by stopping its sprite's animation.
    engine::Routine PlayZestleWithAudio(std::string animationName, std::string audioName);
    engine::Routine PlayZestleWithAudio(std::vector<std::string> animationNames, std::vector<float> percentages,
                                        std::string audioName);
    engine::Routine PlaySpriteWithAudio(engine::Ref<engine::PackedSprite> sprite, std::string animationName,
                                        std::string audioName);
    engine::Routine PlaySpriteWithAudio(engine::Ref<engine::PackedSprite> sprite, std::vector<std::string> animationNames,
                                        std::vector<float> percentages, std::string audioName);
    /// Plays a sound event with an animation on a sprite for the clip's length; the batted fruit's
    /// own sprite then shows the pose of what happened to it.
    void PlaySpriteAudio(engine::PackedSprite* sprite, std::string animationName, std::string audioName);
    void PlaySpriteAudio(engine::PackedSprite* sprite, std::vector<std::string> animationNames,
                         std::vector<float> percentages, std::string audioName);
    /// The commentator says one of the talking fruit's lines.
    void PlayZestleAudio(std::string animationName, std::string audioName);
    void PlayZestleAudio(std::vector<std::string> animationNames, std::vector<float> percentages, std::string audioName);
    /// The commentator shows an animation for `duration` seconds (the targets' reactions).
    void PlayZestleAnimation(std::string animationName, float duration);
    /// The commentator plays an animation and leaves it running.
    void PlayZestleAnimation(std::string animationName);
    engine::Routine PlayZestleAnimationScript(std::string animationName, float duration);
    /// The pose the batted fruit's sprite ends its scream on; none: its animation is cleared.
    static const char* BattedFruitPose(BALLSTATUS status);
    void RefreshBatSpeedText();
    void RefreshHitAngle();
    /// A hint message over the play (one at a time); it holds `PopupShowing` until hidden.
    void ShowMessage(const std::string& message, const std::string& type);
    void HideMessage();
    /// The message's button: hides it and logs the cancel.
    void HideMessageButtonPressed();
    engine::GameObject* MessageInstance() const { return messageInstance.Get(); }
    void RefreshPlayerRatings();
    void RefreshPitchDebug();
    /// The ease's name as scene files write it.
    static std::string EaseName(EaseType ease);

    // ---- power-up buttons --------------------------------------------------------------------------
    void Button_BatPower_Activate(const engine::KitInputEvent& e);
    void Button_ContactRating_Activate(const engine::KitInputEvent& e);
    engine::Routine PulseConsumableButton(std::string type);
    /// Opens the store pop-up on the "Zoom" or "Zip" panel and pauses for it.
    void ShowStorePopup(const std::string& type);
    static inline const engine::Vector3 kStorePopUpAt{0, 0, -40};
    /// The can pop-up of a Zoom or Zip used; holds `PopupShowing` while it runs.
    engine::Routine ShowConsumablePopUp(std::string type);
    /// Reports the power-up-use achievement: the Zips and Zooms used, out of 100.
    void CheckConsumableAchievement();
    /// Where the power-up-use achievement sits in `GameCenterOptions::AchievementIDs`.
    static constexpr int kPowerUpAchievementIndex = 26;

    // ---- pause and camera ------------------------------------------------------------------------
    void Button_Pause_Activate(const engine::KitInputEvent& e);
    /// The pause for the pause menu (false) or for the store (true).
    engine::Routine PauseGame(bool isStorePause);
    /// Every entry into play: the pitch button and the Stitchy button back, and the sounds the
    /// pause stopped played on.
    void ResumeGame();
    void StateChanged(Vellora::VellGameStateManager* sender, const Vellora::VellGameStateManager::Args* e);
    /// The hardware back key; nothing binds it.
    void AndroidBackButtonPressed(engine::KeyCode keycode);
    void CalculateSlopeCameraFrustumBottom();
    void AdjustCameraPositionPerspective();
    float CalculateCameraDepth(float height); // nothing calls it
    /// Behind the contact point the camera climbs no higher and pulls back no further than this.
    static constexpr float kBehindMaxCameraY = 18.3f;
    static constexpr float kBehindMinCameraZ = -83.1f;

    // ---- hitting lesson ------------------------------------------------------------------------------
    engine::Routine PracticeHittingScript1(); // nothing starts it
    engine::Routine PracticeHittingScript3();
    void Button_ReplayHit() { DebugBallHit(); }
    /// Flies the next fruit of the catalogue along the last hit again.
    void DebugBallHit();
    /// The keyboard test swing: the bat at the test location with the test speed.
    void OnHitBallKeyboard();
    void TestAtan2();

protected:
    // ---- run-time state ------------------------------------------------------------------------------
    int _numPitches = 0, _numZips = 0, _numZooms = 0;
    int _numHits = 0; // not read
    int _numStrikes = 0;
    bool _minigameActive = true;
    bool _isReadyNewPitch = true;
    bool pitching = false;
    bool _canHitBall = false;
    bool _isBallInFlight = false;
    bool _skipPressed = false;
    bool _isPitchingEnabled = true;
    bool _contactUsed = false; // a Zip is armed
    bool _powerUsed = false;   // a Zoom is armed
    bool _contextualHelpShowing = false, _contextualHelpContactUsed = false, _contextualHelpPowerUsed = false;
    int _badPowerCount = 0, _badContactCount = 0;
    int numActiveStarfruit = 0;
    bool askedStarfruit = false;
    float _idletimer = 0, _minigameTime = 0;
    bool _onResumeEnable = false;
    bool _isProcessingPause = false; // never set
    engine::Ref<engine::GameObject> messageInstance;
    engine::Ref<Ball_Pitched> _ball_Pitched;
    engine::Ref<Ball_Hit> _ball_Hit;
    engine::Ref<engine::Rigidbody> _rigidBody; // the batted fruit's
    engine::Ref<Vellora::VellPathAnimator> _pathAnimator;
    engine::Ref<Pitch> _currentPitch;
    std::optional<EaseType> _currentPitchEaseType;
    float _currentPitchDuration = 0;
    engine::Ref<Bat> _bat;
    float _batSpeed = 0, _batForce = 0, _hitAngleDegrees2 = 0;
    float _ballFlightForce = 0, _maxBallFlightForce = 0;
    float _gravity = 9.80665f;
    float _ballMassStandard = 0.145f, _ballMassActual = 0.145f;
    float _heightBallAtPlate = 0;
    float _distanceForHomeRun = 0, _distanceToBackWall = 0;
    engine::Ref<engine::GameObject> _groundCollider, _homeRunFenceCollider;
    engine::Vector3 _offScreenLoc{-50, -6.2f, 0};
    float _pitchVisionTime = 1.5f;
    // The three waits of the loop and the spawn, made once at start and reused for every pitch.
    engine::WaitForSeconds _waitForDelayBetweenPitches{0};
    engine::WaitForSeconds _waitForDelayBeforeCanHitPitch{0};
    engine::WaitForSeconds _pitchVisionDelay{0};
    engine::Vector3 _pitchButtonInitialLoc{0};
    bool _isRetinalDevice = false;
    float _originalFixedTimeStep = 0;
    engine::Vector3 _pitchCameraLocation{0}, _previousCameraLocation{0}, _tempCameraVector{0};
    float _slopeCameraFrustumBottom = 0, _cameraDepth = 0, _ballHeightRatio = 0;
    engine::Vector3 _ballPosition{0};
    /// A copy of the swipe's touch as last reported (none between swings).
    std::optional<Vellora::Vell_GestureTouch> _tempGestureTouch;
    engine::Vector3 _gestureTouchPosition{0}, _touchPosition{0};
    engine::Vector3 previousBatPosition{0}, previousBallPosition{0}, previousBatCollisionVector{0};
    float previousBatSpeed = 0, previousBallMass = 0;
    bool contactPreviouslyUsed = false, powerPreviouslyUsed = false, hitToReplay = false, replaying = false;
    bool _isPracticeHitting = false, _hasHitFirstBall = false, _hasHitSecondBall = false,
         _hasFinishedPracticeHitting = false;
    FRUIT _pitchFruit = FRUIT::Zestle;

private:
    friend struct HRD_ManagerTestAccess;
    friend class DerbyAutoplay; // plays the scene by itself, reading where the game stands

    /// Whether the game's state machine is in state `S` (false without a state manager).
    template <class S>
    static bool InState() {
        Vellora::VellGameStateManager* states = Vellora::VellGameStateManager::instance();
        const auto* current = states ? states->CurrentState() : nullptr;
        return current && typeid(*current) == typeid(S);
    }
    template <class S>
    static void ChangeTo() {
        if (Vellora::VellGameStateManager* states = Vellora::VellGameStateManager::instance()) states->ChangeState<S>();
    }

    /// "ERROR: (" + this object's name + `message`, which begins with ")".
    void LogManagerError(const std::string& message) const;
    void InitField();
    /// The x of a reference point, 0 without one.
    static float XOf(const engine::Transform* t);
    void ShowObject(const engine::Ref<engine::GameObject>& go, bool show) const;
    void ShowStarfruitIcons(bool livesLeft) const;
    void WriteLivesText() const;
    /// Puts the camera back at its pitch view, detached from any parent.
    void ResetCamera() const;
    /// Gives back an unthrown pitched fruit and lets the loop offer a new pitch.
    void AbandonPitch(const std::string& error);
    std::string PitchPathFor(const Fruit& fruit) const;
    /// The power or the angle hint of the pitch loop, counted and reported.
    void ShowSwingHint(bool power);
    void UnsubscribeMiss();
    /// The commentator's line on a home run: the first fate of the fruit's status that applies.
    static const char* HomeRunComment(BALLSTATUS status);
    /// A screen point on the plane of the pitch (depth |z| of the pitch camera point).
    std::optional<engine::Vector3> ScreenToPitchPlane(engine::Vector2 screen) const;
    /// The launch: impulse and spin from the bat, the contact and the armed power-up.
    void Launch(const engine::Vector3& D, const engine::Vector3& C, bool spinFromContact);
    /// Force F along N plus the push along +x, and the spin from the contact: the launch's own
    /// part, shared by the replay.
    void ApplyLaunch(const engine::Vector3& N, float F, const engine::Vector3& D, const engine::Vector3& C,
                     bool spinFromContact);
    /// A tap of the Zoom (true) or the Zip button.
    void UsePowerUp(bool zoom);
    /// The launch force of a swing without a Zoom: from the bat speed and the Power rating.
    float SwingForce(float batSpeed) const;
    /// A hit that cannot be played out: no strike, the next pitch may come.
    void AbandonHit(const std::string& error);
    /// The three handlers join the batted fruit's events (leaving an earlier fruit's first).
    void JoinHitEvents(Ball_Hit& ball);
    /// Leaves whatever is left of the batted fruit's three events.
    void LeaveHitEvents();
    /// The hit's values as the analytics events carry them.
    std::map<std::string, std::string> HitParameters() const;

    static engine::Ref<HRD_Manager_HomeRunDerby> s_Instance;
    static inline bool _storePopUpShowing = false;

    // Subscriptions made while enabled, each with what it was made on.
    engine::Ref<Vellora::VellGameStateManager> m_stateSource;
    engine::EventToken m_stateToken = 0;
    engine::Ref<TutorialManager> m_tutorialSource;
    engine::EventToken m_tutorialToken = 0;
    engine::Ref<engine::KitButton> m_pauseSource, m_pitchSource, m_zoomSource, m_zipSource;
    engine::EventToken m_pauseToken = 0, m_pitchToken = 0, m_zoomToken = 0, m_zipToken = 0;
    engine::Ref<HRD_InputManager> m_inputSource;
    engine::EventToken m_inputToken = 0;
    engine::EventToken m_batToken = 0;
    engine::Ref<HRD_Gizmo_HitZone> m_zoneSource;
    engine::EventToken m_zoneToken = 0;
    engine::EventToken m_missToken = 0; // PitchNotHit on `_pathAnimator`'s completion
    engine::Ref<Ball_Hit> m_hitSource;  // the batted fruit whose events the three handlers joined
    engine::EventToken m_delayToken = 0, m_finalToken = 0, m_stoppedToken = 0;
    engine::EventToken m_returnToMenuToken = 0;
    bool m_returnToMenuJoined = false;
    std::uint64_t m_pitchedSpawn = 0; // the spawn count of the fruit on its way
    bool m_gameOverStarted = false;
    bool m_splatStarted = false;
    // A pause is in force from PauseGame to ResumeGame; the sounds it paused, to play on after.
    bool m_pauseInForce = false;
    std::vector<Vellora::Vell_SoundReference> m_pausedSounds;
    bool m_spinnerWarned = false;
};

} // namespace game
