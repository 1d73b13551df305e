#pragma once
/// The world's rigid-body simulation over Bullet: added with world.AddSystem<PhysicsSystem>().
/// Each fixed step it pushes transforms moved by code into the simulation, steps it exactly once
/// by the fixed step, writes dynamic bodies back to their transforms, and then, in the contacts
/// moment, sends enter/stay/exit of every touching pair to the components of both sides (and of
/// their bodies' objects). The system owns the Bullet world; bodies and colliders register
/// themselves while enabled and leave before they go.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace engine {

class Collider;
class Rigidbody;

class PhysicsSystem final : public WorldSystem {
public:
    /// A contact point further apart than this still counts as touching: the first point of a
    /// fast impact can read slightly positive while it carries the impulse.
    static constexpr float kContactSlop = 0.01f;

    PhysicsSystem();
    ~PhysicsSystem() override;

    Vector3 GetGravity() const { return m_gravity; }
    void SetGravity(const Vector3& gravity);

    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, std::uint32_t layerMask,
                 RaycastHit& hit, bool queryTriggers = false);
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                       std::uint32_t layerMask, bool queryTriggers = false);

    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    /// True when colliders on these layers collide (used by the pair filter).
    bool LayersCollide(int a, int b) const { return (m_layerMasks[a & 31] >> (b & 31)) & 1u; }

    /// Pushes transforms changed by code into the simulation (done before each step and query):
    /// only those written to since the last push (their listeners queued them), so colliders
    /// nothing moves cost nothing.
    void SyncTransforms();

    /// The system of the component's world; logs an error naming the component when there is none.
    static PhysicsSystem* Of(const Component& who);

    void OnFixedStep(World& world, float fixedDeltaTime) override;
    void OnContacts(World& world) override;
    void OnComponentDestroyed(World& world, Component& component) override;

private:
    friend class Rigidbody;
    friend class Collider;
    struct Impl;

    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    /// The transform of a registered body or collider changed: it is looked at in the next sync.
    void QueueSync(Rigidbody& body);
    void QueueSync(Collider& collider);
    void Unqueue(Rigidbody& body);
    void Unqueue(Collider& collider);
    /// Takes the collider out and puts it back (shape, trigger flag or attachment changed).
    void Rehome(Collider& collider);
    /// Puts a body's Bullet object back into the world so that its pairs are filtered anew.
    void Refilter(Rigidbody& body);
    void RefilterAll();
    /// Refreshes a body's bounds after its pose was set directly.
    void SyncBody(Rigidbody& body);
    void BeforeTick(float dt);
    void AfterTick();
    void WriteBack();

    std::unique_ptr<Impl> m;
    Vector3 m_gravity{0, -9.81f, 0};
    std::uint32_t m_layerMasks[32];
};

} // namespace engine
