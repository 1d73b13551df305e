#pragma once
/// The bat: a kinematic box that the derby manager moves to the swipe. Its height grows with the
/// player's Contact rating, it keeps the player's Power rating for the launch, and its contact
/// with a pitched fruit is reported through `BallHit`; its collision guard runs from each pitch's
/// start until that contact.
#include "engine/core/Event.h"
#include "engine/physics/Collision.h"
#include "game/derby/CollisionCorrector.h"
#include "game/derby/HRD_Gizmo_ColoredGizmo.h"

namespace game {

class Bat : public HRD_Gizmo_ColoredGizmo {
public:
    static constexpr const char* kPitchedTag = "HRD_Ball_Pitch";

    /// Raised when the bat touches a pitched fruit.
    engine::Event<const engine::Collision&> BallHit;

    // Set on the object. Only the upper bounds are applied.
    float MinBatPower = 1, MaxBatPower = 10;
    float MinContactRating = 1, MaxContactRating = 10;
    float MaxColliderHeight = 6; // the box's height at the highest Contact rating

    float BatPower() const { return _batPower; }
    /// Stores the value, at most `MaxBatPower`.
    void SetBatPower(float power);
    float ContactRating() const { return _contactRating; }
    /// Stores the value, at most `MaxContactRating`, and resizes the box.
    void SetContactRating(float rating);

    float OriginalColliderHeight() const { return _originalColliderHeight; }
    CollisionCorrector* Corrector() const { return _collisionCorrector.Get(); }

    /// Raises `BallHit` when it has handlers.
    virtual void OnBallHit(const engine::Collision& collision);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

protected:
    /// Height from the rating; width and depth stay.
    void CalculateColliderSize();
    void StartPitch();

    float _originalColliderHeight = 0, _originalColliderWidth = 0;
    engine::Ref<CollisionCorrector> _collisionCorrector;
    float _batPower = 1;
    float _contactRating = 1;

private:
    engine::EventToken m_startPitchToken = 0;
};

} // namespace game
