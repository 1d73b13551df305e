// The small effects the targets raise (the knife, the tinted splats, the flame) and the two field
// parts that stand beside them: the jumping shadow and the sound trigger, by contact and by view.
#include <memory>
#include <string>
#include <vector>

#include "TargetFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "game/derby/effects/Effect_Flame.h"
#include "game/derby/effects/Effect_Knife.h"
#include "game/derby/effects/Effect_Splat.h"
#include "game/derby/effects/HRD_Shadow.h"
#include "game/derby/effects/ZOB_Shadow.h"
#include "game/derby/targets/SoundTrigger.h"

namespace derbytest {
namespace {

// 1/16 s frames: exact in binary, so each quarter of the knife's flight ends on a frame.
constexpr float kDt = 0.0625f;

class SmallEffects : public TargetFixture {
protected:
    template <class T>
    T& Spawn(const std::string& name, Vector3 at) {
        // The pool returns the common effect type. The cast also checks that the template carries
        // the expected class.
        T* e = dynamic_cast<T*>(pool->SpawnEffect(name, at, kNoTurn));
        EXPECT_NE(e, nullptr) << name;
        return *e;
    }
    /// A shadow of 2 x 1 that has started.
    template <class T>
    T& Shadow() {
        GameObject* go = Make("Shadow");
        // The sprite gets its size before the shadow is added, so 2 x 1 is what the shadow finds
        // when the step starts it.
        go->AddComponent<PackedSprite>()->SetSize(2, 1);
        T* shadow = go->AddComponent<T>();
        Step(kDt);
        return *shadow;
    }
    // Width and height go into one vector, with z at 0, so a single comparison covers both.
    static Vector3 SizeOf(ZOB_Shadow& s) {
        const PackedSprite& sprite = *s.GetComponent<PackedSprite>();
        return {sprite.GetWidth(), sprite.GetHeight(), 0};
    }
};

TEST_F(SmallEffects, TheKnifeFliesToItsMarkInAQuarterSecondWhateverItsSpeedAndStaysUntilDespawned) {
    const Vector3 from{0, 40, 0}, to{2, 40, 0};
    for (float speed : {1.0f, 30.0f}) {
        SCOPED_TRACE(speed);
        Effect_Knife& knife = Spawn<Effect_Knife>("p_Knife", from);
        // The speed is kept and can be read back, but it does not set the pace: 1 and 30 give the
        // same flight.
        knife.ThrowKnife(speed, to);
        EXPECT_EQ(knife.ThrowSpeed(), speed);
        EXPECT_EQ(knife.ThrowOrigin(), from);
        EXPECT_EQ(knife.GetTransform().GetPosition(), from) << "it moves at the end of a frame";
        // Four frames of 1/16 s make the quarter second, each covering a quarter of the way: x is
        // 0.5, 1, 1.5, then 2.
        for (float share : {0.25f, 0.5f, 0.75f, 1.0f}) {
            Step(kDt);
            EXPECT_NEAR(glm::distance(knife.GetTransform().GetPosition(), from + (to - from) * share), 0, 1e-5f) << share;
        }
        // The knife stays at its mark after the throw and does not go back to the pool by itself.
        StepFrames(10, kDt);
        EXPECT_EQ(knife.GetTransform().GetPosition(), to);
        knife.Despawn();
        // If the throw were still running after the despawn, it would keep putting the parked
        // knife back at its mark.
        StepFrames(3, kDt);
        EXPECT_NE(knife.GetTransform().GetPosition(), to) << "the despawn ended the throw";
    }
}

TEST_F(SmallEffects, ASplatTakesTheColourOfEachFruitOnEveryMaterialAndTheTalkingFruitChangesNothing) {
    struct Row {
        FRUIT kind;
        Color color;
    };
    const Color red{0.933f, 0.137f, 0.137f, 1};
    const Row rows[] = {
        {FRUIT::Cantaloupe, {0.882f, 0.69f, 0.302f, 1}}, {FRUIT::Rapberry, red},
        {FRUIT::Banana, {0.882f, 0.773f, 0.318f, 1}},    {FRUIT::Apple, {0.867f, 0.243f, 0.243f, 1}},
        {FRUIT::Pineapple, {1, 0.953f, 0.075f, 1}},      {FRUIT::Strawberry, red},
        {FRUIT::Tomato, red},                            {FRUIT::Stitchy, red},
    };
    Effect_Splat& splat = Spawn<Effect_Splat>("p_Effect_Bruise_Splat", {0, 40, 0});
    const Color untinted{0.1f, 0.2f, 0.3f, 1};
    // Two new materials replace the list, which shows that each entry is tinted and keeps this
    // test's colours off the template's shared material.
    splat.MaterialsToColor = {Material::Create(ShaderKind::Transparent), Material::Create(ShaderKind::Transparent)};
    for (const Row& r : rows) {
        SCOPED_TRACE(ToString(r.kind));
        // Several fruits share the same red, so the colour is put back before each one. Otherwise
        // a fruit that tinted nothing could pass on the colour of the one before.
        for (const auto& m : splat.MaterialsToColor) m->SetColor("_EmisColor", untinted);
        splat.ColorParticle(r.kind);
        for (const auto& m : splat.MaterialsToColor) EXPECT_EQ(m->GetColor("_EmisColor"), r.color);
    }
    // Neither the talking fruit nor a number outside the enum has a colour, and both must leave
    // the materials as they were.
    for (FRUIT other : {FRUIT::Zestle, FRUIT(42)}) {
        for (const auto& m : splat.MaterialsToColor) m->SetColor("_EmisColor", untinted);
        splat.ColorParticle(other);
        for (const auto& m : splat.MaterialsToColor) EXPECT_EQ(m->GetColor("_EmisColor"), untinted);
    }
    splat.MaterialsToColor.clear();
    splat.ColorParticle(FRUIT::Apple); // nothing to tint
}

TEST_F(SmallEffects, CopiesOfASplatShareTheTemplatesMaterialSoATintShowsOnEach) {
    Effect_Splat& a = Spawn<Effect_Splat>("p_Effect_Bruise_Splat", {0, 40, 0});
    Effect_Splat& b = Spawn<Effect_Splat>("p_Effect_Bruise_Splat", {1, 40, 0});
    ASSERT_NE(&a, &b);
    ASSERT_EQ(a.MaterialsToColor.size(), 1u);
    // Only the first copy is tinted, yet the second shows it. A tint is therefore shared, and the
    // latest one counts for all copies.
    a.ColorParticle(FRUIT::Banana);
    Color banana;
    ASSERT_TRUE(Effect_Splat::ColorOf(FRUIT::Banana, banana));
    EXPECT_EQ(b.MaterialsToColor.at(0)->GetColor("_EmisColor"), banana);
}

TEST_F(SmallEffects, TheFlameLeavesItsFruitWhenItIsDespawned) {
    GameObject* fruit = Make("Fruit");
    Effect_Flame& flame = Spawn<Effect_Flame>("p_Effect_Flame", {0, 40, 0});
    flame.GetTransform().SetParent(&fruit->GetTransform());
    // The flame has to let go of the fruit as it returns to the pool, or it would go on following
    // the fruit while idle.
    flame.Despawn();
    EXPECT_EQ(flame.GetTransform().GetParent(), nullptr);
    EXPECT_FALSE(flame.IsAlive());
    EXPECT_EQ(pool->IdleCount("p_Effect_Flame"), 2);
}

// The jump lasts 1 s, 16 frames here: eight down to half size and eight back up. Both sides scale
// by the same factor, so the shadow keeps its shape.
TEST_F(SmallEffects, AShadowShrinksToHalfInHalfItsJumpAndEndsAtItsFullSize) {
    ZOB_Shadow& shadow = Shadow<ZOB_Shadow>();
    shadow.Jump();
    EXPECT_EQ(SizeOf(shadow), Vector3(2, 1, 0));
    // Four of the eight shrinking frames bring the factor to 0.75, so 2 x 1 becomes 1.5 x 0.75.
    StepFrames(4, kDt);
    EXPECT_EQ(SizeOf(shadow), Vector3(1.5f, 0.75f, 0)) << "halfway down";
    StepFrames(4, kDt); // 0.5 s
    EXPECT_EQ(SizeOf(shadow), Vector3(1, 0.5f, 0));
    // Seven of the eight growing frames: 0.5 + 0.5 * 7/8 = 0.9375, so the width is 1.875. The next
    // frame must set the full size.
    StepFrames(7, kDt);
    EXPECT_EQ(SizeOf(shadow), Vector3(1.875f, 0.9375f, 0)) << "the last step of the growth";
    Step(kDt); // 1 s
    EXPECT_EQ(SizeOf(shadow), Vector3(2, 1, 0)) << "full size, not 15/16 of it";
    StepFrames(8, kDt);
    EXPECT_EQ(SizeOf(shadow), Vector3(2, 1, 0));
}

TEST_F(SmallEffects, TheDerbysShadowJumpsAtZorbinJumpWhileEnabled) {
    HRD_Shadow& shadow = Shadow<HRD_Shadow>();
    HRD_Manager_HomeRunDerby::ZorbinJump.Raise();
    StepFrames(8, kDt);
    EXPECT_EQ(SizeOf(shadow), Vector3(1, 0.5f, 0));
    // 20 frames in all, 1.25 s, so the jump is over and the shadow is at full size before it is
    // disabled.
    StepFrames(12, kDt);
    shadow.SetEnabled(false);
    HRD_Manager_HomeRunDerby::ZorbinJump.Raise();
    StepFrames(8, kDt);
    EXPECT_EQ(SizeOf(shadow), Vector3(2, 1, 0));
    // Disabling removes the handler itself, so the event holds no reference to a shadow that is
    // switched off.
    EXPECT_FALSE(HRD_Manager_HomeRunDerby::ZorbinJump.HasHandlers());
}

TEST_F(SmallEffects, ASoundTriggerPlaysOnEveryStrongEnoughStrikeOfTheBattedFruitAndNeverInViewMode) {
    GameObject* go = Make("Pot");
    go->AddComponent<BoxCollider>();
    auto* trigger = go->AddComponent<SoundTrigger>();
    trigger->SoundClip = "SFX Fire";
    trigger->MinimumVelocityRequired = 4;
    GameObject* fruit = Make("Fruit");
    fruit->SetTag("HRD_Ball_Hit");
    GameObject* other = Make("Other");
    // The minimum of 4 is inclusive: 3 stays silent, while 4, 6 and 6 each play, and the repeated
    // 6 shows that the trigger works more than once.
    for (float speed : {3.0f, 4.0f, 6.0f, 6.0f}) trigger->OnCollisionEnter(ContactOf(*fruit, {0, 0, 0}, speed));
    // Hard enough, but without the batted fruit's tag, so it adds no sound.
    trigger->OnCollisionEnter(ContactOf(*other, {0, 0, 0}, 10));
    Hear();
    EXPECT_EQ(heard, (std::vector<std::string>{"SFX Fire 1.00", "SFX Fire 1.00", "SFX Fire 1.00"}));

    heard.clear();
    // In this mode being seen starts the sound, so even a hard strike by the right fruit is
    // ignored.
    trigger->PlayOnVisible = true;
    trigger->OnCollisionEnter(ContactOf(*fruit, {0, 0, 0}, 10));
    Hear();
    EXPECT_TRUE(heard.empty());

    // A trigger without a collider is reported as information and not as a warning.
    Make("Bare")->AddComponent<SoundTrigger>();
    EXPECT_TRUE(log().Has(LogLevel::Info, "No collider found on SoundTrigger: Bare"));
}

TEST_F(SmallEffects, TheFansWhirFadesInWhileTheFanIsInViewAndStopsAtOnceWhenItLeaves) {
    // Being in view is decided by the render system, so it has to run. The null renderer lets it
    // do so without drawing.
    world().AddSystem<RenderSystem>(std::make_unique<NullRenderer>());
    GameObject* fan = Instantiate(scenes.LoadTemplate("derby/targets/HRD_CeilingFan"), Vector3(0, 80, 0), kNoTurn);
    ASSERT_NE(fan->GetComponent<SoundTrigger>(), nullptr);
    GameObject* eye = Make("Camera");
    eye->GetTransform().SetPosition({0, 80, -10});
    Camera* camera = eye->AddComponent<Camera>();
    camera->orthographic = true;
    // The view reaches 5 units above and below its centre, and the camera stands level with the
    // fan.
    camera->orthographicSize = 5;

    Step(kStep);
    Vellora::Vell_AudioReference* whir = Playing("Fan Whir");
    ASSERT_NE(whir, nullptr) << "in view";
    EXPECT_LT(whir->volume(), 0.02f) << "from silence";
    // The fade takes 1 s and is even, so the volume is about 0.5 here and full after another 0.6
    // s.
    Run(0.5f);
    EXPECT_NEAR(whir->volume(), 0.5f, 0.03f);
    Run(0.6f);
    EXPECT_FLOAT_EQ(whir->volume(), 1);

    // Far to the side of the fan, well outside the view.
    eye->GetTransform().SetPosition({500, 80, -10});
    Step(kStep);
    EXPECT_EQ(Playing("Fan Whir"), nullptr) << "stopped at once, not after its fade";
    // Longer than the fade, so a sound that came back late would be caught.
    Run(1.2f);
    EXPECT_EQ(Playing("Fan Whir"), nullptr);

    eye->GetTransform().SetPosition({0, 80, -10});
    Step(kStep);
    EXPECT_NE(Playing("Fan Whir"), nullptr) << "back in view";
}

} // namespace
} // namespace derbytest
