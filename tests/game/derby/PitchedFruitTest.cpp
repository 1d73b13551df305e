// The pitched fruit: what it needs on its object, its spawn and despawn, and its voice line.
#include <string>

#include "DerbyFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/kit/PackedSprite.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Instantiate.h"
#include "framework/animation/VellLinearBezierPath.h"
#include "framework/animation/VellPathAnimator.h"
#include "framework/core/SoundKit.h"
#include "game/derby/fruit/Ball_Pitched.h"

namespace derbytest {
namespace {

class PitchedFruit : public DerbyFixture {
protected:
    PitchedFruit() {
        world().AddSystem<PhysicsSystem>();
        world().AddSystem<AudioSystem>(AudioSystem::Output::Loopback);
        World::BuildScope scope(world());
        auto* sounds = Make("SoundManager")->AddComponent<Vellora::Vell_SoundManager>();
        // "Apple Pitch" is the one event the sound manager knows, with a clip of exactly 1 s; the
        // waits in the tests are chosen around that length.
        sounds->pools({soundtest::Channel("Apple", {{"Apple Pitch", soundtest::OneClip(soundtest::Tone("pitch", 1))}})});
    }
    /// A spawned copy of the Apple's pitched fruit from a pool of one.
    Ball_Pitched& Spawned() {
        // With a single copy in the pool, a spawn after a despawn has to hand out the same object
        // again.
        pool = MakePool({{scenes.LoadTemplate("derby/p_Ball_Pitched_Apple"), 1}});
        // SpawnEffect returns the effect's base type, hence the cast. Its result is used
        // unchecked, so the template must carry a Ball_Pitched.
        auto* ball = dynamic_cast<Ball_Pitched*>(pool->SpawnEffect("p_Ball_Pitched_Apple", {18, 1, 0}, kNoTurn));
        return *ball;
    }
    // Null until Spawned has been called.
    HRD_EffectsManager* pool = nullptr;
};

TEST_F(PitchedFruit, WakingFindsItsPartsAndNamesEachMissingOne) {
    struct Row {
        const char* what;
        Json components;
        std::vector<std::string> missing;
    };
    const Row rows[] = {
        {"all there", Json::array({{{"type", "PackedSprite"}}, {{"type", "SphereCollider"}}, {{"type", "CollisionCorrector"}},
                                   {{"type", "VellPathAnimator"}}, {{"type", "Ball_Pitched"}}}), {}},
        {"none", Json::array({{{"type", "MeshRenderer"}}, {{"type", "Ball_Pitched"}}}),
         {"PackedSprite", "CollisionCorrector", "VellPathAnimator"}},
        {"no guard", Json::array({{{"type", "PackedSprite"}}, {{"type", "VellPathAnimator"}}, {{"type", "Ball_Pitched"}}}),
         {"CollisionCorrector"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // The errors are counted per row, so those of the row before must go first.
        log().Clear();
        GameObject* go = Instantiate(Made("Fruit", r.components));
        auto* ball = go->GetComponent<Ball_Pitched>();
        // The total must match too, so a part that is present is not reported as missing.
        EXPECT_EQ(log().Count(LogLevel::Error), int(r.missing.size()));
        for (const std::string& m : r.missing)
            EXPECT_TRUE(log().Has(LogLevel::Error, "ERROR: (Fruit(Clone)) can't find the " + m + " component")) << m;
        // The row without an animator has nothing to check here. Where there is one, waking the
        // fruit must have switched it to physics.
        if (ball->PathAnimator()) EXPECT_TRUE(ball->PathAnimator()->AnimationControl().usePhysics);
    }
}

TEST_F(PitchedFruit, SpawnArmsItAndDespawnStopsEverythingAndRewindsThePath) {
    Ball_Pitched& ball = Spawned();
    EXPECT_TRUE(ball.Corrector()->IsOn());
    EXPECT_EQ(ball.PitchResult, PITCHRESULT::BALL);
    // Changed from the spawn value, so that the respawn at the end can be seen to set it back to
    // BALL.
    ball.PitchResult = PITCHRESULT::STRIKE;

    auto path = std::make_shared<Vellora::VellLinearBezierPath>(std::vector<Vector3>{{18, 1, 0}, {0, 1, 0}});
    Vellora::VellPathAnimator* animator = ball.PathAnimator();
    animator->SetTarget(&ball.GetTransform());
    animator->SetAnimationPath(path);
    int completions = 0;
    bool aliveAtCompletion = false;
    animator->animatorDidComplete.Subscribe([&] {
        // Only the first completion is sampled, because the fruit is no longer out once the
        // despawn has finished.
        if (++completions == 1) aliveAtCompletion = ball.IsAlive();
    });
    auto& control = animator->AnimationControl();
    control.duration = 2;
    control.SetEaseType(Vellora::VellAnimator::Ease::linear);
    control.Play();
    StepSeconds(0.5f);
    // 18 units in 2 s is 9 units a second, so after 0.5 s the fruit is at 18 - 4.5 = 13.5. The
    // tolerance allows about 0.02 s of travel.
    EXPECT_NEAR(ball.GetTransform().GetPosition().x, 13.5f, 0.2f); // moved in the fixed step
    ball.SetCurrentAnimation("Scream");
    ball.PlaySpriteAudio("Apple Pitch");
    // Only 0.2 s into a 1 s line, so its routine is still waiting when the despawn comes.
    StepSeconds(0.2f);
    ASSERT_TRUE(ball.CurrentSoundRef());

    ball.Despawn();
    // Kept as a snapshot because the test requires at least one completion, not an exact number;
    // the second despawn must add none.
    const int completed = completions;
    EXPECT_GE(completed, 1);
    EXPECT_TRUE(aliveAtCompletion); // raised by the despawn, while the fruit is still out
    EXPECT_FALSE(control.IsPlaying());
    // The time is back at 0, so the next flight of this pooled fruit does not begin part of the
    // way along.
    EXPECT_FLOAT_EQ(control.currentTime, 0);
    EXPECT_FALSE(ball.Corrector()->IsOn());
    EXPECT_FALSE(ball.Body()->GetUseGravity());
    EXPECT_EQ(ball.Body()->GetVelocity(), Vector3(0));
    EXPECT_FALSE(ball.CurrentSoundRef());
    EXPECT_EQ(ball.CurrentAnimation(), "");
    // Back in the pool once; the second despawn below must not hand it in again.
    EXPECT_EQ(pool->IdleCount("p_Ball_Pitched_Apple"), 1);
    // The voice routine was stopped before it could clear the sprite; a second despawn does nothing.
    EXPECT_EQ(ball.Sprite()->GetCurrentAnimation(), "Scream");
    ball.Despawn();
    EXPECT_EQ(completions, completed);

    // The same address proves that this is the used fruit, so the checks below are about what a
    // spawn resets.
    ASSERT_EQ(pool->SpawnEffect("p_Ball_Pitched_Apple", {18, 1, 0}, kNoTurn), &ball);
    EXPECT_EQ(ball.PitchResult, PITCHRESULT::BALL);
    EXPECT_TRUE(ball.Corrector()->IsOn());
    EXPECT_FALSE(ball.CurrentSoundRef());
    // The fruit's own animation name is empty although the sprite still shows "Scream"; the two
    // are kept apart.
    EXPECT_EQ(ball.CurrentAnimation(), "");
    // About 0.8 s of the line were left at the despawn. After a further second a routine that had
    // survived would have cleared the sprite.
    StepSeconds(1);
    EXPECT_EQ(ball.Sprite()->GetCurrentAnimation(), "Scream");
}

TEST_F(PitchedFruit, ItsLineShowsTheAnimationForTheClipsLength) {
    Ball_Pitched& ball = Spawned();
    // Chosen before the line starts: this is the animation that PlaySpriteAudio puts on the
    // sprite.
    ball.SetCurrentAnimation("Scream");
    ball.PlaySpriteAudio("Apple Pitch"); // a 1 s clip
    ASSERT_TRUE(ball.CurrentSoundRef());
    EXPECT_FLOAT_EQ(ball.CurrentSoundRef()->length(), 1);
    EXPECT_EQ(ball.Sprite()->GetCurrentAnimation(), "Scream");
    // 0.9 s is just inside the 1 s clip and 0.9 + 0.2 = 1.1 s just past it, so the clearing is
    // pinned to the clip's end.
    StepSeconds(0.9f);
    EXPECT_EQ(ball.Sprite()->GetCurrentAnimation(), "Scream");
    StepSeconds(0.2f);
    EXPECT_EQ(ball.Sprite()->GetCurrentAnimation(), "");
    EXPECT_FALSE(ball.Sprite()->IsAnimating());

    // An event the sound manager does not know: no line, the sprite cleared at once.
    ball.Sprite()->PlayAnim("Talking");
    // Emptied first, so the check below cannot be decided by what the earlier line left behind.
    ball.SetCurrentSoundRef(std::nullopt);
    ball.PlaySpriteAudio("Apple Nothing");
    EXPECT_FALSE(ball.CurrentSoundRef());
    EXPECT_EQ(ball.Sprite()->GetCurrentAnimation(), "");
}

// The game's own fruit: once a voice's animation is cleared the sprite falls back to its rest
// frame, which must be one its atlas holds, or the fruit vanishes in the middle of its flight.
TEST_F(PitchedFruit, TheGamesFruitKeepADrawnFrameOnceTheirAnimationIsCleared) {
    // These strings become part of the template paths, so they must be spelled as the templates
    // are. With two prefixes for eight kinds, 16 templates are checked.
    for (const char* kind : {"Apple", "Banana", "Cantaloupe", "Pineapple", "Strawberry", "Tomato", "Rapberry", "Stitchy"}) {
        for (const std::string prefix : {"p_Ball_Pitched_", "p_Ball_Hit_"}) {
            const std::string name = prefix + kind;
            SCOPED_TRACE(name);
            GameObject* go = Instantiate(scenes.LoadTemplate("derby/fruit/" + name), Vector3(18, 1, 0), kNoTurn);
            // A failed ASSERT ends the whole test, so the kinds after a broken template are not
            // reached.
            ASSERT_NE(go, nullptr);
            auto* sprite = go->GetComponent<PackedSprite>();
            ASSERT_NE(sprite, nullptr);
            ASSERT_TRUE(sprite->atlas);
            sprite->PlayAnim("Scream");
            // Checked while the animation plays as well, so a failure after the clearing can be
            // put down to the rest frame.
            EXPECT_TRUE(sprite->atlas->HasFrame(sprite->GetCurrentFrame()));
            sprite->StopAnim();
            sprite->ClearAnim();
            // The frame's name is printed in quotes so that an empty one can be seen in the
            // message.
            EXPECT_TRUE(sprite->atlas->HasFrame(sprite->GetCurrentFrame())) << "'" << sprite->GetCurrentFrame() << "'";
        }
    }
}

} // namespace
} // namespace derbytest
