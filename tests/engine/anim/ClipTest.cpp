/*
 * Checks that animation clips drive transforms and material values, using a parent object with one
 * child. A clip is a set of curves, addressed by a child path (empty for the animated object
 * itself) and a property name. Tests add clips to the animation component, then either sample a
 * pose at a chosen time or play the clip while the fixture steps frames. Results are read back
 * from the transforms, the fixture's log, or a hook that collects material writes.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/anim/MaterialAnimationHook.h"
#include "engine/core/Time.h"
#include "engine/testing/WorldFixture.h"

using namespace engine;

namespace {

class ClipTest : public test::WorldFixture {
protected:
    ClipTest() {
        fan = Make("Fan");
        blade = Make("Blade");
        // Curve paths are looked up below the object that holds the Animation, so without this
        // parenting the "Blade" curves would find no target and be reported as missing.
        blade->GetTransform().SetParent(&fan->GetTransform());
        anim = fan->AddComponent<Animation>();
    }
    /// The fan's rock: the blade tips to 20 degrees about z and back, while the fan bobs up.
    static AnimationClip FanRock() {
        AnimationClip c("fan_rock");
        c.SetCurve("Blade", AnimatedProperty::LocalEulerZ,
                   AnimationCurve({Keyframe(0, 0), Keyframe(0.5f, 20), Keyframe(1, 0)}));
        // This curve and the next are straight lines over one second: at 0.5 s the height is 1 and
        // the x scale 2, at 0.25 s they are 0.5 and 1.5.
        c.SetCurve("", "localPosition.y", AnimationCurve::Linear(0, 0, 1, 2));
        c.SetCurve("Blade", "localScale.x", AnimationCurve::Linear(0, 1, 1, 3));
        return c;
    }
    static float Angle(const Quaternion& a, const Quaternion& b) { return math::Angle(a, b); }

    GameObject* fan;
    GameObject* blade;
    Animation* anim;
};

TEST_F(ClipTest, SampledAtATimeTheClipGivesTheKeyFramedValues) {
    anim->AddClip(FanRock());
    ASSERT_TRUE(anim->Sample("fan_rock", 0.5f));
    // Rotations are compared by the angle between them, because different Euler triples can
    // describe the same rotation.
    EXPECT_LT(Angle(blade->GetTransform().GetLocalRotation(), math::Euler(0, 0, 20)), 0.01f);
    EXPECT_FLOAT_EQ(fan->GetTransform().GetLocalPosition().y, 1);
    EXPECT_FLOAT_EQ(blade->GetTransform().GetLocalScale().x, 2);
    EXPECT_FALSE(anim->IsPlaying()); // sampling does not play

    anim->Sample("fan_rock", 0.25f); // between keys: zero tangents ease from 0 to 20
    // 0.25 s is the middle of the segment from 0 to 0.5 s, where a symmetric ease has covered
    // exactly half the way: 20 * 0.5 = 10.
    EXPECT_NEAR(blade->GetTransform().GetLocalEulerAngles().z, 10, 1e-3f);
    anim->Sample("fan_rock", 1);
    EXPECT_LT(Angle(blade->GetTransform().GetLocalRotation(), math::Identity()), 0.01f);
    EXPECT_FLOAT_EQ(blade->GetTransform().GetLocalScale().y, 1); // other components untouched
    EXPECT_EQ(log().Lines().size(), 0u);
}

TEST_F(ClipTest, AllThreeEulerComponentsTogetherGiveThatRotation) {
    // 170 degrees about x reads back as a different Euler triple; writing the components one by
    // one through a read-back would lose the rotation.
    AnimationClip c("tumble");
    c.SetCurve("", AnimatedProperty::LocalEulerX, AnimationCurve::Linear(0, 0, 1, 170));
    c.SetCurve("", AnimatedProperty::LocalEulerY, AnimationCurve::Linear(0, 0, 1, 30));
    c.SetCurve("", AnimatedProperty::LocalEulerZ, AnimationCurve::Linear(0, 0, 1, 40));
    // The clip poses the object directly here, without being added to an Animation. At 1 s the
    // three curves stand at their end values 170, 30 and 40.
    c.SampleAnimation(*fan, 1);
    EXPECT_LT(Angle(fan->GetTransform().GetLocalRotation(), math::Euler(170, 30, 40)), 0.01f);
}

TEST_F(ClipTest, PlayingAdvancesWithScaledTimeUnderEachWrapMode) {
    struct Case {
        WrapMode wrap;
        float timeScale;
        int frames; // of 0.25 s
        float x;
        bool playing;
    };
    // Clip time before wrapping is frames * 0.25 * timeScale, and x is ten times the wrapped time.
    // Five frames give 1.25 s: Loop wraps that to 0.25 (x 2.5), PingPong runs back to 0.75 (x 7.5)
    // and Once stops at the end (x 10). ClampForever also holds x at 10 but still counts as
    // playing, and a time scale of 0 leaves a loop playing at its first pose.
    const Case cases[] = {
        {WrapMode::Once, 1, 2, 5, true},          {WrapMode::Once, 1, 4, 10, false},
        {WrapMode::Once, 1, 5, 10, false},        {WrapMode::Loop, 1, 5, 2.5f, true},
        {WrapMode::PingPong, 1, 5, 7.5f, true},   {WrapMode::PingPong, 1, 8, 0, true},
        {WrapMode::ClampForever, 1, 6, 10, true}, {WrapMode::Once, 0.5f, 2, 2.5f, true},
        {WrapMode::Loop, 0, 3, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("wrap " + std::to_string(int(c.wrap)) + " scale " + std::to_string(c.timeScale) + " frames " +
                     std::to_string(c.frames));
        AnimationClip clip("slide", c.wrap);
        clip.SetCurve("", AnimatedProperty::LocalPositionX, AnimationCurve::Linear(0, 0, 1, 10));
        // From the second case on this replaces the clip of the same name, which is how the new
        // wrap mode takes effect.
        anim->AddClip(clip);
        // The curve runs from 0 to 10 and cannot produce -1, so reading 0 straight after Play
        // proves that Play itself wrote a pose before a frame was stepped.
        fan->GetTransform().SetLocalPosition({-1, 0, 0});
        Time::SetTimeScale(c.timeScale);
        ASSERT_TRUE(anim->Play("slide"));
        EXPECT_EQ(fan->GetTransform().GetLocalPosition().x, 0); // the first pose at once
        StepFrames(c.frames, 0.25f);
        EXPECT_NEAR(fan->GetTransform().GetLocalPosition().x, c.x, 1e-4f);
        EXPECT_EQ(anim->IsPlaying("slide"), c.playing);
        EXPECT_EQ(anim->IsPlaying(), c.playing);
        anim->Stop();
    }
}

TEST_F(ClipTest, PlayStopAndIsPlayingByName) {
    anim->AddClip(FanRock());
    AnimationClip blend("Blend", WrapMode::Loop);
    blend.SetCurve("", AnimatedProperty::LocalScaleZ, AnimationCurve::Linear(0, 1, 1, 2));
    anim->AddClip(blend);
    EXPECT_EQ(anim->GetClipCount(), 2);

    ASSERT_TRUE(anim->Play("fan_rock"));
    Step(0.25f);
    EXPECT_TRUE(anim->IsPlaying("fan_rock"));
    EXPECT_FALSE(anim->IsPlaying("Blend"));
    EXPECT_FLOAT_EQ(anim->GetTime(), 0.25f);

    ASSERT_TRUE(anim->Play("Blend")); // one clip at a time
    EXPECT_FALSE(anim->IsPlaying("fan_rock"));
    Step(0.25f);
    // Blend started from its own time 0 when it was played, so one step of 0.25 s gives 1 + 0.25.
    EXPECT_FLOAT_EQ(fan->GetTransform().GetLocalScale().z, 1.25f);
    // The height comes from the single step in which fan_rock was playing, 2 * 0.25 = 0.5.
    // Switching clips leaves the values of the old one where they were.
    const float yAtSwitch = fan->GetTransform().GetLocalPosition().y;
    EXPECT_FLOAT_EQ(yAtSwitch, 0.5f); // fan_rock no longer moves it

    anim->Stop("fan_rock"); // not the playing one: nothing
    EXPECT_TRUE(anim->IsPlaying("Blend"));
    anim->Stop();
    Step(0.25f);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_FLOAT_EQ(fan->GetTransform().GetLocalScale().z, 1.25f); // the pose stays

    // An unknown name returns false, logs an error with the object's name and starts nothing.
    EXPECT_FALSE(anim->Play("Missing"));
    EXPECT_TRUE(log().Has(LogLevel::Error, "ERROR: (Animation) (Fan) has no clip 'Missing'"));
    EXPECT_FALSE(anim->IsPlaying());
}

TEST_F(ClipTest, DefaultClipPlaysWhenTheObjectStarts) {
    // This object and the next have no "Blade" child, so two of the clip's three curves have no
    // target. The remaining one moves the object itself.
    GameObject* go = Make("Auto");
    auto* a = go->AddComponent<Animation>();
    a->AddClip(FanRock());
    a->clip = "fan_rock";
    GameObject* go2 = Make("Manual");
    auto* b = go2->AddComponent<Animation>();
    b->AddClip(FanRock());
    b->clip = "fan_rock";
    b->playAutomatically = false;
    Step(0.25f);
    EXPECT_TRUE(a->IsPlaying("fan_rock"));
    EXPECT_FALSE(b->IsPlaying());
    // The missing child is reported once, at play, not every frame.
    EXPECT_EQ(log().CountContaining("WARNING: (Animation) (Auto) clip 'fan_rock' drives 'Blade/localEulerAngles.z', "
                                    "which is not there"),
              1);
    Step(0.25f);
    EXPECT_EQ(log().CountContaining("(Auto) clip 'fan_rock' drives"), 2); // the blade's two curves
    // Two steps of 0.25 s make 0.5 s of play and a height of 1, so the step that started the clip
    // also advanced it, and the unresolved curves did not hold back the working one.
    EXPECT_FLOAT_EQ(go->GetTransform().GetLocalPosition().y, 1);
}

TEST_F(ClipTest, MaterialValuesGoThroughTheWorldsHook) {
    AnimationClip blend("Blend");
    // The part after "material." is handed to the hook as the property name, so this curve arrives
    // there as "_EmisColor.r" on the Blade object.
    blend.SetCurve("Blade", "material._EmisColor.r", AnimationCurve::Linear(0, 0, 1, 1));
    blend.SetCurve("", "material._Fade", AnimationCurve::Linear(0, 1, 1, 0));
    // A property that cannot be animated is refused with an error and adds no binding, which is
    // why the count below stays at 2.
    EXPECT_FALSE(blend.SetCurve("", "colour", AnimationCurve()));
    EXPECT_TRUE(log().Has(LogLevel::Error, "ERROR: (AnimationClip) 'Blend': cannot animate 'colour'"));
    EXPECT_EQ(blend.GetBindings().size(), 2u);
    anim->AddClip(blend);

    anim->Play("Blend"); // no hook yet: said once per curve
    EXPECT_TRUE(log().Has(LogLevel::Warning, "clip 'Blend' drives 'Blade/material._EmisColor.r', which is not there"));
    EXPECT_TRUE(log().Has(LogLevel::Warning, "clip 'Blend' drives 'material._Fade', which is not there"));

    std::vector<std::string> writes;
    // The hook keeps a reference to the local vector, so the vector must outlive the frames that
    // write to it.
    world().AddSystem<MaterialAnimationHook>().setFloat = [&](GameObject& go, std::string_view p, float v) {
        writes.push_back(go.GetName() + " " + std::string(p) + " " + std::to_string(v));
    };
    log().Clear();
    // Playing again looks the targets up afresh and now finds the hook. The log was cleared first
    // so that the earlier warnings do not count in the final check.
    anim->Play("Blend");
    Step(0.25f);
    // The first pair is the pose written by Play at time 0, the second pair the step to 0.25 s,
    // where the fade is 1 - 0.25. Within a pose the writes follow the order in which the curves
    // were added.
    EXPECT_EQ(writes, (std::vector<std::string>{"Blade _EmisColor.r 0.000000", "Fan _Fade 1.000000",
                                                 "Blade _EmisColor.r 0.250000", "Fan _Fade 0.750000"}));
    EXPECT_EQ(log().Lines().size(), 0u);
}

TEST_F(ClipTest, ReplacingAClipByNameStopsTheOldOne) {
    anim->AddClip(FanRock());
    anim->Play("fan_rock");
    AnimationClip other("fan_rock");
    other.SetCurve("", AnimatedProperty::LocalPositionZ, AnimationCurve::Linear(0, 0, 2, 4));
    // A clip with a known name takes the place of the old one: the count stays at 1 and playback
    // stops instead of carrying on with the new curves.
    anim->AddClip(other);
    EXPECT_EQ(anim->GetClipCount(), 1);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_FLOAT_EQ(anim->GetClip("fan_rock")->GetLength(), 2);
    // Same path and property, so this replaces the two-second curve, and the length derived from
    // the curves shrinks with it.
    other.SetCurve("", AnimatedProperty::LocalPositionZ, AnimationCurve::Linear(0, 0, 0.5f, 4)); // a shorter curve
    EXPECT_FLOAT_EQ(other.GetLength(), 0.5f);
    other.SetLength(3);
    other.SetCurve("", AnimatedProperty::LocalPositionY, AnimationCurve::Linear(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(other.GetLength(), 3); // a length that was set stays
    anim->RemoveClip("fan_rock");
    EXPECT_EQ(anim->GetClip("fan_rock"), nullptr);
}

} // namespace
