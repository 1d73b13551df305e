#pragma once
/// The static face of the physics system of the live world (World::Current()): gravity, ray
/// casts and the layer collision matrix. With no physics system in the world it logs an error
/// and answers neutral values.
#include <cstdint>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// The answer of a ray cast. Valid while the hit collider lives.
struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point{0};
    Vector3 normal{0};
    float distance = 0;

    /// The hit collider's object.
    GameObject* GetGameObject() const;
    /// The attached body's transform when the collider has one, else the collider's own.
    Transform* GetTransform() const;
    Rigidbody* GetRigidbody() const;
};

struct Physics {
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

    static Vector3 GetGravity();
    static void SetGravity(const Vector3& gravity);

    /// Closest collider on a layer in `layerMask` whose surface the ray crosses within
    /// `maxDistance`; triggers only when `queryTriggers`. Sees transforms as they are now.
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                        std::uint32_t layerMask, RaycastHit& hit, bool queryTriggers = false);
    static bool Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask, RaycastHit& hit,
                        bool queryTriggers = false) {
        return Raycast(ray.origin, ray.direction, maxDistance, layerMask, hit, queryTriggers);
    }
    /// Every such collider, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                              std::uint32_t layerMask, bool queryTriggers = false);

    /// Colliders on layers a and b pass through each other and raise nothing.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
};

} // namespace engine
