#include <cmath>
#include <string>
#include <vector>

#include "DerbyFixture.h"
#include "engine/core/Log.h"
#include "engine/kit/SpriteText.h"
#include "engine/render/effects/ParticleSystem.h"

namespace derbytest {
namespace {

class EffectLifeTest : public DerbyFixture {
protected:
    /// One copy of an effect with these settings, spawned after a frame of `dt`.
    ZOB_SpecialEffect* SpawnOne(Json settings, float dt = kFrame) {
        pool = MakePool({{Effect("p_E", std::move(settings)), 1}});
        Step(dt);
        return pool->SpawnEffect("p_E", {0, 0, 0}, kNoTurn);
    }
    /// Frames of `dt` until the effect is no longer alive (at most `limit`); -1 when it outlives them.
    int FramesUntilDespawn(ZOB_SpecialEffect* e, float dt, int limit) {
        for (int i = 1; i <= limit; ++i) {
            Step(dt);
            if (!e->IsAlive()) return i;
        }
        return -1;
    }
    HRD_EffectsManager* pool = nullptr;
};

TEST_F(EffectLifeTest, ATimedEffectTakesItsFirstTickInsideSpawnAndDespawnsItselfAfterItsLife) {
    ZOB_SpecialEffect* e = SpawnOne({{"maxLife", 2}}, 1.0f / 30); // the spawn's tick uses the frame's time
    EXPECT_FLOAT_EQ(e->LifeTimeTimer(), 1.0f / 30);
    EXPECT_FLOAT_EQ(e->LifeTimeRemaining(), 2 - 1.0f / 30);
    const int frames = FramesUntilDespawn(e, 1.0f / 30, 100);
    EXPECT_GE(frames, 59);
    EXPECT_LE(frames, 61);
    EXPECT_EQ(pool->IdleCount("p_E"), 1);
    EXPECT_FALSE(e->GetGameObject().IsActiveSelf());
}

TEST_F(EffectLifeTest, AnEffectWithoutALifeSpanLivesUntilDespawned) {
    for (float life : {0.0f, -1.0f}) {
        ZOB_SpecialEffect* e = SpawnOne({{"maxLife", life}});
        EXPECT_EQ(FramesUntilDespawn(e, 0.1f, 100), -1) << life;
        EXPECT_GT(e->LifeTimeTimer(), 9.9f); // still ticking
        e->Despawn();
        EXPECT_EQ(pool->IdleCount("p_E"), 1);
        world().DestroyImmediate(&pool->GetGameObject());
    }
}

TEST_F(EffectLifeTest, TimedOrEndlessIsDecidedAtSpawnWhileATimedLifeReadsItsSpanEachFrame) {
    ZOB_SpecialEffect* endless = SpawnOne({{"maxLife", -1}});
    endless->SetMaxLife(0.5f); // too late to make it timed
    EXPECT_EQ(FramesUntilDespawn(endless, 0.1f, 20), -1);
    endless->Despawn();
    // The copy keeps the span last written: its next spawn is timed.
    ZOB_SpecialEffect* again = pool->SpawnEffect("p_E", {0, 0, 0}, kNoTurn);
    EXPECT_NEAR(FramesUntilDespawn(again, 0.1f, 20), 5, 1);

    again = pool->SpawnEffect("p_E", {0, 0, 0}, kNoTurn);
    again->SetMaxLife(1.0f); // longer while it runs: it ends later
    EXPECT_NEAR(FramesUntilDespawn(again, 0.1f, 20), 10, 1);
}

TEST_F(EffectLifeTest, SpawnBurstsOneShotEmittersAndDespawnClearsEveryParticleSystem) {
    pool = MakePool({{Content("p_Test_Burst"), 1}});
    ZOB_SpecialEffect* e = pool->SpawnEffect("p_Test_Burst", {0, 0, 0}, kNoTurn);
    ASSERT_EQ(e->GetParticleSystems().size(), 2u); // its own and the child's, found as it was made
    ParticleSystem* burst = e->GetParticleSystems()[0].Get();
    ParticleSystem* sparks = e->GetParticleSystems()[1].Get();
    EXPECT_GE(burst->GetParticleCount(), 12); // the burst, whatever playing has added
    StepFrames(3, 0.1f);
    EXPECT_GT(sparks->GetParticleCount(), 0);
    e->Despawn();
    EXPECT_EQ(burst->GetParticleCount(), 0);
    EXPECT_EQ(sparks->GetParticleCount(), 0);
    EXPECT_FALSE(burst->IsPlaying());
}

// ---- blinking ---------------------------------------------------------------------------------

struct Blink {
    float maxLife, blinkTotalTime, numBlinks, blinkOffTime;
    std::vector<float> offAt; // ages at which the renderer goes off
    bool tooHigh;             // the "blinkOffTime is too high" error
};

void PrintTo(const Blink& b, std::ostream* os) {
    *os << "life " << b.maxLife << ", " << b.numBlinks << " blinks in " << b.blinkTotalTime << " s, off " << b.blinkOffTime;
}

class Blinking : public EffectLifeTest, public testing::WithParamInterface<Blink> {};

TEST_P(Blinking, SwitchesTheRendererOffAtEachBlinkForItsOffTime) {
    const Blink& b = GetParam();
    constexpr float dt = 0.01f;
    ZOB_SpecialEffect* e = SpawnOne({{"maxLife", b.maxLife},
                                     {"blink", true},
                                     {"blinkTotalTime", b.blinkTotalTime},
                                     {"numBlinks", b.numBlinks},
                                     {"blinkOffTime", b.blinkOffTime}},
                                    dt);
    Renderer* r = e->GetRenderer();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(log().CountContaining("ERROR: (p_E(Clone)) blinkOffTime is too high for the number of blink in the "
                                    "blinkTotalTime"),
              b.tooHigh ? 1 : 0);
    std::vector<float> offAt, offFor;
    float offSince = -1;
    bool wasOn = r->IsEnabled();
    for (int frame = 0; e->IsAlive(); ++frame) {
        ASSERT_LT(frame, 1000) << "outlived its life";
        const float age = e->LifeTimeTimer();
        if (wasOn && !r->IsEnabled()) {
            offSince = age;
            offAt.push_back(age);
        }
        if (!wasOn && r->IsEnabled()) offFor.push_back(age - offSince);
        wasOn = r->IsEnabled();
        Step(dt);
    }
    ASSERT_EQ(offAt.size(), b.offAt.size());
    for (size_t i = 0; i < offAt.size(); ++i) {
        EXPECT_NEAR(offAt[i], b.offAt[i] + dt, dt) << "blink " << i;
        // Every blink but one cut short by the end of life comes back after its off time.
        if (i < offFor.size()) {
            EXPECT_NEAR(offFor[i], b.blinkOffTime, 2 * dt) << "blink " << i;
        }
    }
    EXPECT_TRUE(r->IsEnabled()); // visible again for its next spawn
}

INSTANTIATE_TEST_SUITE_P(
    Effects, Blinking,
    testing::Values(
        // The last tick, whose age passes 3.0 s, switches it off once more before the despawn.
        Blink{3, 1, 4, 0.1f, {2.0f, 2.25f, 2.5f, 2.75f, 3.0f}, false},
        // Blinks closer than their off time overlap: off from the first to the end, but it runs.
        Blink{1, 0.3f, 4, 0.1f, {0.7f}, true},
        Blink{1, 0.5f, 0, 0.1f, {}, false},   // no blinks: nothing to divide the phase by
        Blink{1, 0.5f, -2, 0.1f, {}, false}));

} // namespace
} // namespace derbytest
