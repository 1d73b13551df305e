// The effects framework's older classes, in scenes of their own: the state machine's pause,
// the two-source sound manager's fade and volumes, and the older batted fruit's stop.
#include <map>
#include <string>

#include "DerbyFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "framework/core/SoundKit.h"
#include "game/derby/effects/Ball.h"
#include "game/derby/effects/ZOB_GameStateManager.h"
#include "game/derby/effects/ZOB_SoundManager.h"

namespace derbytest {
namespace {

// Audio goes in with the constructor, before any test body adds a component, so a sound source
// made later finds its system in place. Playback goes to the loopback output.
class LegacyEffects : public DerbyFixture {
protected:
    LegacyEffects() : audio(world().AddSystem<AudioSystem>(AudioSystem::Output::Loopback)) {}
    AudioSystem& audio;
};

TEST_F(LegacyEffects, ThePauseStateStopsTimeAndGivesBackTheScaleItFoundWhenItWoke) {
    // The scale is 0.5 while the pause state is added and 1 by the time pausing begins. Because
    // the two differ, the 0.5 checked after the pause can only be the value kept at wake, not the
    // one in force when the pause started.
    Time::SetTimeScale(0.5f);
    GameObject* root = Make("States");
    auto* states = root->AddComponent<ZOB_GameStateManager>();
    root->AddComponent<ZOB_GamePlayState>();
    GameObject* child = Make("Pause");
    // The pause state sits on a child while the play state shares the manager's object, so the
    // state checks below also show that the lookup reaches down the hierarchy.
    child->GetTransform().SetParent(&root->GetTransform());
    child->AddComponent<ZOB_PauseState>();
    Time::SetTimeScale(1);
    std::vector<ZOB_GameState*> changes;
    states->StateChanged.Subscribe([&](ZOB_GameState* s) { changes.push_back(s); });

    states->SetState<ZOB_GamePlayState>();
    states->OnApplicationPause(false);
    EXPECT_EQ(states->State(), root->GetComponent<ZOB_GamePlayState>()) << "a resume changes nothing";
    // Pausing the application selects the pause state by itself; no SetState call is needed, and
    // the scale drops to 0 before the call returns.
    states->OnApplicationPause(true);
    EXPECT_EQ(states->State(), child->GetComponent<ZOB_PauseState>());
    EXPECT_EQ(Time::TimeScale(), 0);
    states->SetState<ZOB_GameOverState>(); // not on the object: no state, still raised
    EXPECT_EQ(states->State(), nullptr);
    EXPECT_EQ(Time::TimeScale(), 0.5f) << "the scale the pause state found when it woke";
    // Play, pause and the absent game-over state make three raises. The resume in between adds
    // none, or the count would be four.
    EXPECT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes.back(), nullptr);
    EXPECT_EQ(ZOB_GameStateManager::instance(), states);
    // The scale is set through static calls, so the test puts it back to 1 rather than leave the
    // halved time behind.
    Time::SetTimeScale(1);
}

TEST_F(LegacyEffects, TheQuitStateAsksForTheHomeSceneAndAMissingOneIsTheSceneManagersError) {
    GameObject* root = Make("States");
    auto* states = root->AddComponent<ZOB_GameStateManager>();
    root->AddComponent<ZOB_QuitState>();
    // Clearing after the setup leaves only what quitting logs, so the count of exactly one error
    // is about the scene request.
    log().Clear();
    states->SetState<ZOB_QuitState>();
    // A frame passes before the checks, so an error raised inside the call and one raised on the
    // next frame are both caught.
    Step();
    EXPECT_TRUE(log().Contains("ZOR_HomeScene"));
    EXPECT_EQ(log().Count(LogLevel::Error), 1);
}

TEST_F(LegacyEffects, WithoutAManagerTheLookupSaysSo) {
    EXPECT_EQ(ZOB_GameStateManager::instance(), nullptr);
    EXPECT_TRUE(log().Contains("Could not locate an ZOB_GameStateManager object. You have to have exactly one "
                               "ZOB_GameStateManager in the scene."));
}

TEST_F(LegacyEffects, TheMusicFadesInSeventeenStepsAndVolumesAreCappedAboveOnly) {
    GameObject* sound = Make("p_Manager_Sound");
    // The two names complete the paths p_Manager_Sound/pAudBackground and p_Manager_Sound/pAudSFX.
    // Both children must exist before the manager is added, because it looks them up at that
    // moment.
    for (const char* name : {"pAudBackground", "pAudSFX"}) {
        GameObject* go = Make(name);
        go->GetTransform().SetParent(&sound->GetTransform());
        go->AddComponent<AudioSource>()->playOnAwake = false;
    }
    auto* manager = Make("Legacy")->AddComponent<ZOB_SoundManager>();
    manager->pMusic = {soundtest::Tone("music", 5)};
    manager->pSFX = {soundtest::Tone("pop", 0.2)};
    ASSERT_NE(manager->BackgroundAudio(), nullptr);

    manager->SetMusicVolume(1.5f);
    EXPECT_EQ(manager->VolumeMusic(), 1);
    EXPECT_EQ(manager->BackgroundAudio()->volume(), 1);
    manager->SetMusicVolume(-1);
    EXPECT_EQ(manager->VolumeMusic(), -1) << "no lower cap";
    manager->SetMusicVolume(0.5f);
    // The fade starts from the source's own volume, so it is set to 0 here while the music volume,
    // the target, stays at 0.5.
    manager->BackgroundAudio()->SetVolume(0);
    manager->PlayMusic(0);
    EXPECT_TRUE(manager->IsMusicPlaying());
    manager->FadeMusic(ZOB_SoundManager::Fade::In);
    int steps = 0;
    // FixedUpdate is called by hand, one call to a fade step, so the count does not depend on
    // frame time. The limit of 100 stops the loop if the fade never reports None. Equal steps that
    // cover 0.5 in 17 calls are at least about 0.029 each.
    while (manager->FadeDir() != ZOB_SoundManager::Fade::None && steps < 100) {
        manager->FixedUpdate();
        ++steps;
    }
    EXPECT_EQ(steps, 17);
    EXPECT_FLOAT_EQ(manager->BackgroundAudio()->volume(), 0.5f);
    manager->FadeMusic(ZOB_SoundManager::Fade::Out);
    steps = 0;
    while (manager->FadeDir() != ZOB_SoundManager::Fade::None && steps < 100) {
        manager->FixedUpdate();
        ++steps;
    }
    EXPECT_EQ(steps, 17) << "ends on the computed value below 0, not the clamped read-back";
    EXPECT_EQ(manager->BackgroundAudio()->volume(), 0);

    manager->PlaySFX(5); // outside the list: nothing
    // With one effect in the list, both 5 and -1 are out of range. The single check afterwards
    // covers both calls, one with a volume and one without.
    manager->PlaySFX(-1, 0.5f);
    EXPECT_FALSE(manager->IsSFXPlaying());
    manager->PlaySFX(0);
    EXPECT_TRUE(manager->IsSFXPlaying());
}

TEST_F(LegacyEffects, AMissingSourceIsLoggedWithItsPath) {
    // No sound objects exist here, and both errors are expected, so failing to find the first
    // source must not end the search for the second. The odd spelling is part of the matched text.
    Make("Legacy")->AddComponent<ZOB_SoundManager>();
    EXPECT_TRUE(log().Has(LogLevel::Error, "ERROR: (Legacy) coudn't find + p_Manager_Sound/pAudBackground"));
    EXPECT_TRUE(log().Has(LogLevel::Error, "ERROR: (Legacy) coudn't find + p_Manager_Sound/pAudSFX"));
}

TEST_F(LegacyEffects, ABallHitBackwardsStopsAtOnceAndIsDoneTwoSecondsLater) {
    world().AddSystem<PhysicsSystem>();
    GameObject* go = Make("OldBall");
    go->AddComponent<MeshRenderer>();
    go->AddComponent<SphereCollider>()->SetRadius(0.3f);
    go->AddComponent<Rigidbody>();
    auto* ball = go->AddComponent<Ball>();
    ball->maxLife = 0; // lives until its stop routine ends it
    Step();
    EXPECT_TRUE(log().Has(LogLevel::Error, "ERROR: (OldBall) can't find the CollisionCorrector component"));
    ball->Spawn();
    // A key is present once its event has been raised, so the map records both whether and when.
    // The loop below uses that to stop at "done", and gives up after 200 steps.
    std::map<std::string, float> at;
    ball->HitBallFinalDistance.Subscribe([&](GameObject*) { at["final"] = Time::GameTime(); });
    ball->HitBallStopped.Subscribe([&](GameObject*) { at["done"] = Time::GameTime(); });
    const float start = Time::GameTime();
    ball->Hit();
    // The velocity is set after Hit, so it replaces whatever the hit left on the body. Negative x
    // is the backward direction that ends the flight at once.
    ball->GetComponent<Rigidbody>()->SetVelocity({-20, 0, 0});
    for (int i = 0; i < 200 && !at.count("done"); ++i) Step();
    ASSERT_TRUE(at.count("final"));
    ASSERT_TRUE(at.count("done"));
    EXPECT_LT(at["final"] - start, 0.1f);
    // The two seconds are measured from the final distance, not from the hit: a ball that stops
    // 0.06 s after the start is done at about 2.06 s.
    EXPECT_NEAR(at["done"] - at["final"], 2, 0.05f);
    EXPECT_FALSE(ball->IsAlive());
    EXPECT_FALSE(ball->IsActive());
}

} // namespace
} // namespace derbytest
