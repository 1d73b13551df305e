/*
 * Spawns text effects from a pool and checks what each copy carries, how long it lives and how it
 * comes back to its idle queue. The fixture's pool holds two timed copies and one endless copy, so
 * a queue can be drained with a spawn or two. A life span given at the spawn replaces the
 * template's, with -1 for a text that does not end by itself. The tests on the plain fixture build
 * pools of their own, one with the templates swapped and one whose templates lack a SpriteText.
 */
#include <string>

#include "DerbyFixture.h"
#include "engine/core/Log.h"
#include "engine/kit/SpriteText.h"

namespace derbytest {
namespace {

class TextEffectTest : public DerbyFixture {
protected:
    TextEffectTest() : pool(MakePool({{Content("p_Effect_Text"), 2}, {Content("p_Effect_Text_NoLifetime"), 1}})) {}

    static ZOB_SpecialEffect* EffectOf(SpriteText* text) { return text->GetComponent<ZOB_SpecialEffect>(); }
    // Gives the 1-based number of the frame on which the effect died, or -1 if it outlived `limit`
    // frames. The check follows the step, so even an effect that is dead already costs one frame.
    int FramesAlive(ZOB_SpecialEffect* e, float dt, int limit) {
        for (int i = 1; i <= limit; ++i) {
            Step(dt);
            if (!e->IsAlive()) return i;
        }
        return -1;
    }

    HRD_EffectsManager* pool;
};

TEST_F(TextEffectTest, ATimedTextCarriesItsLabelColourAndSizeAndEndsAfterItsOwnLife) {
    const Color gold{1, 0.8f, 0, 1};
    SpriteText* text = pool->SpawnTextEffect("+50", {3, 2, 1}, gold, 50, 0.75f);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), "+50");
    EXPECT_EQ(text->color, gold);
    EXPECT_EQ(text->characterSize, 50);
    EXPECT_EQ(text->GetTransform().GetPosition(), Vector3(3, 2, 1));
    ZOB_SpecialEffect* e = EffectOf(text);
    EXPECT_EQ(e->MaxLife(), 0.75f);
    // 0.75 / 0.05 is 15 frames, with one of slack for rounding. The template's span would take
    // about 40, still under the limit of 100.
    EXPECT_NEAR(FramesAlive(e, 0.05f, 100), 15, 1); // its own 0.75 s, not the template's 2 s
    EXPECT_EQ(pool->IdleCount("p_Effect_Text"), 2);
}

TEST_F(TextEffectTest, ANoLifetimeTextStaysUntilItsHolderDespawnsIt) {
    SpriteText* text = pool->SpawnTextEffectNoLifetime("HOME RUN", {0, 0, 0}, Color::White(), 40);
    ASSERT_NE(text, nullptr);
    ZOB_SpecialEffect* e = EffectOf(text);
    EXPECT_EQ(e->MaxLife(), -1);
    // 40 frames of 0.5 s are 20 s, and -1 means it was still alive after the last of them.
    EXPECT_EQ(FramesAlive(e, 0.5f, 40), -1);
    e->Despawn();
    EXPECT_EQ(pool->IdleCount("p_Effect_Text_NoLifetime"), 1);
    // The despawned copy is handed out again with a new label. It stays out, so the next spawn
    // finds the queue of one empty.
    EXPECT_EQ(pool->SpawnTextEffectNoLifetime("again", {0, 0, 0}, Color::White(), 40)->GetText(), "again");
    EXPECT_EQ(pool->SpawnTextEffectNoLifetime("none left", {0, 0, 0}, Color::White(), 40), nullptr);
    EXPECT_TRUE(log().Has(LogLevel::Warning,
                          "WARNING: trying to spawn special effect, p_Effect_Text_NoLifetime, but not enough available."));
}

TEST_F(DerbyFixture, TheLifeSpanIsGivenBeforeTheSpawnSoAMisfitTemplateCannotDecideIt) {
    // Each template carries the other kind's life span: the spawn's own span still decides.
    HRD_EffectsManager* pool = MakePool({{Content("p_Effect_Text_NoLifetime"), 1}, {Content("p_Effect_Text"), 1}});
    pool->effectTextString = "p_Effect_Text_NoLifetime";
    pool->effectTextNoLifetimeString = "p_Effect_Text";
    SpriteText* timed = pool->SpawnTextEffect("timed", {0, 0, 0}, Color::White(), 20, 0.5f);
    SpriteText* endless = pool->SpawnTextEffectNoLifetime("endless", {0, 0, 0}, Color::White(), 20);
    // 3 s pass the timed text's 0.5 s and also the 2 s of the template the endless one came from.
    StepFrames(30, 0.1f);
    EXPECT_FALSE(timed->GetComponent<ZOB_SpecialEffect>()->IsAlive());
    EXPECT_TRUE(endless->GetComponent<ZOB_SpecialEffect>()->IsAlive());
}

TEST_F(DerbyFixture, ATextCopyWithoutTextIsReportedAndGoesBackToItsQueue) {
    TemplateRef timed = Effect("p_Effect_Text", {{"maxLife", 2}});
    TemplateRef endless = Effect("p_Effect_Text_NoLifetime", {{"maxLife", -1}});
    HRD_EffectsManager* pool = MakePool({{timed, 1}, {endless, 1}});
    EXPECT_EQ(pool->SpawnTextEffect("+10", {0, 0, 0}, Color::White(), 50, 0.75f), nullptr);
    EXPECT_EQ(pool->SpawnTextEffectNoLifetime("OUT", {0, 0, 0}, Color::White(), 50), nullptr);
    EXPECT_TRUE(log().Has(LogLevel::Error,
                          "ERROR: (EffectsPool) text effect, p_Effect_Text, does not have a SpriteText component"));
    EXPECT_TRUE(log().Has(LogLevel::Error, "ERROR: (EffectsPool) text effect, p_Effect_Text_NoLifetime, does not have "
                                           "a SpriteText component"));
    // A refused copy must go back: with one copy to a queue, a lost one would leave nothing for
    // the next spawn.
    EXPECT_EQ(pool->LiveCount(), 0);
    EXPECT_EQ(pool->IdleCount("p_Effect_Text"), 1);
    EXPECT_EQ(pool->IdleCount("p_Effect_Text_NoLifetime"), 1);
}

} // namespace
} // namespace derbytest
