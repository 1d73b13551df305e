#pragma once
/// Base of every bonus target on the derby field (the kitchen gags, the bruising surfaces, the
/// floating figure, the pick-ups). It owns what they share: the once-per-pitch flag `_triggered`
/// and the skip flag, both cleared by the derby manager's `StartPitch` and `DebugHit`; the
/// default contact rule (a batted fruit at `minForceForTrigger` or more marks the target, is
/// bumped up and forward when it lands between the upper corners, and the hit is raised); the
/// fate-collection progress over the 35 stored fate flags; and `CollisionEnteredZone`, the one
/// way a target reports a scoring hit (the score manager scores every raise).
///
/// Subclasses replace the virtual operations as their own Part says, raise only through
/// `OnCollisionEnteredZone`, and use the protected helpers below for the steps they share.
#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/derby/HRD_Gizmo_ColoredGizmo.h"
#include "game/derby/fruit/FRUIT.h"
#include "game/derby/targets/BonusPointEventArgs.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class PackedSprite;
class Transform;
} // namespace engine

namespace game {

class Ball_Hit;
class Fruit;

/// What a target's routine keeps of a contact beyond the handler, which alone may read the
/// engine's Collision: the other side by references that read none once it is gone.
struct TargetContact {
    engine::Ref<engine::GameObject> gameObject;
    engine::Ref<engine::Rigidbody> rigidbody;
    std::vector<engine::ContactPoint> contacts;
    engine::Vector3 relativeVelocity{0};

    explicit TargetContact(const engine::Collision& c)
        : gameObject(c.gameObject), rigidbody(c.rigidbody), contacts(c.contacts), relativeVelocity(c.relativeVelocity) {}
};

class HRD_Gizmo_BonusPointTarget : public HRD_Gizmo_ColoredGizmo {
public:
    static constexpr const char* kTargetTag = "HRD_BonusPointTarget";
    static constexpr const char* kBallTag = "HRD_Ball_Hit";
    /// The bump's direction: up and forward along +x at 45 degrees.
    static constexpr float kBumpComponent = 0.707f;
    /// The pitch range of a target's own voice.
    static constexpr float kMinVoicePitch = 0.95f, kMaxVoicePitch = 1.05f;
    /// The fates and fruit the fate collection counts (Stitchy is not among them).
    static constexpr std::array<const char*, 5> kFates = {"Sliced", "Burned", "Blended", "Frozen", "Electrocute"};
    static constexpr std::array<const char*, 7> kCollectedFruit = {"Apple",  "Banana",    "Cantaloupe", "Pineapple",
                                                                  "Tomato", "Rapberry", "Strawberry"};

    /// (the target's object, the hit)
    using ZoneEvent = engine::Event<engine::GameObject*, const BonusPointEventArgs&>;
    ZoneEvent CollisionEnteredZone;
    ZoneEvent CollisionExitedZone; // nothing raises it

    // Set on the scene object.
    float minForceForTrigger = 0;
    int PointValue = 0;
    float minForceAdd = 0;
    float maxForceAdd = 0;

    float AngleToUpperLeftCorner() const { return _angleToUpperLeftCorner; }
    float AngleToUpperRightCorner() const { return _angleToUpperRightCorner; }
    /// The target counted its hit in this pitch.
    bool Triggered() const { return _triggered; }
    /// The skip button was pressed in this pitch.
    bool IsSkippingHitEnd() const { return _isSkippingHitEnd; }
    const std::string& GrimReaperAchievementId() const { return _grimReaperAchievementId; }
    engine::Collider* TargetCollider() const { return _collider.Get(); }

    /// The wake handler: the achievement id, the first collider on the object or beneath it and
    /// the two corner angles of its bounds. A subclass does its own set-up first, then this.
    void Awake() override;
    /// Joins the derby manager's StartPitch, DebugHit and SkipPressed.
    void OnEnable() override;
    void OnDisable() override;
    /// The default contact rule.
    void OnCollisionEnter(const engine::Collision& collision) override;
    /// Clears `_triggered` and `_isSkippingHitEnd`.
    virtual void StartPitch();
    /// Submits the fate collection: the stored fate flags equal to 1, divided by 35.
    virtual void CheckAchievement();
    virtual void SkipPressed();
    /// Raises CollisionEnteredZone with this object when anyone listens.
    virtual void OnCollisionEnteredZone(const BonusPointEventArgs& bonusPointEventArgs);
    virtual void OnCollisionExitedZone(const BonusPointEventArgs& bonusPointEventArgs);

    // ---- steps the targets share ------------------------------------------------------------
    /// A batted fruit's contact with at least one contact point.
    static bool IsFruitContact(const engine::Collision& collision);
    /// "ERROR: (" + this object's name + ") registered collision but the 'ball' doesn't have a
    /// Ball_Hit component".
    void LogMissingBallHit() const;
    /// The batted fruit on that object, or none after LogMissingBallHit.
    Ball_Hit* BallHitOrError(const engine::GameObject* go) const;
    /// The selected fruit, or none (quietly).
    static const Fruit* SelectedFruit();
    /// The selected fruit, or none after a warning naming this target: the steps that need the
    /// fruit's kind are then skipped.
    const Fruit* SelectedFruitOrWarn() const;
    /// Stores the fate flag kind name + `fate` = 1 for the kinds Cantaloupe to Tomato (and
    /// Stitchy with `withStitchy`); other kinds get none.
    static void StoreFate(FRUIT kind, std::string_view fate, bool withStitchy = false);
    /// The analytics event with {"Fruit": the kind's name}, sent only while analytics is up.
    static void LogFruitEvent(const std::string& eventName, FRUIT kind);
    /// The commentator's reaction, through the scene's derby manager (nothing without one).
    static void Commentate(const std::string& animationName, float duration);
    /// Plays the fruit's sound of that key ("Scream"); a missing key or sound stays silent.
    static void PlayFruitSound(const Fruit& fruit, const std::string& key);
    /// A target's own voice: one of `clips` drawn at random, on `source`, at a pitch drawn from
    /// 0.95 to 1.05. Nothing without a source or clips.
    static void PlayRandomVoice(engine::AudioSource* source, const std::vector<std::shared_ptr<engine::AudioClip>>& clips);
    /// The face animation on the fruit's object: its packed sprite.
    static engine::PackedSprite* FaceOf(const engine::GameObject& fruit);
    /// The fruit's transform: the collider's parent when it has one, else its own.
    static engine::Transform& FruitTransformOf(engine::Collider& collider);
    /// One row of a look table: the face's current animation and the one to show instead.
    struct LookChange {
        const char* from;
        const char* to;
    };
    /// The look that follows `current` in the table; a name the table lacks stays.
    static std::string NextLook(const std::string& current, std::span<const LookChange> table) {
        for (const LookChange& row : table)
            if (current == row.from) return row.to;
        return current;
    }

protected:
    /// The bump of the default rule, when the first contact point lies strictly between the
    /// upper corners (seen from the bounds' centre; the bottom face counts too, the angle being
    /// unsigned). Nothing without a collider or for a toucher without a body. True when bumped.
    bool BumpIfOnTop(const engine::Collision& collision);
    /// Raises the hit with this target and `ball`, through the virtual slot.
    void RaiseHit(engine::Transform* ball);

    float _angleToUpperLeftCorner = 0;
    float _angleToUpperRightCorner = 0;
    bool _triggered = false;
    bool _isSkippingHitEnd = false;
    std::string _grimReaperAchievementId;

private:
    engine::EventToken m_startToken = 0, m_debugToken = 0, m_skipToken = 0;
    bool m_joined = false;
};

} // namespace game
