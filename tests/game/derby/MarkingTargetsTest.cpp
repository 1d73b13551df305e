// The gag targets that mark the batted fruit: the air vent, the ceiling fan, the cutting board
// and the fire. What each does to each kind of fruit, how often, and what it does when the pool
// cannot give an effect or the fruit goes while the show runs.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "TargetFixture.h"
#include "engine/anim/Animation.h"
#include "framework/core/AnalyticsRecorder.h"
#include "game/derby/effects/Effect_Knife.h"
#include "game/derby/effects/Effect_Splat.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget_ACVent.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget_CeilingFan.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget_CuttingBoard.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget_Fire.h"
#include "game/derby/targets/TargetAchievements.h"

namespace derbytest {
namespace {

const Vector3 kAbove{0, 3, 0};      // where the fruit is held, from its target
const Vector3 kContact{0, -0.3f, 0}; // where it touches, from the fruit

// Each test sends a fruit to a target and then reads what followed: raises holds the target's
// events, heard the sounds, and Live the effects now out of the pool. Targets are reused within a
// test, so handlers and records must be cleared between rows.
class MarkingTargets : public TargetFixture {
protected:
    /// Sends the fruit to the target the way the target is reached: out of the vent, into the
    /// fan, a contact for the others.
    void Reach(const std::string& target, Ball_Hit& fruit, float speed = 3) {
        GameObject* t = Object(target);
        if (auto* vent = t->GetComponent<HRD_Gizmo_BonusPointTarget_ACVent>()) vent->OnTriggerExit(ColliderOf(fruit));
        else if (auto* fan = t->GetComponent<HRD_Gizmo_BonusPointTarget_CeilingFan>()) fan->OnTriggerEnter(ColliderOf(fruit));
        else Touch(*t->GetComponent<HRD_Gizmo_BonusPointTarget>(), fruit.GetGameObject(),
                   fruit.GetTransform().GetPosition() + kContact, speed);
        Hear();
    }
    void StartPitch() {
        // The event makes the targets ready for another show. The records are cleared after it,
        // not before, so that nothing it causes is counted with the row that follows.
        HRD_Manager_HomeRunDerby::StartPitch.Raise();
        raises.clear();
        heard.clear();
        log().Clear();
    }
    static void ShowFace(Ball_Hit& fruit, const std::string& face) {
        PackedSprite* sprite = fruit.Sprite();
        if (face.empty()) return sprite->ClearAnim();
        // A face the sprite lacks is added as a one-frame animation, so a row can start from any
        // name, including ones that the test's copy of the fruit does not have. An empty name
        // means no animation at all.
        if (!sprite->HasAnimation(face)) sprite->animations.push_back({face, {"Apple_0"}, 1, false});
        sprite->PlayAnim(face);
    }
    std::vector<std::string> SortedHeard() const {
        // The sounds are compared in sorted order, so a row fixes which sounds play and how often,
        // but not which of them comes first.
        std::vector<std::string> h = heard;
        std::sort(h.begin(), h.end());
        return h;
    }
    // The service keeps its reports for the whole test, so a row notes the count before its show
    // and reads only what was added after.
    std::vector<std::string> ReportsSince(size_t first) const {
        std::vector<std::string> ids;
        const auto& all = services.GetAchievementReports();
        for (size_t i = first; i < all.size(); ++i) ids.push_back(all[i].achievementId);
        return ids;
    }
};

TEST_F(MarkingTargets, EachTargetMarksEachKindOfFruitWithItsFlagEffectsFaceSoundsAndOneRaise) {
    testkit::ScopedAnalytics analytics(true);
    using A = TargetAchievement;
    // What an effect should look like just after the show. onFruit and held are separate: the
    // knife is not a child of the fruit, yet it goes back with it, while the slashes and bursts
    // are left to end by themselves.
    struct Spawned {
        const char* name;
        Vector3 offset; // from the fruit when it was spawned
        Vector3 euler;
        bool onFruit; // rides on the fruit
        bool held;    // goes back with the fruit
    };
    // One target meeting one kind of fruit, with the state before and all that should follow. A
    // null key means that this kind stores no fate for this target, and a null warning means the
    // log must have none.
    struct Row {
        const char* target;
        FRUIT kind;
        BALLSTATUS before;
        const char* face;
        BALLSTATUS flag;
        const char* key; // the fate flag stored, or none
        std::vector<Spawned> effects;
        const char* faceAfter;
        std::vector<std::string> heard;
        std::vector<A> achievements; // before the fate collection's report
        const char* event;
        const char* warning;
    };
    const BALLSTATUS normal = BALLSTATUS::NORMAL;
    const Spawned ice{"p_Effect_Freeze", {0, 0, -0.3f}, {0, 0, 0}, true, true};
    const Spawned knife{"p_Knife", kContact, {0, 0, 0}, false, true};
    const Spawned boardSlash{"p_Effect_Slice", {0, 0, -0.5f}, {0, 0, 0}, false, false};
    const Spawned fanSlash{"p_Effect_Slice_Fan", {0, 0, -1}, {-90, 0, 0}, false, false};
    const Spawned burst{"p_Effect_Flame_Burst", {0, 0, -0.3f}, {0, 0, 0}, false, false};
    const Spawned flame{"p_Effect_Flame", {0, 0.3f, 0.5f}, {0, 0, 0}, true, true};
    // Both slices go back with the fruit, but they lie differently: the fan's is 1 behind on z and
    // turned -90 degrees, the board's 1 ahead and turned -75.
    auto fanSlice = [](const char* n) { return Spawned{n, {0, 0, -1}, {-90, 0, 0}, false, true}; };
    auto boardSlice = [](const char* n) { return Spawned{n, {0, 0, 1}, {-75, 0, 0}, false, true}; };
    // The rows pin the special cases. A Zestle has no slice of its own, so it gets the Apple's and
    // a warning. The sliced face follows the face being shown, not the status: an Apple of normal
    // status showing "Burned" ends as "SlicedBurned". Both spellings of the burned and bruised
    // face lead to the same result. A Tomato that is already burned gets the burst but no second
    // flame. The Banana's pan achievement comes from Fire and not from Campfire.
    const std::vector<Row> rows = {
        {"Vent", FRUIT::Cantaloupe, normal, "Talking", BALLSTATUS::FROZEN, "CantaloupeFrozen", {ice}, "Scream",
         {"SFX Freeze 1.00"}, {}, "gp_Freeze", nullptr},
        {"Vent", FRUIT::Stitchy, normal, "Talking", BALLSTATUS::FROZEN, nullptr, {ice}, "Scream", {"SFX Freeze 1.00"}, {},
         "gp_Freeze", nullptr},
        {"Fan", FRUIT::Rapberry, BALLSTATUS::BRUISED, "Talking", BALLSTATUS::SLICED, "RapberrySliced",
         {fanSlice("p_Slice_Rapberry"), fanSlash}, "SlicedBruised", {"Rapberry Scream 1.00", "SFX FanChop 1.00"},
         {A::RapberryFan}, "gp_FanHit", nullptr},
        {"Fan", FRUIT::Zestle, BALLSTATUS::BURNED, "Talking", BALLSTATUS::SLICED, nullptr,
         {fanSlice("p_Slice_Apple"), fanSlash}, "SlicedBurned", {"SFX FanChop 1.00"}, {}, "gp_FanHit",
         "WARNING: (Fan) EffectsManager doesn't contain effect, p_Slice_Zestle. Spawing apple slice"},
        {"Board", FRUIT::Stitchy, normal, "Talking", BALLSTATUS::SLICED, "StitchySliced",
         {knife, boardSlash, boardSlice("p_Slice_Stitchy")}, "Scream", {"SFX KnifeChop 1.00", "Stitchy Scream 1.00"},
         {A::Slice}, "gp_Knifed", nullptr},
        {"Board", FRUIT::Apple, normal, "Burned", BALLSTATUS::SLICED, "AppleSliced",
         {knife, boardSlash, boardSlice("p_Slice_Apple")}, "SlicedBurned", {"Apple Scream 1.00", "SFX KnifeChop 1.00"},
         {A::AppleBoard, A::Slice}, "gp_Knifed", nullptr},
        {"Board", FRUIT::Banana, normal, "BurnedBruisedTalking", BALLSTATUS::SLICED, "BananaSliced",
         {knife, boardSlash, boardSlice("p_Slice_Banana")}, "SlicedBurnedBruised",
         {"Banana Scream 1.00", "SFX KnifeChop 1.00"}, {A::Slice}, "gp_Knifed", nullptr},
        {"Board", FRUIT::Zestle, BALLSTATUS::SLICED, "BurnedBrusiedTalking", BALLSTATUS::SLICED, nullptr,
         {knife, boardSlash, boardSlice("p_Slice_Apple")}, "SlicedBurnedBruised", {"SFX KnifeChop 1.00"}, {A::Slice},
         "gp_Knifed", "WARNING: (Board) selected hit fruit not found"},
        {"Fire", FRUIT::Banana, normal, "Talking", BALLSTATUS::BURNED, "BananaBurned", {burst, flame}, "Burned",
         {"Banana Scream 1.00", "SFX Fire 1.00"}, {A::BananaPan, A::Burn}, "gp_OnFire", nullptr},
        {"Campfire", FRUIT::Banana, normal, "Scream", BALLSTATUS::BURNED, "BananaBurned", {burst, flame}, "SlicedBurned",
         {"Banana Scream 1.00", "SFX Fire 1.00"}, {A::Burn}, "gp_OnFire", nullptr},
        {"Campfire", FRUIT::Tomato, BALLSTATUS::BURNED, "", BALLSTATUS::BURNED, "TomatoBurned", {burst}, "Burned",
         {"SFX Fire 1.00", "Tomato Scream 1.00"}, {A::Burn}, "gp_OnFire", nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.target) + " with " + ToString(r.kind));
        StartPitch();
        analytics.recorder.calls.clear();
        // A key stored by an earlier row would pass the check below by itself, so it is removed
        // first; the 1 read afterwards was written by this show.
        if (r.key) SecurePrefs::DeleteKey(r.key);
        const size_t firstReport = services.GetAchievementReports().size();
        HRD_Gizmo_BonusPointTarget& target = Target(r.target);
        Listen(target);
        const Vector3 p = target.GetTransform().GetPosition() + kAbove;
        Ball_Hit& fruit = Fruit(r.kind, p);
        // The earlier status is added to NORMAL rather than put in its place. The later check
        // wants all the flags together, so a target that overwrote the status would fail.
        fruit.SetBallStatus(BALLSTATUS::NORMAL | r.before);
        ShowFace(fruit, r.face);

        Reach(r.target, fruit);
        // 0.25 s of fall and 0.05 s to the scream make 0.30 s; the rest is margin. The other
        // targets need less, but share the wait to keep the rows alike.
        Run(0.35f); // the board's knife falls for 0.25 s and its fruit screams 0.05 s later

        // The name says Apple for every kind, because the fruits in this table are copies of the
        // apple's template with their kind set on them. Comparing the whole list also rules out a
        // second raise.
        EXPECT_EQ(raises, (std::vector<std::string>{std::string(r.target) + " <- p_Ball_Hit_Apple(Clone)"}));
        EXPECT_TRUE(HasStatus(fruit.BallStatus(), BALLSTATUS::NORMAL | r.before | r.flag));
        if (r.key) {
            EXPECT_EQ(SecurePrefs::GetInt(r.key, 0), 1) << r.key;
        }
        // Checked after each row: these fates are not part of the collection, and no show may
        // store them, even when the kind and the target would spell out such a key.
        for (const char* stitchy : {"StitchyFrozen", "ZestleSliced", "ZestleFrozen"}) EXPECT_FALSE(SecurePrefs::HasKey(stitchy));
        EXPECT_EQ(fruit.Sprite()->GetCurrentAnimation(), r.faceAfter);
        EXPECT_EQ(SortedHeard(), r.heard);
        std::vector<std::string> reports;
        // The order is checked too: the target's own achievements come first, and the fate
        // collection's report closes the list on each row, even where no fate was stored.
        for (A a : r.achievements) reports.push_back(AchievementId(a));
        reports.push_back(AchievementId(A::FateCollection));
        EXPECT_EQ(ReportsSince(firstReport), reports);
        // An ASSERT, because the next lines read element 0 and an empty list would make that
        // undefined.
        ASSERT_EQ(analytics.recorder.calls.size(), 1u);
        EXPECT_EQ(analytics.recorder.calls[0].name, r.event);
        EXPECT_EQ(analytics.recorder.calls[0].parameters, (AnalyticsParameters{{"Fruit", ToString(r.kind)}}));
        if (r.warning) {
            EXPECT_TRUE(log().Has(LogLevel::Warning, r.warning));
        }
        EXPECT_EQ(log().Count(LogLevel::Warning), r.warning ? 1 : 0);

        for (const Spawned& s : r.effects) {
            SCOPED_TRACE(s.name);
            const std::vector<ZOB_SpecialEffect*> live = Live(s.name);
            ASSERT_EQ(live.size(), 1u);
            Transform& t = live[0]->GetTransform();
            // Measured from where the fruit was held, with a small tolerance for float error. For
            // the knife that means the contact point, so it also shows that the throw ended where
            // the fruit was touched.
            EXPECT_NEAR(glm::distance(t.GetPosition(), p + s.offset), 0, 1e-4f);
            // Rotations are compared by the angle between them, since different Euler triples can
            // describe the same turn.
            EXPECT_NEAR(math::Angle(t.GetRotation(), math::Euler(s.euler)), 0, 0.01f);
            EXPECT_EQ(t.GetParent(), s.onFruit ? &fruit.GetTransform() : nullptr);
        }
        // Sending the fruit back must end the effects marked as held. The others are not checked,
        // as they may still be running out their own time.
        fruit.Despawn();
        for (const Spawned& s : r.effects) {
            if (s.held) {
                EXPECT_TRUE(Live(s.name).empty()) << s.name << " goes back with its fruit";
            }
        }
        EXPECT_EQ(fruit.DespawnEffect.HandlerCount(), 1) << "the pool's own; the target left";
        // The same target returns in later rows and Listen subscribes again each time. Without
        // this, the Board's second row would record every raise twice.
        target.CollisionEnteredZone.Clear();
        Run(0.6f); // the slashes and bursts end by themselves
    }
}

TEST_F(MarkingTargets, TheFanRocksAndTintsItsSlashAndTheBoardTintsItsSlashInTheFruitsColour) {
    Ball_Hit& fruit = Fruit(FRUIT::Banana, Object("Fan")->GetTransform().GetPosition() + kAbove);
    Reach("Fan", fruit);
    EXPECT_TRUE(Object("Fan")->GetComponent<Animation>()->IsPlaying("fan_rock"));
    Color banana;
    // ColorOf returns false for a kind without a colour and gives the colour through its second
    // argument, so the result is asserted before it is compared.
    ASSERT_TRUE(Effect_Splat::ColorOf(FRUIT::Banana, banana));
    // at() throws when no slash is out, which fails the test cleanly instead of reading past the
    // end of an empty list.
    auto* fanSlash = dynamic_cast<Effect_Splat*>(Live("p_Effect_Slice_Fan").at(0));
    ASSERT_NE(fanSlash, nullptr);
    EXPECT_EQ(fanSlash->MaterialsToColor.at(0)->GetColor("_EmisColor"), banana);

    Ball_Hit& tomato = Fruit(FRUIT::Tomato, Object("Board")->GetTransform().GetPosition() + kAbove);
    Reach("Board", tomato);
    // The fan's slash is there as soon as the fruit is reached, but the board's appears only when
    // the knife lands after 0.25 s.
    Run(0.3f);
    Color red;
    ASSERT_TRUE(Effect_Splat::ColorOf(FRUIT::Tomato, red));
    auto* boardSlash = dynamic_cast<Effect_Splat*>(Live("p_Effect_Slice").at(0));
    ASSERT_NE(boardSlash, nullptr);
    EXPECT_EQ(boardSlash->MaterialsToColor.at(0)->GetColor("_EmisColor"), red);
}

TEST_F(MarkingTargets, AFruitFlyingThroughTheVentTwiceIsFrozenOnceAndADespawnInsideIsNoPass) {
    auto& vent = Target<HRD_Gizmo_BonusPointTarget_ACVent>("Vent");
    Listen(vent);
    Ball_Hit& fruit = Fruit(FRUIT::Apple, {17, 0, 0});
    auto fly = [&](float vx, float seconds) {
        fruit.Body()->SetVelocity({vx, 0, 0});
        Run(seconds);
    };
    // Real motion this time: 10 units a second for 0.6 s covers 6 units, so the exit is raised by
    // the physics and not called by the test.
    fly(10, 0.6f); // from x 17 to 23: in and out of the vent at x 19 to 21
    EXPECT_EQ(raises.size(), 1u);
    EXPECT_TRUE(HasStatus(fruit.BallStatus(), BALLSTATUS::FROZEN));
    ASSERT_EQ(Live("p_Effect_Freeze").size(), 1u);
    EXPECT_EQ(Live("p_Effect_Freeze")[0]->GetTransform().GetParent(), &fruit.GetTransform());
    fly(-10, 0.6f); // back through: entering a target's trigger breaks the ice; the vent is spent
    // The second pass comes in the same pitch, so the vent does not raise, and the single sound in
    // the list shows that it did not freeze the fruit again either.
    EXPECT_EQ(raises.size(), 1u);
    EXPECT_EQ(heard, (std::vector<std::string>{"SFX Freeze 1.00"}));

    // A fruit that goes back to the pool while inside is switched off, and its exit is no pass.
    HRD_Manager_HomeRunDerby::StartPitch.Raise();
    fruit.GetTransform().SetPosition({20, 0, 0});
    fruit.Body()->SetVelocity(Vector3(0));
    // One short run with the fruit at rest inside lets the overlap register, so that the despawn
    // really happens within the trigger.
    Run(0.05f);
    fruit.Despawn();
    Run(0.05f);
    EXPECT_EQ(raises.size(), 1u);
    EXPECT_FALSE(vent.Triggered());
}

TEST_F(MarkingTargets, AFrozenFruitAtASecondVentIsNotFrozenAgainAndThatVentDoesNotScore) {
    auto& first = Target<HRD_Gizmo_BonusPointTarget_ACVent>("Vent");
    auto& second = Target<HRD_Gizmo_BonusPointTarget_ACVent>("Vent2");
    Listen(first);
    Listen(second);
    Ball_Hit& fruit = Fruit(FRUIT::Tomato, {25, 3, 0});
    // The handlers are called directly, so the fruit never enters the second vent's trigger and
    // its ice stays whole. That is what makes this a frozen fruit at a second vent.
    first.OnTriggerExit(ColliderOf(fruit));
    second.OnTriggerExit(ColliderOf(fruit));
    EXPECT_EQ(raises, (std::vector<std::string>{"Vent <- p_Ball_Hit_Apple(Clone)"}));
    EXPECT_EQ(Live("p_Effect_Freeze").size(), 1u);
    EXPECT_TRUE(second.Triggered()) << "marked for the pitch all the same";
}

TEST_F(MarkingTargets, AVentTakesBackOnlyItsOwnIceNotTheSameCopyGivenToAnotherFruitSince) {
    // One copy of the ice: the first fruit's ice breaks, and the copy goes to the next fruit.
    Exhaust("p_Effect_Freeze");
    // Exhaust takes all copies of the ice; handing one back leaves exactly one in the pool, so
    // both vents must be given the same object.
    pool->DespawnEffect(&taken.back()->GetGameObject());
    taken.pop_back();
    auto& first = Target<HRD_Gizmo_BonusPointTarget_ACVent>("Vent");
    auto& second = Target<HRD_Gizmo_BonusPointTarget_ACVent>("Vent2");
    Ball_Hit& a = Fruit(FRUIT::Apple, {20, 3, 0});
    first.OnTriggerExit(ColliderOf(a));
    ZOB_SpecialEffect* ice = first.Ice();
    ASSERT_NE(ice, nullptr);
    // A hard contact with something else breaks the ice and returns the copy to the pool, while
    // the first vent may still hold a pointer to it.
    a.OnCollisionEnter(ContactOf(*Make("Counter top"), {20, 2.7f, 0}, 4));
    EXPECT_FALSE(ice->IsAlive()) << "the ice broke";
    Ball_Hit& b = Fruit(FRUIT::Apple, {30, 3, 0});
    second.OnTriggerExit(ColliderOf(b));
    ASSERT_EQ(second.Ice(), ice) << "the same copy, spawned again";
    // The case under test: the first fruit leaves while the copy it once had is on the second. The
    // address alone would match, so a vent must also know whether the copy is still from its own
    // spawn.
    a.Despawn();
    EXPECT_TRUE(ice->IsAlive()) << "the second fruit keeps its ice";
    EXPECT_EQ(ice->GetTransform().GetParent(), &b.GetTransform());
    b.Despawn();
    EXPECT_FALSE(ice->IsAlive());
    GiveBack();
}

TEST_F(MarkingTargets, TheFireBurnsAtTheFirstTouchOfAPitchOnceBumpingOnlyAStrongFirstTouch) {
    // The fire's own limit is 5; its bump is 2 (a kick of about 9.8 m/s on the 0.145 fruit).
    struct Row {
        std::vector<float> speeds; // of the landings, in order
        bool bumped;
    };
    // The first landing decides. In {2, 8} the weak touch already uses up the fire for this pitch,
    // so the strong one that follows gives no bump. In {8, 2} the strong touch comes first and
    // does. The fruit burns once in all four rows.
    const Row rows[] = {{{2, 8}, false}, {{8, 2}, true}, {{8}, true}, {{2}, false}};
    auto& fire = Target<HRD_Gizmo_BonusPointTarget_Fire>("Fire");
    Listen(fire);
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::PrintToString(r.speeds));
        StartPitch();
        Ball_Hit& fruit = Fruit(FRUIT::Apple, {80, 3, 0}, true);
        float vxAfterFirst = 0;
        for (size_t i = 0; i < r.speeds.size(); ++i) {
            // A fall from height h ends at speed v when h = v * v / (2g). For 8 that is 64 /
            // 19.62, about 3.26; for 2 it is about 0.20.
            const float h = r.speeds[i] * r.speeds[i] / (2 * 9.81f);
            fruit.GetTransform().SetPosition({80, 0.5f + 0.3f + h, 0});
            fruit.Body()->SetVelocity(Vector3(0));
            fruit.Body()->SetAngularVelocity(Vector3(0));
            // The fruit touches at y 0.8, so the loop stops just above that, or after 400 steps if
            // it never gets there. The short run afterwards lets the contact itself take place.
            for (int n = 0; n < 400 && fruit.GetTransform().GetPosition().y > 0.82f; ++n) Run(kStep);
            Run(0.02f);
            // Read after the first landing only, since the next round sets the velocity to zero
            // and would wipe out the bump.
            if (i == 0) vxAfterFirst = fruit.Body()->GetVelocity().x;
        }
        EXPECT_EQ(raises.size(), 1u);
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "SFX Fire 1.00"), 1);
        EXPECT_EQ(Live("p_Effect_Flame").size(), 1u);
        // The drop is straight down, so sideways speed comes from the bump. The limit of 5 lies
        // well between none and the expected kick of about 9.8.
        EXPECT_EQ(vxAfterFirst > 5, r.bumped) << vxAfterFirst;
        fruit.Despawn();
        EXPECT_TRUE(Live("p_Effect_Flame").empty());
    }
}

TEST_F(MarkingTargets, WithoutItsEffectAShowSkipsOnlyTheStepsThatUseIt) {
    struct Row {
        const char* what;
        const char* target;
        std::function<void()> spoil;
        int raises;
        std::vector<std::string> heard;
        const char* face;
        const char* gone; // the template the show went without
    };
    // Missing effects are skipped and the show still scores, with one exception: without its slice
    // the fan stops at once, giving no raise, no sound and no change of face.
    const std::vector<Row> rows = {
        {"the vent, no ice", "Vent", [this] { Exhaust("p_Effect_Freeze"); }, 1, {"SFX Freeze 1.00"}, "Scream",
         "p_Effect_Freeze"},
        {"the fan, no slice: its end", "Fan", [this] { Exhaust("p_Slice_Apple"); }, 0, {}, "Talking", "p_Slice_Apple"},
        {"the fan, no slash", "Fan", [this] { Exhaust("p_Effect_Slice_Fan"); }, 1, {"Apple Scream 1.00", "SFX FanChop 1.00"},
         "Scream", "p_Effect_Slice_Fan"},
        {"the fire, no flame", "Fire", [this] { Exhaust("p_Effect_Flame"); }, 1, {"Apple Scream 1.00", "SFX Fire 1.00"},
         "Burned", "p_Effect_Flame"},
        {"the board, no knife", "Board", [this] { Exhaust("p_Knife"); }, 1, {"Apple Scream 1.00", "SFX KnifeChop 1.00"},
         "Scream", "p_Knife"},
        {"the board, no slash", "Board", [this] { Exhaust("p_Effect_Slice"); }, 1,
         {"Apple Scream 1.00", "SFX KnifeChop 1.00"}, "Scream", "p_Effect_Slice"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        StartPitch();
        HRD_Gizmo_BonusPointTarget& target = Target(r.target);
        Listen(target);
        // The pool is emptied before the fruit arrives, and only of the one template named in the
        // row, so any other difference in the outcome comes from the show itself.
        r.spoil();
        Ball_Hit& fruit = Fruit(FRUIT::Apple, target.GetTransform().GetPosition() + kAbove);
        ShowFace(fruit, "Talking");
        Reach(r.target, fruit);
        Run(0.35f);
        EXPECT_EQ(int(raises.size()), r.raises);
        EXPECT_EQ(SortedHeard(), r.heard);
        EXPECT_EQ(fruit.Sprite()->GetCurrentAnimation(), r.face);
        EXPECT_TRUE(Live(r.gone).empty());
        fruit.Despawn();
        // Checked for the shows that were cut short as well: a handler left behind would run when
        // this copy is used for another fruit.
        EXPECT_EQ(fruit.DespawnEffect.HandlerCount(), 1) << "no remove handler left on the fruit";
        target.CollisionEnteredZone.Clear();
        // The copies held back are returned before the pool is cleared, so the next row starts
        // with a full pool and lacks only its own effect.
        GiveBack();
        pool->DespawnAllEffects();
    }
}

TEST_F(MarkingTargets, ACopyOfTheWrongClassIsNotThrownOrTintedAndTheShowGoesOn) {
    // A pool whose knife and fan slash are plain effects.
    world().DestroyImmediate(&pool->GetGameObject());
    // Each entry is a template and its number of copies. The knife and the fan's slash keep their
    // names but have a plain class, so the pool finds them and only the cast to the expected class
    // fails.
    std::vector<std::pair<TemplateRef, int>> library = {{scenes.LoadTemplate("derby/p_Ball_Hit_Apple"), 2},
                                                        {Effect("p_Knife", {{"maxLife", 0}}), 1},
                                                        {Effect("p_Effect_Slice_Fan", {{"maxLife", 0}}), 1}};
    for (const char* name : {"p_Slice_Apple", "p_Effect_Slice"})
        library.push_back({scenes.LoadTemplate(std::string("derby/") + name), 2});
    pool = MakePool(library);
    for (const char* name : {"Board", "Fan"}) {
        SCOPED_TRACE(name);
        StartPitch();
        HRD_Gizmo_BonusPointTarget& target = Target(name);
        Listen(target);
        Ball_Hit& fruit = Fruit(FRUIT::Apple, target.GetTransform().GetPosition() + kAbove);
        Reach(name, fruit);
        Run(0.35f);
        EXPECT_EQ(raises.size(), 1u);
        // The slice comes after the knife or the slash in these shows, so its presence proves that
        // the misfit was passed over and the steps behind it still ran.
        EXPECT_EQ(Live("p_Slice_Apple").size(), 1u);
        fruit.Despawn();
        EXPECT_TRUE(Live("p_Knife").empty()) << "the misfit knife goes back with the fruit";
        pool->DespawnAllEffects();
    }
}

TEST_F(MarkingTargets, TheBoardEndsItsShowWhenItsFruitGoesDuringTheThrow) {
    struct Row {
        const char* what;
        bool respawned; // the same copy out again for another pitch
    };
    // Both rows lose the fruit in mid-throw. In the second the same object is alive again when the
    // knife would land, so neither a null check nor an alive check is enough to notice the change.
    for (const Row& r : {Row{"back in the pool", false}, Row{"out again for the next pitch", true}}) {
        SCOPED_TRACE(r.what);
        StartPitch();
        auto& board = Target<HRD_Gizmo_BonusPointTarget_CuttingBoard>("Board");
        Listen(board);
        const Vector3 p = board.GetTransform().GetPosition() + kAbove;
        Ball_Hit& fruit = Fruit(FRUIT::Apple, p);
        Reach("Board", fruit);
        ASSERT_EQ(Live("p_Knife").size(), 1u);
        // The knife falls for 0.25 s, so 0.1 s leaves it in the air when the fruit is taken away.
        Run(0.1f);
        // All idle copies are taken while the fruit is still out. After its despawn it is the only
        // free one, so the next spawn must return it.
        if (r.respawned) Exhaust("p_Ball_Hit_Apple"); // the next spawn takes this very copy
        fruit.Despawn();
        Ball_Hit* next = nullptr;
        if (r.respawned) {
            next = &Fruit(FRUIT::Apple, p);
            ASSERT_EQ(next, &fruit) << "the same copy";
        }
        // Together with the 0.1 s before, this is 0.4 s from the throw, well past the moment of
        // landing, so a show that had gone on would have left its marks by now.
        Run(0.3f);
        EXPECT_TRUE(raises.empty());
        EXPECT_TRUE(Live("p_Knife").empty());
        EXPECT_TRUE(Live("p_Slice_Apple").empty()) << "no slice at the parking place";
        EXPECT_TRUE(std::find(heard.begin(), heard.end(), "SFX KnifeChop 1.00") == heard.end());
        if (next) {
            // Zero velocity and a plain NORMAL status show that the old show neither pushed nor
            // sliced the fruit now out for the new pitch.
            EXPECT_EQ(next->Body()->GetVelocity(), Vector3(0)) << "no hop for another pitch's fruit";
            EXPECT_EQ(next->BallStatus(), BALLSTATUS::NORMAL);
            next->Despawn();
        }
        board.CollisionEnteredZone.Clear();
        // Returns the fruit copies taken in the second row; in the first row none were taken.
        GiveBack();
    }
}

} // namespace
} // namespace derbytest
