/*
 * Steps particle systems and the older emitter through frames of fixed length, and checks how many
 * particles live, how they move and when a system counts as playing or emitting. Particles come
 * either from an Emit call, which adds them at once, or from playing, which adds them while the
 * world is stepped. Live particles move and age in both cases. The numbers are chosen so that each
 * expected count can be worked out from rate, frame length and lifetime.
 */
#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/effects/ParticleEmitter.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/testing/WorldFixture.h"

using namespace engine;

namespace {

constexpr float kDt = 0.25f; // exact in binary, so emission counts are exact

class ParticleTest : public test::WorldFixture {
protected:
    // Builds the object inactive, because activating it is what triggers playing on awake, and the
    // settings must be in place by then. The rate of 10 gives 2.5 particles per frame, and the
    // lifetime of 10 s outlasts the tests that do not shorten it.
    ParticleSystem* MakeSystem(const char* name = "Burst", bool playOnAwake = false) {
        GameObject* go = Make(name);
        go->SetActive(false); // settings first, as a template would have them
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = playOnAwake;
        ps->emissionRate = 10;
        ps->startLifetime = 10;
        go->SetActive(true);
        return ps;
    }
};

TEST_F(ParticleTest, EmitAddsParticlesAtTheEmitterAndClearRemovesThem) {
    ParticleSystem* ps = MakeSystem();
    ps->GetTransform().SetPosition({1, 2, 3});
    ps->startSize = 0.5f;
    ps->startColor = Color::Red();
    ps->Emit(5);
    EXPECT_FALSE(ps->IsPlaying()); // emitting by hand is not playing
    ASSERT_EQ(ps->GetParticleCount(), 5);
    for (const Particle& p : ps->GetParticles()) {
        EXPECT_EQ(p.position, Vector3(1, 2, 3));
        EXPECT_EQ(p.size, 0.5f);
        EXPECT_EQ(p.color, Color::Red());
        EXPECT_EQ(p.remainingLifetime, 10);
    }
    Step(kDt); // not playing, but live particles still move and age
    EXPECT_EQ(ps->GetParticleCount(), 5);
    EXPECT_FLOAT_EQ(ps->GetParticles()[0].remainingLifetime, 9.75f);
    // The position has changed although no speed was set, so the default start speed is not zero.
    EXPECT_NE(ps->GetParticles()[0].position, Vector3(1, 2, 3));
    ps->Clear();
    EXPECT_EQ(ps->GetParticleCount(), 0);

    ps->maxParticles = 3;
    // The limit cuts the request short: of 5 particles asked for, 3 are made.
    ps->Emit(5);
    EXPECT_EQ(ps->GetParticleCount(), 3);
    ps->Emit(-1);
    EXPECT_TRUE(log().Has(LogLevel::Warning, "WARNING: (ParticleSystem) (Burst) cannot emit -1 particles"));
    // A negative count is refused with a warning and leaves the live particles as they were.
    EXPECT_EQ(ps->GetParticleCount(), 3);
}

TEST_F(ParticleTest, PlayingEmitsAtItsRateForItsDurationInScaledTime) {
    struct Case {
        const char* name;
        bool loop;
        float duration, timeScale;
        // Fractions carry over from frame to frame: 2.5 a frame adds up to 2.5, 5, 7.5 and 10,
        // seen as 2, 5, 7 and 10. At half speed it is 1.25 a frame, seen as 1, 2, 3 and 5. The
        // looping case passes its 1 s cycle after the fourth frame without a gap.
        std::vector<int> counts; // after each frame of kDt
        std::vector<bool> emitting;
    };
    const Case cases[] = {
        {"looping", true, 1, 1, {2, 5, 7, 10, 12, 15}, {true, true, true, true, true, true}},
        // The cycle ends inside the third frame: only its first 0.1 s emits.
        {"one cycle", false, 0.6f, 1, {2, 5, 6, 6}, {true, true, false, false}},
        {"half speed", true, 5, 0.5f, {1, 2, 3, 5}, {true, true, true, true}},
        {"paused", true, 5, 0, {0, 0}, {true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem* ps = MakeSystem(c.name);
        ps->loop = c.loop;
        ps->duration = c.duration;
        Time::SetTimeScale(c.timeScale);
        ps->Play();
        EXPECT_TRUE(ps->IsPlaying());
        for (size_t i = 0; i < c.counts.size(); ++i) {
            Step(kDt);
            EXPECT_EQ(ps->GetParticleCount(), c.counts[i]) << "frame " << i + 1;
            // Emitting ends with the cycle, while playing goes on as long as particles live, so
            // the two differ in the last frames of the single cycle.
            EXPECT_EQ(ps->IsEmitting(), c.emitting[i]) << "frame " << i + 1;
            EXPECT_TRUE(ps->IsPlaying()) << "frame " << i + 1; // particles are still alive
        }
        ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    }
}

TEST_F(ParticleTest, AOneCycleSystemStopsPlayingWhenItsLastParticleDies) {
    ParticleSystem* ps = MakeSystem();
    ps->loop = false;
    ps->duration = 0.5f;
    ps->startLifetime = 0.5f;
    ps->Play();
    Step(kDt);
    Step(kDt); // emission ends; the first particles are 0.25 s old
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsPlaying());
    Step(kDt); // the first frame's particles die
    // The first frame made 2 and the second 3. Particles do not age in the frame that makes them,
    // so the 2 reach 0.5 s now and the 3 do so a frame later.
    EXPECT_EQ(ps->GetParticleCount(), 3);
    EXPECT_TRUE(ps->IsPlaying());
    Step(kDt);
    EXPECT_EQ(ps->GetParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());
    ps->Play(); // a finished system starts a new cycle
    Step(kDt);
    // The new cycle counts from zero: 2.5 again shows as 2, with no fraction left from the last
    // one.
    EXPECT_EQ(ps->GetParticleCount(), 2);
}

TEST_F(ParticleTest, StopTakesChildrenAlongAndMayDiscardLiveParticles) {
    ParticleSystem* root = MakeSystem("Root");
    ParticleSystem* child = MakeSystem("Child");
    // From here on Play, Stop and Clear on the root reach the child too, unless told not to.
    child->GetTransform().SetParent(&root->GetTransform());

    root->Play();
    EXPECT_TRUE(child->IsPlaying());
    Step(kDt);
    Step(kDt);
    ASSERT_EQ(child->GetParticleCount(), 5);

    root->Stop(); // emission stops; live particles live on
    // After an explicit stop the system no longer counts as playing, even with live particles,
    // unlike one whose cycle has merely run out.
    EXPECT_FALSE(root->IsPlaying());
    EXPECT_FALSE(child->IsPlaying());
    Step(kDt);
    // Still 5 after another frame: nothing was added, and the live ones were kept.
    EXPECT_EQ(root->GetParticleCount(), 5);
    EXPECT_EQ(child->GetParticleCount(), 5);

    // Playing again starts the child as well, which is what lets the next call show that stopping
    // the root alone leaves it running.
    root->Play();
    root->Stop(false, ParticleStopBehavior::StopEmittingAndClear); // the root alone
    EXPECT_EQ(root->GetParticleCount(), 0);
    EXPECT_EQ(child->GetParticleCount(), 5);
    EXPECT_TRUE(child->IsPlaying());

    root->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(child->GetParticleCount(), 0);
    EXPECT_FALSE(child->IsPlaying());

    root->Emit(2);
    child->Emit(2);
    root->Clear(false);
    // Passing false clears the root alone; the call without an argument below includes the
    // children.
    EXPECT_EQ(child->GetParticleCount(), 2);
    root->Clear();
    EXPECT_EQ(child->GetParticleCount(), 0);
}

TEST_F(ParticleTest, PlayOnAwakePlaysEachTimeTheObjectBecomesActive) {
    ParticleSystem* ps = MakeSystem("Effect", true);
    // No step was needed: playing begins inside the SetActive call that ends the setup.
    EXPECT_TRUE(ps->IsPlaying());
    ParticleSystem* quiet = MakeSystem("Quiet", false);
    EXPECT_FALSE(quiet->IsPlaying());

    // A pooled copy: stopped and parked inactive, then spawned.
    ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    ps->GetGameObject().SetActive(false);
    Step(kDt);
    EXPECT_EQ(ps->GetParticleCount(), 0); // an inactive object is not simulated
    ps->GetGameObject().SetActive(true);
    EXPECT_TRUE(ps->IsPlaying());
    Step(kDt);
    // The count is that of a first frame, so nothing is left over from before the object was
    // parked.
    EXPECT_EQ(ps->GetParticleCount(), 2);
}

TEST_F(ParticleTest, ParticlesLeaveAlongTheConeAndFallWithGravity) {
    ParticleSystem* ps = MakeSystem();
    ps->startSpeed = 4;
    ps->shapeAngle = 0;
    ps->GetTransform().SetForward({1, 0, 0});
    ps->Emit(1);
    // With a cone angle of 0 all the speed goes along the forward axis, here world x.
    EXPECT_LT(math::Distance(ps->GetParticles()[0].velocity, Vector3(4, 0, 0)), 1e-5f);

    ps->Clear();
    ps->startSpeed = 0;
    ps->gravityModifier = 2;
    ps->Emit(1);
    Step(kDt);
    const Particle& p = ps->GetParticles()[0];
    EXPECT_NEAR(p.velocity.y, -9.81f * 2 * kDt, 1e-4f);
    // The velocity is updated before the position, so the fall shows in the first frame: the
    // velocity becomes -4.905 and the position -4.905 * 0.25 = -1.22625. In the opposite order the
    // particle would not have moved yet.
    EXPECT_NEAR(p.position.y, -9.81f * 2 * kDt * kDt, 1e-4f);

    ps->Clear();
    ps->startSpeed = 1;
    ps->gravityModifier = 0;
    ps->shapeAngle = 25;
    // With 200 random directions it is very unlikely that all of them fall within 15 degrees of
    // the axis. The upper limit leaves 0.01 degrees for rounding.
    ps->Emit(200);
    float widest = 0;
    for (const Particle& q : ps->GetParticles()) widest = std::max(widest, math::Angle(Vector3(1, 0, 0), q.velocity));
    EXPECT_LE(widest, 25.01f);
    EXPECT_GT(widest, 15.0f); // spread over the cone, not along the axis
}

TEST_F(ParticleTest, TheSameWorldSeedGivesTheSameParticles) {
    // Each run has a world of its own, seeded before any particle is made, so its random sequence
    // starts from the same point. The velocities are compared because they carry the random
    // direction.
    auto run = [](std::uint32_t seed) {
        World w;
        w.GetRandom().Seed(seed);
        auto* ps = w.CreateGameObject("P")->AddComponent<ParticleSystem>();
        ps->Emit(3);
        std::vector<Vector3> v;
        for (const Particle& p : ps->GetParticles()) v.push_back(p.velocity);
        return v;
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

TEST_F(ParticleTest, TheOlderEmitterEmitsBetweenItsLimitsAndClears) {
    GameObject* go = Make("Sparks");
    go->SetActive(false);
    auto* e = go->AddComponent<ParticleEmitter>();
    // With the flag off, only the Emit calls below make particles, which keeps the counts
    // predictable.
    e->emit = false;
    e->minEnergy = 0.4f;
    e->maxEnergy = 0.6f;
    e->minEmission = 3;
    e->maxEmission = 6;
    e->worldVelocity = {0, 1, 0};
    e->localVelocity = {0, 0, 2};
    go->SetActive(true);
    go->GetTransform().SetForward({1, 0, 0});

    // Without a count, the number is drawn between the two emission limits; the call with 20 below
    // ignores them.
    e->Emit();
    EXPECT_GE(e->GetParticleCount(), 3);
    EXPECT_LE(e->GetParticleCount(), 6);
    e->ClearParticles();
    e->Emit(20);
    ASSERT_EQ(e->GetParticleCount(), 20);
    for (const Particle& p : e->GetParticles()) {
        EXPECT_GE(p.startLifetime, 0.4f);
        EXPECT_LE(p.startLifetime, 0.6f);
        // The local velocity (0, 0, 2) is turned with the object to (2, 0, 0), and the world
        // velocity (0, 1, 0) is added unturned.
        EXPECT_LT(math::Distance(p.velocity, Vector3(2, 1, 0)), 1e-5f); // local z is world x here
    }
    Step(kDt);
    EXPECT_EQ(e->GetParticleCount(), 20); // the flag is off: nothing new
    // 0.25 s at (2, 1, 0) gives (0.5, 0.25, 0).
    EXPECT_LT(math::Distance(e->GetParticles()[0].position, Vector3(0.5f, 0.25f, 0)), 1e-5f);
    Step(kDt);
    Step(kDt); // 0.75 s: past every energy
    EXPECT_EQ(e->GetParticleCount(), 0);

    // Equal limits leave nothing to chance: 8 a second is 2 in a frame of 0.25 s, and none can die
    // within it, as the shortest energy is 0.4 s.
    e->minEmission = e->maxEmission = 8;
    e->emit = true;
    Step(kDt);
    EXPECT_EQ(e->GetParticleCount(), 2);
    e->ClearParticles();
    EXPECT_EQ(e->GetParticleCount(), 0);
}

} // namespace
