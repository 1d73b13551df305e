// A derby-sized field (60 static boxes, 10 triggers, 3 dynamic spheres) stepped at 0.005 s for
// 10 simulated seconds, through the engine's physics layer and through Bullet alone.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

constexpr float kStep = 0.005f;
constexpr int kSteps = 2000; // 10 s

// The size holds full edge lengths, centred on the position; the Bullet run has to halve it.
struct Placement {
    engine::Vector3 position, size;
};

// The same layout for both runs: a floor of boxes, targets along it, triggers above them.
std::vector<Placement> Boxes() {
    std::vector<Placement> out;
    // Tiles 2 wide with centres 2 apart meet edge to edge from x = -1 to 79, and their tops lie at
    // y = 0.
    for (int i = 0; i < 40; ++i) out.push_back({{i * 2.0f, -0.5f, 0}, {2, 1, 4}});
    // Half the 1.5 height is 0.75, so each target stands exactly on the floor.
    for (int i = 0; i < 20; ++i) out.push_back({{4.0f + i * 3.5f, 0.75f, 0}, {0.5f, 1.5f, 2}});
    return out;
}
std::vector<Placement> Triggers() {
    std::vector<Placement> out;
    // These span y = 1.75 to 3.25, which leaves a gap of 0.25 above the target tops at 1.5.
    for (int i = 0; i < 10; ++i) out.push_back({{6.0f + i * 7.0f, 2.5f, 0}, {1.5f, 1.5f, 2}});
    return out;
}
// Entry i here pairs with entry i of the velocities. The z values set the balls 1 apart, more than
// their 0.5 diameter, so they start without touching.
const engine::Vector3 kBallStart[3] = {{0, 3, -1}, {1, 4, 0}, {2, 5, 1}};
const engine::Vector3 kBallVelocity[3] = {{14, 6, 0}, {10, 8, 0}, {18, 3, 0}};

void BM_PhysicsLayer(benchmark::State& state) {
    for (auto _ : state) {
        // The world is built afresh with the clock stopped, so every iteration times the same 2000
        // steps from the same starting state.
        state.PauseTiming();
        auto world = std::make_unique<engine::World>();
        world->AddSystem<engine::PhysicsSystem>();
        // This equals the time given to Step below, so that a frame corresponds to one physics
        // step, as in the Bullet run.
        world->GetTime().fixedDeltaTime = kStep;
        for (const Placement& p : Boxes()) {
            engine::GameObject* go = world->CreateGameObject("Box");
            go->GetTransform().SetPosition(p.position);
            go->AddComponent<engine::BoxCollider>()->SetSize(p.size);
        }
        for (const Placement& p : Triggers()) {
            engine::GameObject* go = world->CreateGameObject("Trigger");
            go->GetTransform().SetPosition(p.position);
            auto* box = go->AddComponent<engine::BoxCollider>();
            box->SetSize(p.size);
            box->SetTrigger(true);
        }
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* go = world->CreateGameObject("Ball");
            go->GetTransform().SetPosition(kBallStart[i]);
            auto* rb = go->AddComponent<engine::Rigidbody>();
            go->AddComponent<engine::SphereCollider>()->SetRadius(0.25f);
            rb->SetVelocity(kBallVelocity[i]);
        }
        state.ResumeTiming();
        for (int s = 0; s < kSteps; ++s) world->Step(kStep);
        state.PauseTiming();
        // Destroyed here, while the clock is stopped; left to the end of the scope, the teardown
        // would be timed.
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PhysicsLayer)->Unit(benchmark::kMillisecond);

// Bullet configured as the layer configures it, with no layer around it.
void BM_BulletDirect(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        btDefaultCollisionConfiguration config;
        btCollisionDispatcher dispatcher(&config);
        btDbvtBroadphase broadphase;
        btSequentialImpulseConstraintSolver solver;
        btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
        // Bullet then refreshes the bounding boxes of active objects only, so the 70 static ones
        // add no such work to each step.
        world.setForceUpdateAllAabbs(false);
        world.setGravity(btVector3(0, -9.81f, 0));
        // The world keeps raw pointers to what these vectors own, so they must outlive its use of
        // them. Being declared after the world they are destroyed before it, which is why the
        // objects are removed by hand at the end.
        std::vector<std::unique_ptr<btCollisionShape>> shapes;
        std::vector<std::unique_ptr<btCollisionObject>> statics;
        std::vector<std::unique_ptr<btRigidBody>> bodies;
        auto addStatic = [&](const Placement& p, bool trigger) {
            // btBoxShape takes half extents: a floor tile of {2, 1, 4} becomes {1, 0.5, 2}.
            const engine::Vector3 h = p.size * 0.5f;
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(h.x, h.y, h.z)));
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(shapes.back().get());
            o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.position.x, p.position.y, p.position.z)));
            // With the no-response flag a trigger still reports overlaps but pushes nothing away.
            o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                 (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
            // A static object created this way would otherwise count as active and have its bounds
            // refreshed each step.
            o->forceActivationState(ISLAND_SLEEPING);
            world.addCollisionObject(o.get());
            statics.push_back(std::move(o));
        };
        for (const Placement& p : Boxes()) addStatic(p, false);
        for (const Placement& p : Triggers()) addStatic(p, true);
        // One sphere serves all three bodies, since a Bullet shape holds no per-body state.
        shapes.push_back(std::make_unique<btSphereShape>(0.25f));
        btCollisionShape* sphere = shapes.back().get();
        for (int i = 0; i < 3; ++i) {
            btVector3 inertia;
            sphere->calculateLocalInertia(1, inertia);
            // Mass 1 makes the body dynamic. With no motion state given, its starting place comes
            // from the transform set on the next line.
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, sphere, inertia);
            info.m_startWorldTransform.setOrigin(btVector3(kBallStart[i].x, kBallStart[i].y, kBallStart[i].z));
            auto rb = std::make_unique<btRigidBody>(info);
            rb->setLinearVelocity(btVector3(kBallVelocity[i].x, kBallVelocity[i].y, kBallVelocity[i].z));
            // Swept collision starts once a ball moves more than 0.25 in a step, which takes over
            // 50 units a second; the fastest launch, about 18, covers only 0.09.
            rb->setCcdMotionThreshold(0.25f);
            rb->setCcdSweptSphereRadius(0.125f);
            world.addRigidBody(rb.get());
            bodies.push_back(std::move(rb));
        }
        state.ResumeTiming();
        // At most one substep, and of the same length as the time passed in, so each call advances
        // the simulation by one fixed step.
        for (int s = 0; s < kSteps; ++s) world.stepSimulation(kStep, 1, kStep);
        state.PauseTiming();
        // Objects leave the world before their owners free them, or its destructor would walk
        // dangling pointers.
        for (auto& rb : bodies) world.removeRigidBody(rb.get());
        for (auto& o : statics) world.removeCollisionObject(o.get());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BulletDirect)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
