// The targets that bruise the batted fruit: the floor, the other horizontal surfaces, the walls
// and Puffnell. For runs of touches at given speeds: what is heard and how loud, the splats, the
// fruit's flag and face, and the raises. Then a real landing, and what each target does with
// touches it cannot use.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "TargetFixture.h"
#include "engine/audio/AudioSource.h"
#include "game/derby/effects/Effect_Splat.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget_ACVent.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget_CeilingFan.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget_CuttingBoard.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget_Fire.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget_Ground.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget_Puffnell.h"

namespace derbytest {
namespace {

// Compared with ==, which is exact for -1. Real touch speeds in the runs are positive, so the two
// can't be confused.
constexpr float kPitch = -1; // in a run of speeds: the next pitch starts

// An expected splat: the effect's prefab name, its world position and its rotation in degrees.
struct Splat {
    const char* name;
    Vector3 at;
    Vector3 euler;
};

// Makes touches by hand, with a chosen point and speed, so that each run is exact and doesn't
// depend on how a real fruit bounces.
class BruisingTargets : public TargetFixture {
protected:
    /// Where each target is touched: the top of the boxes and of Puffnell, the wall's face.
    Vector3 PointOn(const std::string& target) {
        const Vector3 c = Object(target)->GetTransform().GetPosition();
        // The points lie off the target's centre, so a splat placed by the centre instead of by
        // the touch would fail its row.
        if (target == "Wall") return c + Vector3(-0.5f, 1, 0.2f);
        if (target == "Puffnell") return c + Vector3(0, 1, 0);
        return c + Vector3(0.5f, 0.5f, 0.2f);
    }
    /// The fruit is held well away from the real colliders, so that only the touches made by
    /// hand reach the target.
    Ball_Hit& FruitNear(const std::string& target) {
        return Fruit(FRUIT::Apple, Object(target)->GetTransform().GetPosition() + Vector3(0, 6, 0));
    }
    // Plays the run in order on one fruit and one target, so that marks, bruises and thud volumes
    // carry over from touch to touch until a kPitch entry.
    void TouchAll(HRD_Gizmo_BonusPointTarget& t, Ball_Hit& fruit, const std::string& target, const std::vector<float>& speeds) {
        for (float v : speeds) {
            if (v == kPitch) HRD_Manager_HomeRunDerby::StartPitch.Raise();
            else Touch(t, fruit.GetGameObject(), PointOn(target), v);
        }
    }
};

TEST_F(BruisingTargets, RunsOfTouchesGiveTheirSoundsSplatsFlagsFacesAndRaises) {
    const Vector3 floor = PointOn("Floor"), counter = PointOn("Counter"), wall = PointOn("Wall");
    // The big splat lies at the fixed height -2.49 and 1 nearer on z, whatever the height of the
    // touch; the counter's rows expect the same height.
    const Splat big{"p_Effect_Bruise_Splat", {floor.x, -2.49f, floor.z - 1}, {0, 0, 0}};
    // On the floor the small splat has a fixed height of 0.01, while the counter places its own
    // 0.25 above the touch.
    const Splat small{"p_Effect_Counter_Splat", {floor.x, 0.01f, floor.z - 0.3f}, {0, 0, 0}};
    // Stands 0.25 out from the wall's face along -x and is turned half round about z.
    const Splat wallSplat{"p_Effect_Vertical_Splat", wall - Vector3(0.25f, 0, 0), {0, 0, 180}};
    struct Row {
        const char* what;
        const char* target;
        // So 8 is a hard touch, and 1, 2 and 3 are soft ones.
        std::vector<float> speeds; // the targets' limit is 5
        BALLSTATUS before;
        const char* face;
        // The sounds in the order played, each ending in its volume. The whole list must match, so
        // an extra sound fails the row as well.
        std::vector<std::string> heard;
        std::vector<Splat> splats;
        // The fruit's own BRUISED flag after the run. Puffnell changes the face and plays the
        // bruise sound but leaves this flag unset.
        bool bruised;
        int raises;
        const char* faceAfter;
    };
    const BALLSTATUS normal = BALLSTATUS::NORMAL;
    const std::string bruise = "Collide Bruise 1.00", smallBruise = "Collide SmallBruise 1.00";
    // Thuds fade from 1.00 to 0.66 to 0.33 and then stay at 0.33.
    const std::string thud1 = "Collide Normal 1.00", thud2 = "Collide Normal 0.66", thud3 = "Collide Normal 0.33";
    // In the floor's run 3, 8, 3 the first touch gives the small bruise, the second a full thud
    // and the big bruise, and the third thuds at 1.00 again: the big bruise restarts the fading,
    // or it would be 0.66. Floor and wall differ on a fruit bruised in an earlier pitch. The floor
    // bruises it again with sound and splat, while in the wall's long run the last 8 adds a raise
    // and nothing else, hence 2 raises but one splat.
    const std::vector<Row> rows = {
        {"a hard landing, then bounces ever quieter", "Floor", {8, 3, 3, 3, 3}, normal, "",
         {bruise, thud1, thud2, thud3, thud3}, {big}, true, 1, "Bruised"},
        {"soft, then hard: both bruises, the second touch thuds", "Floor", {3, 8, 3}, normal, "Talking",
         {smallBruise, thud1, bruise, thud1}, {small, big}, true, 1, "TalkingBruised"},
        {"two soft touches: one small bruise", "Floor", {3, 3}, normal, "Talking", {smallBruise, thud1}, {small}, false,
         0, "Talking"},
        {"the next pitch bruises again", "Floor", {8, kPitch, 8}, normal, "Burned", {bruise, bruise}, {big, big}, true, 2,
         "BurnedBruised"},
        {"the floor keeps an unlisted face", "Floor", {8}, normal, "Pitch", {bruise}, {big}, true, 1, "Pitch"},
        {"a sliced and burned face", "Floor", {8}, normal, "SlicedBurned", {bruise}, {big}, true, 1, "SlicedBurnedBruised"},
        {"a sliced face", "Counter", {8}, normal, "Scream", {bruise}, {{big.name, {counter.x, -2.49f, counter.z - 1}, {}}},
         true, 1, "SlicedBruised"},
        {"the counter bruises a pitch face", "Counter", {8}, normal, "Pitch", {bruise},
         {{big.name, {counter.x, -2.49f, counter.z - 1}, {}}}, true, 1, "TalkingBruised"},
        {"the counter's small splat sits above the touch", "Counter", {3}, normal, "Talking", {smallBruise},
         {{small.name, {counter.x, counter.y + 0.25f, counter.z - 0.3f}, {}}}, false, 0, "Talking"},
        {"a soft touch of a wall changes nothing", "Wall", {3}, normal, "Talking", {}, {}, false, 0, "Talking"},
        {"a hard hit, then thuds; next pitch it scores again", "Wall", {8, 1, 1, 1, 1, kPitch, 2, 8}, normal, "",
         {bruise, thud1, thud2, thud3, thud3}, {wallSplat}, true, 2, "Bruised"},
        {"the wall bruises a talking face plainly", "Wall", {8}, normal, "Talking", {bruise}, {wallSplat}, true, 1,
         "Bruised"},
        {"the wall keeps a pitch face", "Wall", {8}, normal, "Pitch", {bruise}, {wallSplat}, true, 1, "Pitch"},
        {"an already bruised fruit only scores", "Wall", {8}, BALLSTATUS::BRUISED, "Talking", {}, {}, true, 1, "Talking"},
        {"Puffnell goes off at any force, once", "Puffnell", {3, 8}, normal, "Talking", {bruise, "Apple Scream 1.00"}, {},
         false, 1, "TalkingBruised"},
        {"Puffnell bruises a pitch face", "Puffnell", {8}, normal, "Pitch", {bruise, "Apple Scream 1.00"}, {}, false, 1,
         "TalkingBruised"},
    };
    Color apple;
    // All the splats are compared with this colour, so the test can't go on without it.
    ASSERT_TRUE(Effect_Splat::ColorOf(FRUIT::Apple, apple));
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.target) + ": " + r.what);
        // Targets are reused by later rows, and the new pitch clears the marks and bruises the
        // last row left on them.
        HRD_Manager_HomeRunDerby::StartPitch.Raise();
        // Live counts the splats still showing, so those of the previous row must go first.
        pool->DespawnAllEffects();
        raises.clear();
        heard.clear();
        HRD_Gizmo_BonusPointTarget& target = Target(r.target);
        Listen(target);
        Ball_Hit& fruit = FruitNear(r.target);
        fruit.SetBallStatus(BALLSTATUS::NORMAL | r.before);
        if (*r.face) fruit.Sprite()->PlayAnim(r.face);
        else fruit.Sprite()->ClearAnim();

        TouchAll(target, fruit, r.target, r.speeds);

        EXPECT_EQ(heard, r.heard);
        EXPECT_EQ(HasStatus(fruit.BallStatus(), BALLSTATUS::BRUISED), r.bruised);
        EXPECT_EQ(int(raises.size()), r.raises);
        EXPECT_EQ(fruit.Sprite()->GetCurrentAnimation(), r.faceAfter);
        // Live lists one prefab at a time, so the expected splats are sorted by name as well;
        // within a name their order must match.
        for (const char* name : {"p_Effect_Bruise_Splat", "p_Effect_Counter_Splat", "p_Effect_Vertical_Splat"}) {
            std::vector<const Splat*> expected;
            for (const Splat& s : r.splats)
                if (std::string(s.name) == name) expected.push_back(&s);
            const std::vector<ZOB_SpecialEffect*> live = Live(name);
            // Stops here on a mismatch, because the loop below uses one index for both lists.
            ASSERT_EQ(live.size(), expected.size()) << name;
            for (size_t i = 0; i < live.size(); ++i) {
                EXPECT_NEAR(glm::distance(live[i]->GetTransform().GetPosition(), expected[i]->at), 0, 1e-4f) << name;
                // Compares the angle between the rotations, since different Euler angles can
                // describe the same one.
                EXPECT_NEAR(math::Angle(live[i]->GetTransform().GetRotation(), math::Euler(expected[i]->euler)), 0, 0.01f);
                EXPECT_EQ(dynamic_cast<Effect_Splat*>(live[i])->MaterialsToColor.at(0)->GetColor("_EmisColor"), apple);
            }
        }
        // Listen adds a handler for each row; if the old one stayed, the next row on this target
        // would record its raises twice.
        target.CollisionEnteredZone.Clear();
        Run(0.6f); // the sounds end
    }
}

TEST_F(BruisingTargets, PuffnellJumpsCriesOutThrowsTheFruitUpAndBumpsOnlyAHardTouchOnItsTop) {
    auto& puff = Target<HRD_Gizmo_BonusPointTarget_Puffnell>("Puffnell");
    Listen(puff);
    AudioSource& voice = *Object("Puffnell")->GetComponent<AudioSource>();
    Transform& figure = Object("Figure")->GetTransform();
    EXPECT_EQ(puff.StartX(), 0.25f);
    EXPECT_EQ(puff.StartY(), 2);
    // The fruit's mass, needed because the throw is an impulse: 6 / 0.145 is about 41.4 m/s
    // upwards.
    const float mass = 0.145f;
    struct Row {
        float speed;
        Vector3 velocity; // of the fruit after the touch
    };
    // Speed 3 is below the limit of 5 and gives the throw alone. Speed 8 adds the 45 degree bump
    // of 2, so x is 1.414 / 0.145 = 9.75 and y is 7.414 / 0.145 = 51.1.
    for (const Row& r : {Row{3, {0, 6 / mass, 0}}, Row{8, {0.707f * 2 / mass, (0.707f * 2 + 6) / mass, 0}}}) {
        SCOPED_TRACE(r.speed);
        HRD_Manager_HomeRunDerby::StartPitch.Raise();
        raises.clear();
        Ball_Hit& fruit = FruitNear("Puffnell");
        Touch(puff, fruit.GetGameObject(), PointOn("Puffnell"), r.speed);
        EXPECT_EQ(raises.size(), 1u);
        // No step has run since the touch, so gravity has no share in this velocity.
        EXPECT_NEAR(glm::distance(fruit.Body()->GetVelocity(), r.velocity), 0, 1e-3f);
        EXPECT_EQ(fruit.BallStatus(), BALLSTATUS::NORMAL);
        EXPECT_TRUE(voice.isPlaying());
        // Pitch and clip may vary from one touch to the next, so the test accepts a range and
        // either of the two clips.
        EXPECT_GE(voice.pitch(), 0.95f);
        EXPECT_LE(voice.pitch(), 1.05f);
        EXPECT_TRUE(voice.clip() == puff.allClips[0] || voice.clip() == puff.allClips[1]);
        // The jump is set, not added up: no time passes between the two rows, and the second still
        // reads 1.5 rather than 3.
        EXPECT_EQ(puff.CurOffset(), 1.5f);
        fruit.Despawn();
    }
    // The figure floats along its curves with the jump on top, which dies away: about a third
    // left after half a second.
    Run(0.5f);
    // How far the five-second cycle has run, from 0 to 1; the x curve adds this same value to the
    // start position.
    const float t = std::fmod(Time::GameTime(), 5.0f) / 5;
    // The jump dies away as exp(-2 * time), so after 0.5 s about 0.55 of the 1.5 is left. The
    // tolerance allows for the decay being worked out step by step.
    EXPECT_NEAR(puff.CurOffset(), 1.5f * std::exp(-2 * 0.5f), 0.02f);
    EXPECT_NEAR(figure.GetLocalPosition().x, 0.25f + t, 0.01f);
    EXPECT_NEAR(figure.GetLocalPosition().y, 2 + 0.5f + puff.CurOffset(), 0.05f);
    EXPECT_EQ(figure.GetLocalPosition().z, 0.5f);
}

TEST_F(BruisingTargets, AHardLandingOnTheFloorBruisesOnceAndLaterLandingsOnlyThud) {
    auto& floor = Target<HRD_Gizmo_BonusPointTarget_Ground>("Floor");
    Listen(floor);
    Ball_Hit& fruit = Fruit(FRUIT::Apple, {120, 4.2f, 0}, true); // 3.4 m above the top: about 8.2 m/s
    // Falling 3.4 m takes about 0.83 s, so the first landing falls within this second.
    Run(1.0f);
    EXPECT_TRUE(floor.BigBruise());
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard[0], "Collide Bruise 1.00");
    for (int landing = 0; landing < 2; ++landing) {
        // Moving the fruit isn't enough: its velocity is cleared too, or speed left from the last
        // bounce could make this landing hard. From 0.5 m it lands at about 3.1 m/s, below the
        // limit of 5.
        fruit.GetTransform().SetPosition({120, 1.3f, 0}); // 0.5 m: a soft landing
        fruit.Body()->SetVelocity(Vector3(0));
        Run(0.6f);
    }
    // Every touch after the bruise thuds, each more quietly than the one before, down to a third.
    ASSERT_GE(heard.size(), 3u);
    // Real bounces may add touches of their own, so the number of thuds is open, but their volumes
    // are fixed by their place in the list.
    for (size_t i = 1; i < heard.size(); ++i)
        EXPECT_EQ(heard[i], i == 1 ? "Collide Normal 1.00" : i == 2 ? "Collide Normal 0.66" : "Collide Normal 0.33") << i;
    EXPECT_EQ(raises.size(), 1u);
    // The hard landing came first, and after it the soft ones no longer leave a small bruise.
    EXPECT_FALSE(floor.SmallBruise());
}

TEST_F(BruisingTargets, ATaggedToucherWithoutTheBattedFruitIsReportedAndUsesNoTarget) {
    GameObject* impostor = Make("Impostor");
    impostor->SetTag("HRD_Ball_Hit");
    impostor->GetTransform().SetPosition({0, 50, 0});
    for (const char* name : {"Floor", "Counter", "Wall", "Puffnell"}) {
        SCOPED_TRACE(name);
        // Cleared for each target, so that the message found below was logged by this one.
        log().Clear();
        HRD_Gizmo_BonusPointTarget& t = Target(name);
        Listen(t);
        Touch(t, *impostor, PointOn(name), 8);
        EXPECT_TRUE(log().Has(LogLevel::Error, std::string("ERROR: (") + name +
                                                   ") registered collision but the 'ball' doesn't have a Ball_Hit "
                                                   "component"));
        EXPECT_TRUE(raises.empty());
        EXPECT_TRUE(heard.empty());
        // Puffnell has gone off for the pitch all the same; the surfaces take the real fruit.
        Ball_Hit& fruit = FruitNear(name);
        Touch(t, fruit.GetGameObject(), PointOn(name), 8);
        // Puffnell marks itself before it looks for the fruit, so the impostor uses up its pitch.
        // The surfaces look first and stay ready.
        EXPECT_EQ(raises.size(), std::string(name) == "Puffnell" ? 0u : 1u);
        raises.clear();
        heard.clear();
        t.CollisionEnteredZone.Clear();
        fruit.Despawn();
        Run(0.6f);
    }
    for (const char* name : {"Vent", "Fan", "Board"}) {
        SCOPED_TRACE(name);
        log().Clear();
        // The vent and fan handlers take a collider, so the impostor gets one for this round and
        // loses it at the end.
        Collider& c = *impostor->AddComponent<SphereCollider>();
        HRD_Gizmo_BonusPointTarget& t = Target(name);
        // The vent acts when something leaves its trigger, the fan when something enters, and the
        // board on a collision, so each is called through its own handler.
        if (auto* vent = dynamic_cast<HRD_Gizmo_BonusPointTarget_ACVent*>(&t)) vent->OnTriggerExit(c);
        else if (auto* fan = dynamic_cast<HRD_Gizmo_BonusPointTarget_CeilingFan*>(&t)) fan->OnTriggerEnter(c);
        else t.OnCollisionEnter(ContactOf(*impostor, {60, 0.5f, 0}, 3));
        EXPECT_EQ(log().Count(LogLevel::Error), 1);
        // Unlike the floor, counter and wall, these three spend their hit on the impostor although
        // it is reported as an error.
        EXPECT_TRUE(t.Triggered()) << "marked for the pitch";
        world().DestroyImmediate(&c);
    }
}

TEST_F(BruisingTargets, MissingPartsGoQuietOrAreWarnedAboutAndTheHitStillCounts) {
    struct Row {
        const char* what;
        const char* target;
        // Run after the fruit is made and before the touch, so the part is missing exactly when
        // the target wants it.
        std::function<void(Ball_Hit&)> spoil;
        const char* warning; // null: nothing logged
        std::vector<std::string> heard;
    };
    auto* puff = &Target<HRD_Gizmo_BonusPointTarget_Puffnell>("Puffnell");
    auto dropFace = [](const char* name) {
        return [name](Ball_Hit& f) {
            // The current animation is cleared first, so that the sprite isn't left playing the
            // one about to be erased.
            f.Sprite()->ClearAnim();
            std::erase_if(f.Sprite()->animations, [name](const SpriteAnimation& a) { return a.name == name; });
        };
    };
    auto noFruit = [](Ball_Hit&) { HRD_Manager_HomeRunDerby::SelectedFruit = nullptr; };
    // Destroyed at once, so that the sprite is already gone when the touch comes in the same
    // frame.
    auto faceless = [this](Ball_Hit& f) { world().DestroyImmediate(f.Sprite()); };
    // Puffnell's clips and voice are not put back after their rows, so in the last row it has
    // neither. That doesn't disturb the result, since both losses are silent and the fruit's
    // scream is heard without them. A new Puffnell row that needs its voice must come before
    // these.
    const std::vector<Row> rows = {
        {"the vent's face lacks Scream", "Vent", dropFace("Scream"),
         "WARNING: (Vent) packed sprite doesn't contain animation, Scream", {"SFX Freeze 1.00"}},
        {"the fire's face lacks Burned", "Fire", dropFace("Burned"),
         "WARNING: (Fire) packed sprite doesn't contain animation, Burned", {"SFX Fire 1.00", "Apple Scream 1.00"}},
        {"the fan's face lacks Scream: silent", "Fan", dropFace("Scream"), nullptr, {"SFX FanChop 1.00", "Apple Scream 1.00"}},
        {"no fruit selected at the vent", "Vent", noFruit, "WARNING: (Vent) no fruit is selected: its own steps are skipped",
         {"SFX Freeze 1.00"}},
        {"no fruit selected on the floor", "Floor", noFruit,
         "WARNING: (Floor) no fruit is selected: its own steps are skipped", {"Collide Bruise 1.00"}},
        {"Puffnell without clips", "Puffnell", [puff](Ball_Hit&) { puff->allClips.clear(); }, nullptr,
         {"Collide Bruise 1.00", "Apple Scream 1.00"}},
        {"Puffnell without a voice", "Puffnell", [puff](Ball_Hit&) { puff->mySource = Ref<AudioSource>(); }, nullptr,
         {"Collide Bruise 1.00", "Apple Scream 1.00"}},
        {"the board's face lacks Scream: silent", "Board", dropFace("Scream"), nullptr,
         {"SFX KnifeChop 1.00", "Apple Scream 1.00"}},
        // Last: these copies of the fruit lose their face for good.
        {"a faceless fruit on the floor: no bruise sound", "Floor", faceless, nullptr, {}},
        {"a faceless fruit at the wall: no bruise sound", "Wall", faceless, nullptr, {}},
        {"a faceless fruit at Puffnell: only its scream", "Puffnell", faceless, nullptr, {"Apple Scream 1.00"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        HRD_Manager_HomeRunDerby::StartPitch.Raise();
        // Cleared after the new pitch has started, so the counts below leave out anything logged
        // by that.
        log().Clear();
        raises.clear();
        heard.clear();
        HRD_Gizmo_BonusPointTarget& t = Target(r.target);
        Listen(t);
        Ball_Hit& fruit = FruitNear(r.target);
        r.spoil(fruit);
        GameObject* o = Object(r.target);
        // The vent and the fan work through triggers; the other targets in the table take a hard
        // contact of 8.
        if (auto* vent = o->GetComponent<HRD_Gizmo_BonusPointTarget_ACVent>()) vent->OnTriggerExit(ColliderOf(fruit));
        else if (auto* fan = o->GetComponent<HRD_Gizmo_BonusPointTarget_CeilingFan>()) fan->OnTriggerEnter(ColliderOf(fruit));
        else t.OnCollisionEnter(ContactOf(fruit.GetGameObject(), PointOn(r.target), 8));
        Run(0.35f); // the board's show ends 0.3 s after the touch
        // Whatever part is missing, the hit is raised exactly once.
        EXPECT_EQ(raises.size(), 1u);
        EXPECT_EQ(heard, r.heard);
        // The count is exact, so a second warning, or one in a row that should be silent, fails
        // too.
        EXPECT_EQ(log().Count(LogLevel::Warning), r.warning ? 1 : 0);
        if (r.warning) {
            EXPECT_TRUE(log().Has(LogLevel::Warning, r.warning));
        }
        EXPECT_EQ(log().Count(LogLevel::Error), 0);
        t.CollisionEnteredZone.Clear();
        fruit.Despawn();
        pool->DespawnAllEffects();
        Run(0.6f);
    }
}

} // namespace
} // namespace derbytest
