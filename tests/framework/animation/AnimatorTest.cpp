#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Color.h"
#include "engine/core/Time.h"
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

/// Stands in for a renderer: its own and its shared material's main colour.
class FakeRenderer : public engine::Behaviour, public VellColorTarget {
public:
    Color own{0, 0, 0, 1}, shared{1, 1, 1, 1};
    bool hasOwn = true, hasShared = true;
    bool HasMaterial(Material m) const override { return m == Material::Own ? hasOwn : hasShared; }
    Color GetMainColor(Material m) const override { return m == Material::Own ? own : shared; }
    void SetMainColor(Material m, const Color& c) override { (m == Material::Own ? own : shared) = c; }
};

/// Stands in for a rigid body: records the rotation moves it is given.
class FakeBody : public engine::Behaviour, public VellRigidbodyTarget {
public:
    std::vector<engine::Quaternion> moves;
    void MoveRotation(const engine::Quaternion& q) override { moves.push_back(q); }
};

void ExpectVec(const Vector3& got, const Vector3& want, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

struct Counters {
    int completions = 0;
};

class AnimatorTest : public Counters, public engine::test::WorldFixture {};

TEST_F(AnimatorTest, MoveToTakesOneSecondOfEaseOutExpoThenGoes) {
    auto* go = Make("Mover");
    go->GetTransform().SetPosition({1, 0, 0});
    const Vector3 to(1, 4, 0);
    auto* a = VellTransformExtensions::MoveTo(go->GetTransform(), to);
    engine::Ref<VellTransformPositionAnimator> held(a);
    engine::Ref<VellAnimationControl> clock(&a->AnimationControl());
    EXPECT_EQ(clock->GetEaseType(), E::easeOutExpo);
    EXPECT_EQ(clock->duration, 1.0f);
    StepFrames(2, 0.125f);
    ExpectVec(go->GetTransform().GetPosition(), {1, 4 * VellEasingEquations::easeOutExpo(0, 1, 0.25f), 0});
    StepFrames(5, 0.125f);
    EXPECT_TRUE(held);
    Step(0.125f); // the pass ends; the animator goes at the end of this frame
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
    for (int i = 1; i <= 8; ++i) {
        Step(0.25f);
        ExpectVec(now->GetTransform().GetPosition(), {0.5f * float(i), 0, 0});
        EXPECT_EQ(old->GetTransform().GetPosition(), now->GetTransform().GetPosition());
    }
    Step(0.25f);
    EXPECT_EQ(now->GetComponent<VellAnimator>(), nullptr);
    EXPECT_EQ(old->GetComponent<Vell_Animator>(), nullptr);
}

TEST_F(AnimatorTest, TwoShortcutsRunSideBySide) {
    auto* go = Make("Both");
    auto* move = VellTransformExtensions::MoveToLocal(go->GetTransform(), {2, 0, 0}, 1, E::linear);
    auto* scale = VellTransformExtensions::ScaleToLocal(go->GetTransform(), {3, 3, 3}, 2, E::linear);
    EXPECT_NE(&move->AnimationControl(), &scale->AnimationControl());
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
    c->animatorUpdate = [&](Color v) { if (v.r > maxC.r) maxC = v; };
    for (VellAnimator* a : std::initializer_list<VellAnimator*>{f, c}) {
        a->AnimationControl().SetEaseType(E::easeOutBack);
        a->AnimationControl().Play();
    }
    StepFrames(10, 0.125f);
    EXPECT_GT(maxF, 10.5f);
    EXPECT_EQ(maxC, end);
}

TEST_F(AnimatorTest, AnimatorUpdateSeesTheValueBeforeTheWrite) {
    auto* go = Make("Mover");
    auto* a = VellTransformExtensions::MoveTo(go->GetTransform(), {0, 8, 0}, 1, E::linear);
    std::vector<std::pair<Vector3, Vector3>> seen; // (value, position at the time)
    a->animatorUpdate = [&](Vector3 v) { seen.emplace_back(v, go->GetTransform().GetPosition()); };
    StepFrames(2, 0.25f);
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
    current->AnimationControl().SeekToBeginning();
    ExpectVec(t.GetLocalEulerAngles(), {0, 45, 0});

    current->start = current->end = {0, 30, 0};
    current->AnimationControl().SeekToBeginning();
    ExpectVec(t.GetLocalEulerAngles(), {0, 30, 0});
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
    ExpectVec(other->GetTransform().GetLocalEulerAngles(), {0, 30, 0});
}

TEST_F(AnimatorTest, LocalEulerInPhysicsModeTurnsTheBody) {
    auto* go = Make("Bat");
    auto* child = Make("Body");
    child->GetTransform().SetParent(&go->GetTransform());
    auto* body = child->AddComponent<FakeBody>();
    auto* a = go->AddComponent<VellTransformLocalEulerAnimator>();
    a->AnimationControl().usePhysics = true;
    a->AnimationControl().SetEaseType(E::linear);
    a->start = {0, 0, 0};
    a->end = {0, 90, 0};
    Vector3 reported{0};
    a->animatorUpdate = [&](Vector3 v) { reported = v; };
    world().GetTime().fixedDeltaTime = 0.25f;
    a->AnimationControl().Play();
    Step(0.25f); // start finds the body, then one fixed step
    EXPECT_EQ(a->AnimatedRigidbody(), body);
    ASSERT_EQ(body->moves.size(), 1u);
    ExpectVec(engine::math::EulerAngles(body->moves[0]), {0, 22.5f, 0});
    ExpectVec(reported, {0, 22.5f, 0});
    ExpectVec(go->GetTransform().GetEulerAngles(), {0, 0, 0}); // the transform is put back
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
    EXPECT_NEAR(glm::length(a->current), 1.0f, 1e-6f);
    ExpectVec(go->GetTransform().GetLocalEulerAngles(), {0, 45, 0}, 1e-3f);
}

TEST_F(AnimatorTest, KeptAnimatorReportsEveryStop) {
    auto* go = Make("Kept");
    auto* a = go->AddComponent<VellFloatAnimator>();
    a->deleteOnComplete = false;
    a->animatorDidComplete.Subscribe([this] { ++completions; });
    a->AnimationControl().Play();
    StepFrames(5, 0.25f);
    EXPECT_EQ(completions, 1);
    a->AnimationControl().Stop();
    a->AnimationControl().Stop();
    Step();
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
    Step();
    // The clock stops on its way out; only the older animator still has someone to tell.
    EXPECT_EQ(current, 0);
    EXPECT_EQ(older, 1);
}

TEST_F(AnimatorTest, MaterialColoursOwnAndShared) {
    auto* go = Make("Painted");
    auto* r = go->AddComponent<FakeRenderer>();
    r->own = Color(0, 0, 0, 1);
    r->shared = Color(0, 0, 1, 1);
    VellRendererExtensions::MaterialColorTo(*r, Color(1, 0, 0, 1), 1, E::linear);
    Vell_RendererExtensions::SharedMaterialColorTo(*r, Color(0, 1, 1, 1), 1, OE::linear);
    StepFrames(2, 0.25f);
    EXPECT_FLOAT_EQ(r->own.r, 0.5f);
    EXPECT_FLOAT_EQ(r->shared.g, 0.5f);
    EXPECT_FLOAT_EQ(r->shared.b, 1.0f);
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
    EXPECT_EQ(log().CountContaining("WARNING: (Bare) has no renderer with a material to colour"), 1);

    auto* go = Make("NoShared");
    auto* r = go->AddComponent<FakeRenderer>();
    r->hasShared = false;
    EXPECT_EQ(VellRendererExtensions::SharedMaterialColorTo(*r, Color(1, 0, 0, 1)), nullptr);
    EXPECT_EQ(Vell_RendererExtensions::SharedMaterialColorTo(*r, Color(1, 0, 0, 1)), nullptr);
    EXPECT_EQ(log().CountContaining("WARNING: (NoShared) has no renderer with a material to colour"), 2);
    EXPECT_EQ(go->GetComponent<VellAnimator>(), nullptr);
    EXPECT_EQ(r->shared, Color(1, 1, 1, 1));
}

TEST_F(AnimatorTest, DefaultsArePerGeneration) {
    EXPECT_EQ(VellAnimator::DefaultDuration, 1.0f);
    EXPECT_EQ(VellAnimator::DefaultEaseType, E::easeOutExpo);
    EXPECT_EQ(Vell_Animator::DefaultEaseType, OE::easeOutExpo);
    VellAnimator::DefaultDuration = 3;
    auto* a = VellTransformExtensions::RotateTo(Make("R")->GetTransform(), {0, 90, 0});
    auto* b = Vell_TransformExtensions::RotateTo(Make("S")->GetTransform(), {0, 90, 0});
    EXPECT_EQ(a->AnimationControl().duration, 3.0f);
    EXPECT_EQ(b->AnimationControl().duration, 1.0f);
    VellAnimator::DefaultDuration = 1;
}

TEST_F(AnimatorTest, IgnoreTimeScaleShortcutRunsWhilePaused) {
    auto* go = Make("Menu");
    VellTransformExtensions::MoveToLocal(go->GetTransform(), {4, 0, 0}, 1, E::linear, true);
    engine::Time::SetTimeScale(0);
    Step(0.25f);
    ExpectVec(go->GetTransform().GetLocalPosition(), {1, 0, 0});
    engine::Time::SetTimeScale(1);
}

} // namespace
