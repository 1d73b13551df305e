#pragma once
/// Base of the derby's sensors and targets (the hit zone, the bat, the ball stopper, every bonus
/// target): it shows its object's box or sphere collider as a coloured volume in the scene
/// editor and nothing at run time. `_collider` is left for the derived components to fill when
/// they wake.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"

namespace game {

class DerbyGizmos;

class HRD_Gizmo_ColoredGizmo : public engine::Behaviour {
public:
    engine::Color gizmoColor = engine::Color::White();

    /// The editor's drawing: the box collider when there is one, else the sphere; other kinds of
    /// collider are not drawn.
    virtual void OnDrawGizmos(DerbyGizmos& gizmos);

    engine::BoxCollider* BoxCollider() const { return _boxCollider.Get(); }
    engine::SphereCollider* SphereCollider() const { return _sphereCollider.Get(); }

protected:
    engine::Ref<engine::BoxCollider> _boxCollider;       // filled when the base draws
    engine::Ref<engine::SphereCollider> _sphereCollider; // filled when the base draws
    engine::Ref<engine::Collider> _collider;
};

} // namespace game
