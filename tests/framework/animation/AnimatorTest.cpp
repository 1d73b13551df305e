/*
 * Runs animators on world objects and checks what they write to transforms, rigid bodies and
 * materials. A shortcut such as MoveTo puts an animator with its own clock on the target and
 * starts it; each clock update becomes a blended value, which is handed to animatorUpdate and then
 * written to the target. When the clock stops, the animator and its clock are removed unless
 * deleteOnComplete is false, so tests that look afterwards use handles or copies instead of the
 * raw pointers. Several tests run both generations of the classes side by side to pin down where
 * they agree and where they differ.
 */
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Color.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/testing/WorldFixture.h"
#include "framework/animation/Vell_FloatAnimator.h"
#include "framework/animation/Vell_RendererExtensions.h"
#include "framework/animation/Vell_TransformExtensions.h"
#include "framework/animation/VellColorAnimator.h"
#include "framework/animation/VellFloatAnimator.h"
#include "framework/animation/VellRendererExtensions.h"
#include "framework/animation/VellTransformExtensions.h"
#include "framework/animation/VellTransformLocalQuaternionAnimator.h"

using namespace Vellora;
using namespace Vellora::Animation;
using namespace Vellora::Vell_Animation;
using engine::Color;
using engine::Vector3;
using E = VellEasingEquations::EaseType;
using OE = Vell_EasingEquations::EaseType;

namespace {

// Compares each component as it stands. Euler angles are not wrapped, so 360 would not match 0.
void ExpectVec(const Vector3& got, const Vector3& want, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

// A base of its own, listed before the world fixture, so that it is destroyed after the world. A
// kept animator's listener can then still count a stop reported during teardown.
struct Counters {
    int completions = 0;
};

class AnimatorTest : public Counters, public engine::test::WorldFixture {
protected:
    // The shortcuts' defaults are static: a test that changes them must not change the next.
    ~AnimatorTest() override {
        VellAnimator::DefaultDuration = m_duration;
        VellAnimator::DefaultEaseType = m_ease;
        Vell_Animator::DefaultDuration = m_oldDuration;
        Vell_Animator::DefaultEaseType = m_oldEase;
    }
    /// A mesh renderer on a new object drawing with `material` (none: a renderer with no material).
    engine::MeshRenderer* Painted(const std::string& name, std::shared_ptr<engine::Material> material) {
        auto* r = Make(name)->AddComponent<engine::MeshRenderer>();
        if (material) r->SetSharedMaterial(std::move(material));
        return r;
    }
    static std::shared_ptr<engine::Material> Paint(const Color& c) {
        return engine::Material::Create(engine::ShaderKind::UnlitColor, c);
    }

private:
    // These initialisers run when the fixture is constructed, before the test body can change the
    // defaults, so they hold what the destructor has to put back.
    float m_duration = VellAnimator::DefaultDuration;
    E m_ease = VellAnimator::DefaultEaseType;
    float m_oldDuration = Vell_Animator::DefaultDuration;
    OE m_oldEase = Vell_Animator::DefaultEaseType;
};

/// Rigid bodies in a world that simulates them, stepped at a quarter second with no gravity.
class PhysicsAnimatorTest : public AnimatorTest {
protected:
    PhysicsAnimatorTest() {
        world().AddSystem<engine::PhysicsSystem>().SetGravity({0, 0, 0});
        // Equal to the frame length these tests use, so one Step(0.25f) is one physics step, and
        // speeds follow from dividing a motion by 0.25.
        world().GetTime().fixedDeltaTime = 0.25f;
    }
    engine::Rigidbody* Body(engine::GameObject* go, bool kinematic) {
        go->AddComponent<engine::BoxCollider>();
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->SetKinematic(kinematic);
        // Without drag, the angular velocities read after a step are those of the motion alone.
        body->SetAngularDrag(0);
        return body;
    }
};

TEST_F(AnimatorTest, MoveToTakesOneSecondOfEaseOutExpoThenGoes) {
    auto* go = Make("Mover");
    go->GetTransform().SetPosition({1, 0, 0});
    const Vector3 to(1, 4, 0);
    auto* a = VellTransformExtensions::MoveTo(go->GetTransform(), to);
    // These handles turn false once their object is destroyed, so the test can ask about it after
    // the last frame. The raw pointer must not be used by then.
    engine::Ref<VellTransformPositionAnimator> held(a);
    engine::Ref<VellAnimationControl> clock(&a->AnimationControl());
    EXPECT_EQ(clock->GetEaseType(), E::easeOutExpo);
    EXPECT_EQ(clock->duration, 1.0f);
    StepFrames(2, 0.125f);
    // At 0.25 the ease is 1 - 2^-2.5, about 0.823, so y is about 3.29.
    ExpectVec(go->GetTransform().GetPosition(), {1, 4 * VellEasingEquations::easeOutExpo(0, 1, 0.25f), 0});
    StepFrames(5, 0.125f);
    EXPECT_TRUE(held);
    Step(0.125f); // the pass ends; the animator goes at the end of this frame
    // Compared exactly: the last update uses the end value itself. The ease's own result at 1
    // would stop 4 * 2^-10, about 0.004, short of it.
    EXPECT_EQ(go->GetTransform().GetPosition(), to);
    EXPECT_FALSE(held);
    EXPECT_FALSE(clock);
    EXPECT_EQ(go->GetComponent<VellAnimationControl>(), nullptr);
}

TEST_F(AnimatorTest, LinearMoveOverTwoSecondsInBothGenerations) {
    auto* now = Make("Current");
    auto* old = Make("Older");
    VellTransformExtensions::MoveTo(now->GetTransform(), {4, 0, 0}, 2, E::linear);
    Vell_TransformExtensions::MoveTo(old->GetTransform(), {4, 0, 0}, 2, OE::linear);
    // Four units in two seconds make 0.5 per quarter second, so the eighth frame lands on x = 4.
    for (int i = 1; i <= 8; ++i) {
        Step(0.25f);
        ExpectVec(now->GetTransform().GetPosition(), {0.5f * float(i), 0, 0});
        EXPECT_EQ(old->GetTransform().GetPosition(), now->GetTransform().GetPosition());
    }
    // One frame more, so that the removal at the end of the eighth frame has surely happened
    // before the components are looked for.
    Step(0.25f);
    EXPECT_EQ(now->GetComponent<VellAnimator>(), nullptr);
    EXPECT_EQ(old->GetComponent<Vell_Animator>(), nullptr);
}

TEST_F(AnimatorTest, TwoShortcutsRunSideBySide) {
    auto* go = Make("Both");
    auto* move = VellTransformExtensions::MoveToLocal(go->GetTransform(), {2, 0, 0}, 1, E::linear);
    auto* scale = VellTransformExtensions::ScaleToLocal(go->GetTransform(), {3, 3, 3}, 2, E::linear);
    // Separate clocks are what allow different durations on one object; a shared one would have
    // its settings overwritten by the second shortcut.
    EXPECT_NE(&move->AnimationControl(), &scale->AnimationControl());
    // Half a second is half of the move, 0.5 * 2 = 1, but a quarter of the scaling, 1 + 0.25 * (3
    // - 1) = 1.5.
    StepFrames(2, 0.25f);
    ExpectVec(go->GetTransform().GetLocalPosition(), {1, 0, 0});
    ExpectVec(go->GetTransform().GetLocalScale(), {1.5f, 1.5f, 1.5f});
    EXPECT_EQ(go->GetComponents<VellAnimationControl>().size(), 2u);
}

TEST_F(AnimatorTest, NumbersOvershootColoursClamp) {
    auto* go = Make("Values");
    auto* f = go->AddComponent<VellFloatAnimator>();
    auto* c = go->AddComponent<VellColorAnimator>();
    f->start = 0;
    f->end = 10;
    c->start = Color(0, 0, 0, 0);
    c->end = Color(1, 0.5f, 0, 1);
    const Color end = c->end; // both animators are gone once done
    float maxF = 0;
    Color maxC;
    f->animatorUpdate = [&](float v) { maxF = std::fmax(maxF, v); };
    // Keeps the first colour with the highest red. Once red is held at 1, later samples no longer
    // replace it.
    c->animatorUpdate = [&](Color v) { if (v.r > maxC.r) maxC = v; };
    for (VellAnimator* a : std::initializer_list<VellAnimator*>{f, c}) {
        a->AnimationControl().SetEaseType(E::easeOutBack);
        a->AnimationControl().Play();
    }
    StepFrames(10, 0.125f);
    // At 0.5 the ease gives about 1.088, so the number passes through 10.88 on its way to 10.
    EXPECT_GT(maxF, 10.5f);
    // The whole colour must equal the end colour. Holding each channel to the range 0 to 1 would
    // not be enough, because green could then still overshoot its end of 0.5.
    EXPECT_EQ(maxC, end);
}

TEST_F(AnimatorTest, AnimatorUpdateSeesTheValueBeforeTheWrite) {
    auto* go = Make("Mover");
    auto* a = VellTransformExtensions::MoveTo(go->GetTransform(), {0, 8, 0}, 1, E::linear);
    std::vector<std::pair<Vector3, Vector3>> seen; // (value, position at the time)
    a->animatorUpdate = [&](Vector3 v) { seen.emplace_back(v, go->GetTransform().GetPosition()); };
    StepFrames(2, 0.25f);
    // Each pair holds the new value and the position as it was at that moment. The second pair's
    // position equals the first pair's value, so the write follows the callback.
    ASSERT_EQ(seen.size(), 2u);
    ExpectVec(seen[0].first, {0, 2, 0});
    ExpectVec(seen[0].second, {0, 0, 0});
    ExpectVec(seen[1].second, {0, 2, 0});
}

TEST_F(AnimatorTest, LocalEulerWritesOnlyChangesButTheOlderOneAlways) {
    auto* go = Make("Turner");
    engine::Transform& t = go->GetTransform();
    auto* current = go->AddComponent<VellTransformLocalEulerAnimator>();
    current->deleteOnComplete = false;
    // Its first update to (0, 0, 0) writes nothing: the last value starts at zero.
    t.SetLocalEulerAngles({0, 45, 0});
    // Seeking updates the target at once, without Play and without a frame, so the test can look
    // directly after it.
    current->AnimationControl().SeekToBeginning();
    ExpectVec(t.GetLocalEulerAngles(), {0, 45, 0});

    // With equal ends both seeks produce the same value, which isolates the question of whether a
    // repeated value is written again.
    current->start = current->end = {0, 30, 0};
    current->AnimationControl().SeekToBeginning();
    ExpectVec(t.GetLocalEulerAngles(), {0, 30, 0});
    // Changes the transform behind the animator's back. If the next seek wrote anything, these
    // zeros would be replaced by 30 degrees.
    t.SetLocalEulerAngles({0, 0, 0});
    current->AnimationControl().SeekToEnd(); // the same value again: no write
    ExpectVec(t.GetLocalEulerAngles(), {0, 0, 0});

    auto* other = Make("OldTurner");
    auto* older = other->AddComponent<Vell_TransformLocalEulerAnimator>();
    older->deleteOnComplete = false;
    older->start = older->end = {0, 30, 0};
    older->AnimationControl().SeekToBeginning();
    other->GetTransform().SetLocalEulerAngles({0, 0, 0});
    older->AnimationControl().SeekToEnd();
    // The older animator wrote the unchanged value again and so undid the outside change.
    ExpectVec(other->GetTransform().GetLocalEulerAngles(), {0, 30, 0});
}

TEST_F(PhysicsAnimatorTest, LocalEulerInPhysicsModeTurnsTheBody) {
    auto* go = Make("Bat");
    auto* child = Make("Body");
    // The body sits on a child, so the animator has to search below its own object to find it.
    child->GetTransform().SetParent(&go->GetTransform());
    engine::Rigidbody* body = Body(child, true);
    Body(Make("Elsewhere"), true); // not beneath the animator: never picked
    auto* a = go->AddComponent<VellTransformLocalEulerAnimator>();
    a->AnimationControl().usePhysics = true;
    a->AnimationControl().SetEaseType(E::linear);
    a->start = {0, 0, 0};
    a->end = {0, 90, 0};
    Vector3 reported{0};
    a->animatorUpdate = [&](Vector3 v) { reported = v; };
    a->AnimationControl().Play();
    Step(0.25f); // start finds the body, then one fixed step: the move, then the physics step
    EXPECT_EQ(a->AnimatedRigidbody(), body);
    // A quarter of the 90 degrees, reported as the animated angles even though the animator's own
    // transform does not keep them.
    ExpectVec(reported, {0, 22.5f, 0});
    ExpectVec(go->GetTransform().GetEulerAngles(), {0, 0, 0}); // the animator's transform is put back
    // The body was turned by the physics step, as a motion of 22.5 degrees in a quarter second.
    ExpectVec(child->GetTransform().GetEulerAngles(), {0, 22.5f, 0}, 1e-3f);
    // 22.5 degrees are about 0.393 radians; over 0.25 s that is about 1.57 radians per second.
    ExpectVec(body->GetAngularVelocity(), {0, glm::radians(22.5f) / 0.25f, 0}, 1e-3f);
    Step(0.25f);
    ExpectVec(child->GetTransform().GetEulerAngles(), {0, 45, 0}, 1e-3f);
}

TEST_F(PhysicsAnimatorTest, MovesWaitForThePhysicsStepAndLastOneWins) {
    const engine::Quaternion turned = engine::math::Euler(0, 90, 0);
    for (bool kinematic : {true, false}) {
        SCOPED_TRACE(kinematic ? "kinematic" : "dynamic");
        auto* go = Make("Mover");
        go->GetTransform().SetPosition({1, 0, 0});
        engine::Rigidbody* body = Body(go, kinematic);
        body->SetVelocity({0, 0, 0});
        body->SetAngularVelocity({0, 0, 0});
        body->MovePosition({5, 0, 0});
        // Replaces the move to 5. The two are not added, nor are they run one after the other.
        body->MovePosition({2, 0, 0});
        body->MoveRotation(engine::math::Euler(0, 45, 0));
        body->MoveRotation(turned);
        // Nothing moves the transform before the step.
        EXPECT_EQ(go->GetTransform().GetPosition(), Vector3(1, 0, 0));
        ExpectVec(go->GetTransform().GetEulerAngles(), {0, 0, 0});
        Step(0.25f);
        ExpectVec(go->GetTransform().GetPosition(), {2, 0, 0}, 1e-4f);
        ExpectVec(go->GetTransform().GetEulerAngles(), {0, 90, 0}, 1e-3f);
        ExpectVec(body->GetPosition(), {2, 0, 0}, 1e-4f);
        // A kinematic body travelled (1 m and 90 degrees in the step); a dynamic one jumped and
        // kept its velocities.
        ExpectVec(body->GetVelocity(), kinematic ? Vector3(4, 0, 0) : Vector3(0), 1e-3f);
        // 90 degrees are about 1.571 radians, so the kinematic body turns at about 6.28 radians
        // per second; its speed along x is (2 - 1) / 0.25 = 4.
        ExpectVec(body->GetAngularVelocity(), {0, kinematic ? glm::radians(90.0f) / 0.25f : 0, 0}, 1e-3f);
        Step(0.25f); // no move this step: it stays, and a kinematic body is still again
        ExpectVec(go->GetTransform().GetPosition(), {2, 0, 0}, 1e-4f);
        ExpectVec(body->GetVelocity(), {0, 0, 0}, 1e-4f);
        // Removed at once, so the dynamic turn starts without the kinematic body of the first one
        // in the world.
        world().DestroyImmediate(go);
    }
}

TEST_F(PhysicsAnimatorTest, MovesOutsideTheStepOrAcrossAChangeOfKind) {
    const engine::Quaternion turned = engine::math::Euler(0, 90, 0);
    // Not simulated (inactive): the transform turns at once.
    auto* idle = Make("Idle");
    engine::Rigidbody* idleBody = Body(idle, true);
    idle->SetActive(false);
    idleBody->MoveRotation(turned);
    // Read without a step in between, since no physics step would carry out a move for a body that
    // is not simulated.
    ExpectVec(idle->GetTransform().GetEulerAngles(), {0, 90, 0}, 1e-3f);

    // A pending kinematic move survives becoming dynamic.
    auto* switched = Make("Switched");
    engine::Rigidbody* switchedBody = Body(switched, true);
    switchedBody->MoveRotation(turned);
    // The kind changes between the request and the step, so the turn has to be carried out in the
    // way of the new kind.
    switchedBody->SetKinematic(false);
    // A pending move is forgotten when the body leaves the simulation.
    auto* left = Make("Left");
    engine::Rigidbody* leftBody = Body(left, true);
    leftBody->MoveRotation(turned);
    left->SetActive(false);
    // The body is active again before the step. Its unturned transform therefore shows that the
    // request was dropped on leaving, not that the body was left out of the step.
    left->SetActive(true);
    Step(0.25f);
    ExpectVec(switched->GetTransform().GetEulerAngles(), {0, 90, 0}, 1e-3f);
    ExpectVec(left->GetTransform().GetEulerAngles(), {0, 0, 0}, 1e-3f);
}

TEST_F(AnimatorTest, QuaternionAnimatorBlendsNormalised) {
    auto* go = Make("Q");
    auto* a = go->AddComponent<VellTransformLocalQuaternionAnimator>();
    a->start = engine::math::Identity();
    a->end = engine::math::Euler(0, 90, 0);
    a->AnimationControl().SetEaseType(E::linear);
    a->AnimationControl().Play();
    Step(0.25f);
    Step(0.25f);
    // At the halfway point a plain average of the two quaternions has a length of about 0.92, so
    // this fails if the blend is not normalised. The direction of that average is already the 45
    // degree turn.
    EXPECT_NEAR(glm::length(a->current), 1.0f, 1e-6f);
    ExpectVec(go->GetTransform().GetLocalEulerAngles(), {0, 45, 0}, 1e-3f);
}

TEST_F(AnimatorTest, KeptAnimatorReportsEveryStop) {
    auto* go = Make("Kept");
    auto* a = go->AddComponent<VellFloatAnimator>();
    // Without this the animator would go after its first completion, and the later calls would use
    // a destroyed object.
    a->deleteOnComplete = false;
    a->animatorDidComplete.Subscribe([this] { ++completions; });
    a->AnimationControl().Play();
    StepFrames(5, 0.25f);
    EXPECT_EQ(completions, 1);
    a->AnimationControl().Stop();
    a->AnimationControl().Stop();
    Step();
    // One stop from the finished pass and one from each explicit Stop, although the clock was
    // already stopped.
    EXPECT_EQ(completions, 3);
    EXPECT_NE(go->GetComponent<VellFloatAnimator>(), nullptr);
}

TEST_F(AnimatorTest, DestructionDropsListenersOnlyInTheCurrentGeneration) {
    int current = 0, older = 0;
    auto* a = Make("Current")->AddComponent<VellFloatAnimator>();
    auto* b = Make("Older")->AddComponent<Vell_FloatAnimator>();
    a->AnimationControl();
    b->AnimationControl();
    a->animatorDidComplete.Subscribe([&] { ++current; });
    b->animatorDidComplete.Subscribe([&] { ++older; });
    world().Destroy(a);
    world().Destroy(b);
    // Destroy waits for the end of the frame, so nothing has been reported until this step carries
    // it out.
    Step();
    // The clock stops on its way out; only the older animator still has someone to tell.
    EXPECT_EQ(current, 0);
    EXPECT_EQ(older, 1);
}

TEST_F(AnimatorTest, MaterialColoursOwnAndShared) {
    // Two renderers share one blue material: one tweens its own copy, the other the shared one.
    const auto blue = Paint(Color(0, 0, 1, 1));
    auto* own = Painted("Own", blue);
    auto* shared = Painted("Shared", blue);
    ASSERT_NE(VellRendererExtensions::MaterialColorTo(*own, Color(1, 0, 0, 1), 1, E::linear), nullptr);
    ASSERT_NE(Vell_RendererExtensions::SharedMaterialColorTo(*shared, Color(0, 1, 1, 1), 1, OE::linear), nullptr);
    StepFrames(2, 0.25f);
    // Halfway from blue to red. Green stays 0, although the other tween is raising it in the
    // shared material at the same time.
    EXPECT_EQ(own->GetMaterial()->GetColor(), Color(0.5f, 0, 0.5f, 1));
    // Halfway from blue to cyan, read from the original material, which the own-colour tween has
    // left alone.
    EXPECT_EQ(blue->GetColor(), Color(0, 0.5f, 1, 1));
    EXPECT_EQ(shared->GetSharedMaterial(), blue);
    EXPECT_EQ(log().Count(engine::LogLevel::Warning), 0);
}

TEST_F(AnimatorTest, OwnTweenLeavesTheSharedMaterialSharedTweenReachesEveryUser) {
    using Tween = std::function<void(engine::Renderer&, const Color&)>;
    // The generations take different ease enums, so their calls are wrapped in a common signature.
    // That lets one test body hold both to the same behaviour.
    struct Generation {
        const char* name;
        Tween own, shared;
    };
    const Generation generations[] = {
        {"current", [](engine::Renderer& r, const Color& c) { VellRendererExtensions::MaterialColorTo(r, c, 1, E::linear); },
         [](engine::Renderer& r, const Color& c) { VellRendererExtensions::SharedMaterialColorTo(r, c, 1, E::linear); }},
        {"older", [](engine::Renderer& r, const Color& c) { Vell_RendererExtensions::MaterialColorTo(r, c, 1, OE::linear); },
         [](engine::Renderer& r, const Color& c) { Vell_RendererExtensions::SharedMaterialColorTo(r, c, 1, OE::linear); }},
    };
    const Color white(1, 1, 1, 1), red(1, 0, 0, 1), green(0, 1, 0, 1);
    for (const Generation& g : generations) {
        SCOPED_TRACE(g.name);
        // A new white material per turn, so the second generation does not start from the green
        // the first one left behind.
        const auto material = Paint(white);
        engine::MeshRenderer* a = Painted("A", material);
        engine::MeshRenderer* b = Painted("B", material);
        engine::MeshRenderer* c = Painted("C", material);

        // The own tween comes first, so that the later shared tween can show that the copy no
        // longer follows the material it was made from.
        g.own(*a, red);
        // Four frames complete the tween, and the fifth runs after the animator has gone. The
        // colour has to outlast it.
        StepFrames(5, 0.25f);
        EXPECT_NE(a->GetSharedMaterial(), material); // a now draws with its own copy
        EXPECT_EQ(a->GetMaterial()->GetColor(), red);
        EXPECT_EQ(material->GetColor(), white);
        EXPECT_EQ(b->GetSharedMaterial()->GetColor(), white);

        g.shared(*b, green);
        StepFrames(2, 0.25f);
        // The shared tween was started through b. Reading it through c shows that the material
        // itself changes: white to green is halfway at (0.5, 1, 0.5).
        EXPECT_EQ(c->GetSharedMaterial()->GetColor(), Color(0.5f, 1, 0.5f, 1)); // midway, seen by c too
        StepFrames(3, 0.25f);
        EXPECT_EQ(material->GetColor(), green);
        EXPECT_EQ(b->GetSharedMaterial(), material);
        EXPECT_EQ(c->GetSharedMaterial(), material);
        EXPECT_EQ(a->GetMaterial()->GetColor(), red);
    }
    EXPECT_EQ(log().Count(engine::LogLevel::Warning), 0);
}

TEST_F(AnimatorTest, ColourWithoutRendererOrMaterialWarnsAndDoesNothing) {
    auto* bare = Make("Bare");
    auto* a = bare->AddComponent<VellMaterialColorAnimator>();
    int updates = 0;
    a->animatorUpdate = [&](Color) { ++updates; };
    a->end = Color(1, 1, 1, 1);
    a->AnimationControl().Play();
    StepFrames(3, 0.1f);
    EXPECT_EQ(updates, 0);
    // Three frames but a single warning: it is given once per animator, not once per update.
    EXPECT_EQ(log().CountContaining("WARNING: (Bare) has no renderer with a material to colour"), 1);

    // A renderer with no material: the shortcuts start nothing and no own copy is made.
    engine::MeshRenderer* r = Painted("NoMaterial", nullptr);
    EXPECT_EQ(VellRendererExtensions::SharedMaterialColorTo(*r, Color(1, 0, 0, 1)), nullptr);
    EXPECT_EQ(Vell_RendererExtensions::SharedMaterialColorTo(*r, Color(1, 0, 0, 1)), nullptr);
    // This shortcut has to check for a material before it asks for an own copy, and return null
    // without adding an animator.
    EXPECT_EQ(VellRendererExtensions::MaterialColorTo(*r, Color(1, 0, 0, 1)), nullptr);
    EXPECT_EQ(Vell_RendererExtensions::MaterialColorTo(*r, Color(1, 0, 0, 1)), nullptr);
    // One warning from each of the four shortcut calls.
    EXPECT_EQ(log().CountContaining("WARNING: (NoMaterial) has no renderer with a material to colour"), 4);
    EXPECT_EQ(r->GetGameObject().GetComponent<VellAnimator>(), nullptr);
    EXPECT_EQ(r->GetGameObject().GetComponent<Vell_Animator>(), nullptr);
    EXPECT_EQ(r->GetSharedMaterial(), nullptr);

    // An animator added by hand beside it warns once and writes nothing, also in the older generation.
    auto* own = r->GetGameObject().AddComponent<VellMaterialColorAnimator>();
    auto* shared = r->GetGameObject().AddComponent<Vell_SharedMaterialColorAnimator>();
    own->AnimationControl().Play();
    shared->AnimationControl().Play();
    StepFrames(3, 0.1f);
    // The four from before plus one from each of the two animators. Three frames pass, so a
    // warning per update would give more.
    EXPECT_EQ(log().CountContaining("WARNING: (NoMaterial) has no renderer with a material to colour"), 6);
    EXPECT_EQ(r->GetSharedMaterial(), nullptr);
}

TEST_F(AnimatorTest, DefaultsArePerGeneration) {
    EXPECT_EQ(VellAnimator::DefaultDuration, 1.0f);
    EXPECT_EQ(VellAnimator::DefaultEaseType, E::easeOutExpo);
    EXPECT_EQ(Vell_Animator::DefaultEaseType, OE::easeOutExpo);
    VellAnimator::DefaultDuration = 3;
    // Duration and ease are left out here, so both shortcuts take them from the static defaults of
    // their own generation.
    auto* a = VellTransformExtensions::RotateTo(Make("R")->GetTransform(), {0, 90, 0});
    auto* b = Vell_TransformExtensions::RotateTo(Make("S")->GetTransform(), {0, 90, 0});
    EXPECT_EQ(a->AnimationControl().duration, 3.0f);
    EXPECT_EQ(b->AnimationControl().duration, 1.0f);
}

TEST_F(AnimatorTest, IgnoreTimeScaleShortcutRunsWhilePaused) {
    auto* go = Make("Menu");
    VellTransformExtensions::MoveToLocal(go->GetTransform(), {4, 0, 0}, 1, E::linear, true);
    // Set after the start, so the running clock has to go on without scaled time. A quarter second
    // of real time covers a quarter of 4, which is 1.
    engine::Time::SetTimeScale(0);
    Step(0.25f);
    ExpectVec(go->GetTransform().GetLocalPosition(), {1, 0, 0});
    engine::Time::SetTimeScale(1);
}

} // namespace
