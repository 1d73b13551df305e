// The derby manager's data, static face and life: wake, enable, start, every frame, disable,
// destroy.
#include <climits>
#include <string>

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/kit/SpriteText.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/effects/TrailRenderer.h"
#include "engine/scene/Instantiate.h"
#include "framework/core/GamePlayState.h"
#include "framework/core/InstructionState.h"
#include "framework/core/PlatformDetection.h"
#include "framework/core/Vell_SoundManager.h"
#include "game/derby/Bat.h"
#include "game/derby/CameraManager.h"
#include "game/derby/HRD_Gizmo_HitZone.h"
#include "game/derby/HRD_InputManager.h"
#include "game/derby/HRD_Manager_HomeRunDerby.h"
#include "game/derby/ManagerPauseMenu.h"
#include "game/derby/TutorialManager.h"
#include "game/derby/fruit/Fruit.h"
#include "game/derby/targets/CollectibleManager.h"
#include "game/profile/PlacementManager.h"
#include "game/profile/Player.h"
#include "game/store/StitchySpecial.h"

namespace game {

using engine::SecurePrefs;
using engine::Vector3;

// Sets up the derby scene, connects the manager to its buttons, bat, hit zone and game states, and
// runs its per-frame work. Awake publishes the instance and measures the field, OnEnable
// subscribes, and Start picks tutorial or play and launches the pitch loop. Update then acts on
// static flags such as ZoomCollected and ShowTutorial, lowering them as it handles them. OnDisable
// undoes what OnEnable joined, while the pause menu subscription made in Start lasts until
// OnDestroy. The statics outlive a manager, so ResetStatics exists to empty them.
engine::Ref<HRD_Manager_HomeRunDerby> HRD_Manager_HomeRunDerby::s_Instance;

const engine::MessageTable& HRD_Manager_HomeRunDerby::Messages() {
    // What scene buttons and start-by-name reach.
    static const auto table = engine::MessageTable::For<HRD_Manager_HomeRunDerby>()
                                  .Routine(kPitchLoopRoutine, &HRD_Manager_HomeRunDerby::HomeRunMiniGame)
                                  .On("SkipToNextPitch", &HRD_Manager_HomeRunDerby::SkipToNextPitch)
                                  .On("CancelStarfruitDialogue", &HRD_Manager_HomeRunDerby::CancelStarfruitDialogue)
                                  .On("HideMessageButtonPressed", &HRD_Manager_HomeRunDerby::HideMessageButtonPressed)
                                  .On("Button_ReplayHit", &HRD_Manager_HomeRunDerby::Button_ReplayHit)
                                  .Build();
    // The table is built on the first call and shared afterwards. Start launches the pitch loop by
    // name, so the kPitchLoopRoutine entry has to stay in it.
    return table;
}

// ---- static face ----------------------------------------------------------------------------

bool HRD_Manager_HomeRunDerby::IsPracticeHitting() {
    const HRD_Manager_HomeRunDerby* m = Instance();
    // Reads as false when there is no manager, so callers need no check of their own.
    return m && m->_isPracticeHitting;
}

void HRD_Manager_HomeRunDerby::SetStorePopUpShowing(bool showing) {
    // Closing the store gives the Zoom and Zip buttons back; opening it leaves them as they are.
    // The flag is stored even when no manager exists.
    if (!showing)
        if (HRD_Manager_HomeRunDerby* m = Instance()) m->SetButtonStates(true);
    _storePopUpShowing = showing;
}

// Drops handlers, the instance, the chosen fruit and the flags together, so that nothing from an
// earlier run leaks into the next one.
void HRD_Manager_HomeRunDerby::ResetStatics() {
    for (auto* e : {&StartPitch, &RestartGame, &DebugHit, &Strike, &SkipPressed, &GameFinished, &ZorbinJump}) e->Clear();
    HitBallDistance.Clear();
    s_Instance.Reset();
    SelectedFruit.reset();
    PopupShowing = IsFoulBall = RefreshConsumables = ZoomCollected = ZipCollected = false;
    CanShowTutorial = ShowTutorial = StoreShowing = _storePopUpShowing = false;
}

// The hint and skip counters live in SecurePrefs rather than in fields, so they last between
// sessions; one that was never stored reads as 0.
int HRD_Manager_HomeRunDerby::NumPowerHints() { return SecurePrefs::GetInt("NumPowerHints", 0); }
void HRD_Manager_HomeRunDerby::SetNumPowerHints(int n) { SecurePrefs::SetInt("NumPowerHints", n); }
int HRD_Manager_HomeRunDerby::NumContactHints() { return SecurePrefs::GetInt("NumContactHints", 0); }
void HRD_Manager_HomeRunDerby::SetNumContactHints(int n) { SecurePrefs::SetInt("NumContactHints", n); }
int HRD_Manager_HomeRunDerby::NumSkips() { return SecurePrefs::GetInt("NumSkips", 0); }
void HRD_Manager_HomeRunDerby::SetNumSkips(int n) { SecurePrefs::SetInt("NumSkips", n); }

// Switches the Zoom and Zip buttons as a pair. Start and UsePowerUp turn them off, and closing the
// store turns them on.
void HRD_Manager_HomeRunDerby::SetButtonStates(bool state) {
    if (engine::KitButton* b = Button_BatPower.Get()) b->SetControlIsEnabled(state);
    if (engine::KitButton* b = Button_ContactRating.Get()) b->SetControlIsEnabled(state);
}

void HRD_Manager_HomeRunDerby::RefreshPlayerConsumables() {
    engine::SpriteText* zoom = NumBatPowerConsumables.Get();
    if (!zoom) return;
    // Counts are read from Player on each call, so this has to run after a change of stock, not
    // before it.
    zoom->SetText(std::to_string(Player::Zoom()));
    if (engine::SpriteText* zip = NumContactRatingConsumables.Get()) zip->SetText(std::to_string(Player::Zip()));
}

// Like the other On... methods below, this raises its event only if someone listens; with no
// handlers it does nothing.
void HRD_Manager_HomeRunDerby::OnHitBallDistance(int distance, Vector3 location) {
    if (HitBallDistance.HasHandlers()) HitBallDistance.Raise(distance, location);
}
void HRD_Manager_HomeRunDerby::OnStrike() {
    if (Strike.HasHandlers()) Strike.Raise();
}
void HRD_Manager_HomeRunDerby::OnSkipPressed() {
    if (SkipPressed.HasHandlers()) SkipPressed.Raise();
}
void HRD_Manager_HomeRunDerby::OnRestartGame() {
    if (RestartGame.HasHandlers()) RestartGame.Raise();
}
void HRD_Manager_HomeRunDerby::OnGameFinished() {
    if (GameFinished.HasHandlers()) GameFinished.Raise();
}
void HRD_Manager_HomeRunDerby::OnZorbinJump() {
    if (ZorbinJump.HasHandlers()) ZorbinJump.Raise();
}
void HRD_Manager_HomeRunDerby::OnStartPitch() {
    if (StartPitch.HasHandlers()) StartPitch.Raise();
}

// ---- helpers ----------------------------------------------------------------------------------

void HRD_Manager_HomeRunDerby::LogManagerError(const std::string& message) const {
    // The opening bracket is closed by the message itself, which is why callers begin theirs with
    // ")": the result reads "ERROR: (name) no field template".
    engine::LogError("ERROR: (" + GetName() + message, this);
}

// A missing transform counts as x = 0, so without a spawn location the fence and wall distances
// are measured from the world origin.
float HRD_Manager_HomeRunDerby::XOf(const engine::Transform* t) { return t ? t->GetPosition().x : 0.0f; }

void HRD_Manager_HomeRunDerby::ShowObject(const engine::Ref<engine::GameObject>& go, bool show) const {
    if (go) go->SetActive(show);
}

void HRD_Manager_HomeRunDerby::ResetCamera() const {
    CameraManager* camera = cameraManager.Get();
    if (!camera) return;
    // Detached first, so a parent that moves later cannot carry the camera away from the pitch
    // position.
    camera->GetTransform().SetParent(nullptr);
    camera->GetTransform().SetPosition(_pitchCameraLocation);
}

namespace {
void ShowStitchy(bool show) {
    if (StitchySpecial* stitchy = StitchySpecial::instance()) stitchy->GetGameObject().SetActive(show);
}
} // namespace

// ---- wake -------------------------------------------------------------------------------------

void HRD_Manager_HomeRunDerby::Awake() {
    // Set before the rest of the setup, so static calls such as IsPracticeHitting already find
    // this manager.
    s_Instance = this;
    InitField();
    // Kept after InitField, so the field is in place and measured by the time the collectibles are
    // set up.
    if (CollectibleManager* collectibles = collectibleManager.Get()) collectibles->Init();
}

void HRD_Manager_HomeRunDerby::InitField() {
    // Without a template the tagged objects are still looked for: the scene may hold them.
    if (Fields.empty() || !Fields.front()) LogManagerError(") no field template");
    else engine::Instantiate(Fields.front(), Vector3(0), engine::Quaternion(1, 0, 0, 0));

    // The tag searches come after the template is instantiated, so they can find the new copy's
    // objects too.
    engine::World& world = GetWorld();
    // The first ground found, unless a later one lies at x >= 0 left of the current choice.
    const std::vector<engine::GameObject*> grounds = world.FindGameObjectsWithTag("Ground");
    if (grounds.empty()) LogManagerError(") ground collider not found");
    // Null only when the list is empty, and then the loop below does not run, so ground is never
    // dereferenced as null.
    engine::GameObject* ground = grounds.empty() ? nullptr : grounds.front();
    for (engine::GameObject* g : grounds) {
        const float x = g->GetTransform().GetPosition().x;
        // With grounds at x = 40, -10 and 12, the choice starts at 40, skips -10 and ends at 12.
        // If the first lies at -5 it stays, as no x of 0 or more is smaller.
        if (x >= 0 && x < ground->GetTransform().GetPosition().x) ground = g;
    }
    _groundCollider = ground;

    const float spawnX = XOf(hitBallSpawnLocation.Get());
    const std::vector<engine::GameObject*> fences = world.FindGameObjectsWithTag("Fence");
    if (fences.empty()) LogManagerError(") homerun fence collider not found");
    else {
        // Extra fences are reported but not fatal: the first one found is used, and the same goes
        // for back walls below.
        if (fences.size() > 1) LogManagerError(") more than 1 homerun fence collider found");
        _homeRunFenceCollider = fences.front();
        // Measured along x alone: a fence at x = 120 and a spawn point at x = 5 give 115. With no
        // fence the field keeps the value it had.
        _distanceForHomeRun = XOf(&fences.front()->GetTransform()) - spawnX;
    }
    const std::vector<engine::GameObject*> walls = world.FindGameObjectsWithTag("BackWall");
    if (walls.empty()) LogManagerError(") back wall collider not found");
    else {
        if (walls.size() > 1) LogManagerError(") more than 1 back wall collider found");
        _distanceToBackWall = XOf(&walls.front()->GetTransform()) - spawnX;
    }
}

// ---- enable and disable -------------------------------------------------------------------------

void HRD_Manager_HomeRunDerby::OnEnable() {
    if (Vellora::VellGameStateManager* states = Vellora::VellGameStateManager::instance()) {
        // The object subscribed to is remembered beside its token, so OnDisable leaves that same
        // object even if instance() has changed or gone.
        m_stateSource = states;
        m_stateToken = states->GameStateChanged.Subscribe(
            [this](Vellora::VellGameStateManager* sender, const Vellora::VellGameStateManager::Args* e) {
                StateChanged(sender, e);
            });
    }
    if (TutorialManager* tutorial = tutorialManager.Get()) {
        m_tutorialSource = tutorial;
        m_tutorialToken = tutorial->InstructionCardsEnded.Subscribe([this] { InstructionCardsEnded(); });
    }
    // Subscribes one button and records where, so the four buttons can be left again in one loop.
    // For an unassigned button the source stays empty and that loop skips it.
    auto join = [this](engine::KitButton* b, engine::Ref<engine::KitButton>& source, engine::EventToken& token,
                       void (HRD_Manager_HomeRunDerby::*handler)(const engine::KitInputEvent&)) {
        if (!b) return;
        source = b;
        token = b->onInput.Subscribe([this, handler](const engine::KitInputEvent& e) { (this->*handler)(e); });
    };
    join(Button_Pause.Get(), m_pauseSource, m_pauseToken, &HRD_Manager_HomeRunDerby::Button_Pause_Activate);
    join(Button_PitchBall.Get(), m_pitchSource, m_pitchToken, &HRD_Manager_HomeRunDerby::Button_PitchBall_Activate);
    join(Button_BatPower.Get(), m_zoomSource, m_zoomToken, &HRD_Manager_HomeRunDerby::Button_BatPower_Activate);
    join(Button_ContactRating.Get(), m_zipSource, m_zipToken, &HRD_Manager_HomeRunDerby::Button_ContactRating_Activate);
    if (HRD_InputManager* input = inputManager.Get()) {
        m_inputSource = input;
        m_inputToken = input->SwingBatStart.Subscribe([this](Vellora::Vell_GestureRecognizer* g) { SwingBatStart(g); });
    }
    // Looked up on each enable, which gives OnDisable a current Bat to unsubscribe from, or none
    // if the component is missing.
    _bat = bat ? bat->GetComponent<Bat>() : nullptr;
    if (Bat* b = _bat.Get()) m_batToken = b->BallHit.Subscribe([this](const engine::Collision& c) { BallHit(c); });
    else LogManagerError(") couldn't find Bat component on the ball gameobject");
    if (HRD_Gizmo_HitZone* zone = hitZone.Get()) {
        m_zoneSource = zone;
        m_zoneToken = zone->BallExitsTheZone.Subscribe([this] { BallExitsTheZone(); });
    }
    // The old step has to be saved before it is replaced, because OnDisable puts it back. The
    // setting is global and would otherwise stay changed for other scenes.
    _originalFixedTimeStep = engine::Time::FixedDeltaTime();
    engine::Time::SetFixedDeltaTime(kFixedTimeStep);
    // ShowConsumablePopUp waits while this is up, so a flag left over from an earlier run would
    // block later pop-ups.
    PopupShowing = false;
}

void HRD_Manager_HomeRunDerby::OnDisable() {
    // The handlers hold a bare pointer to this manager, so they must be gone before it is. A
    // source that no longer exists yields null and is skipped.
    if (Vellora::VellGameStateManager* states = m_stateSource.Get()) states->GameStateChanged.Unsubscribe(m_stateToken);
    m_stateSource.Reset();
    engine::Time::SetFixedDeltaTime(_originalFixedTimeStep);
    if (TutorialManager* tutorial = m_tutorialSource.Get()) tutorial->InstructionCardsEnded.Unsubscribe(m_tutorialToken);
    m_tutorialSource.Reset();
    // Pairs each remembered button with the token it issued; mixing them up would leave the wrong
    // handler behind. The source is then emptied, so a repeated call finds nothing to undo.
    for (auto [source, token] : {std::pair{&m_pauseSource, m_pauseToken}, std::pair{&m_pitchSource, m_pitchToken},
                                 std::pair{&m_zoomSource, m_zoomToken}, std::pair{&m_zipSource, m_zipToken}}) {
        if (engine::KitButton* b = source->Get()) b->onInput.Unsubscribe(token);
        source->Reset();
    }
    if (HRD_InputManager* input = m_inputSource.Get()) input->SwingBatStart.Unsubscribe(m_inputToken);
    m_inputSource.Reset();
    if (Bat* b = _bat.Get()) b->BallHit.Unsubscribe(m_batToken);
    if (HRD_Gizmo_HitZone* zone = m_zoneSource.Get()) zone->BallExitsTheZone.Unsubscribe(m_zoneToken);
    m_zoneSource.Reset();
    UnsubscribeMiss();
    LeaveHitEvents();
}

void HRD_Manager_HomeRunDerby::OnDestroy() {
    for (auto* e : {&StartPitch, &RestartGame, &Strike, &GameFinished, &ZorbinJump}) e->Clear();
    HitBallDistance.Clear();
    // If another manager has already woken and taken the instance, it is left alone; only the
    // current holder clears it.
    if (s_Instance.Get() == this) s_Instance.Reset();
    // The pause menu's event is static: a handler left in it would outlive this scene.
    if (m_returnToMenuJoined) ManagerPauseMenu::ReturnToMainMenuEvent.Unsubscribe(m_returnToMenuToken);
    m_returnToMenuJoined = false;
}

// ---- start --------------------------------------------------------------------------------------

void HRD_Manager_HomeRunDerby::Start() {
    const Vellora::Platform platform = Vellora::Platforms::platform();
    // Only the exact values iPhone and iPad give false; any other platform value counts as true.
    _isRetinalDevice = platform != Vellora::Platform::iPhone && platform != Vellora::Platform::iPad;

    if (engine::KitButton* pitch = Button_PitchBall.Get()) {
        if (engine::Transform* parent = pitch->GetTransform().GetParent())
            if (auto* placement = parent->GetGameObject().GetComponent<PlacementManager>()) placement->Place();
        // Recorded after Place() has run and before the button is hidden, so it holds the position
        // left by the layout step.
        _pitchButtonInitialLoc = pitch->GetTransform().GetLocalPosition();
        pitch->GetGameObject().SetActive(false);
    }

    // These waits are built once from the values at this moment and kept in fields for reuse.
    _waitForDelayBetweenPitches = engine::WaitForSeconds(delayBetweenPitches);
    _waitForDelayBeforeCanHitPitch = engine::WaitForSeconds(0.25f);
    _pitchVisionDelay = engine::WaitForSeconds(_pitchVisionTime);

    if (engine::GameObject* ground = _groundCollider.Get()) {
        const engine::Collider* collider = ground->GetComponentInChildren<engine::Collider>();
        if (!collider) LogManagerError(") ground collider not found");
        else {
            const float spawnY = hitBallSpawnLocation ? hitBallSpawnLocation->GetPosition().y : 0.0f;
            // The extent is half the collider's height, so this is the drop from the spawn point
            // to the top of a collider centred on the ground object. Spawn y 3, ground y -1 and
            // extent 0.5 give 3 - (-0.5) = 3.5.
            _heightBallAtPlate = spawnY - (ground->GetTransform().GetPosition().y + collider->GetBounds().extents.y);
        }
    }

    // The marker transform wins; without it the camera's own position is adopted, and the move
    // below then changes nothing. ResetCamera returns to this spot later.
    if (pitchCameraTransform) _pitchCameraLocation = pitchCameraTransform->GetPosition();
    else if (cameraManager) _pitchCameraLocation = cameraManager->GetTransform().GetPosition();
    if (cameraManager) cameraManager->GetTransform().SetPosition(_pitchCameraLocation);
    CalculateSlopeCameraFrustumBottom();

    if (TutorialManager* tutorial = tutorialManager.Get()) {
        // A missing entry reads as 0, so a first run gets the tutorial. Play then begins in
        // InstructionCardsEnded; otherwise it begins right here.
        if (SecurePrefs::GetInt("TutorialFinished", 0) == 0) {
            ShowObject(starfruitGroup, false);
            ShowStitchy(false);
            tutorial->Show();
            ChangeTo<Vellora::InstructionState>();
            // On this path the blocker object is removed after a short delay instead of at once.
            StartCoroutine(WaitTimer());
        } else {
            ShowObject(starfruitGroup, true);
            ShowStitchy(true);
            tutorial->Hide();
            if (instBtnBlk) GetWorld().Destroy(instBtnBlk.Get());
            ChangeTo<Vellora::GamePlayState>();
        }
    }
    // Both power-up buttons start out disabled, whichever branch ran above.
    SetButtonStates(false);
    StartCoroutine(kPitchLoopRoutine);
    CheckSoundChannels();
    // Joined here and not in OnEnable, so the menu's return event still reaches a disabled
    // manager.
    m_returnToMenuToken = ManagerPauseMenu::ReturnToMainMenuEvent.Subscribe([this] { Button_GameOver(); });
    // Tells OnDestroy that the token is real; a manager destroyed before its Start has nothing to
    // unsubscribe.
    m_returnToMenuJoined = true;
}

void HRD_Manager_HomeRunDerby::CheckSoundChannels() {
    // Only a stored 0 switches a group off; a value that fails its check reads as on.
    using Vellora::Vell_SoundManager;
    // This method only disables channels. Turning a group back on needs a call elsewhere, as a
    // stored 1 does nothing here.
    if (SecurePrefs::GetInt("VO", 1) == 0)
        for (const char* channel : {"Zestle", "Apple", "Banana", "Cantaloupe", "Pineapple", "Strawberry", "Tomato",
                                    "Rapberry", "Crowd", "Zip", "Zoom", "Stitchy"})
            Vell_SoundManager::DisableChannel(channel);
    if (SecurePrefs::GetInt("SFX", 1) == 0)
        for (const char* channel : {"SFX", "Swing", "Collide", "Fan"}) Vell_SoundManager::DisableChannel(channel);
    if (SecurePrefs::GetInt("Music", 1) == 0) Vell_SoundManager::DisableChannel("GamePlay");
}

engine::Routine HRD_Manager_HomeRunDerby::WaitTimer() {
    // Waits a tenth of a second and then two frame ends before removing the blocker, which is
    // tested only after the waits because it may be gone by then.
    co_await engine::WaitForSeconds(0.1f);
    co_await engine::WaitForEndOfFrame();
    co_await engine::WaitForEndOfFrame();
    if (instBtnBlk) GetWorld().Destroy(instBtnBlk.Get());
}

void HRD_Manager_HomeRunDerby::InstructionCardsEnded() {
    // Reverses what the tutorial branches in Start and Update hid, then hands the scene over to
    // play.
    ShowObject(starfruitGroup, true);
    ShowStitchy(true);
    ChangeTo<Vellora::GamePlayState>();
}

// ---- every frame ----------------------------------------------------------------------------------

void HRD_Manager_HomeRunDerby::Update() {
    const float dt = engine::Time::DeltaTime();
    _minigameTime += dt;
    // Reading the instruction cards does not count as idling, while the total time above runs on
    // in any state.
    if (!InState<Vellora::InstructionState>()) _idletimer += dt;
    for (auto [collected, type] : {std::pair{&ZoomCollected, "Zoom"}, std::pair{&ZipCollected, "Zip"}}) {
        if (!*collected) continue;
        *collected = false;
        // Starts the pulse for the matching button. The refresh request raised next is served
        // further down in this same frame, so the new count appears without delay.
        StartCoroutine(PulseConsumableButton(type));
        RefreshConsumables = true;
    }
    // Without a tutorial manager the request stays raised until one is assigned. Lowering it first
    // keeps the cards from being shown again next frame.
    if (ShowTutorial && tutorialManager) {
        ShowTutorial = false;
        tutorialManager->Show();
        ShowObject(starfruitGroup, false);
        ShowStitchy(false);
        ChangeTo<Vellora::InstructionState>();
    }
    if (RefreshConsumables) {
        RefreshConsumables = false;
        RefreshPlayerConsumables();
    }
    // Read after the tutorial step, since that step may have changed the state.
    const bool inPlay = InState<Vellora::GamePlayState>();
    if (inPlay && _idletimer > MaxIdleTime) {
        StartCoroutine(PlayZestleWithAudio("Talk", "Idle"));
        // Starting over from zero makes the next idle line wait for another full MaxIdleTime;
        // without it a new routine would start every frame.
        _idletimer = 0;
    }
    if (_isBallInFlight) {
        // A ball in the air holds the idle count at zero, so idle talk cannot begin until
        // MaxIdleTime after the flight ends.
        _idletimer = 0;
        AdjustCameraPositionPerspective();
    }
    // The swipe trail follows the finger (or the dragged mouse) while a pitch is on its way.
    if (pitching && !_isBallInFlight && inPlay && SwipeTrailRenderer) {
        engine::Touch touch;
        // The touch is filled in by the call, so its phase is tested only on success. A resting
        // finger, or a point that does not map to the pitch plane, leaves the trail where it was.
        if (engine::Input::GetPrimaryPointer(touch) && touch.phase == engine::TouchPhase::Moved)
            if (const std::optional<Vector3> at = ScreenToPitchPlane(touch.position))
                SwipeTrailRenderer->GetTransform().SetPosition(*at);
    }
}

} // namespace game
