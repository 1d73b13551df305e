/*
 * Runs small scenes of boxes and balls through the physics system and checks where bodies end up
 * and which contact callbacks their objects get. The fixture builds the objects and advances the
 * world in steps of 5 ms, one per frame, so a number of steps converts directly to simulated time.
 * A Journal on an object records its callbacks in order while the steps run, and the tests compare
 * that record afterwards. Ray casts are checked against the same kinds of scene, in one case
 * before any step has run.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/WorldFixture.h"

using namespace engine;

namespace {

// Seconds per fixed step: 200 steps make one second.
constexpr float kStep = 0.005f;

// Writes down every physics moment its object receives.
class Journal : public Behaviour {
public:
    std::vector<std::string> lines; // enters and exits, in order
    // Counts collision and trigger stays together, so a test can tell them apart only by what its
    // scene contains.
    int stays = 0;
    // Copies, so that velocities and contacts can be examined after the stepping is over.
    std::vector<Collision> enters;
    // Optional hook for tests that act from inside the callback.
    std::function<void(const Collision&)> onEnter;

    // An exit caused by the destruction of the other object arrives without a game object, and is
    // written as "(gone)".
    static std::string NameOf(const GameObject* go) { return go ? go->GetName() : "(gone)"; }
    void OnCollisionEnter(const Collision& c) override {
        lines.push_back("enter " + NameOf(c.gameObject));
        enters.push_back(c);
        // Runs last, because the hook may destroy the other object, whose name has to be written
        // down before that.
        if (onEnter) onEnter(c);
    }
    void OnCollisionStay(const Collision&) override { ++stays; }
    void OnCollisionExit(const Collision& c) override { lines.push_back("exit " + NameOf(c.gameObject)); }
    void OnTriggerEnter(Collider& other) override { lines.push_back("trigger enter " + other.GetGameObject().GetName()); }
    void OnTriggerStay(Collider&) override { ++stays; }
    void OnTriggerExit(Collider& other) override { lines.push_back("trigger exit " + other.GetGameObject().GetName()); }
};

using Lines = std::vector<std::string>;

class PhysicsTest : public test::WorldFixture {
protected:
    PhysicsTest() {
        world().AddSystem<PhysicsSystem>();
        // StepFixed passes the same value as the frame time. If the two differed, a frame would no
        // longer match one fixed step and the distances worked out in the tests would be off.
        world().GetTime().fixedDeltaTime = kStep;
    }

    // Adds no rigidbody, so the box is static unless the test adds one. The size is the full edge
    // length: a height of 1 at the origin puts the top face at y = 0.5.
    GameObject* Box(const std::string& name, Vector3 position, Vector3 size, bool trigger = false) {
        GameObject* go = Make(name);
        go->GetTransform().SetPosition(position);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetTrigger(trigger);
        return go;
    }

    // Adds a dynamic body with a sphere collider. Tests that need a constant speed pass false for
    // gravity.
    GameObject* Ball(const std::string& name, Vector3 position, float radius, bool gravity = true) {
        GameObject* go = Make(name);
        go->GetTransform().SetPosition(position);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetUseGravity(gravity);
        go->AddComponent<SphereCollider>()->SetRadius(radius);
        return go;
    }

    // One fixed step per frame.
    void StepFixed(int steps) { StepFrames(steps, kStep); }
};

TEST_F(PhysicsTest, BallDroppedOnBoxComesToRest) {
    auto* floor = Box("Floor", {0, 0, 0}, {4, 1, 4})->AddComponent<Journal>();
    GameObject* ball = Ball("Ball", {0.3f, 3, -0.2f}, 0.25f);
    // Three seconds, long enough for the fall and for the contact to settle.
    StepFixed(600);

    const Vector3 p = ball->GetTransform().GetPosition();
    EXPECT_NEAR(p.y, 0.75f, 0.02f); // the box's top face plus the radius
    EXPECT_NEAR(p.x, 0.3f, 1e-3f);
    EXPECT_LT(math::Magnitude(ball->GetComponent<Rigidbody>()->GetVelocity()), 0.01f);
    // A single enter with no exit means that contact was not lost again once made, and the stays
    // show that it was reported while it lasted.
    EXPECT_EQ(floor->lines, (Lines{"enter Ball"}));
    EXPECT_GT(floor->stays, 0);
}

TEST_F(PhysicsTest, AStaticColliderMovedThroughATransformCollidesWhereItWent) {
    // A floor box rests at x = 10 (under a holder at the origin, or on its own) while a ball
    // starts to fall at x = 0; then it is moved under the ball.
    struct Case {
        const char* what;
        bool underHolder;
        // Called in mid-fall; it gets both objects because some cases move the floor through its
        // holder.
        std::function<void(GameObject& floor, GameObject& holder)> move;
        bool lands;
    };
    const Case cases[] = {
        {"its own transform", false, [](GameObject& f, GameObject&) { f.GetTransform().SetPosition({0, 0, 0}); }, true},
        {"its parent's transform", true, [](GameObject&, GameObject& h) { h.GetTransform().Translate({-10, 0, 0}); }, true},
        {"a new parent keeping the local pose", false,
         [](GameObject& f, GameObject& h) {
             h.GetTransform().SetPosition({-10, 0, 0});
             // With false the local position (10, 0, 0) is kept, so under a holder at x = -10 the
             // floor ends up at x = 0. Its own transform values do not change, yet the collider
             // has to move.
             f.GetTransform().SetParent(&h.GetTransform(), false);
         },
         true},
        {"a layer that ignores the ball's", false,
         [](GameObject& f, GameObject&) {
             f.GetTransform().SetPosition({0, 0, 0});
             f.SetLayer(8);
         },
         false},
    };
    // Holds for the whole table, but just the last case puts a floor on layer 8, so the others
    // still collide.
    world().GetSystem<PhysicsSystem>()->IgnoreLayerCollision(0, 8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* holder = Make("Holder");
        GameObject* floor = Box("Floor", {10, 0, 0}, {2, 1, 2}); // top at y = 0.5
        if (c.underHolder) floor->GetTransform().SetParent(&holder->GetTransform());
        GameObject* ball = Ball("Ball", {0, 2, 0}, 0.25f);
        auto* journal = ball->AddComponent<Journal>();
        // A tenth of a second with the floor at its old place, so the simulation already knows it
        // there and has to notice the move.
        StepFixed(20);
        c.move(*floor, *holder);
        StepFixed(300);
        const float y = ball->GetTransform().GetPosition().y;
        if (c.lands) {
            EXPECT_NEAR(y, 0.75f, 0.02f); // on the floor where it went (after a bounce)
            // Stops the test here if nothing was recorded, since front() on an empty vector is
            // undefined.
            ASSERT_FALSE(journal->lines.empty());
            EXPECT_EQ(journal->lines.front(), "enter Floor");
        } else {
            // The floor's underside is at -0.5, so below -1 the ball has fallen clean through.
            EXPECT_LT(y, -1.0f);
            EXPECT_TRUE(journal->lines.empty());
        }
        world().DestroyImmediate(holder);
        // In the two cases that parent the floor it is destroyed along with the holder, hence the
        // check.
        if (floor->IsAlive()) world().DestroyImmediate(floor);
        world().DestroyImmediate(ball);
        Step();
    }
}

TEST_F(PhysicsTest, ManyStaticCollidersMadeAtOnceAreHitAndCollideBeforeTheFirstStep) {
    // More than join the simulation one by one: they join together, in a shuffled order.
    for (int i = 0; i < 400; ++i) Box("Tile " + std::to_string(i), {i * 2.0f, 0, 0}, {1, 1, 1});
    RaycastHit hit;
    // No step has run yet, so the query itself has to see the new colliders. Tile 150 is centred
    // at x = 300 and reaches to 300.5, and from y = 5 down to its top at 0.5 is 4.5.
    ASSERT_TRUE(world().GetSystem<PhysicsSystem>()->Raycast({300.2f, 5, 0}, {0, -1, 0}, 10, ~0u, hit));
    EXPECT_EQ(hit.collider->GetGameObject().GetName(), "Tile 150");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    GameObject* ball = Ball("Ball", {600, 1, 0}, 0.25f);
    auto* journal = ball->AddComponent<Journal>();
    StepFixed(200);
    // Tile 300 sits at x = 600. Tiles are 2 apart and 1 wide, so a ball of radius 0.25 above the
    // middle of one cannot touch its neighbours.
    EXPECT_EQ(journal->lines, (Lines{"enter Tile 300"}));
    EXPECT_NEAR(ball->GetTransform().GetPosition().y, 0.75f, 0.02f);
}

TEST_F(PhysicsTest, FrozenAxesStayExactlyUnchangedAfterImpulses) {
    struct Case {
        const char* name;
        std::uint32_t constraints;
        int frozenPositionAxis; // -1: none
        bool frozenRotation;
    };
    const Case cases[] = {
        {"x", kFreezePositionX, 0, false},
        {"y", kFreezePositionY, 1, false},
        {"z", kFreezePositionZ, 2, false},
        {"rotation", kFreezeRotation, -1, true},
    };
    struct Body {
        const Case* c;
        Rigidbody* rb;
        Vector3 start;
        Quaternion startRotation;
    };
    std::vector<Body> bodies;
    float x = 0;
    for (const Case& c : cases) {
        // The uneven coordinates are easily disturbed by rounding, so a frozen value that was
        // recomputed instead of left alone would likely differ. Bodies stand 20 apart to keep them
        // from touching.
        GameObject* go = Ball(c.name, {x + 0.37f, 2.61f, -1.13f}, 0.3f);
        go->GetTransform().SetRotation(math::Euler(12.5f, 33.0f, -7.0f));
        auto* rb = go->GetComponent<Rigidbody>();
        rb->SetConstraints(c.constraints);
        // The start pose is read back from the transform, so the later comparison is with what was
        // really stored.
        bodies.push_back({&c, rb, go->GetTransform().GetPosition(), go->GetTransform().GetRotation()});
        x += 20;
    }
    Step(kStep);
    for (Body& b : bodies) {
        // The impulse and the torque have a part along each axis, so an axis that stays put does
        // so because of its constraint.
        b.rb->AddForce({3.1f, 4.7f, -5.3f}, ForceMode::Impulse);
        b.rb->AddTorque({1.3f, -2.2f, 0.9f}, ForceMode::Impulse);
    }
    StepFixed(100);

    for (const Body& b : bodies) {
        SCOPED_TRACE(b.c->name);
        const Transform& t = b.rb->GetTransform();
        const Vector3 p = t.GetPosition();
        for (int axis = 0; axis < 3; ++axis) {
            // Exact equality on purpose: a tolerance would hide slow drift. For the rotation case
            // the axis is -1, which matches none, so all three positions must change.
            if (axis == b.c->frozenPositionAxis) EXPECT_EQ(p[axis], b.start[axis]);
            else EXPECT_NE(p[axis], b.start[axis]);
        }
        if (b.c->frozenRotation) {
            EXPECT_EQ(t.GetRotation(), b.startRotation);
            EXPECT_EQ(b.rb->GetAngularVelocity(), Vector3(0));
        } else {
            EXPECT_GT(math::Angle(t.GetRotation(), b.startRotation), 1.0f);
        }
    }
}

TEST_F(PhysicsTest, TriggerRaisesOneEnterAndOneExitForABallPassingThrough) {
    auto* gate = Box("Gate", {0, 0, 0}, {1, 2, 2}, true)->AddComponent<Journal>();
    GameObject* ball = Ball("Ball", {-2, 0, 0}, 0.25f, false);
    auto* ballJournal = ball->AddComponent<Journal>();
    auto* rb = ball->GetComponent<Rigidbody>();
    rb->SetVelocity({5, 0, 0});
    // The ball overlaps the gate while its centre is between x = -0.75 and 0.75. At 5 m/s that
    // takes 0.3 s, about 60 steps, which gives the stays counted below.
    StepFixed(200); // 1 s: from x = -2 to x = 3

    EXPECT_EQ(gate->lines, (Lines{"trigger enter Ball", "trigger exit Ball"}));
    EXPECT_EQ(ballJournal->lines, (Lines{"trigger enter Gate", "trigger exit Gate"}));
    EXPECT_GT(gate->stays, 0);
    EXPECT_EQ(rb->GetVelocity(), Vector3(5, 0, 0)); // a trigger never pushes
    EXPECT_NEAR(ball->GetTransform().GetPosition().x, 3.0f, 1e-3f);
}

TEST_F(PhysicsTest, RelativeVelocityAtImpactIsTheSpeedBeforeTheSolver) {
    auto* wall = Box("Wall", {2, 0, 0}, {0.5f, 4, 4})->AddComponent<Journal>();
    GameObject* ball = Ball("Ball", {0, 0, 0}, 0.25f, false);
    auto* ballJournal = ball->AddComponent<Journal>();
    ball->GetComponent<Rigidbody>()->SetVelocity({9, 0, 0});
    // The ball touches after 1.5 m, about 33 steps at 9 m/s. The remaining steps would reveal a
    // second enter.
    StepFixed(100);

    ASSERT_EQ(wall->enters.size(), 1u);
    ASSERT_EQ(ballJournal->enters.size(), 1u);
    EXPECT_EQ(wall->lines[0], "enter Ball");
    EXPECT_EQ(ballJournal->lines[0], "enter Wall");

    const Collision& seenByWall = wall->enters[0];
    // Once the solver has acted the ball is stopped or thrown back, so a value near 9 can only
    // have been taken before it.
    EXPECT_NEAR(math::Magnitude(seenByWall.relativeVelocity), 9.0f, 0.1f);
    EXPECT_NEAR(seenByWall.relativeVelocity.x, 9.0f, 0.1f); // the ball's velocity relative to the wall
    EXPECT_EQ(seenByWall.rigidbody, ball->GetComponent<Rigidbody>());
    ASSERT_GT(seenByWall.ContactCount(), 0);
    // The wall's near face is at 2 - 0.25 = 1.75. The ball covers 0.045 in one step, which the
    // tolerance allows for.
    EXPECT_NEAR(seenByWall.contacts[0].point.x, 1.75f, 0.06f);
    EXPECT_NEAR(seenByWall.contacts[0].normal.x, 1.0f, 1e-3f); // from the ball towards the wall

    const Collision& seenByBall = ballJournal->enters[0];
    EXPECT_NEAR(seenByBall.relativeVelocity.x, -9.0f, 0.1f);
    // The field holds the other side's body, and the wall has none. Velocity and normal are
    // mirrored between the two reports.
    EXPECT_EQ(seenByBall.rigidbody, nullptr);
    ASSERT_GT(seenByBall.ContactCount(), 0);
    EXPECT_NEAR(seenByBall.contacts[0].normal.x, -1.0f, 1e-3f);
}

TEST_F(PhysicsTest, RaycastHonoursMaskAndMaximumDistanceAndIgnoresTriggers) {
    Box("Trigger", {2, 0, 0}, {1, 1, 1}, true);
    Box("Near", {5, 0, 0}, {1, 1, 1})->SetLayer(8);
    // The far box is a child collider of a body: hits name the collider and answer the body.
    GameObject* carrier = Make("Carrier");
    carrier->GetTransform().SetPosition({10, 0, 3});
    auto* body = carrier->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    GameObject* far = Make("Far");
    far->SetLayer(9);
    far->GetTransform().SetParent(&carrier->GetTransform());
    // Carrier's z of 3 plus the local -3 puts the box at (10, 0, 0), on the ray, with its near
    // face at 9.5.
    far->GetTransform().SetLocalPosition({0, 0, -3});
    far->AddComponent<BoxCollider>();
    carrier->AddComponent<SphereCollider>()->SetRadius(0.5f); // off the ray, on layer 0

    struct Case {
        const char* what;
        std::uint32_t mask;
        float maxDistance;
        bool triggers;
        const char* expected; // null: no hit
        float distance;
    };
    const Case cases[] = {
        {"closest solid", Physics::kAllLayers, 100, false, "Near", 4.5f},
        {"mask skips the near box", 1u << 9, 100, false, "Far", 9.5f},
        {"too short", Physics::kAllLayers, 4.4f, false, nullptr, 0},
        {"triggers when asked", Physics::kAllLayers, 100, true, "Trigger", 1.5f},
        {"mask with only a trigger's layer", 1u << 0, 100, false, nullptr, 0},
        {"just long enough", 1u << 9, 9.6f, false, "Far", 9.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        // The direction has length 2 while the expected distances are in world units, so the cast
        // must not scale them by its length.
        const bool got = Physics::Raycast({0, 0, 0}, {2, 0, 0}, c.maxDistance, c.mask, hit, c.triggers);
        ASSERT_EQ(got, c.expected != nullptr);
        // The hit holds nothing to check after a miss.
        if (!got) continue;
        EXPECT_EQ(hit.GetGameObject()->GetName(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.point.x, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 100, 1u << 9, hit));
    EXPECT_EQ(hit.GetRigidbody(), body);
    // The collider's object is Far, but the body and the transform are those of the carrier that
    // owns it.
    EXPECT_EQ(hit.GetTransform(), &carrier->GetTransform());
}

TEST_F(PhysicsTest, HandlerDestroyingTheOtherObjectOnEnterEndsItsEvents) {
    GameObject* ball = Ball("Ball", {0, 0, 0}, 0.25f, false);
    auto* ballJournal = ball->AddComponent<Journal>();
    ball->GetComponent<Rigidbody>()->SetVelocity({6, 0, 0});
    auto* wall = Box("Wall", {2, 0, 0}, {0.5f, 4, 4})->AddComponent<Journal>();
    // Destroys the ball while its own contact is still being reported, the moment when a stale
    // pointer would do harm.
    wall->onEnter = [&](const Collision& c) { world().DestroyImmediate(c.gameObject); };
    // A Ref turns false when its object is destroyed, whereas the raw pointer must not be touched
    // after the steps.
    Ref<GameObject> ballRef(ball);
    StepFixed(100);

    EXPECT_FALSE(ballRef);
    // The survivor hears the enter and the exit the destruction raised; nothing more about it.
    EXPECT_EQ(wall->lines, (Lines{"enter Ball", "exit (gone)"}));
    // Contact comes after about 50 of the 100 steps, so a pair left behind would have had time to
    // raise stays.
    EXPECT_EQ(wall->stays, 0);
    EXPECT_TRUE(log().Lines().empty());
    (void)ballJournal; // destroyed with its object
}

TEST_F(PhysicsTest, KinematicBoxMovedIntoABallRaisesEnter) {
    GameObject* ball = Ball("Ball", {0, 0, 0}, 0.5f, false);
    auto* ballJournal = ball->AddComponent<Journal>();
    GameObject* pusher = Box("Pusher", {-3, 0, 0}, {1, 1, 1});
    pusher->AddComponent<Rigidbody>()->SetKinematic(true);
    auto* pusherJournal = pusher->AddComponent<Journal>();

    for (int i = 0; i < 150; ++i) { // 4 m/s by its transform
        // 0.02 m in a step of 0.005 s is 4 m/s. The faces start 2 m apart and meet after about 100
        // steps, which leaves some 50 for pushing.
        pusher->GetTransform().Translate({0.02f, 0, 0}, Space::World);
        StepFixed(1);
    }

    ASSERT_FALSE(ballJournal->lines.empty());
    EXPECT_EQ(ballJournal->lines[0], "enter Pusher");
    ASSERT_FALSE(pusherJournal->lines.empty());
    EXPECT_EQ(pusherJournal->lines[0], "enter Ball");
    // Nobody set a velocity on the pusher, so the 4 m/s has to be derived from the movement of its
    // transform.
    EXPECT_NEAR(ballJournal->enters[0].relativeVelocity.x, 4.0f, 0.05f);
    EXPECT_GT(ball->GetComponent<Rigidbody>()->GetVelocity().x, 1.0f);
    EXPECT_GT(ball->GetTransform().GetPosition().x, 0.5f);
}

TEST_F(PhysicsTest, SpinIsCappedOnEveryWriteAndImpulseAndAfterEachStep) {
    struct Row {
        const char* what;
        float cap; // NaN: left at its default
        std::function<void(Rigidbody&)> spin;
        float expected; // angular speed right after `spin`
    };
    // NaN marks the default because 0 and negative numbers are themselves meaningful caps: they
    // switch the limit off.
    const float def = std::nanf("");
    const Row rows[] = {
        {"default cap, a torque impulse", def, [](Rigidbody& rb) { rb.AddTorque({0, 0, 50}, ForceMode::Impulse); }, 7},
        {"default cap, a relative torque impulse", def,
         [](Rigidbody& rb) { rb.AddRelativeTorque({0, 0, 50}, ForceMode::Impulse); }, 7},
        {"a written angular velocity", 3, [](Rigidbody& rb) { rb.SetAngularVelocity({0, 30, 40}); }, 3},
        {"a velocity change", 3, [](Rigidbody& rb) { rb.AddTorque({0, 0, 100}, ForceMode::VelocityChange); }, 3},
        {"below the cap: untouched", 7, [](Rigidbody& rb) { rb.SetAngularVelocity({0, 0, 5}); }, 5},
        {"cap 0: none", 0, [](Rigidbody& rb) { rb.SetAngularVelocity({0, 0, 500}); }, 500},
        {"negative cap: none", -1, [](Rigidbody& rb) { rb.SetAngularVelocity({0, 0, 500}); }, 500},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        GameObject* go = Ball(r.what, {0, 5, 0}, 0.3f, false);
        auto* rb = go->GetComponent<Rigidbody>();
        // Checked on each new body before the row changes it, since the rows without a cap of
        // their own rely on 7.
        EXPECT_FLOAT_EQ(rb->GetMaxAngularVelocity(), 7);
        if (!std::isnan(r.cap)) rb->SetMaxAngularVelocity(r.cap);
        r.spin(*rb);
        EXPECT_NEAR(glm::length(rb->GetAngularVelocity()), r.expected, 1e-3f);
        // Capping must shorten the vector and keep its direction. (0, 30, 40) has length 50 and
        // becomes (0, 1.8, 2.4), whose axis has a z part of 0.8.
        if (r.expected > 0 && glm::length(rb->GetAngularVelocity()) > 0) // the axis is kept
            EXPECT_GT(glm::dot(glm::normalize(rb->GetAngularVelocity()), Vector3(0, 0, 1)), 0.5f);
        world().DestroyImmediate(go);
    }

    // A torque over many steps, and what contact friction gives back, stay under the cap.
    GameObject* go = Ball("Spun", {0, 0.3f, 0}, 0.3f);
    // The top face is at y = 0 and the ball's centre at its radius, 0.3, so they touch from the
    // start and friction acts on the spin.
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    auto* rb = go->GetComponent<Rigidbody>();
    float fastest = 0;
    for (int i = 0; i < 200; ++i) {
        rb->AddTorque({0, 0, 20}, ForceMode::Force);
        rb->AddForce({30, 0, 0}, ForceMode::Force);
        StepFixed(1);
        fastest = std::max(fastest, glm::length(rb->GetAngularVelocity()));
    }
    // Checks both sides: the cap was reached, and no step ended above it.
    EXPECT_NEAR(fastest, 7, 1e-3f);
    // Lowering the cap slows the spin at once; lifting it lets the next steps speed it up.
    rb->SetMaxAngularVelocity(2);
    // Read with no step in between, so the setter itself has to slow the body.
    EXPECT_NEAR(glm::length(rb->GetAngularVelocity()), 2, 1e-3f);
    rb->SetMaxAngularVelocity(0);
    for (int i = 0; i < 50; ++i) {
        rb->AddTorque({0, 0, 20}, ForceMode::Force);
        StepFixed(1);
    }
    // Above the former cap of 7, so 0 really removes the limit.
    EXPECT_GT(glm::length(rb->GetAngularVelocity()), 7.5f);
}

} // namespace
