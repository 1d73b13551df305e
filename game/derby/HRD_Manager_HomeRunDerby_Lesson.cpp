// The hitting lesson, the hit replay and the test aids. Nothing in the game's flow starts the
// lesson's opening or calls the replay; a scene button or a test does.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/kit/KitVisibility.h"
#include "engine/kit/SpriteText.h"
#include "engine/physics/Rigidbody.h"
#include "framework/core/GamePlayState.h"
#include "game/derby/HRD_Manager_HomeRunDerby.h"
#include "game/derby/ScoreManager.h"
#include "game/derby/effects/HRD_EffectsManager.h"
#include "game/derby/effects/ZOB_SpecialEffect.h"
#include "game/derby/fruit/Ball_Hit.h"
#include "game/derby/fruit/HittableFruit.h"
#include "game/derby/fruit/ManagerFruit.h"
#include "game/profile/Player.h"
#include "game/store/AdsManager.h"

namespace game {

using engine::Vector3;

namespace {

// A single line sits at height 255. A pair is placed 50 apart, at 265 and 215, so both can be on
// screen together.
const Vector3 kOneLine{0, 255, -2};
const Vector3 kFirstOfTwo{0, 265, -2};
const Vector3 kSecondOfTwo{0, 215, -2};
constexpr float kTextSize = 30;
// 180 divided by pi, to turn the radians of atan2 into degrees.
constexpr float kRad2Deg = 57.29578f;

/// A lesson text and the spawn it belongs to: the pool may hand the copy out again later.
struct LessonText {
    engine::Ref<ZOB_SpecialEffect> effect;
    // The effect's SpawnCount when the text was made. Despawn compares it with the current count
    // to tell this use of the copy from a later one.
    std::uint64_t spawn = 0;
};

/// A white lesson text; a life of 0 or less lives until despawned.
LessonText Say(const std::string& label, const Vector3& at, float life) {
    // Without a pool, or when the spawn fails, the result is an empty LessonText, which Despawn
    // accepts and ignores.
    HRD_EffectsManager* pool = HRD_EffectsManager::instance();
    if (!pool) return {};
    engine::SpriteText* text = life > 0 ? pool->SpawnTextEffect(label, at, engine::Color(1, 1, 1, 1), kTextSize, life)
                                        : pool->SpawnTextEffectNoLifetime(label, at, engine::Color(1, 1, 1, 1), kTextSize);
    ZOB_SpecialEffect* effect = text ? text->GetComponent<ZOB_SpecialEffect>() : nullptr;
    return effect ? LessonText{effect, effect->SpawnCount()} : LessonText{};
}

void Despawn(LessonText& text) {
    // Three conditions must hold: the effect exists, is alive and is still on the recorded spawn.
    // If 4 was recorded and the copy is now on 5, it belongs to another text and is left alone.
    if (ZOB_SpecialEffect* e = text.effect.Get(); e && e->IsAlive() && e->SpawnCount() == text.spawn) e->Despawn();
    // Emptied in either case, so a second call with the same text does nothing.
    text = {};
}

std::string Shortest(float v) {
    char buffer[32];
    // to_chars without a precision writes the shortest digits that read back as the same float, so
    // 45 becomes "45". It adds no terminating zero, which is why the string is built from the two
    // pointers.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    return std::string(buffer, end);
}

} // namespace

// ---- the lesson -----------------------------------------------------------------------------------

engine::Routine HRD_Manager_HomeRunDerby::PracticeHittingScript1() {
    ShowObject(TopRightGuiParent, false);
    // While this is set, HomeRunMiniGame keeps the pitch button undrawn and still, SetUpNextPitch
    // picks the apple, and a press of the button makes the fruit hittable instead of throwing one.
    // PracticeHittingScript3 clears it.
    _isPracticeHitting = true;
    Player::AddConsumable("Zoom", 1, false); // the lesson's Zoom is not stored
    RefreshPlayerConsumables();
    SetButtonStates(false);
    if (Button_Pause) Button_Pause->GetGameObject().SetActive(false);
    if (Button_Skip) Button_Skip->SetControlIsEnabled(false);

    ShowObject(TutorialGradient, true);
    Say("TIME FOR A QUICK HITTING LESSON!", kOneLine, 2.5f);
    // No hit counts during the opening text. SpawnPitch does not raise the flag in the lesson
    // either; Button_PitchBall_Activate does.
    _canHitBall = false;
    co_await engine::WaitForSeconds(2.5f);

    // HomeRunMiniGame offers pitches just in this state, so the change comes after the opening
    // text has had its 2.5 s.
    ChangeTo<Vellora::GamePlayState>();
    co_await engine::WaitForSeconds(0.5f);

    // The practice form puts an apple at hitBallSpawnLocation and gives it no path to fly.
    StartCoroutine(SpawnPitch(true));
    SetButtonStates(false);
    ShowObject(TutorialGradient, true);
    // A life of 0 keeps the text up until the first hit is seen below; the handle is needed to
    // remove it then.
    LessonText swipe = Say("SWIPE UP QUICKLY TO HIT APPLE FORWARD.", kOneLine, 0);
    engine::SpriteText* line = PracticeHittingLine.Get();
    if (line) line->GetGameObject().SetActive(true);
    // The line gains a "- " every 0.25 s, up to three, and is emptied every second.
    int counter = -1;
    for (;;) {
        co_await engine::WaitForSeconds(0.25f);
        // Looked up again after each wait, since the line may have been destroyed in between.
        line = PracticeHittingLine.Get();
        if (_hasHitFirstBall) {
            if (line) line->GetGameObject().SetActive(false);
            Despawn(swipe);
            ShowObject(TutorialGradient, false);
            co_return;
        }
        // Without a line there is nothing to draw, but the loop goes on because it also watches
        // for the first hit.
        if (!line) continue;
        // Starting from -1, the first tick gives 0 and empties the text. Ticks 1, 2 and 3 each add
        // a "- ", and tick 4 empties it and starts over at 0.
        ++counter;
        if (counter % 4 != 0) {
            line->SetText(line->GetText() + "- ");
        } else {
            counter = 0;
            line->SetText("");
        }
        line->GetGameObject().SetActive(true);
    }
}

// Started by HomeRunMiniGame when it sets up the pitch after the second hit. It shows the closing
// texts, waits for the lesson to be finished and then hands the screen back to normal play.
engine::Routine HRD_Manager_HomeRunDerby::PracticeHittingScript3() {
    if (Button_PitchBall) engine::SetRenderersEnabled(Button_PitchBall->GetGameObject(), false);
    ShowObject(TutorialGradient, true);
    Say("OUCH! THAT HAS TO HURT!", kOneLine, 3);
    co_await engine::WaitForSeconds(3);

    LessonText first = Say("USE ZOOM AND ZIP WHEN YOU NEED THAT", kFirstOfTwo, 0);
    LessonText second = Say("EXTRA BOOST TO TOP YOUR HIGH SCORES.", kSecondOfTwo, 0);
    co_await engine::WaitForSeconds(4);

    Despawn(first);
    Despawn(second);
    first = Say("NOW YOU'RE READY! PRESS THE", kFirstOfTwo, 0);
    second = Say("BASEBALL TO START. PULPBASH!", kSecondOfTwo, 0);
    // Leaves at the earliest on the pass with counter 4, after four waits of 1 s, so the text can
    // be read even if the pitch button was pressed early. If the second ball is already hit, pass
    // 0 sets the finished flag and pass 4 breaks.
    for (int counter = 0;; ++counter) {
        if (_hasFinishedPracticeHitting && counter > 3) break;
        if (_hasHitSecondBall) _hasFinishedPracticeHitting = true;
        co_await engine::WaitForSeconds(1);
    }

    Despawn(first);
    Despawn(second);
    ShowObject(TutorialGradient, false);
    if (PracticeHittingLine) PracticeHittingLine->GetGameObject().SetActive(false);
    // From here on a press of the pitch button throws a real pitch. No wait follows, so the button
    // and the rest of the screen are restored in the same step.
    _isPracticeHitting = false;
    if (engine::KitButton* pitch = Button_PitchBall.Get()) {
        pitch->GetGameObject().SetActive(true);
        // The renderers were switched off separately at the start, so activating the object alone
        // would leave the button unseen.
        engine::SetRenderersEnabled(pitch->GetGameObject(), true);
    }
    // HomeRunMiniGame leaves the bounce out during the lesson, so it is started here.
    BouncePitchButton();
    SetButtonStates(true);
    if (Button_Pause) Button_Pause->GetGameObject().SetActive(true);
    if (Button_Skip) Button_Skip->SetControlIsEnabled(true);
    ShowObject(TopRightGuiParent, true);
    if (AdsManager* ads = AdsManager::instance()) ads->HitHappened(_numStrikes);
}

// ---- the replay -----------------------------------------------------------------------------------

void HRD_Manager_HomeRunDerby::DebugBallHit() {
    // Needs a recorded hit, and refuses while another replay or a pitch is under way.
    if (!hitToReplay || replaying || pitching) return;
    engine::KitButton* pitchButton = Button_PitchBall.Get();
    // Remembered for the failure branch, which must not bring up a button that was hidden before.
    const bool pitchButtonShown = pitchButton && pitchButton->GetGameObject().IsActiveSelf();
    replaying = true;
    ScoreManager::replaying = true;
    if (pitchButton) pitchButton->GetGameObject().SetActive(false);
    if (DebugHit.HasHandlers()) DebugHit.Raise();

    // The offset from bat to ball sets the launch direction. After a Zip the direction is fixed at
    // 45 degrees and just the length is kept: an offset of (3, 4, 0) has length 5 and becomes
    // (3.535, 3.535, 0).
    const Vector3 D = contactPreviouslyUsed
                          ? Vector3(0.707f, 0.707f, 0) * glm::length(previousBallPosition - previousBatPosition)
                          : previousBallPosition - previousBatPosition;
    // The ball starts no lower than hitBallSpawnLocation. D has been taken by now, so this lift
    // does not turn the launch direction of this replay.
    if (hitBallSpawnLocation && previousBallPosition.y < hitBallSpawnLocation->GetPosition().y)
        previousBallPosition.y = hitBallSpawnLocation->GetPosition().y;
    SelectedFruit = ManagerFruit::GetNextFruit(SelectedFruit.get());

    const auto* hittable = dynamic_cast<const HittableFruit*>(SelectedFruit.get());
    const std::string effectName = hittable ? hittable->HitBallTemplateName() : "p_Ball_Hit_";
    ZOB_EffectsManager* pool = ZOB_EffectsManager::instance();
    const engine::Quaternion none(1, 0, 0, 0);
    // Spawns for a hittable fruit alone; for another kind the name above serves the error message.
    // A failed spawn, a wrong type and a lack of a body all end as a null body, handled in one
    // branch.
    ZOB_SpecialEffect* effect = pool && hittable ? pool->SpawnEffect(effectName, previousBallPosition, none) : nullptr;
    auto* ball = dynamic_cast<Ball_Hit*>(effect);
    engine::Rigidbody* body = ball ? ball->Body() : nullptr;
    if (!body) {
        // Left set, the flags would make every later hit count as a replay.
        if (effect) effect->Despawn();
        replaying = false;
        ScoreManager::replaying = false;
        if (pitchButton && pitchButtonShown) pitchButton->GetGameObject().SetActive(true);
        LogManagerError(") couldn't replay the hit with " + effectName);
        return;
    }
    _ball_Hit = ball;
    // The fruit comes from GetNextFruit and not from the recorded hit, so the recorded mass is put
    // on it before the launch.
    ball->SetDebugMass(previousBallMass);
    if (powerPreviouslyUsed) {
        pool->SpawnEffect("p_Effect_Impact_Zoom", previousBallPosition, none);
        ball->ShowConsumableEffect("BatPowerEffect");
    } else if (contactPreviouslyUsed) {
        pool->SpawnEffect("p_Effect_Impact_Zip", previousBallPosition, none);
        ball->ShowConsumableEffect("ContactEffect");
    }

    _rigidBody = body;
    JoinHitEvents(*ball);

    const Vector3 N = engine::math::Normalized(D);
    // Measured from the x axis: a direction of (0.707, 0.707) gives 45 degrees.
    _hitAngleDegrees2 = std::atan2(N.y, N.x) * kRad2Deg;
    // A Zoom hit flies with the full force whatever the swing was; otherwise the force is worked
    // out again from the recorded bat speed.
    const float F = powerPreviouslyUsed ? _maxBallFlightForce : SwingForce(previousBatSpeed);
    ApplyLaunch(N, F, D, previousBatCollisionVector, glm::length(previousBatCollisionVector) > 0);
    _isBallInFlight = true;
}

// ---- test aids --------------------------------------------------------------------------------------

void HRD_Manager_HomeRunDerby::OnHitBallKeyboard() {
    // Moving the bat needs both objects, but the test speed is set even without them.
    if (bat && testSwingLocation) bat->GetTransform().SetPosition(testSwingLocation->GetPosition());
    _batSpeed = testSwingForce;
}

void HRD_Manager_HomeRunDerby::TestAtan2() {
    // Two points in each quadrant, to show the sign and range of atan2: (1, 2) gives about 63.4
    // degrees and (-1, -2) about -116.6.
    for (const auto [x, y] : {std::pair{1, 2}, std::pair{2, 1}, std::pair{-1, 2}, std::pair{-2, 1}, std::pair{-1, -2},
                              std::pair{-2, -1}, std::pair{1, -2}, std::pair{2, -1}}) {
        char vector[32];
        std::snprintf(vector, sizeof vector, "(%.1f, %.1f)", double(x), double(y));
        engine::Log(std::string(vector) + " " + Shortest(std::atan2(float(y), float(x)) * kRad2Deg), this);
    }
}

} // namespace game
