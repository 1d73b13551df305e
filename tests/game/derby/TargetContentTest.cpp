// The derby's content for its targets and their effects: the target templates, the balloon, the
// effect templates the targets spawn by name, the floor of the field, the fruit's faces and the
// sound events the targets play.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "TargetFixture.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Resources.h"
#include "game/derby/effects/Effect_Flame.h"
#include "game/derby/effects/Effect_Knife.h"
#include "game/derby/effects/Effect_Splat.h"
#include "game/derby/targets/HRD_Gizmo_BallStopper.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget_ACVent.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget_CeilingFan.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget_CuttingBoard.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget_Fire.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget_Ground.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget_Horizontal_Bruise.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget_Puffnell.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget_Vertical_Bruise.h"
#include "game/derby/targets/ScoreCollectible.h"
#include "game/derby/targets/SoundTrigger.h"

namespace derbytest {
namespace {

// Content is checked by instantiating it: a test names a template, Copy puts an instance into the
// world the fixture has built, and the test reads its components, tags and fields. Tests that
// demand a quiet start clear the log before copying and then expect Problems to be empty, so that
// order matters. The pool test works on the fixture's own effect pool instead, and the sound test
// reads the scene's template as data without instantiating it. No contact is made by hand here.
class TargetContent : public TargetFixture {
protected:
    // A name that does not load is recorded as a failure naming the template and gives null, so a
    // caller can stop at its own ASSERT_NE.
    GameObject* Copy(const std::string& name, Vector3 at = {0, 80, 0}) {
        TemplateRef t = scenes.LoadTemplate(name);
        EXPECT_NE(t, nullptr) << name;
        return t ? Instantiate(t, at, kNoTurn) : nullptr;
    }
    /// The warnings and errors logged since the last Clear, one a line.
    std::string Problems() {
        // An empty result means nothing was logged above Info. Comparing the text with "" rather
        // than counting makes a failing test print the offending lines themselves.
        std::string out;
        for (const LogLine& l : log().Lines())
            if (l.level != LogLevel::Info) out += l.text + "\n";
        return out;
    }
    // Each instantiation is a plain static function with the same signature, so a table row can
    // hold &Has<T> as a function pointer and ask for a different class per row. A null object
    // counts as not having the component.
    template <class T>
    static bool Has(GameObject* go) {
        return go && go->GetComponentInChildren<T>(true) != nullptr;
    }
};

TEST_F(TargetContent, EachTargetTemplateWakesCleanlyTaggedAsATargetWithItsParts) {
    struct Row {
        const char* name;
        // The exact answer expected of CompareTag, so a row with false also fails if the tag is
        // present, as for the ball stopper.
        bool tagged;
        bool (*has)(GameObject*);
    };
    const Row rows[] = {
        {"HRD_ACVent", true, &Has<HRD_Gizmo_BonusPointTarget_ACVent>},
        {"HRD_CeilingFan", true, &Has<HRD_Gizmo_BonusPointTarget_CeilingFan>},
        {"HRD_CuttingBoard", true, &Has<HRD_Gizmo_BonusPointTarget_CuttingBoard>},
        {"HRD_Counter", true, &Has<HRD_Gizmo_BonusPointTarget_Horizontal_Bruise>},
        {"HRD_Wall", true, &Has<HRD_Gizmo_BonusPointTarget_Vertical_Bruise>},
        {"HRD_Puffnell", true, &Has<HRD_Gizmo_BonusPointTarget_Puffnell>},
        {"HRD_BallStopper", false, &Has<HRD_Gizmo_BallStopper>},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Cleared per row, so a warning is charged to the template that caused it and not to the
        // rows after it.
        log().Clear();
        GameObject* go = Copy(std::string("derby/targets/") + r.name);
        ASSERT_NE(go, nullptr);
        // One physics step runs before the checks, so what the copy logs in its first step counts
        // too, not just what it logs while being instantiated.
        Step(kStep);
        EXPECT_TRUE(r.has(go));
        EXPECT_EQ(go->CompareTag("HRD_BonusPointTarget"), r.tagged);
        EXPECT_EQ(Problems(), "");
    }

    // The fire sits in a pan (the Banana's achievement looks for it).
    log().Clear();
    GameObject* pan = Copy("derby/targets/HRD_Pan");
    auto* fire = pan->GetComponentInChildren<HRD_Gizmo_BonusPointTarget_Fire>(true);
    ASSERT_NE(fire, nullptr);
    EXPECT_TRUE(fire->GetGameObject().CompareTag("HRD_BonusPointTarget"));
    ASSERT_NE(fire->GetTransform().GetParent(), nullptr);
    // A substring match, because instances carry a suffix: a parent named "HRD_Pan(Clone)" passes.
    // The match is case sensitive.
    EXPECT_NE(fire->GetTransform().GetParent()->GetGameObject().GetName().find("Pan"), std::string::npos);
    EXPECT_EQ(Problems(), "");

    // The fan rocks, and whirs while it is seen.
    GameObject* fan = Copy("derby/targets/HRD_CeilingFan");
    EXPECT_TRUE(fan->GetComponent<Animation>()->GetClip("fan_rock") != nullptr);
    EXPECT_TRUE(fan->GetComponent<SoundTrigger>()->PlayOnVisible);

    // Puffnell's figure and its own voices.
    auto& puff = *Copy("derby/targets/HRD_Puffnell")->GetComponent<HRD_Gizmo_BonusPointTarget_Puffnell>();
    EXPECT_NE(puff.puffnell.Get(), nullptr);
    EXPECT_NE(puff.mySource.Get(), nullptr);
    // Needed beside the loop below, which would pass without checking anything if the list were
    // empty.
    EXPECT_FALSE(puff.allClips.empty());
    for (const auto& clip : puff.allClips) EXPECT_NE(clip, nullptr);
}

TEST_F(TargetContent, TheBalloonIsATaggedTriggerWithItsBurst) {
    GameObject* go = Copy("derby/pScoreCollectible");
    EXPECT_EQ(go->GetName(), "pScoreCollectible(Clone)") << "the name the batted fruit knows";
    EXPECT_TRUE(go->CompareTag("HRD_BonusPointTarget"));
    ASSERT_NE(go->GetComponent<Collider>(), nullptr);
    EXPECT_TRUE(go->GetComponent<Collider>()->IsTrigger());
    auto& balloon = *go->GetComponent<ScoreCollectible>();
    EXPECT_NE(balloon.poppedParticle.Get(), nullptr);
    EXPECT_NE(balloon.poppedParticleMaterial, nullptr);
    for (const char* colour : {"Red", "Green", "Blue", "Purple", "Yellow"})
        EXPECT_TRUE(go->GetComponent<PackedSprite>()->HasAnimation(colour)) << colour;
}

TEST_F(TargetContent, EveryEffectATargetSpawnsIsInThePoolAsItsOwnClass) {
    // The fixture's pool holds the derby's own templates, by the names the targets spawn.
    struct Row {
        std::string name;
        // Called with whatever the pool spawns under that name, null included, so each check must
        // cope with null.
        bool (*is)(ZOB_SpecialEffect*);
    };
    // dynamic_cast turns both null and a wrong class into null, which fails the row. Only the
    // first material is examined; later entries may be empty without failing here.
    auto splat = [](ZOB_SpecialEffect* e) {
        auto* s = dynamic_cast<Effect_Splat*>(e);
        return s && !s->MaterialsToColor.empty() && s->MaterialsToColor[0] != nullptr;
    };
    // For effects whose class does not matter to this test: it is enough that the pool hands out a
    // copy.
    auto any = [](ZOB_SpecialEffect* e) { return e != nullptr; };
    std::vector<Row> rows = {
        {"p_Effect_Freeze", any},
        {"p_Effect_Slice_Fan", splat},
        {"p_Knife", [](ZOB_SpecialEffect* e) { return dynamic_cast<Effect_Knife*>(e) != nullptr; }},
        {"p_Effect_Slice", splat},
        {"p_Effect_Flame_Burst", any},
        {"p_Effect_Flame", [](ZOB_SpecialEffect* e) { return dynamic_cast<Effect_Flame*>(e) != nullptr; }},
        {"p_Effect_Bruise_Splat", splat},
        {"p_Effect_Counter_Splat", splat},
        {"p_Effect_Vertical_Splat", splat},
    };
    // Both ends are included and the enum values between them are taken as contiguous. The names
    // come from ToString, while Library lists its slices by hand, so a fruit added inside this
    // range fails here until its slice is listed there too.
    for (int k = int(FRUIT::Cantaloupe); k <= int(FRUIT::Stitchy); ++k) rows.push_back({"p_Slice_" + ToString(FRUIT(k)), any});
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Asked before spawning, so a failure tells a template absent from the pool apart from one
        // that is present but yields the wrong class.
        EXPECT_TRUE(pool->ContainsEffect(r.name));
        EXPECT_TRUE(r.is(pool->SpawnEffect(r.name, {0, 80, 0}, kNoTurn)));
    }
    pool->DespawnAllEffects();

    // Copies of every one of them wake without a word.
    log().Clear();
    // The fixture clears the log after filling its own pool, which discards anything those copies
    // said. Building a second pool from the same library after a fresh clear brings such messages
    // to light.
    MakePool(Library());
    EXPECT_EQ(Problems(), "");
}

TEST_F(TargetContent, TheFloorOfTheFieldBruisesUnderItsOwnTagAndNeverBumps) {
    // Tagged "Ground" for the fruit's ground drag and the plate height, so it is no target the
    // score manager joins: it scores nothing and gives no bump.
    log().Clear();
    GameObject* field = Copy("derby/HRD_Field_Test", {0, 200, 0});
    GameObject* ground = FindIn(field->GetTransform(), "Ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_TRUE(ground->CompareTag("Ground"));
    auto* floor = ground->GetComponent<HRD_Gizmo_BonusPointTarget_Ground>();
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->PointValue, 0);
    // With the lower and upper force both zero, no value between them can push the fruit.
    EXPECT_EQ(floor->minForceAdd, 0);
    EXPECT_EQ(floor->maxForceAdd, 0);
    EXPECT_GT(floor->minForceForTrigger, 0);
    EXPECT_EQ(Problems(), "");
}

TEST_F(TargetContent, EachFruitHasTheFacesTheTargetsShow) {
    const char* looks[] = {"Talking",       "Pitch",        "Scream",       "Burned",
                           "SlicedBurned",  "Bruised",      "TalkingBruised", "SlicedBruised",
                           "BurnedBruised", "SlicedBurnedBruised"};
    for (int k = int(FRUIT::Cantaloupe); k <= int(FRUIT::Stitchy); ++k) {
        const std::string name = "derby/p_Ball_Hit_" + ToString(FRUIT(k));
        SCOPED_TRACE(name);
        // Earlier copies stay in the world during the loop, so each is set 3 further along x: the
        // value 2 lands at x = 6, the value 3 at x = 9.
        GameObject* go = Copy(name, {float(k) * 3, 80, 0});
        PackedSprite* face = go->GetComponentInChildren<PackedSprite>(true);
        ASSERT_NE(face, nullptr);
        for (const char* look : looks) EXPECT_TRUE(face->HasAnimation(look)) << look;
    }
}

TEST_F(TargetContent, EverySoundTheTargetsPlayIsAnEventOfTheDerbySceneWithItsClip) {
    std::vector<std::string> sounds = {"SFX Freeze",     "SFX FanChop",   "SFX KnifeChop",       "SFX Fire",
                                       "SFX BalloonPop", "Collide Normal", "Collide Bruise", "Collide SmallBruise",
                                       "Fan Whir"};
    for (int k = int(FRUIT::Cantaloupe); k <= int(FRUIT::Stitchy); ++k) sounds.push_back(ToString(FRUIT(k)) + " Scream");
    std::vector<std::string> events;
    const Json scene = scenes.LoadTemplate("derby/DerbyTestScene")->GetRoot();
    // A std::function rather than auto, since the lambda must call itself by name to descend into
    // children. Objects without "components" or "children" are read as having empty lists, but a
    // sound manager must have "pools" and each pool "slugs".
    std::function<void(const Json&)> walk = [&](const Json& o) {
        for (const Json& c : o.value("components", Json::array()))
            if (c.value("type", "") == "Vell_SoundManager")
                for (const Json& p : c.at("pools"))
                    for (const Json& s : p.at("slugs")) events.push_back(s.get<std::string>());
        for (const Json& child : o.value("children", Json::array())) walk(child);
    };
    walk(scene);
    for (const std::string& s : sounds) {
        SCOPED_TRACE(s);
        EXPECT_NE(std::find(events.begin(), events.end(), s), events.end()) << "listed by the scene's sound manager";
        std::string file = s;
        // Event names contain spaces and clip files underscores: "SFX BalloonPop" is loaded as
        // "derby/sounds/SFX_BalloonPop". Renaming an event therefore means renaming its clip as
        // well.
        std::replace(file.begin(), file.end(), ' ', '_');
        const auto clip = Resources::Load<AudioClip>("derby/sounds/" + file);
        ASSERT_NE(clip, nullptr) << file;
        EXPECT_GT(clip->length(), 0);
    }
}

} // namespace
} // namespace derbytest
