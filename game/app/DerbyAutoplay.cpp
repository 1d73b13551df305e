/*
 * Drives a derby game from Update, which goes down a fixed chain of checks: a running drag first,
 * then the pause after a tap, open dialogues, the pitch button, and last the fruit in flight. Taps
 * and swipes go out through the one ScriptedInput made in Awake, on a single finger, so a drag has
 * to end before another decision is made. Buttons are located through the interface camera and the
 * swipe through the field camera. The result is printed once, either when GameFinished is raised
 * or when the application quits first.
 */
#include "game/app/DerbyAutoplay.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/kit/KitButton.h"
#include "engine/kit/KitManager.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/InstructionState.h"
#include "game/derby/CameraManager.h"
#include "game/derby/HRD_Manager_HomeRunDerby.h"
#include "game/derby/Managers.h"
#include "game/derby/ResultsPopupManager.h"
#include "game/derby/ScoreManager.h"
#include "game/derby/TutorialManager.h"
#include "game/derby/fruit/Ball_Pitched.h"
#include "game/profile/Player.h"

namespace game {

namespace {
constexpr int kFinger = 0;
constexpr float kDeg2Rad = 0.017453292f;

// Depth first, a parent before its children. The first object with the name is the answer even
// when it is inactive, so callers check Shown themselves; it also accepts the nullptr of a failed
// search.
engine::GameObject* FindBelow(engine::Transform& t, const std::string& name) {
    if (t.GetGameObject().GetName() == name) return &t.GetGameObject();
    for (int i = 0; i < t.GetChildCount(); ++i)
        if (engine::GameObject* g = FindBelow(*t.GetChild(i), name)) return g;
    return nullptr;
}

bool Shown(const engine::GameObject* go) { return go && go->IsActiveInHierarchy(); }
} // namespace

// The handler outlives this call and keeps only a pointer to the world. It compares that pointer
// with the current world before using it, so loads made under another world add nothing.
engine::EventToken DerbyAutoplay::AttachToDerbyLoads(engine::World& world) {
    engine::World* owner = &world;
    return engine::SceneManager::sceneLoaded.Subscribe([owner](engine::Scene scene, engine::LoadSceneMode) {
        if (scene.name != kScene || engine::World::Current() != owner) return;
        owner->CreateGameObject("DerbyAutoplay")->AddComponent<DerbyAutoplay>();
    });
}

// Without an input system m_input stays empty and the component turns itself off; TapButton and
// Update test m_input as well.
void DerbyAutoplay::Awake() {
    engine::InputSystem* input = GetWorld().GetSystem<engine::InputSystem>();
    if (!input) {
        engine::LogError("ERROR: (" + GetName() + ") ) the world has no input system to play with", this);
        SetEnabled(false);
        return;
    }
    m_input = std::make_unique<engine::ScriptedInput>(*input);
}

// m_joined pairs each subscription with one removal. The handler captures this, so it has to leave
// the event before the object goes; OnDestroy calls OnDisable for that, which does nothing if the
// handler has already left.
void DerbyAutoplay::OnEnable() {
    if (m_joined) return;
    m_finishedToken = HRD_Manager_HomeRunDerby::GameFinished.Subscribe([this] { Finish(); });
    m_joined = true;
}

void DerbyAutoplay::OnDisable() {
    if (!m_joined) return;
    HRD_Manager_HomeRunDerby::GameFinished.Unsubscribe(m_finishedToken);
    m_joined = false;
}

void DerbyAutoplay::OnDestroy() { OnDisable(); }

HRD_Manager_HomeRunDerby* DerbyAutoplay::Manager() const { return HRD_Manager_HomeRunDerby::Instance(); }

engine::Camera* DerbyAutoplay::InterfaceCamera() const {
    engine::KitManager* kit = engine::KitManager::Instance();
    return kit ? kit->GetCamera() : nullptr;
}

engine::Camera* DerbyAutoplay::FieldCamera() const {
    const HRD_Manager_HomeRunDerby* m = Manager();
    const CameraManager* cameras = m ? m->cameraManager.Get() : nullptr;
    return cameras ? cameras->GetCamera() : nullptr;
}

// True means that a tap was sent, not that the button reacted to it. A null button is accepted, so
// callers can pass a component lookup straight in.
bool DerbyAutoplay::TapButton(engine::KitButton* button) {
    engine::Camera* camera = InterfaceCamera();
    if (!button || !camera || !m_input || !Shown(&button->GetGameObject())) return false;
    const engine::Vector3 at = camera->WorldToScreenPoint(button->GetTransform().GetPosition());
    m_input->Tap(kFinger, {at.x, at.y});
    return true;
}

bool DerbyAutoplay::TapNamed(const std::string& name) {
    HRD_Manager_HomeRunDerby* m = Manager();
    if (!m) return false;
    // Searched from the scene's roots, so the tutorial's and the offer's buttons are both found.
    for (engine::GameObject* root : GetWorld().GetRootObjects(GetGameObject().GetScene()))
        if (engine::GameObject* go = FindBelow(root->GetTransform(), name); Shown(go))
            return TapButton(go->GetComponent<engine::KitButton>());
    return false;
}

// The order of the checks matters: dialogues and messages come before the pitch button, so they
// are answered first. A tap that could not be sent sets no pause and is tried again on the next
// frame.
void DerbyAutoplay::Update() {
    HRD_Manager_HomeRunDerby* m = Manager();
    if (m_finished || !m || !m_input) return;
    if (m_drag) {
        ContinueDrag();
        return;
    }
    if (m_settleFrames > 0) {
        --m_settleFrames;
        return;
    }
    // Pauses for a drawn number of frames, giving the interface time to react before the state is
    // read again.
    auto settle = [this] { m_settleFrames = engine::Random::Range(8, 30); };

    if (Shown(m->starfruitDialogueObject.Get())) {
        if (TapNamed("DeclineButton")) settle();
        return;
    }
    if (engine::GameObject* message = m->messageInstance.Get()) {
        if (TapButton(message->GetComponentInChildren<engine::KitButton>())) settle();
        return;
    }
    if (HRD_Manager_HomeRunDerby::InState<Vellora::InstructionState>()) {
        if (TapNamed("ExitButton")) settle();
        return;
    }

    engine::KitButton* pitch = m->Button_PitchBall.Get();
    // The button being visible is not enough: the manager must also be between pitches, have
    // pitching enabled and show no pop-up.
    const bool offered = pitch && Shown(&pitch->GetGameObject()) && !m->pitching && !m->_isReadyNewPitch &&
                         m->_isPitchingEnabled && !HRD_Manager_HomeRunDerby::PopupShowing;
    if (offered) {
        // The first offered frame only draws the delay. With a delay of 6, the next six frames
        // count down to 0 and the seventh taps; the decrement then leaves -1, so a button still
        // offered after the pause gets a new plan.
        if (m_waitFrames < 0) {
            PlanPitch();
        } else if (m_waitFrames-- == 0) {
            TapButton(pitch);
            // Allows one drag for the coming pitch and forgets the last fruit's position, which
            // would give a false velocity.
            m_swungThisPitch = false;
            m_haveLastFruit = false;
            m_settleFrames = 2;
        }
        return;
    }
    // An offer that is withdrawn drops its countdown, so the next one is planned afresh.
    m_waitFrames = -1;

    const Ball_Pitched* fruit = m->_ball_Pitched.Get();
    if (!m->_canHitBall || !fruit || m_swungThisPitch) {
        m_haveLastFruit = false;
        return;
    }
    const engine::Vector3 at = fruit->GetTransform().GetPosition();
    // Velocity needs positions from two successive frames, so the first sighting is only stored.
    if (m_haveLastFruit) {
        const engine::Vector3 velocity = at - m_lastFruit; // per frame
        // Pressed now, the fruit is met a few frames on: start when it will be at the meeting place.
        const float lead = float(Drag{}.meetStep + 2);
        // The fruit flies towards smaller x. With a lead of 5 frames, a velocity of -0.4 per frame
        // and a meeting place of 1.5, the drag starts once x is 3.5 or less, as 3.5 - 0.4 * 5 =
        // 1.5.
        if (velocity.x < 0 && at.x + velocity.x * lead <= m_meetX) {
            m_lastFruit = at;
            StartDrag();
            return;
        }
    }
    m_lastFruit = at;
    m_haveLastFruit = true;
}

// Draws the delay and the meeting place for one pitch, then perhaps arms a power-up. The draws
// come from the shared random sequence, so adding, removing or reordering one changes the rest of
// a seeded game.
void DerbyAutoplay::PlanPitch() {
    HRD_Manager_HomeRunDerby* m = Manager();
    m_waitFrames = engine::Random::Range(6, 45);
    m_meetX = engine::Random::Range(0.9f, 2.1f);
    // A power-up is armed before the pitch, and only while one is held and none is armed.
    if (m->_contactUsed || m->_powerUsed || engine::Random::Value() >= 0.3f) return;
    // One kind is picked before the player's stock is looked at. If none of that kind is held,
    // nothing is armed and the other kind is not tried.
    const bool zip = engine::Random::Value() < 0.5f;
    if (zip && Player::Zip() > 0) TapButton(m->Button_ContactRating.Get());
    else if (!zip && Player::Zoom() > 0) TapButton(m->Button_BatPower.Get());
}

// Gives the screen point for one touch of the current drag, or nothing without a manager, field
// camera or drag. It is worked out anew for each touch, so the swipe follows the moving fruit.
std::optional<engine::Vector2> DerbyAutoplay::DragPoint(int step) const {
    const HRD_Manager_HomeRunDerby* m = Manager();
    const engine::Camera* camera = FieldCamera();
    if (!m || !camera || !m_drag) return std::nullopt;
    const Ball_Pitched* fruit = m->_ball_Pitched.Get();
    // When the fruit has gone, its last known position stands in with no movement, and the drag
    // can still run to its end.
    const engine::Vector3 now = fruit ? fruit->GetTransform().GetPosition() : m_lastFruit;
    // The touch made now moves the bat a frame later and the bat's guard looks a frame after
    // that: aim at where the fruit will be then, so each touch keeps its place on the drag.
    const engine::Vector3 ahead = now + (now - m_lastFruit) * 2.0f;
    const engine::Vector3 s = camera->WorldToScreenPoint(ahead);
    const Drag& d = *m_drag;
    // The direction turned by a quarter, still of length 1, so the offset is a sideways distance
    // in pixels.
    const engine::Vector2 across(-d.direction.y, d.direction.x);
    // The half step puts the fruit midway between two touches. At 80 pixels a frame and meetStep
    // 3, touch 2 lies 40 pixels before the fruit and touch 3 lies 40 past it; the whole drag runs
    // from -200 to +280.
    const float along = d.pixelsPerFrame * (float(step - d.meetStep) + 0.5f);
    return engine::Vector2(s.x, s.y) + d.direction * along + across * d.offset;
}

void DerbyAutoplay::StartDrag() {
    Drag d;
    const float angle = engine::Random::Range(25.0f, 65.0f) * kDeg2Rad;
    d.direction = {std::cos(angle), std::sin(angle)};
    const float speed = engine::Random::Range(3000.0f, 6500.0f); // pixels a second
    const float dt = GetWorld().GetTime().unscaledDeltaTime;
    // The step length is fixed here for the whole drag, so later changes in frame time do not
    // alter it. At 60 frames a second the drawn speeds give 50 to about 108 pixels a touch; a
    // frame time of 0 counts as 1/60.
    d.pixelsPerFrame = speed * (dt > 0 ? dt : 1.0f / 60.0f);
    d.offset = engine::Random::Range(-6.0f, 6.0f);
    // Has to be stored before DragPoint is called, which reads it. The pitch counts as swung even
    // if no point is found, so there is one attempt per pitch.
    m_drag = d;
    m_swungThisPitch = true;
    if (const std::optional<engine::Vector2> p = DragPoint(0)) m_input->Press(kFinger, *p);
    else m_drag.reset();
}

void DerbyAutoplay::ContinueDrag() {
    Drag& d = *m_drag;
    ++d.step;
    const std::optional<engine::Vector2> p = DragPoint(d.step);
    if (p) m_input->MoveTo(kFinger, *p);
    // The finger is lifted even when no point could be found, so it is not left pressed. d refers
    // to the value inside m_drag and must not be used after the reset.
    if (!p || d.step >= d.lastStep) {
        m_input->Release(kFinger);
        m_drag.reset();
        m_settleFrames = 2;
    }
    // Comes after DragPoint, which takes the fruit's movement from the difference to this
    // position; updating it earlier would make that movement zero.
    if (HRD_Manager_HomeRunDerby* m = Manager(); m && m->_ball_Pitched) m_lastFruit = m->_ball_Pitched->GetTransform().GetPosition();
}

// Parts that are absent count as 0, so the line keeps its five fields even when the manager or the
// score manager is gone.
std::string DerbyAutoplay::Totals() const {
    const HRD_Manager_HomeRunDerby* m = Manager();
    const ScoreManager* score = Managers::ScoreMgr();
    const ResultsPopupManager* results = m ? m->pResultsPopup.Get() : nullptr;
    return "score=" + std::to_string(ScoreManager::Score()) + " distance=" + std::to_string(ScoreManager::Distance()) +
           " hits=" + std::to_string(score ? score->NumHits() : 0) +
           " pitches=" + std::to_string(m ? m->_numPitches : 0) +
           " best=" + std::to_string(results ? results->BestHitGameValue() : 0);
}

// m_reported is set before the quit is requested, so OnApplicationQuit does not print a second
// line or replace the exit code.
void DerbyAutoplay::Finish() {
    if (m_reported) return;
    m_finished = m_reported = true;
    std::printf("RESULT %s\n", Totals().c_str());
    // Output to a pipe or file is usually buffered, so the line is pushed out before the world is
    // asked to quit.
    std::fflush(stdout);
    GetWorld().RequestQuit(kFinishedCode);
}

void DerbyAutoplay::OnApplicationQuit() {
    if (m_reported) return;
    m_reported = true;
    std::printf("RESULT unfinished %s\n", Totals().c_str());
    std::fflush(stdout);
    GetWorld().RequestQuit(kUnfinishedCode);
}

} // namespace game
