#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using namespace physics_detail;

namespace {

// What a Bullet object's user pointer is.
constexpr int kColliderTag = 1; // a standalone collider (static, or a body's trigger)
constexpr int kBodyTag = 2;     // a rigid body whose compound holds its solid colliders

enum class ContactKind { Enter, Stay, Exit };

struct ContactEvent {
    ContactKind kind;
    bool trigger;
    Ref<Collider> a, b;
    // The event's points, normals towards a: a run of the system's shared point list, so that
    // queueing an event allocates nothing once the lists have grown to the scene's size.
    size_t firstContact = 0;
    size_t contactCount = 0;
    Vector3 relativeVelocity{0}; // b's velocity minus a's
};

// An object with a component that overrides one of the handlers in `handles` (kCallCollision or
// kCallTrigger); most (a floor tile, a wall) have none, and hear nothing of their contacts.
bool Hears(const GameObject& go, std::uint32_t handles) {
    const auto& all = go.GetAllComponents();
    return std::any_of(all.begin(), all.end(), [&](const auto& c) { return c->GetCallbackMask() & handles; });
}

// What the contacts moment reuses from one dispatch to the next.
struct SendScratch {
    std::vector<Ref<GameObject>> receivers;
    std::vector<Ref<Component>> components;
    Collision collision;
};

struct PairKey {
    Collider* a;
    Collider* b;
    bool operator==(const PairKey&) const = default;
};

struct PairKeyHash {
    size_t operator()(const PairKey& k) const {
        return std::hash<const void*>()(k.a) * 31u ^ std::hash<const void*>()(k.b);
    }
};

struct Pair {
    PairKey key;
    Ref<Collider> a, b;
    bool trigger = false;
    bool entered = false; // enter has been raised
    long tick = 0;        // last tick it touched
    std::vector<ContactPoint> contacts;
};

} // namespace

struct PhysicsSystem::Impl {
    // Decides which broadphase pairs are worth a narrowphase: the layer matrix, no pairs inside
    // one body, and only pairs that can raise something (static against static never does).
    struct PairFilter : btOverlapFilterCallback {
        PhysicsSystem* system = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            return system->m->Allowed(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                      static_cast<const btCollisionObject*>(p1->m_clientObject));
        }
    };

    struct Side {
        Rigidbody* body = nullptr;
        int layer = 0;
        bool trigger = false;
        bool known = false;
    };

    static Side SideOf(const btCollisionObject* o) {
        Side s;
        if (o->getUserIndex() == kColliderTag) {
            auto* c = static_cast<Collider*>(o->getUserPointer());
            s = {c->m_body, c->m_layer, c->m_isTrigger, true};
        } else if (o->getUserIndex() == kBodyTag) {
            auto* rb = static_cast<Rigidbody*>(o->getUserPointer());
            s = {rb, rb->m_layer, false, true};
        }
        return s;
    }

    bool Allowed(const btCollisionObject* o0, const btCollisionObject* o1) const {
        const Side a = SideOf(o0), b = SideOf(o1);
        if (!a.known || !b.known) return false;
        if (a.body && a.body == b.body) return false;
        if (!owner->LayersCollide(a.layer, b.layer)) return false;
        if (!a.body && !b.body) return false;
        if (a.trigger || b.trigger) return true;
        const bool aDynamic = a.body && !a.body->m_kinematic;
        const bool bDynamic = b.body && !b.body->m_kinematic;
        // Kinematic bodies touch each other (both may be moved along paths) but not statics.
        return aDynamic || bDynamic || (a.body && b.body);
    }

    static Collider* ColliderAt(const btCollisionObject* o, int index) {
        if (o->getUserIndex() == kColliderTag) return static_cast<Collider*>(o->getUserPointer());
        if (o->getUserIndex() != kBodyTag) return nullptr;
        const auto& children = static_cast<Rigidbody*>(o->getUserPointer())->m_children;
        if (index >= 0 && index < int(children.size())) return children[size_t(index)];
        return children.size() == 1 ? children[0] : nullptr;
    }

    static Vector3 VelocityOf(const Collider& c) { return c.m_body ? c.m_body->m_preStepVelocity : Vector3(0); }

    // The collider's object, or its body's, would hear of its contacts (see Send).
    static bool Heard(const Collider& c, bool trigger) {
        const std::uint32_t handles = trigger ? kCallTrigger : kCallCollision;
        const GameObject& own = c.GetGameObject();
        return Hears(own, handles) || (c.m_body && &c.m_body->GetGameObject() != &own && Hears(c.m_body->GetGameObject(), handles));
    }

    explicit Impl(PhysicsSystem* s) : owner(s) {
        filter.system = s;
        world.getPairCache()->setOverlapFilterCallback(&filter);
        // Only moving objects get new bounds each step; statics that code moves are updated then.
        world.setForceUpdateAllAabbs(false);
        world.setGravity(btVector3(0, 0, 0));
        world.setInternalTickCallback(&Impl::PreTick, s, true);
        world.setInternalTickCallback(&Impl::PostTick, s, false);
    }

    static void PreTick(btDynamicsWorld* w, btScalar dt) {
        static_cast<PhysicsSystem*>(w->getWorldUserInfo())->BeforeTick(float(dt));
    }
    static void PostTick(btDynamicsWorld* w, btScalar) {
        static_cast<PhysicsSystem*>(w->getWorldUserInfo())->AfterTick();
    }

    struct RayCallback : btCollisionWorld::RayResultCallback {
        RayCallback(std::uint32_t mask, bool triggers, bool all, float length)
            : mask(mask), triggers(triggers), all(all), length(length) {}

        bool needsCollision(btBroadphaseProxy*) const override { return true; }

        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            Collider* c = ColliderAt(r.m_collisionObject, index);
            if (!c || !(mask >> (c->GetGameObject().GetLayer() & 31) & 1u) || (c->IsTrigger() && !triggers))
                return m_closestHitFraction;
            btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                             : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            RaycastHit hit;
            hit.collider = c;
            hit.normal = math::Normalized(FromBt(n));
            hit.distance = float(r.m_hitFraction) * length;
            if (all) {
                hits.push_back(hit);
                return m_closestHitFraction;
            }
            m_collisionObject = r.m_collisionObject;
            m_closestHitFraction = r.m_hitFraction;
            closest = hit;
            return r.m_hitFraction;
        }

        std::uint32_t mask;
        bool triggers, all;
        float length;
        RaycastHit closest;
        std::vector<RaycastHit> hits;
    };

    // Bullet's pools start at 4,096 manifolds and algorithms (megabytes, all touched as the pool
    // is built); a derby field keeps a few dozen, and past the pool Bullet allocates as needed.
    static btDefaultCollisionConstructionInfo PoolSizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 256;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
        return info;
    }

    PhysicsSystem* owner;
    btDefaultCollisionConfiguration config{PoolSizes()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;

    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> colliders;
    // Written to since the last sync; null where one left meanwhile.
    std::vector<Rigidbody*> movedBodies;
    std::vector<Collider*> movedColliders;
    std::vector<Collider*> pendingAdds; // see AddStandalone; null where one left meanwhile
    std::vector<Pair> pairs;
    std::unordered_map<PairKey, size_t, PairKeyHash> pairIndex;
    std::vector<ContactEvent> events;
    std::vector<ContactPoint> eventContacts; // the events' points, in runs
    SendScratch scratch;
    long tick = 0;

    PairKey KeyOf(Collider* c0, Collider* c1) const {
        return c0->GetInstanceId() < c1->GetInstanceId() ? PairKey{c0, c1} : PairKey{c1, c0};
    }

    Pair& Touch(Collider* c0, Collider* c1) {
        const PairKey key = KeyOf(c0, c1);
        auto it = pairIndex.find(key);
        if (it == pairIndex.end()) {
            it = pairIndex.emplace(key, pairs.size()).first;
            Pair p;
            p.key = key;
            p.a = key.a;
            p.b = key.b;
            pairs.push_back(std::move(p));
        }
        Pair& p = pairs[it->second];
        if (p.tick != tick) {
            p.tick = tick;
            p.contacts.clear();
            p.trigger = key.a->m_isTrigger || key.b->m_isTrigger;
        }
        return p;
    }

    void ErasePair(size_t i) {
        pairIndex.erase(pairs[i].key);
        if (i + 1 != pairs.size()) {
            pairs[i] = std::move(pairs.back());
            pairIndex[pairs[i].key] = i;
        }
        pairs.pop_back();
    }

    void QueueExit(const Pair& p) {
        if (!p.entered) return;
        events.push_back({ContactKind::Exit, p.trigger, p.a, p.b, 0, 0, Vector3(0)});
    }

    // World pose and scale of a collider's volume. Most colliders sit on root objects, whose
    // local values are their world ones: that path skips the matrix chain (it runs every step).
    static void ColliderPlacement(const Collider& c, Vector3* position, Quaternion* rotation, Vector3* scale) {
        const Transform& t = c.GetTransform();
        if (!t.GetParent()) {
            *scale = t.GetLocalScale();
            *rotation = t.GetLocalRotation();
            *position = t.GetLocalPosition() + *rotation * (c.m_center * *scale);
        } else {
            *scale = t.GetLossyScale();
            *rotation = t.GetRotation();
            *position = t.TransformPoint(c.m_center);
        }
    }

    Rigidbody* NearestBody(const Collider& c) const {
        for (const Transform* t = &c.GetTransform(); t; t = t->GetParent())
            if (Rigidbody* rb = t->GetGameObject().GetComponent<Rigidbody>(); rb && rb->m_system == owner) return rb;
        return nullptr;
    }

    // A standalone object joins the Bullet world at the next flush, before the next step or
    // query. A few join in the order they came; more at once join in a shuffled order, because
    // Bullet's bounding-volume tree grows into a chain when boxes arrive in spatial order (as a
    // scene lists them), and then each insert walks the whole chain.
    static constexpr size_t kOrderedAdds = 256;

    void AddStandalone(Collider& c) {
        if (c.m_addSlot >= 0) return;
        c.m_addSlot = int(pendingAdds.size());
        pendingAdds.push_back(&c);
    }

    void RemoveStandalone(Collider& c) {
        if (c.m_addSlot >= 0) {
            pendingAdds[size_t(c.m_addSlot)] = nullptr;
            c.m_addSlot = -1;
            return;
        }
        world.removeCollisionObject(c.m_object.get());
    }

    void FlushAdds() {
        if (pendingAdds.empty()) return;
        std::erase(pendingAdds, nullptr);
        if (pendingAdds.size() > kOrderedAdds) {
            std::uint32_t x = 0x9E3779B9u; // a fixed sequence: the same scene joins the same way every run
            for (size_t i = pendingAdds.size() - 1; i > 0; --i) {
                x = x * 1664525u + 1013904223u;
                std::swap(pendingAdds[i], pendingAdds[(x >> 8) % (i + 1)]);
            }
        }
        for (Collider* c : pendingAdds) {
            c->m_addSlot = -1;
            world.addCollisionObject(c->m_object.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
        }
        pendingAdds.clear();
    }

    void Attach(Collider& c) {
        c.m_body = NearestBody(c);
        c.m_layer = c.GetGameObject().GetLayer();
        ColliderPlacement(c, &c.m_lastPosition, &c.m_lastRotation, &c.m_lastScale);
        const btTransform pose = Pose(c.m_lastPosition, c.m_lastRotation);
        c.m_shape = c.MakeShape(c.m_lastScale);
        if (c.m_body && !c.m_isTrigger) {
            Rigidbody& rb = *c.m_body;
            const Transform& bt = rb.GetTransform();
            const btTransform local = Pose(bt.GetPosition(), bt.GetRotation()).inverse() * pose;
            rb.m_compound->addChildShape(local, c.m_shape.get());
            c.m_childIndex = int(rb.m_children.size());
            rb.m_children.push_back(&c);
            rb.UpdateMassProps();
            world.updateSingleAabb(rb.m_body.get());
            return;
        }
        c.m_childIndex = -1;
        c.m_object = std::make_unique<btCollisionObject>();
        btCollisionObject* o = c.m_object.get();
        o->setCollisionShape(c.m_shape.get());
        o->setWorldTransform(pose);
        o->setInterpolationWorldTransform(pose);
        o->setUserPointer(&c);
        o->setUserIndex(kColliderTag);
        int flags = c.m_isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
        if (c.m_body) {
            // A body's trigger rides along with it, placed from its transform before each step.
            o->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            o->forceActivationState(DISABLE_DEACTIVATION);
        } else {
            o->setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
            o->forceActivationState(ISLAND_SLEEPING);
        }
        AddStandalone(c);
    }

    void Detach(Collider& c) {
        if (c.m_childIndex >= 0 && c.m_body) {
            Rigidbody& rb = *c.m_body;
            const int i = c.m_childIndex;
            // Bullet fills the hole with the last child; the list follows suit.
            rb.m_compound->removeChildShapeByIndex(i);
            rb.m_children[size_t(i)] = rb.m_children.back();
            rb.m_children.pop_back();
            if (i < int(rb.m_children.size())) rb.m_children[size_t(i)]->m_childIndex = i;
            rb.UpdateMassProps();
            if (rb.m_system) world.updateSingleAabb(rb.m_body.get());
        } else if (c.m_object) {
            RemoveStandalone(c);
        }
        c.m_object.reset();
        c.m_shape.reset();
        c.m_childIndex = -1;
        c.m_body = nullptr;
    }
};

PhysicsSystem::PhysicsSystem() {
    std::fill(std::begin(m_layerMasks), std::end(m_layerMasks), 0xFFFFFFFFu);
    m = std::make_unique<Impl>(this);
}

PhysicsSystem::~PhysicsSystem() {
    // The world empties itself first; whatever is still registered is let go cleanly.
    while (!m->colliders.empty()) Unregister(*m->colliders.back());
    while (!m->bodies.empty()) Unregister(*m->bodies.back());
}

PhysicsSystem* PhysicsSystem::Of(const Component& who) {
    PhysicsSystem* s = who.GetWorld().GetSystem<PhysicsSystem>();
    FAIL_IF_V(!s, nullptr, "ERROR: (" + who.GetName() + ") no physics system in the world", &who);
    return s;
}

void PhysicsSystem::SetGravity(const Vector3& gravity) {
    m_gravity = gravity;
    for (Rigidbody* rb : m->bodies) {
        rb->UpdateMassProps();
        rb->WakeUp();
    }
}

// ---- registration ------------------------------------------------------------------------

void PhysicsSystem::Register(Rigidbody& rb) {
    rb.m_system = this;
    rb.m_listIndex = int(m->bodies.size());
    m->bodies.push_back(&rb);
    rb.GetTransform().AddListener(rb);
    rb.m_layer = rb.GetGameObject().GetLayer();
    const Transform& t = rb.GetTransform();
    rb.m_lastPosition = t.GetPosition();
    rb.m_lastRotation = t.GetRotation();
    const btTransform pose = Pose(rb.m_lastPosition, rb.m_lastRotation);
    btRigidBody* body = rb.m_body.get();
    body->setWorldTransform(pose);
    body->setInterpolationWorldTransform(pose);
    body->setUserPointer(&rb);
    body->setUserIndex(kBodyTag);
    body->clearForces();
    rb.UpdateMassProps();
    rb.UpdateFactors();
    m->world.addRigidBody(body);

    // Colliders beneath that were static until now move into this body.
    std::vector<Collider*> below;
    rb.GetGameObject().GetComponentsInChildren(below, false);
    for (Collider* c : below)
        if (c->m_system == this && c->m_body != &rb && m->NearestBody(*c) == &rb) Rehome(*c);
}

void PhysicsSystem::Unregister(Rigidbody& rb) {
    if (rb.m_system != this) return;
    m->world.removeRigidBody(rb.m_body.get());
    Unqueue(rb);
    rb.GetTransform().RemoveListener(rb);
    const size_t i = size_t(rb.m_listIndex);
    m->bodies[i] = m->bodies.back();
    m->bodies[i]->m_listIndex = int(i);
    m->bodies.pop_back();
    rb.m_system = nullptr;
    rb.m_listIndex = -1;
    // Its colliders go to the next body up, or become static.
    std::vector<Collider*> attached;
    for (Collider* c : m->colliders)
        if (c->m_body == &rb) attached.push_back(c);
    for (Collider* c : attached) Rehome(*c);
}

void PhysicsSystem::Register(Collider& c) {
    c.m_system = this;
    c.m_listIndex = int(m->colliders.size());
    m->colliders.push_back(&c);
    c.GetTransform().AddListener(c);
    m->Attach(c);
}

void PhysicsSystem::Unregister(Collider& c) {
    if (c.m_system != this) return;
    m->Detach(c);
    Unqueue(c);
    c.GetTransform().RemoveListener(c);
    const size_t i = size_t(c.m_listIndex);
    m->colliders[i] = m->colliders.back();
    m->colliders[i]->m_listIndex = int(i);
    m->colliders.pop_back();
    c.m_system = nullptr;
    c.m_listIndex = -1;
    // Its pairs end now; the exits go out with the next contacts moment.
    for (size_t p = m->pairs.size(); p-- > 0;) {
        if (m->pairs[p].key.a != &c && m->pairs[p].key.b != &c) continue;
        m->QueueExit(m->pairs[p]);
        m->ErasePair(p);
    }
}

void PhysicsSystem::QueueSync(Rigidbody& rb) {
    if (rb.m_syncSlot >= 0) return;
    rb.m_syncSlot = int(m->movedBodies.size());
    m->movedBodies.push_back(&rb);
}

void PhysicsSystem::QueueSync(Collider& c) {
    if (c.m_syncSlot >= 0) return;
    c.m_syncSlot = int(m->movedColliders.size());
    m->movedColliders.push_back(&c);
}

void PhysicsSystem::Unqueue(Rigidbody& rb) {
    if (rb.m_syncSlot < 0) return;
    m->movedBodies[size_t(rb.m_syncSlot)] = nullptr;
    rb.m_syncSlot = -1;
}

void PhysicsSystem::Unqueue(Collider& c) {
    if (c.m_syncSlot < 0) return;
    m->movedColliders[size_t(c.m_syncSlot)] = nullptr;
    c.m_syncSlot = -1;
}

void PhysicsSystem::Rehome(Collider& c) {
    m->Detach(c);
    m->Attach(c);
}

void PhysicsSystem::Refilter(Rigidbody& rb) {
    rb.m_layer = rb.GetGameObject().GetLayer();
    if (rb.m_system != this) return;
    btRigidBody* body = rb.m_body.get();
    m->world.removeRigidBody(body);
    m->world.addRigidBody(body);
}

void PhysicsSystem::RefilterAll() {
    for (Rigidbody* rb : m->bodies) Refilter(*rb);
    for (Collider* c : m->colliders) {
        if (!c->m_object) continue;
        m->RemoveStandalone(*c);
        m->AddStandalone(*c);
    }
}

void PhysicsSystem::SyncBody(Rigidbody& rb) {
    if (rb.m_system == this) m->world.updateSingleAabb(rb.m_body.get());
}

void PhysicsSystem::OnComponentDestroyed(World&, Component& component) {
    if (auto* c = dynamic_cast<Collider*>(&component)) Unregister(*c);
    else if (auto* rb = dynamic_cast<Rigidbody*>(&component)) Unregister(*rb);
}

// ---- layers ------------------------------------------------------------------------------

void PhysicsSystem::IgnoreLayerCollision(int a, int b, bool ignore) {
    FAIL_IF(a < 0 || a > 31 || b < 0 || b > 31,
            "ERROR: (Physics) layers must be 0 to 31, got " + std::to_string(a) + " and " + std::to_string(b));
    const std::uint32_t before = m_layerMasks[a];
    if (ignore) {
        m_layerMasks[a] &= ~(1u << b);
        m_layerMasks[b] &= ~(1u << a);
    } else {
        m_layerMasks[a] |= 1u << b;
        m_layerMasks[b] |= 1u << a;
    }
    if (m_layerMasks[a] != before) RefilterAll();
}

bool PhysicsSystem::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return !LayersCollide(a, b);
}

// ---- stepping ----------------------------------------------------------------------------

void PhysicsSystem::SyncTransforms() {
    btDiscreteDynamicsWorld& world = m->world;
    // Only what was written to since the last sync (see TransformListener), in the order the
    // writes came; a slot emptied by an unregistered body or collider is skipped.
    for (size_t i = 0; i < m->movedBodies.size(); ++i) {
        Rigidbody* rb = m->movedBodies[i];
        if (!rb) continue;
        rb->m_syncSlot = -1;
        if (rb->GetGameObject().GetLayer() != rb->m_layer) Refilter(*rb);
        const Transform& t = rb->GetTransform();
        const Vector3 p = t.GetPosition();
        const Quaternion q = t.GetRotation();
        if (p == rb->m_lastPosition && q == rb->m_lastRotation) continue;
        rb->m_lastPosition = p;
        rb->m_lastRotation = q;
        btRigidBody* body = rb->m_body.get();
        body->setWorldTransform(Pose(p, q));
        // A kinematic body keeps its previous pose as the start of this step's motion, which
        // gives it its velocity; a dynamic body set by code simply jumps.
        if (!rb->m_kinematic) {
            body->setInterpolationWorldTransform(body->getWorldTransform());
            body->activate(true);
        }
        world.updateSingleAabb(body);
    }
    m->movedBodies.clear();
    for (size_t i = 0; i < m->movedColliders.size(); ++i) {
        if (!m->movedColliders[i]) continue;
        Collider& c = *m->movedColliders[i];
        c.m_syncSlot = -1;
        if (!c.m_object) continue;
        if (c.GetGameObject().GetLayer() != c.m_layer) {
            c.m_layer = c.GetGameObject().GetLayer();
            m->RemoveStandalone(c);
            m->AddStandalone(c);
        }
        Vector3 p, scale;
        Quaternion q;
        Impl::ColliderPlacement(c, &p, &q, &scale);
        if (scale != c.m_lastScale) {
            Rehome(c);
            continue;
        }
        if (p == c.m_lastPosition && q == c.m_lastRotation) continue;
        c.m_lastPosition = p;
        c.m_lastRotation = q;
        const btTransform pose = Pose(p, q);
        c.m_object->setWorldTransform(pose);
        if (!c.m_body) c.m_object->setInterpolationWorldTransform(pose);
        if (c.m_addSlot < 0) world.updateSingleAabb(c.m_object.get()); // one still waiting gets its box as it joins
    }
    m->movedColliders.clear();
    m->FlushAdds();
}

void PhysicsSystem::OnFixedStep(World&, float dt) {
    if (!(dt > 0)) return;
    SyncTransforms();
    m->world.stepSimulation(dt, 1, dt);
    WriteBack();
}

void PhysicsSystem::BeforeTick(float dt) {
    for (Rigidbody* rb : m->bodies) {
        btRigidBody* body = rb->m_body.get();
        rb->m_preStepVelocity = FromBt(body->getLinearVelocity());
        if (rb->m_kinematic || !body->isActive()) continue;
        // The drag law of Rigidbody.h, applied before the step integrates forces.
        if (rb->m_drag > 0) body->setLinearVelocity(body->getLinearVelocity() / (1.0f + rb->m_drag * dt));
        if (rb->m_angularDrag > 0)
            body->setAngularVelocity(body->getAngularVelocity() / (1.0f + rb->m_angularDrag * dt));
    }
}

void PhysicsSystem::AfterTick() {
    Impl& s = *m;
    ++s.tick;
    const int manifolds = s.dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* mf = s.dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = mf->getBody0();
        const btCollisionObject* o1 = mf->getBody1();
        for (int j = 0; j < mf->getNumContacts(); ++j) {
            const btManifoldPoint& pt = mf->getContactPoint(j);
            if (pt.getDistance() > kContactSlop) continue;
            Collider* c0 = Impl::ColliderAt(o0, pt.m_index0);
            Collider* c1 = Impl::ColliderAt(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            Pair& p = s.Touch(c0, c1);
            if (p.trigger) continue;
            // Bullet's normal points from body 1 to body 0; ours points towards the pair's a.
            const Vector3 n = FromBt(pt.m_normalWorldOnB);
            ContactPoint cp;
            cp.point = (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f;
            cp.normal = p.key.a == c0 ? n : -n;
            cp.separation = pt.getDistance();
            p.contacts.push_back(cp);
        }
    }
    for (size_t i = s.pairs.size(); i-- > 0;) {
        Pair& p = s.pairs[i];
        if (p.tick != s.tick) {
            s.QueueExit(p);
            s.ErasePair(i);
        }
    }
    for (Pair& p : s.pairs) {
        const bool entered = p.entered;
        p.entered = true;
        // A pair no component on either side listens to raises nothing worth queueing.
        if (!s.Heard(*p.key.a, p.trigger) && !s.Heard(*p.key.b, p.trigger)) continue;
        const size_t first = s.eventContacts.size();
        s.eventContacts.insert(s.eventContacts.end(), p.contacts.begin(), p.contacts.end());
        s.events.push_back({entered ? ContactKind::Stay : ContactKind::Enter, p.trigger, p.a, p.b, first,
                            p.contacts.size(), Impl::VelocityOf(*p.key.b) - Impl::VelocityOf(*p.key.a)});
    }
}

void PhysicsSystem::WriteBack() {
    for (Rigidbody* rb : m->bodies) {
        btRigidBody* body = rb->m_body.get();
        if (rb->m_kinematic || !body->isActive()) continue;
        rb->CapSpin(); // what the solver left, before anyone reads it
        const btTransform& pose = body->getWorldTransform();
        Transform& t = rb->GetTransform();
        t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        // Read back what the transform holds, so that only a change made by code reads as a jump.
        rb->m_lastPosition = t.GetPosition();
        rb->m_lastRotation = t.GetRotation();
    }
}

// ---- contacts ------------------------------------------------------------------------------

namespace {

// Sends one side of an event to the components of `self`'s object and of its body's object.
// Handlers never reach another contacts moment, so the scratch lists are free for each call.
void Send(Collider& self, const Ref<Collider>& otherRef, const ContactEvent& e, const ContactPoint* points,
          bool selfIsA, SendScratch& scratch) {
    // An object that hears nothing of contacts costs no snapshot.
    const std::uint32_t handles = e.trigger ? kCallTrigger : kCallCollision;
    auto hears = [handles](const GameObject& go) { return Hears(go, handles); };
    GameObject& own = self.GetGameObject();
    Rigidbody* rb = self.GetAttachedRigidbody();
    GameObject* bodyObject = rb && &rb->GetGameObject() != &own ? &rb->GetGameObject() : nullptr;
    if (!hears(own) && !(bodyObject && hears(*bodyObject))) return;
    std::vector<Ref<GameObject>>& receivers = scratch.receivers;
    receivers.clear();
    receivers.emplace_back(&own);
    if (bodyObject) receivers.emplace_back(bodyObject);

    Collision& collision = scratch.collision; // its fields are all set below before a handler sees it
    collision.contacts.clear();
    collision.relativeVelocity = Vector3(0);
    if (!e.trigger) {
        collision.contacts.assign(points, points + e.contactCount);
        if (!selfIsA)
            for (ContactPoint& cp : collision.contacts) cp.normal = -cp.normal;
        collision.relativeVelocity = selfIsA ? e.relativeVelocity : -e.relativeVelocity;
    }
    auto describeOther = [&] {
        Collider* other = otherRef.Get();
        collision.collider = other;
        collision.rigidbody = other ? other->GetAttachedRigidbody() : nullptr;
        collision.gameObject = collision.rigidbody ? &collision.rigidbody->GetGameObject()
                               : other             ? &other->GetGameObject()
                                                   : nullptr;
        collision.transform = collision.gameObject ? &collision.gameObject->GetTransform() : nullptr;
    };

    for (size_t r = 0; r < receivers.size(); ++r) {
        GameObject* receiver = receivers[r].Get();
        if (!receiver || !receiver->IsActiveInHierarchy() || !hears(*receiver)) continue;
        std::vector<Ref<Component>>& components = scratch.components;
        components.clear();
        for (const auto& c : receiver->GetAllComponents()) components.emplace_back(c.get());
        for (const Ref<Component>& ref : components) {
            Component* c = ref.Get();
            if (!c || !c->HasAwoken() || !c->IsEnabled()) continue;
            Collider* other = otherRef.Get();
            // Once the other side is gone, nothing more is said about it but the exit.
            if (!other && (e.kind != ContactKind::Exit || e.trigger)) return;
            if (e.trigger) {
                switch (e.kind) {
                case ContactKind::Enter: c->OnTriggerEnter(*other); break;
                case ContactKind::Stay: c->OnTriggerStay(*other); break;
                case ContactKind::Exit: c->OnTriggerExit(*other); break;
                }
                continue;
            }
            describeOther();
            switch (e.kind) {
            case ContactKind::Enter: c->OnCollisionEnter(collision); break;
            case ContactKind::Stay: c->OnCollisionStay(collision); break;
            case ContactKind::Exit: c->OnCollisionExit(collision); break;
            }
        }
    }
}

} // namespace

void PhysicsSystem::OnContacts(World&) {
    // Handlers may add, remove and move anything: events are a snapshot of the step, and exits
    // of pairs that end during the walk join its end.
    for (size_t i = 0; i < m->events.size(); ++i) {
        const ContactEvent e = m->events[i];
        auto live = [&] {
            Collider* a = e.a.Get();
            Collider* b = e.b.Get();
            return a && b && a->m_system == this && b->m_system == this;
        };
        // Exits added during the walk have no points, so the shared point list does not move.
        const ContactPoint* points = m->eventContacts.data() + e.firstContact;
        if (e.kind != ContactKind::Exit && !live()) continue;
        if (Collider* a = e.a.Get()) Send(*a, e.b, e, points, true, m->scratch);
        if (e.kind != ContactKind::Exit && !live()) continue;
        if (Collider* b = e.b.Get()) Send(*b, e.a, e, points, false, m->scratch);
    }
    m->events.clear();
    m->eventContacts.clear();
    m->scratch.receivers.clear();
    m->scratch.components.clear();
}

// ---- queries -------------------------------------------------------------------------------

bool PhysicsSystem::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                            std::uint32_t layerMask, RaycastHit& hit, bool queryTriggers) {
    const Vector3 dir = math::Normalized(direction);
    const float length = std::fmin(maxDistance, 1e6f);
    if (dir == Vector3(0) || !(length > 0)) return false;
    SyncTransforms();
    Impl::RayCallback cb(layerMask, queryTriggers, false, length);
    m->world.rayTest(ToBt(origin), ToBt(origin + dir * length), cb);
    if (!cb.hasHit()) return false;
    hit = cb.closest;
    hit.point = origin + dir * hit.distance;
    return true;
}

std::vector<RaycastHit> PhysicsSystem::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                  float maxDistance, std::uint32_t layerMask, bool queryTriggers) {
    const Vector3 dir = math::Normalized(direction);
    const float length = std::fmin(maxDistance, 1e6f);
    if (dir == Vector3(0) || !(length > 0)) return {};
    SyncTransforms();
    Impl::RayCallback cb(layerMask, queryTriggers, true, length);
    m->world.rayTest(ToBt(origin), ToBt(origin + dir * length), cb);
    for (RaycastHit& h : cb.hits) h.point = origin + dir * h.distance;
    std::stable_sort(cb.hits.begin(), cb.hits.end(),
                     [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
    return cb.hits;
}

} // namespace engine
