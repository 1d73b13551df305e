// CPU per tick of a derby-like field, three ways in one run so that the ratios compare like
// with like on a busy machine:
//   frame  - the whole engine as a headless run builds it (every system, renderers, a camera, a
//            screen text, a pitching script), stepped through World::Step, one fixed step a frame;
//   layer  - the same colliders and bodies in a world that holds only the physics system;
//   bullet - Bullet alone, configured as the physics layer configures it, on the same bodies.
// The field: static boxes (a floor and targets, more as stands with --boxes), 10 trigger volumes,
// resting spheres that fall asleep, and one fast ball pitched again every 5 s; the fixed step is
// 0.005 s. As on the derby's field the boxes are invisible collision geometry and the fruit are
// drawn; --draw-boxes gives every box a renderer too (what a drawn object costs on top).
//
//   bench_field [--boxes N] [--spheres N] [--ticks N] [--rounds N] [--draw-boxes] [--only frame|layer|bullet]
//
// --only measures one mode (for a profiler); the others print as 0.
//
// Without --boxes it measures 60 and 600 boxes and prints what the 540 idle boxes cost. Each
// round measures every mode once, in turn; the best round of each mode is the figure (the
// typical, median round follows it).
#include <time.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/app/EngineSetup.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/gui/ScreenText.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/EngineResources.h"

using namespace engine;

namespace {

constexpr float kStep = 0.005f;
constexpr int kTicksPerPitch = 1000; // 5 s
constexpr float kBallRadius = 0.25f;
const Vector3 kHome{0, 1, 0};
const Vector3 kPitch{30, 12, 0};

struct Placement {
    Vector3 position, size;
};

struct FieldLayout {
    std::vector<Placement> boxes, triggers;
    std::vector<Vector3> spheres;
};

// 40 floor tiles and 20 targets along the ball's path; boxes past 60 stand as stands beside the
// field, touching nothing; spheres rest on the floor off the ball's line.
FieldLayout MakeLayout(int boxes, int spheres) {
    FieldLayout f;
    for (int i = 0; i < 40 && int(f.boxes.size()) < boxes; ++i) f.boxes.push_back({{i * 2.0f, -0.5f, 0}, {2, 1, 4}});
    for (int i = 0; i < 20 && int(f.boxes.size()) < boxes; ++i) f.boxes.push_back({{4.0f + i * 3.5f, 0.75f, 0}, {0.5f, 1.5f, 2}});
    for (int i = 0; int(f.boxes.size()) < boxes; ++i) {
        const int row = i / 60, col = i % 60;
        f.boxes.push_back({{col * 1.5f, 1.0f + row * 1.5f, 8.0f + row * 1.5f}, {1, 1, 1}});
    }
    for (int i = 0; i < 10; ++i) f.triggers.push_back({{6.0f + i * 7.0f, 2.5f, 0}, {1.5f, 1.5f, 2}});
    // Rows of 75 beside the ball's line (the floor is 4 m wide, the ball flies at z = 0).
    const float rows[] = {-1.5f, 1.5f, -0.9f, 0.9f};
    for (int i = 0; i < spheres; ++i)
        f.spheres.push_back({1.0f + float(i % 75) * 1.0f, kBallRadius, rows[(i / 75) % 4] + 0.1f * float(i / 300)});
    return f;
}

double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// ---- the engine's two worlds ----------------------------------------------------------------

// Pitches its ball again every 5 s, as the derby's pitcher does.
class Pitcher final : public Behaviour {
public:
    Rigidbody* ball = nullptr;
    int ticks = 0;
    void FixedUpdate() override {
        if (ticks++ % kTicksPerPitch) return;
        ball->SetPosition(kHome);
        ball->SetAngularVelocity(Vector3(0));
        ball->SetVelocity(kPitch);
    }
};

// Counts the ball through the trigger volumes, and shows the count.
class Zone final : public Behaviour {
public:
    ScreenText* score = nullptr;
    int* hits = nullptr;
    void OnTriggerEnter(Collider&) override {
        ++*hits;
        if (score) score->text = "zones " + std::to_string(*hits);
    }
};

struct EngineField {
    std::unique_ptr<World> world;
    int hits = 0;
};

EngineField BuildEngineField(const FieldLayout& layout, bool wholeFrame, bool drawBoxes) {
    EngineField f;
    f.world = std::make_unique<World>();
    World& w = *f.world;
    std::shared_ptr<Mesh> cube;
    std::shared_ptr<Material> grass, fruit;
    ScreenText* score = nullptr;
    if (wholeFrame) {
        Screen::SetResolution(1280, 720);
        w.AddSystem<RenderSystem>(std::make_unique<NullRenderer>());
        AddEngineSystems(w, {.headless = true, .contentRoot = {}});
        cube = CreateBuiltinMesh("Cube"); // fruit are drawn as cubes too: the frame's cost is the same
        grass = Material::Create(ShaderKind::UnlitColor, Color{0.2f, 0.7f, 0.2f, 1});
        fruit = Material::Create(ShaderKind::UnlitColor, Color{1, 0.5f, 0.1f, 1});
        GameObject* cam = w.CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform().SetPosition({-8, 6, -20});
        cam->GetTransform().LookAt(Vector3(30, 0, 0));
        cam->AddComponent<Camera>();
        score = w.CreateGameObject("Score")->AddComponent<ScreenText>();
        score->text = "zones 0";
    } else {
        w.AddSystem<PhysicsSystem>();
    }
    w.GetTime().fixedDeltaTime = kStep;

    // A drawn object is scaled to its size, so that the unit mesh fits; its collider then has
    // the unit size (scaled by the transform as the mesh is).
    auto look = [&](GameObject* go, const Vector3& size, const std::shared_ptr<Material>& mat) {
        go->GetTransform().SetLocalScale(size);
        go->AddComponent<MeshFilter>()->SetSharedMesh(cube);
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(mat);
    };
    for (const Placement& p : layout.boxes) {
        GameObject* go = w.CreateGameObject("Box");
        go->GetTransform().SetPosition(p.position);
        const bool drawn = wholeFrame && drawBoxes;
        if (drawn) look(go, p.size, grass);
        go->AddComponent<BoxCollider>()->SetSize(drawn ? Vector3(1) : p.size);
    }
    for (const Placement& p : layout.triggers) {
        GameObject* go = w.CreateGameObject("Zone");
        go->GetTransform().SetPosition(p.position);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(p.size);
        box->SetTrigger(true);
        auto* zone = go->AddComponent<Zone>();
        zone->score = score;
        zone->hits = &f.hits;
    }
    auto addSphere = [&](const char* name, const Vector3& at) {
        GameObject* go = w.CreateGameObject(name);
        go->GetTransform().SetPosition(at);
        if (wholeFrame) look(go, Vector3(2 * kBallRadius), fruit);
        auto* rb = go->AddComponent<Rigidbody>();
        go->AddComponent<SphereCollider>()->SetRadius(wholeFrame ? 0.5f : kBallRadius);
        return rb;
    };
    for (const Vector3& at : layout.spheres) addSphere("Fruit", at);
    Rigidbody* ball = addSphere("Ball", kHome);
    w.CreateGameObject("Pitcher")->AddComponent<Pitcher>()->ball = ball;
    return f;
}

// ---- Bullet alone -------------------------------------------------------------------------------

struct BulletField {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    btRigidBody* ball = nullptr;
    int ticks = 0;

    explicit BulletField(const FieldLayout& layout) {
        world.setForceUpdateAllAabbs(false);
        world.setGravity(btVector3(0, -9.81f, 0));
        auto addStatic = [&](const Placement& p, bool trigger) {
            const Vector3 h = p.size * 0.5f;
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(h.x, h.y, h.z)));
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(shapes.back().get());
            o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.position.x, p.position.y, p.position.z)));
            o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                 (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
            o->forceActivationState(ISLAND_SLEEPING);
            world.addCollisionObject(o.get());
            statics.push_back(std::move(o));
        };
        for (const Placement& p : layout.boxes) addStatic(p, false);
        for (const Placement& p : layout.triggers) addStatic(p, true);
        auto addSphere = [&](const Vector3& at) {
            // Each body in a compound of its one sphere, as the layer builds bodies.
            auto compound = std::make_unique<btCompoundShape>(false);
            shapes.push_back(std::make_unique<btSphereShape>(kBallRadius));
            compound->addChildShape(btTransform::getIdentity(), shapes.back().get());
            btVector3 inertia;
            shapes.back()->calculateLocalInertia(1, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, compound.get(), inertia);
            info.m_startWorldTransform.setOrigin(btVector3(at.x, at.y, at.z));
            auto rb = std::make_unique<btRigidBody>(info);
            rb->setDamping(0, 0.05f);
            rb->setCcdMotionThreshold(kBallRadius);
            rb->setCcdSweptSphereRadius(kBallRadius * 0.5f);
            world.addRigidBody(rb.get());
            shapes.push_back(std::move(compound));
            bodies.push_back(std::move(rb));
            return bodies.back().get();
        };
        for (const Vector3& at : layout.spheres) addSphere(at);
        ball = addSphere(kHome);
    }
    ~BulletField() {
        for (auto& rb : bodies) world.removeRigidBody(rb.get());
        for (auto& o : statics) world.removeCollisionObject(o.get());
    }
    void Tick() {
        if (ticks++ % kTicksPerPitch == 0) {
            ball->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(kHome.x, kHome.y, kHome.z)));
            ball->setInterpolationWorldTransform(ball->getWorldTransform());
            ball->setAngularVelocity(btVector3(0, 0, 0));
            ball->setLinearVelocity(btVector3(kPitch.x, kPitch.y, kPitch.z));
            ball->activate(true);
        }
        world.stepSimulation(kStep, 1, kStep);
    }
};

// ---- measuring ----------------------------------------------------------------------------------

struct Options {
    int boxes = -1; // -1: 60 and 600
    int spheres = 3;
    int ticks = 10000;
    int rounds = 5;
    bool drawBoxes = false;
    int only = -1; // a Mode, or -1 for all
};

enum Mode { kFrame, kLayer, kBullet, kModes };
const char* const kModeNames[kModes] = {"frame", "layer", "bullet"};

struct Figures {
    double best[kModes];
    double typical[kModes];
    int sleeping = 0, spheres = 0, hits = 0;
};

// Microseconds of CPU per tick over `ticks` ticks, after two pitches' worth of warming (the
// resting spheres fall asleep in that time).
double Measure(const std::function<void()>& tick, int ticks) {
    for (int i = 0; i < 2 * kTicksPerPitch; ++i) tick();
    const double t0 = ThreadSeconds();
    for (int i = 0; i < ticks; ++i) tick();
    return (ThreadSeconds() - t0) * 1e6 / ticks;
}

Figures Run(int boxes, const Options& o) {
    const FieldLayout layout = MakeLayout(boxes, o.spheres);
    std::vector<double> samples[kModes];
    Figures fig{};
    for (int r = 0; r < o.rounds; ++r) {
        if (o.only < 0 || o.only == kFrame) {
            EngineField f = BuildEngineField(layout, true, o.drawBoxes);
            World& w = *f.world;
            samples[kFrame].push_back(Measure([&] { w.Step(kStep); }, o.ticks));
            fig.hits = f.hits;
        }
        if (o.only < 0 || o.only == kLayer) {
            EngineField f = BuildEngineField(layout, false, false);
            World& w = *f.world;
            samples[kLayer].push_back(Measure([&] { w.Step(kStep); }, o.ticks));
            fig.sleeping = 0;
            fig.spheres = 0;
            for (GameObject* go : w.GetAllObjects())
                if (go->GetName() == "Fruit") {
                    ++fig.spheres;
                    fig.sleeping += go->GetComponent<Rigidbody>()->IsSleeping();
                }
        }
        if (o.only < 0 || o.only == kBullet) {
            auto f = std::make_unique<BulletField>(layout);
            samples[kBullet].push_back(Measure([&] { f->Tick(); }, o.ticks));
        }
    }
    for (int m = 0; m < kModes; ++m) {
        if (samples[m].empty()) samples[m].push_back(0);
        std::sort(samples[m].begin(), samples[m].end());
        fig.best[m] = samples[m].front();
        fig.typical[m] = samples[m][samples[m].size() / 2];
    }
    return fig;
}

void Print(int boxes, const Options& o, const Figures& f) {
    std::printf("field: %d %s boxes, 10 triggers, %d resting spheres (%d asleep) and a pitched ball; %d ticks x %d rounds\n",
                boxes, o.drawBoxes ? "drawn" : "invisible", o.spheres, f.sleeping, o.ticks, o.rounds);
    for (int m = 0; m < kModes; ++m)
        std::printf("  %-6s %8.2f us per tick (typical %.2f)\n", kModeNames[m], f.best[m], f.typical[m]);
    std::printf("  frame / bullet %.2fx, layer / bullet %.2fx, frame / layer %.2fx; zones entered in a round: %d\n",
                f.best[kFrame] / f.best[kBullet], f.best[kLayer] / f.best[kBullet], f.best[kFrame] / f.best[kLayer], f.hits);
}

bool ReadCount(const char* text, int& out) {
    const std::string_view v(text);
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    return ec == std::errc() && end == v.data() + v.size() && out > 0;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--draw-boxes") {
            o.drawBoxes = true;
            continue;
        }
        if (a == "--only" && i + 1 < argc) {
            const std::string_view m = argv[++i];
            for (int k = 0; k < kModes; ++k)
                if (m == kModeNames[k]) o.only = k;
            if (o.only >= 0) continue;
        }
        int* dst = a == "--boxes" ? &o.boxes : a == "--spheres" ? &o.spheres : a == "--ticks" ? &o.ticks
                                            : a == "--rounds"   ? &o.rounds
                                                                : nullptr;
        if (!dst || i + 1 >= argc || !ReadCount(argv[++i], *dst)) {
            std::fprintf(stderr, "usage: bench_field [--boxes N] [--spheres N] [--ticks N] [--rounds N] [--draw-boxes] [--only frame|layer|bullet]\n");
            return 2;
        }
    }
    if (o.boxes > 0) {
        Print(o.boxes, o, Run(o.boxes, o));
        return 0;
    }
    const Figures few = Run(60, o);
    Print(60, o, few);
    const Figures many = Run(600, o);
    Print(600, o, many);
    std::printf("600 boxes / 60 boxes: frame %.2fx, layer %.2fx, bullet %.2fx\n", many.best[kFrame] / few.best[kFrame],
                many.best[kLayer] / few.best[kLayer], many.best[kBullet] / few.best[kBullet]);
    return 0;
}
