/*
 * Turns a fruit's collision into at most one reported hit per pitch and supplies the steps that
 * the subclasses share. Awake measures the collider's upper corners as angles; a strong enough
 * contact then sets the flag, may be bumped if its angle lies between those corners, and is raised
 * to the listeners. The pitch events clear the flag, so a target hears of new pitches only while
 * it is enabled. Fates are stored as separate flags in the secure preferences, which
 * CheckAchievement counts again on each call.
 */
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/kit/PackedSprite.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/core/VellAnalyticsManager.h"
#include "framework/core/Vell_SoundManager.h"
#include "game/derby/HRD_Manager_HomeRunDerby.h"
#include "game/derby/CameraManager.h"
#include "game/derby/Managers.h"
#include "game/derby/ScoreManager.h"
#include "game/derby/fruit/Ball_Hit.h"
#include "game/derby/fruit/Fruit.h"
#include "game/derby/targets/TargetAchievements.h"
#include "game/profile/GameCenterOptions.h"

namespace game {

namespace {
const engine::Vector3 kRight{1, 0, 0};
} // namespace

// ---- wake, enable, disable ---------------------------------------------------------------------

void HRD_Gizmo_BonusPointTarget::Awake() {
    _grimReaperAchievementId = AchievementId(TargetAchievement::FateCollection);
    _collider = GetComponentInChildren<engine::Collider>(true);
    engine::Collider* collider = _collider.Get();
    if (!collider) {
        // Without bounds there are no corners: the target still counts hits but never bumps.
        engine::LogError("ERROR: (" + GetName() + ") has no collider on its object or beneath it", this);
        return;
    }
    // The corners are taken relative to the centre and in its z plane. A box 4 wide and 2 high
    // gives (2, 1) and (-2, 1), so about 26.6 degrees on the right and 153.4 on the left. They are
    // measured only here: the target may move later, but a change of its size or rotation would
    // leave the angles stale.
    const engine::Bounds b = collider->GetBounds();
    const engine::Vector3 c = b.center;
    const engine::Vector3 upperLeft = engine::Vector3(b.min().x, b.max().y, c.z) - c;
    const engine::Vector3 upperRight = engine::Vector3(b.max().x, b.max().y, c.z) - c;
    _angleToUpperLeftCorner = engine::math::Angle(kRight, upperLeft);
    _angleToUpperRightCorner = engine::math::Angle(kRight, upperRight);
}

void HRD_Gizmo_BonusPointTarget::OnEnable() {
    if (m_joined) return;
    // The handlers call virtual methods, so a subclass's override runs without a subscription of
    // its own.
    m_startToken = HRD_Manager_HomeRunDerby::StartPitch.Subscribe([this] { StartPitch(); });
    m_debugToken = HRD_Manager_HomeRunDerby::DebugHit.Subscribe([this] { StartPitch(); });
    m_skipToken = HRD_Manager_HomeRunDerby::SkipPressed.Subscribe([this] { SkipPressed(); });
    m_joined = true;
}

void HRD_Gizmo_BonusPointTarget::OnDisable() {
    // The handlers capture this object, so they have to be removed before it goes away; the flag
    // makes a repeated disable harmless.
    if (!m_joined) return;
    HRD_Manager_HomeRunDerby::StartPitch.Unsubscribe(m_startToken);
    HRD_Manager_HomeRunDerby::DebugHit.Unsubscribe(m_debugToken);
    HRD_Manager_HomeRunDerby::SkipPressed.Unsubscribe(m_skipToken);
    m_joined = false;
}

// ---- the default contact rule ------------------------------------------------------------------

void HRD_Gizmo_BonusPointTarget::OnCollisionEnter(const engine::Collision& collision) {
    if (_triggered || !IsFruitContact(collision)) return;
    // A weak touch marks nothing: a stronger one later in the pitch may still count.
    if (engine::math::Magnitude(collision.relativeVelocity) < minForceForTrigger) return;
    _triggered = true;
    // The result is ignored on purpose of the rule: a fruit that hits the side gets no bump, but
    // its hit is still raised.
    BumpIfOnTop(collision);
    RaiseHit(collision.transform);
}

bool HRD_Gizmo_BonusPointTarget::IsFruitContact(const engine::Collision& collision) {
    // The object is tested before its tag is read, and the contact count assures callers that
    // contacts[0] exists.
    return collision.gameObject && collision.gameObject->CompareTag(kBallTag) && collision.ContactCount() > 0;
}

bool HRD_Gizmo_BonusPointTarget::BumpIfOnTop(const engine::Collision& collision) {
    engine::Collider* collider = _collider.Get();
    if (!collider || collision.ContactCount() == 0) return false;
    const engine::Vector3 d = collision.contacts[0].point - collider->GetBounds().center;
    const float angle = engine::math::Angle(kRight, d);
    // With the 4 by 2 box, a contact at (0.5, 1) from the centre lies at about 63.4 degrees and is
    // bumped, while one at (2, 0) lies at 0 and is not. Writing the test as a negation also turns
    // away an angle that is not a number.
    if (!(angle > _angleToUpperRightCorner && angle < _angleToUpperLeftCorner)) return false;
    engine::Rigidbody* body = collision.rigidbody;
    if (!body) return false;
    // One draw serves both axes, so chance changes the strength but never the direction: 10 gives
    // 7.07 along x and along y, an impulse of about 10.
    const float r = engine::Random::Range(minForceAdd, maxForceAdd);
    body->AddForce(engine::Vector3(kBumpComponent * r, kBumpComponent * r, 0), engine::ForceMode::Impulse);
    return true;
}

void HRD_Gizmo_BonusPointTarget::RaiseHit(engine::Transform* ball) {
    OnCollisionEnteredZone(BonusPointEventArgs(&GetTransform(), ball));
}

// ---- per pitch -----------------------------------------------------------------------------------

void HRD_Gizmo_BonusPointTarget::StartPitch() {
    // An override has to call this version or clear the flag itself, or the target stays spent
    // after its first hit.
    _triggered = false;
    _isSkippingHitEnd = false;
}

// Only records the press; the flag stays set until the next pitch clears it.
void HRD_Gizmo_BonusPointTarget::SkipPressed() { _isSkippingHitEnd = true; }

void HRD_Gizmo_BonusPointTarget::CheckAchievement() {
    int collected = 0;
    // Each key is a fruit name followed by a fate, such as AppleSliced, the same form StoreFate
    // writes. A flag that was never stored reads as 0 and is not counted.
    for (const char* fruit : kCollectedFruit)
        for (const char* fate : kFates)
            if (engine::SecurePrefs::GetInt(std::string(fruit) + fate, 0) == 1) ++collected;
    // Seven flags out of 7 x 5 submit 0.2; the casts keep the division from dropping to 0.
    GameCenterOptions::SubmitAchievement(_grimReaperAchievementId,
                                         float(collected) / float(kCollectedFruit.size() * kFates.size()));
}

void HRD_Gizmo_BonusPointTarget::OnCollisionEnteredZone(const BonusPointEventArgs& bonusPointEventArgs) {
    if (CollisionEnteredZone.HasHandlers()) CollisionEnteredZone.Raise(&GetGameObject(), bonusPointEventArgs);
}

void HRD_Gizmo_BonusPointTarget::OnCollisionExitedZone(const BonusPointEventArgs& bonusPointEventArgs) {
    if (CollisionExitedZone.HasHandlers()) CollisionExitedZone.Raise(&GetGameObject(), bonusPointEventArgs);
}

// ---- shared steps of the subclasses --------------------------------------------------------------

void HRD_Gizmo_BonusPointTarget::LogMissingBallHit() const {
    engine::LogError("ERROR: (" + GetName() + ") registered collision but the 'ball' doesn't have a Ball_Hit component",
                     this);
}

Ball_Hit* HRD_Gizmo_BonusPointTarget::BallHitOrError(const engine::GameObject* go) const {
    // A null object is treated like one without the component: both log the error and return null.
    Ball_Hit* fruit = go ? go->GetComponent<Ball_Hit>() : nullptr;
    if (!fruit) LogMissingBallHit();
    return fruit;
}

// The pointer is borrowed from the derby manager's selection, so fetch it again after a wait
// instead of keeping it.
const Fruit* HRD_Gizmo_BonusPointTarget::SelectedFruit() { return HRD_Manager_HomeRunDerby::SelectedFruit.get(); }

const Fruit* HRD_Gizmo_BonusPointTarget::SelectedFruitOrWarn() const {
    const Fruit* fruit = SelectedFruit();
    if (!fruit) engine::LogWarning("WARNING: (" + GetName() + ") no fruit is selected: its own steps are skipped", this);
    return fruit;
}

void HRD_Gizmo_BonusPointTarget::StoreFate(FRUIT kind, std::string_view fate, bool withStitchy) {
    // The range test leans on the order of the FRUIT values: a kind inserted between Cantaloupe
    // and Tomato would start to store fates. A Stitchy flag is stored on request but adds nothing
    // to the achievement, whose fruit list lacks it.
    const bool stored = (kind >= FRUIT::Cantaloupe && kind <= FRUIT::Tomato) || (withStitchy && kind == FRUIT::Stitchy);
    if (stored) engine::SecurePrefs::SetInt(ToString(kind) + std::string(fate), 1);
}

void HRD_Gizmo_BonusPointTarget::LogFruitEvent(const std::string& eventName, FRUIT kind) {
    if (Vellora::VellAnalyticsManager::IsInit())
        Vellora::VellAnalyticsManager::LogEventWithParameters(eventName, {{"Fruit", ToString(kind)}});
}

void HRD_Gizmo_BonusPointTarget::Commentate(const std::string& animationName, float duration) {
    if (HRD_Manager_HomeRunDerby* derby = Managers::ManagerHomeRunDerby()) derby->PlayZestleAnimation(animationName, duration);
}

void HRD_Gizmo_BonusPointTarget::PlayFruitSound(const Fruit& fruit, const std::string& key) {
    // An empty name means the fruit has no such sound, so the sound manager is not called.
    const std::string& sound = fruit.Sound(key);
    if (!sound.empty()) Vellora::Vell_SoundManager::PlayAudioClip(sound);
}

void HRD_Gizmo_BonusPointTarget::PlayRandomVoice(engine::AudioSource* source,
                                                 const std::vector<std::shared_ptr<engine::AudioClip>>& clips) {
    if (!source || clips.empty()) return;
    // The clip count is passed as the upper bound, so the index stays inside the list only as long
    // as the integer Range excludes that bound: three clips need 0 to 2.
    source->SetClip(clips[std::size_t(engine::Random::Range(0, int(clips.size())))]);
    source->SetPitch(engine::Random::Range(kMinVoicePitch, kMaxVoicePitch));
    source->Play();
}

engine::PackedSprite* HRD_Gizmo_BonusPointTarget::FaceOf(const engine::GameObject& fruit) {
    return fruit.GetComponent<engine::PackedSprite>();
}

engine::Transform& HRD_Gizmo_BonusPointTarget::FruitTransformOf(engine::Collider& collider) {
    engine::Transform& t = collider.GetTransform();
    // Goes up one level only, so a collider nested deeper yields its direct parent, not the root.
    return t.GetParent() ? *t.GetParent() : t;
}

} // namespace game
