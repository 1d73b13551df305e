/*
 * Runs a spinner in fixed frames and reads back from its local rotation how far it has turned.
 * Switching the spin on takes one step at once and starts a routine that takes one more step each
 * frame, so n frames give n + 1 steps. The tests check the size of a step, that switching on twice
 * keeps a single routine, that switching off stops the turning, and that a pooled effect starts
 * and stops its spinner as it is spawned and despawned.
 */
#include <cmath>

#include "DerbyFixture.h"
#include "game/derby/effects/ZOB_RotatingMovement.h"

namespace derbytest {
namespace {

// One turning step per frame: a frame is longer than the 0.025 s step.
constexpr float kDt = 0.03f;

class RotatingMovementTest : public DerbyFixture {
protected:
    // Velocity and axis are set before the caller switches the spin on, because SetSpin(true)
    // already turns by them.
    ZOB_RotatingMovement* MakeSpinner(Vector3 velocity, Vector3 axis) {
        auto* r = Make("Can")->AddComponent<ZOB_RotatingMovement>();
        r->rotationVelocity = velocity;
        r->rotationAxis = axis;
        return r;
    }
    /// Degrees turned about `axis` (a unit axis) from the start pose.
    static float Turned(const ZOB_RotatingMovement* r, Vector3 axis) {
        const Quaternion q = r->GetTransform().GetLocalRotation();
        // A unit quaternion's w is the cosine of half the angle. Rounding can push it slightly
        // above 1, where acos gives NaN, hence the fmin.
        const float angle = 2 * std::acos(std::fmin(1.0f, std::fabs(q.w))) * Mathf::Rad2Deg;
        const Vector3 v(q.x, q.y, q.z);
        // q and -q are the same pose, so the sign comes from the product of both parts, which
        // negation leaves alone. A turn of -5 degrees has a negative vector part and a positive w,
        // giving -5.
        return glm::dot(v, axis) * q.w >= 0 ? angle : -angle;
    }
};

// perStep is velocity times axis times 0.025 s: 360 * 1 * 0.025 = 9, and 100 * 0.5 * 0.025 = 1.25.
// The measuring axis, about, is separate because the spin axis may be shorter than one or zero.
struct Rate {
    Vector3 velocity, axis, about;
    float perStep;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// Rate.
void PrintTo(const Rate& r, std::ostream* os) { *os << r.perStep << " degrees a step"; }

class TurnRate : public RotatingMovementTest, public testing::WithParamInterface<Rate> {};

TEST_P(TurnRate, TurnsAxisTimesVelocityTimesTheStepEveryStep) {
    const Rate& c = GetParam();
    ZOB_RotatingMovement* r = MakeSpinner(c.velocity, c.axis);
    r->SetSpin(true); // the first step is taken at once
    EXPECT_NEAR(Turned(r, c.about), c.perStep, 1e-3f);
    StepFrames(3, kDt);
    // One step at once and three from the frames: 4 * 9 = 36 degrees in the first case.
    EXPECT_NEAR(Turned(r, c.about), 4 * c.perStep, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Effects, TurnRate,
                         testing::Values(Rate{{0, 0, 360}, {0, 0, 1}, {0, 0, 1}, 9},
                                         Rate{{100, 0, 0}, {0.5f, 0, 0}, {1, 0, 0}, 1.25f},
                                         Rate{{0, -200, 0}, {0, 1, 0}, {0, 1, 0}, -5},
                                         Rate{{0, 0, 360}, {0, 0, 0}, {0, 0, 1}, 0}));

TEST_F(RotatingMovementTest, SpinSetTwiceTurnsWithOneRoutine) {
    ZOB_RotatingMovement* r = MakeSpinner({0, 0, 360}, {0, 0, 1});
    r->SetSpin(true);
    r->SetSpin(true);
    EXPECT_EQ(world().RunningRoutineCount(), 1);
    StepFrames(2, kDt);
    EXPECT_NEAR(Turned(r, {0, 0, 1}), 27, 1e-3f); // one step now and one per frame, not two
}

TEST_F(RotatingMovementTest, ClearingSpinStopsWithinOneStep) {
    ZOB_RotatingMovement* r = MakeSpinner({0, 0, 360}, {0, 0, 1});
    r->SetSpin(true);
    StepFrames(1, kDt);
    r->SetSpin(false);
    StepFrames(3, kDt);
    // One step at once and one from the single frame make 18. The three frames after the
    // switch-off add nothing, and the angle reached is kept.
    EXPECT_NEAR(Turned(r, {0, 0, 1}), 18, 1e-3f);
    EXPECT_FALSE(r->IsTurning());
    // Set again later it turns again, still with one routine.
    r->SetSpin(true);
    EXPECT_EQ(world().RunningRoutineCount(), 1);
    EXPECT_NEAR(Turned(r, {0, 0, 1}), 27, 1e-3f);
}

TEST_F(RotatingMovementTest, AnEffectSpinsFromSpawnToDespawn) {
    // The pool holds one copy, so the second spawn below returns the same object and r still
    // points at the spinner in use.
    HRD_EffectsManager* pool = MakePool({{Content("p_Test_Spinner"), 1}});
    ZOB_SpecialEffect* e = pool->SpawnEffect("p_Test_Spinner", {0, 0, 0}, kNoTurn);
    ZOB_RotatingMovement* r = e->GetRotatingMovement();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->Spin());
    EXPECT_TRUE(r->IsTurning());
    e->Despawn();
    EXPECT_FALSE(r->Spin());
    // Despawning ends the turning at once, with no frame in between.
    EXPECT_FALSE(r->IsTurning());
    const Quaternion parked = r->GetTransform().GetLocalRotation();
    StepFrames(3, kDt);
    EXPECT_EQ(r->GetTransform().GetLocalRotation(), parked);
    pool->SpawnEffect("p_Test_Spinner", {0, 0, 0}, kNoTurn);
    EXPECT_TRUE(r->IsTurning());
}

} // namespace
} // namespace derbytest
