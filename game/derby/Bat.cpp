/*
 * Sizes the bat from the player's ratings and reports its contact with a pitched fruit. Awake
 * records the box's original size, Start then reads the capped ratings and sets the height, and
 * later rating changes go through the same calculation. The StartPitch event switches the
 * collision guard on, and the first contact with a pitched fruit switches it off.
 */
#include "game/derby/Bat.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/derby/HRD_Manager_HomeRunDerby.h"
#include "game/profile/Player.h"

namespace game {

void Bat::Awake() {
    _boxCollider = GetComponent<engine::BoxCollider>();
    _collider = _boxCollider.Get();
    // Must be read before any resizing, because every later height is worked out from this
    // original.
    if (engine::BoxCollider* box = _boxCollider.Get()) {
        _originalColliderHeight = box->GetSize().y;
        _originalColliderWidth = box->GetSize().x;
    } else {
        engine::LogError("ERROR: (" + GetName() + ") can't find BoxCollider component; the bat can't be sized", this);
    }
    _collisionCorrector = GetComponent<CollisionCorrector>();
    if (!_collisionCorrector) engine::LogError("ERROR: (" + GetName() + ") can't find CollisionCorrector component", this);
}

void Bat::Start() {
    _batPower = std::min(float(Player::Power()), MaxBatPower);
    _contactRating = std::min(float(Player::ContactRating()), MaxContactRating);
    CalculateColliderSize();
}

void Bat::OnEnable() {
    m_startPitchToken = HRD_Manager_HomeRunDerby::StartPitch.Subscribe([this] { StartPitch(); });
}

void Bat::OnDisable() { HRD_Manager_HomeRunDerby::StartPitch.Unsubscribe(m_startPitchToken); }

void Bat::StartPitch() {
    if (CollisionCorrector* guard = _collisionCorrector.Get()) guard->SetIsOn(true);
}

// Power does not affect the box, so no resize is needed.
void Bat::SetBatPower(float power) { _batPower = std::min(power, MaxBatPower); }

void Bat::SetContactRating(float rating) {
    _contactRating = std::min(rating, MaxContactRating);
    CalculateColliderSize();
}

void Bat::CalculateColliderSize() {
    engine::BoxCollider* box = _boxCollider.Get();
    if (!box) return;
    engine::Vector3 size = box->GetSize();
    // Goes in a straight line from the original height at rating 0 to MaxColliderHeight at the top
    // rating. An original height of 2, a maximum of 6 and a rating of 5 out of 10 give 2 + 4 * 5 /
    // 10 = 4.
    size.y = _originalColliderHeight + (MaxColliderHeight - _originalColliderHeight) * _contactRating / MaxContactRating;
    box->SetSize(size);
}

void Bat::OnBallHit(const engine::Collision& collision) {
    if (BallHit.HasHandlers()) BallHit.Raise(collision);
}

void Bat::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag(kPitchedTag)) return;
    // Handlers run while the guard is still on; it is switched off after they return.
    OnBallHit(collision);
    if (CollisionCorrector* guard = _collisionCorrector.Get()) guard->SetIsOn(false);
}

} // namespace game
