// The targets that hold or end the batted fruit's flight: the blender, the squash box and the
// two toasters, over real physics at the derby's step, with the loopback device and clips made
// here. What each raises and when, what it shows, what it stores, how skip cuts it, and that a
// fruit gone while the show runs is left alone.
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "TargetFixture.h"
#include "engine/render/Material.h"
#include "framework/animation/VellPathAnimator.h"
#include "game/derby/effects/Effect_Splat.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget_Blender.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget_Squash.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget_Toaster_Explosion.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget_Toaster_Smoke.h"
#include "game/derby/targets/Squash_Trigger.h"
#include "game/derby/targets/TargetAchievements.h"

namespace derbytest {
namespace {

// The fruit is placed 3 units straight above its target, and the touch is reported 0.3 below the
// fruit's own position, so contacts are handed over by the test and no fruit has to fly into the
// target.
const Vector3 kAbove{0, 3, 0};
const Vector3 kContact{0, -0.3f, 0};

// Each test fetches a target from the shared enders object, makes a fruit with FruitAt, hands over
// the contact with TouchFruit and steps physics with RunTo, reading states on the way and the
// recorded event times at the end. All times count from FruitAt, and the contact follows with no
// step between, so they are also times since the contact. The raises, the heard sounds, the log
// and the event times are shared state, so a test with several rows calls NewPitch before each of
// them.
class FlightEnders : public TargetFixture {
protected:
    // The sound manager and the effects are replaced before the targets are instantiated. One step
    // then runs and the log is cleared, so that messages from the setup do not count in a test.
    FlightEnders() {
        // This field's own sounds: a manager made afresh with them.
        world().DestroyImmediate(world().Find("SoundManager"));
        {
            // The old manager is destroyed at once, not at the end of a frame, so the new one is
            // the one that SetClip finds through instance().
            World::BuildScope scope(world());
            auto* sounds = Make("FlightSounds")->AddComponent<Vellora::Vell_SoundManager>();
            std::vector<Vellora::Vell_SoundPool> pools = {
                Channel("SFX", {"SFX Blend", "SFX Zap", "SFX Explosion"})};
            // Each fruit gets its own channel with three events. Only "SFX Blend" and "Apple
            // Survived" are given a set length below; the other events keep what Channel gives
            // them.
            for (const char* fruit : {"Apple", "Banana", "Cantaloupe", "Rapberry", "Stitchy", "Tomato"})
                pools.push_back(Channel(fruit, {std::string(fruit) + " Scream", std::string(fruit) + " Death_Evis",
                                                std::string(fruit) + " Survived"}));
            sounds->pools(pools);
        }
        pool->specialEffectsLibrary.clear();
        pool->numEachEffect.clear();
        // The library and its counts are parallel lists, so each template pushed needs its count
        // pushed as well. Two copies of each effect are few enough for a test to use up with
        // Exhaust.
        for (const char* name : {"p_Effect_Electrocution", "p_Effect_Smoke", "p_Effect_Fireworks_Explosion"}) {
            pool->specialEffectsLibrary.push_back(scenes.LoadTemplate(std::string("derby/") + name));
            pool->numEachEffect.push_back(2);
        }
        pool->CreateEffects();
        enders = Instantiate(Content("p_Test_FlightEnders"));
        Step(kStep);
        SetClip("SFX Blend", 1);
        SetClip("Apple Survived", 1);
        log().Clear();
    }

    /// The event plays a tone of that length, or nothing (seconds < 0).
    static void SetClip(const std::string& event, double seconds) {
        // The pools are walked by reference, so the edit lands in the live manager and stays until
        // it is changed again. A name that matches no slug changes nothing.
        for (Vellora::Vell_SoundPool& p : Vellora::Vell_SoundManager::instance()->pools())
            for (size_t i = 0; i < p.slugs.size(); ++i)
                if (p.slugs[i] == event) {
                    // The slot of the slug is also the slot of its event. The percents are set
                    // again after the list changes, because they were worked out for the old
                    // clips.
                    p.eventList[i].soundEvents.clear();
                    if (seconds >= 0) p.eventList[i].soundEvents = {{soundtest::Tone(event, seconds), 1}};
                    p.eventList[i].SetPercents();
                }
    }
    template <class T>
    T& Ender(const std::string& name) {
        // The name must exist below the enders object, since the found object is used directly. A
        // base type works too: the exploding toaster is fetched as a Toaster_Smoke, and all four
        // targets as plain HRD_Gizmo_BonusPointTarget.
        T* t = FindIn(enders->GetTransform(), name)->GetComponent<T>();
        EXPECT_NE(t, nullptr) << name;
        return *t;
    }
    GameObject* EnderObject(const std::string& name) { return FindIn(enders->GetTransform(), name); }

    /// A fruit of that kind above the target, and a record of when its events come.
    Ball_Hit& FruitAt(HRD_Gizmo_BonusPointTarget& target, FRUIT kind) {
        // Making a fruit restarts the clock and drops the recorded times. Only one fruit is
        // watched for its despawn, so Leave, normally through NewPitch, has to run before a second
        // one is made; otherwise the first subscription would lose its token.
        Ball_Hit& fruit = Fruit(kind, target.GetTransform().GetPosition() + kAbove);
        start = Time::GameTime();
        times.clear();
        // The recorder keeps the event's label and stamps the time when the event comes, so an
        // event raised twice leaves two times in order. The toasters rely on this, since they
        // raise "stop" at the contact and again when the show ends.
        auto note = [this](const char* what) {
            return [this, what](GameObject*) { times[what].push_back(Now()); };
        };
        tokens.push_back({&fruit, fruit.HitBallDelayAfterStop.Subscribe(note("stop"))});
        tokens.push_back({&fruit, fruit.HitBallFinalDistance.Subscribe(note("final"))});
        tokens.push_back({&fruit, fruit.HitBallStopped.Subscribe(note("done"))});
        despawnToken = fruit.DespawnEffect.Subscribe(note("despawn"));
        watched = &fruit;
        return fruit;
    }
    void Leave() {
        // A token is stored with its fruit but not with its event, so each one is offered to all
        // three events. The despawn token is kept apart, because it belongs to a different event.
        for (auto& [f, t] : tokens) {
            f->HitBallDelayAfterStop.Unsubscribe(t);
            f->HitBallFinalDistance.Unsubscribe(t);
            f->HitBallStopped.Unsubscribe(t);
        }
        tokens.clear();
        if (watched) watched->DespawnEffect.Unsubscribe(despawnToken);
        watched = nullptr;
    }
    void TouchFruit(HRD_Gizmo_BonusPointTarget& target, Ball_Hit& fruit) {
        Touch(target, fruit.GetGameObject(), fruit.GetTransform().GetPosition() + kContact, 3);
    }
    /// Seconds since the last fruit was made.
    float Now() const { return Time::GameTime() - start; }
    /// Runs to `seconds` after the fruit was made, calling each of `at` at its time on the way.
    void RunTo(float seconds, const std::map<float, std::function<void()>>& at = {}) {
        for (auto& [when, what] : at) {
            Run(std::max(0.0f, when - Now()));
            what();
        }
        Run(std::max(0.0f, seconds - Now()));
    }
    static void Skip() { HRD_Manager_HomeRunDerby::SkipPressed.Raise(); }
    // The recorders come off first, so nothing raised by the new pitch is written down for the old
    // fruit. StartPitch lets a target that has already fired fire again. The pop-up flag is static
    // and would otherwise carry over from an earlier row.
    void NewPitch() {
        Leave();
        HRD_Manager_HomeRunDerby::StartPitch.Raise();
        HRD_Manager_HomeRunDerby::PopupShowing = false;
        raises.clear();
        heard.clear();
        log().Clear();
    }
    static void ExpectTimes(const std::vector<float>& got, const std::vector<float>& want, const char* what) {
        // The sizes are checked first because the loop indexes both lists. A failed ASSERT leaves
        // only this helper, so the calling test goes on to its other checks.
        ASSERT_EQ(got.size(), want.size()) << what;
        // A step of drift per wait of the show.
        for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 0.1f) << what << " #" << i;
    }
    // Asking for a label that was never recorded adds an empty entry to the map. A test that
    // checks times.empty() must therefore not call this first.
    std::vector<float> Times(const char* what) { return times[what]; }

    GameObject* enders = nullptr;
    // Keyed by the labels "stop", "final", "done" and "despawn"; values are seconds since the
    // fruit was made.
    std::map<std::string, std::vector<float>> times;
    std::vector<std::pair<Ball_Hit*, EventToken>> tokens;
    // The fruit whose DespawnEffect holds despawnToken, or null when nothing is subscribed.
    Ball_Hit* watched = nullptr;
    EventToken despawnToken = 0;
    float start = 0;
};

// ---- the blender -------------------------------------------------------------------------------

TEST_F(FlightEnders, TheBlenderRaisesTheFruitsEndOfFlightAndSkipsCutTheShowButNotTheDelay) {
    auto& blender = Ender<HRD_Gizmo_BonusPointTarget_Blender>("Blender");
    Listen(blender);
    EXPECT_FLOAT_EQ(blender.DelaySeconds(), 2) << "the template's delay, built at wake";
    // The rows prove that this has no effect: "done" comes 2 s after "final", as in 1.05 + 2 =
    // 3.05, and not 7 s after it.
    blender.delayAfterBallBlends = 7; // too late to count
    enum class SkipAt { None, Contact, Show, Delay };
    struct Row {
        const char* name;
        FRUIT kind;
        SkipAt skip;
        bool popup; // a pop-up shows from 2.9 s to 4 s
        double blendClip;
        std::vector<float> stop, final, done, despawn;
        bool looks; // effects lit and colours set
    };
    // Contact at 0; the show starts 0.05 s later and lasts the "SFX Blend" clip (1 s here).
    const std::vector<Row> rows = {
        {"no skip", FRUIT::Cantaloupe, SkipAt::None, false, 1, {0}, {1.05f}, {3.05f}, {3.05f}, true},
        {"skip at contact", FRUIT::Apple, SkipAt::Contact, false, 1, {0}, {0}, {0}, {0}, false},
        {"skip in the show", FRUIT::Banana, SkipAt::Show, false, 1, {0}, {0.5f}, {0.5f}, {0.5f}, true},
        {"skip in the delay", FRUIT::Cantaloupe, SkipAt::Delay, false, 1, {0}, {1.05f}, {3.05f}, {3.05f}, true},
        {"pop-up at the end", FRUIT::Apple, SkipAt::None, true, 1, {0}, {1.05f}, {3.05f}, {4}, true},
        {"no blend sound", FRUIT::Rapberry, SkipAt::None, false, -1, {0}, {4.25f}, {6.25f}, {6.25f}, true},
        {"Stitchy", FRUIT::Stitchy, SkipAt::None, false, 1, {0}, {1.05f}, {3.05f}, {3.05f}, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        NewPitch();
        SetClip("SFX Blend", r.blendClip);
        const std::string flag = ToString(r.kind) + "Blended";
        // Apple and Cantaloupe each have two rows, so the flag from the earlier row is removed;
        // otherwise the second row would pass without storing anything.
        SecurePrefs::DeleteKey(flag);
        // The material is shared by all rows. White marks it as untouched, so the check at the end
        // can tell that a show skipped at the contact set no colour.
        blender.splatMaterial->SetColor("_EmisColor", Color::White());
        const size_t firstReport = services.GetAchievementReports().size();
        Ball_Hit& fruit = FruitAt(blender, r.kind);
        // The skip comes before the contact, so the target meets it at the start of its routine.
        // All four events are then expected at time 0.
        if (r.skip == SkipAt::Contact) Skip();
        TouchFruit(blender, fruit);

        // Skipped at contact, the fruit has been through the whole routine and back to the pool.
        if (r.skip != SkipAt::Contact) EXPECT_TRUE(HasStatus(fruit.BallStatus(), BALLSTATUS::EVICERATED));
        EXPECT_FALSE(fruit.IsActive());
        EXPECT_EQ(raises.size(), 1u);
        // The fate is stored before the fate collection is reported, so the report counts it.
        const bool fated = r.kind != FRUIT::Stitchy;
        EXPECT_EQ(SecurePrefs::GetInt(flag, 0), fated ? 1 : 0);
        const auto& reports = services.GetAchievementReports();
        ASSERT_GE(reports.size(), firstReport + 1);
        // The expected fraction is rebuilt from the stored flags, whose names join a fruit and a
        // fate, such as "CantaloupeBlended". One stored pair gives 1/35 and two give 2/35.
        // Counting the store itself keeps the check right whichever rows have already run.
        int count = 0;
        for (const char* f : HRD_Gizmo_BonusPointTarget::kCollectedFruit)
            for (const char* fate : HRD_Gizmo_BonusPointTarget::kFates)
                count += SecurePrefs::GetInt(std::string(f) + fate, 0) == 1;
        // The fate collection is the last report of a contact, even for Stitchy, which stores no
        // fate. For a Cantaloupe its own achievement comes just before it.
        EXPECT_EQ(reports.back().achievementId, AchievementId(TargetAchievement::FateCollection));
        EXPECT_NEAR(reports.back().fraction, count / 35.0, 1e-6);
        if (r.kind == FRUIT::Cantaloupe)
            EXPECT_EQ(reports[reports.size() - 2].achievementId, AchievementId(TargetAchievement::CantaloupeBlend));

        // The field's blender has three effects: Apple, Banana and Cantaloupe; the rest blend black.
        Color lit = Color::Black();
        // It stays at -1 for a fruit without an effect here, so the loop below then expects every
        // eviscerate effect to be off.
        int litIndex = -1;
        for (const auto& look : HRD_Gizmo_BonusPointTarget_Blender::kBlendLooks)
            if (look.kind == r.kind && look.index < 3) {
                lit = look.color;
                litIndex = look.index;
            }
        // 0.3 s lies after the show's start at 0.05 s and before the earliest skip in the show at
        // 0.5 s, so the same check fits each row that has a show. The row skipped at contact
        // returns early, as its fruit is already back in the pool.
        std::map<float, std::function<void()>> at = {{0.3f, [&] {
            if (!r.looks) return;
            EXPECT_FALSE(fruit.GetComponent<Renderer>()->IsEnabled()) << "hidden in the blender";
            EXPECT_EQ(blender.splatMaterial->GetColor("_EmisColor"), lit);
            EXPECT_EQ(blender.poolMaterial->GetColor("_EmisColor"), lit);
            EXPECT_TRUE(blender.splatParticleSystem->IsActiveSelf());
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(blender.eviscerateParticleSystems[i]->IsActiveSelf(), i == litIndex) << i;
            EXPECT_TRUE(blender.BlendAnimation()->IsPlaying("Blend"));
        }}};
        if (r.skip == SkipAt::Show) at[0.5f] = Skip;
        if (r.skip == SkipAt::Delay) at[2] = Skip;
        if (r.popup) {
            at[2.9f] = [] { HRD_Manager_HomeRunDerby::PopupShowing = true; };
            at[4] = [] { HRD_Manager_HomeRunDerby::PopupShowing = false; };
        }
        // 7 s is past the latest end, 6.25 s in the row without a blend sound, so the checks below
        // see the blender at rest before the next row uses it.
        RunTo(7, at);
        ExpectTimes(Times("stop"), r.stop, "stop");
        ExpectTimes(Times("final"), r.final, "final distance");
        ExpectTimes(Times("done"), r.done, "done");
        ExpectTimes(Times("despawn"), r.despawn, "despawn");
        if (!r.looks) EXPECT_EQ(blender.splatMaterial->GetColor("_EmisColor"), Color::White()) << "no colour when skipped";
        EXPECT_FALSE(blender.splatParticleSystem->IsActiveSelf());
        for (const auto& e : blender.eviscerateParticleSystems) EXPECT_FALSE(e->IsActiveSelf());
        EXPECT_FALSE(blender.BlendAnimation()->IsPlaying());
        EXPECT_TRUE(fruit.GetComponent<Renderer>()->IsEnabled()) << "shown again as it goes back";
    }
}

TEST_F(FlightEnders, TheBlenderFiresOncePerPitchAndLogsAContactWithoutAFruit) {
    auto& blender = Ender<HRD_Gizmo_BonusPointTarget_Blender>("Blender");
    Listen(blender);
    GameObject* stranger = Make("Stranger");
    // With the ball tag the object is taken for a ball, and the contact gets as far as the search
    // for a Ball_Hit, which is what fails here. The contact still uses up the pitch, so the real
    // Apple that follows raises nothing.
    stranger->SetTag(HRD_Gizmo_BonusPointTarget::kBallTag);
    Touch(blender, *stranger, blender.GetTransform().GetPosition(), 3);
    EXPECT_TRUE(log().Has(LogLevel::Error,
                          "ERROR: (Blender) registered collision but the 'ball' doesn't have a Ball_Hit component"));
    EXPECT_TRUE(blender.Triggered());
    Ball_Hit& fruit = FruitAt(blender, FRUIT::Apple);
    TouchFruit(blender, fruit);
    EXPECT_TRUE(raises.empty()) << "marked for the pitch";
    EXPECT_TRUE(Times("stop").empty());
}

// ---- the squash box ------------------------------------------------------------------------------

TEST_F(FlightEnders, TheSquashBoxReleasesAndResetsByItsVoiceAndIgnoresAnUnarmedTouch) {
    auto& box = Ender<HRD_Gizmo_BonusPointTarget_Squash>("Squash");
    Listen(box);
    struct Row {
        double voice;
        float release, reset; // after the contact; the voice begins at 4 s
    };
    // The fruit is released at 4 s plus the voice's length, but no later than 2.25 s into the
    // voice: 4 + 1 = 5, while voices of 5 s and 8 s both give 6.25. The box resets when the voice
    // ends, but not before 10 s: voices of 1 s and 5 s end at 5 and 9 and so give 10, while 8 s
    // gives 4 + 8 = 12.
    for (const Row& r : {Row{1, 5, 10}, Row{5, 6.25f, 10}, Row{8, 6.25f, 12}}) {
        SCOPED_TRACE(std::to_string(r.voice) + " s voice");
        NewPitch();
        // One clip in the list leaves no choice of line, so the row's length is the one that
        // plays.
        box.allClips = {soundtest::Tone("squash voice", r.voice)};
        box.splatClip = soundtest::Tone("thud", 1);
        Ball_Hit& fruit = FruitAt(box, FRUIT::Banana);
        fruit.SetIsActive(true); // held still: only the hold keeps it from counting as stopped
        // The first touch comes before the trigger and must leave no mark. If it used up the
        // pitch, the touch after arming would do nothing.
        TouchFruit(box, fruit);
        EXPECT_FALSE(box.Triggered()) << "not armed: ignored, and ready for a later touch";
        EnderObject("SquashTrigger")->GetComponent<Squash_Trigger>()->OnTriggerEnter(ColliderOf(fruit));
        EXPECT_TRUE(box.triggerHit);
        TouchFruit(box, fruit);
        EXPECT_TRUE(box.Triggered());
        EXPECT_TRUE(fruit.pausingForAnims);
        EXPECT_TRUE(log().Contains("Found Ball"));
        // The angle in degrees between a wall's local rotation and the wanted one. Opposite walls
        // turn opposite ways, the X walls around x and the Z walls around z, so each check names
        // its own sign.
        auto angle = [&](const char* wall, float x, float z) {
            return math::Angle(EnderObject(wall)->GetTransform().GetLocalRotation(), math::Euler(x, 0, z));
        };
        Transform& squash = *box.squashObject;
        // The checks sit between the steps of the show, not on them, so drift cannot flip them. In
        // order: the walls start at half a second and are down by 1.6 s, the squash appears and
        // falls, it has landed by 2.6 s, the fruit is hidden, and the points come between 3.9 s
        // and 4.1 s.
        RunTo(4.1f, {
            {0.4f, [&] { EXPECT_LT(angle("WallX1", 0, 0), 0.01f) << "the walls wait half a second"; }},
            {0.6f, [&] {
                 EXPECT_NEAR(glm::distance(fruit.GetTransform().GetPosition(), box.ballSpot->GetPosition()), 0, 0.05f);
                 EXPECT_TRUE(fruit.GetComponent<Renderer>()->IsEnabled());
             }},
            {1.6f, [&] {
                 EXPECT_LT(angle("WallX1", 90, 0), 3);
                 EXPECT_LT(angle("WallX2", -90, 0), 3);
                 EXPECT_LT(angle("WallZ1", 0, 90), 3);
                 EXPECT_LT(angle("WallZ2", 0, -90), 3);
                 EXPECT_TRUE(EnderObject("Dust0")->GetComponent<ParticleSystem>()->IsPlaying());
                 EXPECT_TRUE(EnderObject("Dust3")->GetComponent<ParticleSystem>()->IsPlaying());
                 EXPECT_FALSE(squash.GetGameObject().IsActiveSelf());
             }},
            {2.25f, [&] {
                 EXPECT_TRUE(squash.GetGameObject().IsActiveSelf());
                 EXPECT_GT(squash.GetLocalPosition().y, 2) << "still falling";
             }},
            {2.6f, [&] {
                 EXPECT_EQ(squash.GetLocalPosition(), box.squashEnd);
                 EXPECT_TRUE(box.squashEffect->IsPlaying());
                 EXPECT_TRUE(box.mySource->isPlaying()) << "the squash's thud";
             }},
            {3.9f, [&] {
                 EXPECT_FALSE(fruit.GetComponent<Renderer>()->IsEnabled()) << "hidden at 2.45 s";
                 EXPECT_TRUE(raises.empty());
             }},
        });
        EXPECT_EQ(raises.size(), 1u) << "the points come with the squash's line";
        float resetAt = -1;
        // The reset has no event, so it is found by stepping until triggerHit drops. The limit of
        // 14 s is past the longest expected reset, at 12 s; if the box never resets, resetAt stays
        // at -1 and the check below fails.
        while (resetAt < 0 && Now() < 14) {
            Run(kStep);
            if (!box.triggerHit) resetAt = Now();
        }
        ASSERT_FALSE(Times("stop").empty()) << "released";
        // Each wait ends on the first step at or after its time: the face's quarter seconds drift.
        EXPECT_NEAR(Times("stop")[0], r.release, 0.15f) << "released";
        EXPECT_NEAR(resetAt, r.reset, 0.45f);
        EXPECT_LT(angle("WallX1", 0, 0), 0.01f);
        EXPECT_LT(angle("WallZ2", 0, 0), 0.01f);
        EXPECT_FALSE(squash.GetGameObject().IsActiveSelf());
        EXPECT_EQ(box.squashEffect->GetParticleCount(), 0);
        Run(4); // the fruit's own end of flight
    }
}

TEST_F(FlightEnders, ASquashWithoutFramesKeepsItsTiming) {
    auto& box = Ender<HRD_Gizmo_BonusPointTarget_Squash>("Squash");
    // With no frames for the face to go through, the times must still be those of a 5 s voice in
    // the test above: release at 4 + 2.25 = 6.25 s and reset at 10 s. The checks at 6.1 s, 6.5 s
    // and 10.4 s lie on either side of the release and just after the reset.
    box.squashFrames.clear();
    box.allClips = {soundtest::Tone("squash voice", 5)};
    Ball_Hit& fruit = FruitAt(box, FRUIT::Apple);
    fruit.SetIsActive(true);
    // Arms the box directly, without sending the fruit through the trigger object.
    box.TriggerHit();
    TouchFruit(box, fruit);
    RunTo(6.1f);
    EXPECT_TRUE(fruit.pausingForAnims);
    RunTo(6.5f);
    EXPECT_FALSE(fruit.pausingForAnims) << "2.25 s into the line";
    RunTo(10.4f);
    EXPECT_FALSE(box.triggerHit);
}

// ---- the toasters --------------------------------------------------------------------------------

TEST_F(FlightEnders, TheFlickerShowsElevenLooksEndingOnTheSteadyOneAndWarnsForAMissingLook) {
    struct Row {
        BALLSTATUS status;
        const char* face; // shown before; "Odd" is not in the sprite
        std::string steady;
        int warnings;
    };
    // Without SLICED, the steady look follows the status: "Scream" for a plain fruit,
    // "SlicedBruised" or "SlicedBurned" for a marked one. With SLICED, both rows expect the look
    // that was already showing. "Odd" is asked for on the odd steps 1, 3, 5, 7, 9 and 11, which
    // makes its 6 warnings.
    const std::vector<Row> rows = {
        {BALLSTATUS::NORMAL, "Talking", "Scream", 0},
        {BALLSTATUS::NORMAL | BALLSTATUS::BRUISED, "Bruised", "SlicedBruised", 0},
        {BALLSTATUS::NORMAL | BALLSTATUS::BURNED, "Burned", "SlicedBurned", 0},
        {BALLSTATUS::NORMAL | BALLSTATUS::SLICED | BALLSTATUS::BURNED, "SlicedBurned", "SlicedBurned", 0},
        {BALLSTATUS::NORMAL | BALLSTATUS::SLICED, "Odd", "Odd", 6},
    };
    auto& toaster = Ender<HRD_Gizmo_BonusPointTarget_Toaster_Smoke>("Toaster_Smoke");
    for (const Row& r : rows) {
        SCOPED_TRACE(r.steady);
        NewPitch();
        Ball_Hit& fruit = FruitAt(toaster, FRUIT::Apple);
        fruit.SetBallStatus(r.status);
        auto& anims = fruit.Sprite()->animations;
        const bool missing = !fruit.Sprite()->HasAnimation(r.face);
        // The look is added only long enough to be played. After it is removed, its name is still
        // the current animation but the sprite can no longer find it, which is the state that the
        // warnings need.
        if (missing) anims.push_back({r.face, {"Apple_0"}, 1, false});
        fruit.Sprite()->PlayAnim(r.face);
        if (missing) anims.pop_back(); // shown, but not in the sprite
        TouchFruit(toaster, fruit);
        EXPECT_EQ(toaster.SteadyLook(), r.steady);
        EXPECT_EQ(fruit.Sprite()->GetCurrentAnimation(), "Electrocuted");
        std::vector<std::string> looks;
        for (int step = 1; step <= 11; ++step) {
            // The looks change every 0.25 s, so step 1 is read at 0.35 s and step 11 at 2.85 s.
            // The contact itself shows "Electrocuted", so the odd steps are steady and the even
            // ones electrocuted again.
            RunTo(0.25f * step + 0.1f); // between two looks, past the drift of the waits
            looks.push_back(fruit.Sprite()->GetCurrentAnimation());
        }
        // The eleventh, steady, look gives way to the talking look in the same frame.
        for (int step = 1; step <= 10; ++step) {
            const std::string& want = step % 2 ? r.steady : std::string("Electrocuted");
            // The steady steps of the missing look are not compared; the count of warnings below
            // covers them.
            if (r.warnings == 0 || step % 2 == 0) EXPECT_EQ(looks[step - 1], want) << step;
        }
        EXPECT_EQ(log().CountContaining("WARNING: (Toaster_Smoke) packed sprite doesn't contain animation, Odd"), r.warnings);
        EXPECT_EQ(fruit.Sprite()->GetCurrentAnimation(), "BurnedBruisedTalking");
        // Apple's "Survived" line lasts 1 s from 2.75 s, so by 4 s the talking look has given way
        // to the quiet one.
        RunTo(4);
        EXPECT_EQ(fruit.Sprite()->GetCurrentAnimation(), "BurnedBruised");
        // Lets this fruit finish its flight, so that its show is not still running on the toaster
        // when the next row starts.
        RunTo(8);
    }
}

TEST_F(FlightEnders, ToastersRaiseTheEndOfFlightOnTheirOwnAndStoreTheElectrocuteFate) {
    struct Row {
        const char* toaster;
        FRUIT kind;
        std::vector<float> stop, final, done;
        bool hidden;
    };
    // Each wait of the show ends on the first step at or after its time, so the times drift a
    // step per wait. The flicker ends at 2.75 s and the "Survived" line (1 s) at 3.75 s; the exploding toaster
    // shakes for 1 s more and lets its explosion live its 1.5 s.
    const std::vector<Row> rows = {
        {"Toaster_Smoke", FRUIT::Apple, {0, 3.75f}, {4.75f}, {7}, false},
        {"Toaster_Explosion", FRUIT::Apple, {0, 6.25f}, {7.25f}, {9.5f}, true},
        {"Toaster_Smoke", FRUIT::Stitchy, {0, 2.75f}, {3.75f}, {6}, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.toaster) + " " + ToString(r.kind));
        NewPitch();
        auto& toaster = Ender<HRD_Gizmo_BonusPointTarget_Toaster_Smoke>(r.toaster);
        Listen(toaster);
        const std::string flag = ToString(r.kind) + "Electrocute";
        SecurePrefs::DeleteKey(flag);
        Ball_Hit& fruit = FruitAt(toaster, r.kind);
        // This local position hides the fixture's clock start of the same name. Now() and RunTo
        // still use the clock.
        const Vector3 start = fruit.GetTransform().GetPosition();
        TouchFruit(toaster, fruit);
        EXPECT_TRUE(HasStatus(fruit.BallStatus(), BALLSTATUS::ELECTROCUTED));
        EXPECT_EQ(raises.size(), 1u);
        EXPECT_EQ(SecurePrefs::GetInt(flag, 0), r.kind == FRUIT::Stitchy ? 0 : 1);
        // GetInt would also give 0 for a stored zero, so the key itself is checked: Stitchy must
        // leave nothing in the store.
        EXPECT_FALSE(SecurePrefs::HasKey("StitchyElectrocute"));
        ASSERT_NE(toaster.ElectrocutionEffect(), nullptr);
        ASSERT_NE(toaster.SmokeEffect(), nullptr);
        EXPECT_NEAR(glm::distance(toaster.ElectrocutionEffect()->GetTransform().GetPosition(), start + Vector3(0, 0, 0.3f)), 0, 1e-4f);
        EXPECT_NEAR(glm::distance(toaster.SmokeEffect()->GetTransform().GetPosition(), start - Vector3(0, 0, 0.3f)), 0, 1e-4f);
        EXPECT_TRUE(Vellora::Vell_SoundManager::IsPlayingTrack("SFX Zap"));
        // Taken while the show holds its smoke, so that this very copy can still be checked after
        // the show ends. The checks on it accept both a copy that is gone and one that is no
        // longer alive.
        const Ref<ZOB_SpecialEffect> smoke(toaster.SmokeEffect());

        std::map<float, std::function<void()>> at;
        if (r.hidden) {
            // The shake: 2 x a draw from -0.1 to 0.1 along x, from 0 to 0.1 upward, z kept.
            for (float t = 3.9f; t < 4.7f; t += 0.1f)
                at[t] = [&fruit, start] {
                    const Vector3 p = fruit.GetTransform().GetPosition();
                    EXPECT_LE(std::abs(p.x - start.x), 0.2f + 1e-4f);
                    EXPECT_GE(p.y, start.y - 1e-4f);
                    EXPECT_LE(p.y, start.y + 0.2f + 1e-4f);
                    EXPECT_FLOAT_EQ(p.z, start.z);
                };
            // Shortly after the shake ends at 4.75 s and well inside the explosion's 1.5 s, so the
            // explosion is still live.
            at[4.95f] = [&] {
                EXPECT_FALSE(fruit.GetComponent<Renderer>()->IsEnabled());
                EXPECT_FALSE(smoke && smoke->IsAlive()) << "the smoke goes as the explosion comes";
                ASSERT_EQ(Live("p_Effect_Fireworks_Explosion").size(), 1u);
                Color apple;
                ASSERT_TRUE(Effect_Splat::ColorOf(FRUIT::Apple, apple));
                auto* boom = dynamic_cast<Effect_Splat*>(Live("p_Effect_Fireworks_Explosion")[0]);
                ASSERT_NE(boom, nullptr);
                EXPECT_EQ(boom->MaterialsToColor.at(0)->GetColor("_EmisColor"), apple);
                EXPECT_TRUE(Vellora::Vell_SoundManager::IsPlayingTrack("SFX Explosion"));
            };
        }
        // This must be done before the flicker ends, when the line would be played. It is not put
        // back, which is harmless here because Stitchy has the last row.
        if (r.kind == FRUIT::Stitchy) SetClip("Stitchy Survived", -1);
        RunTo(10, at);
        ExpectTimes(Times("stop"), r.stop, "stop");
        ExpectTimes(Times("final"), r.final, "final distance");
        ExpectTimes(Times("done"), r.done, "done");
        EXPECT_FALSE(fruit.IsAlive());
        EXPECT_FALSE(smoke && smoke->IsAlive());
        EXPECT_EQ(fruit.GetComponent<Renderer>()->IsEnabled(), true) << "shown again in the pool";
        // Toaster_Smoke is used by two rows and Listen is called in each. Without this, the second
        // row would record its one contact twice.
        toaster.CollisionEnteredZone.Clear();
    }
}

TEST_F(FlightEnders, ASkipMidFlickerEndsTheLooksAndTheExplosionIsDropped) {
    for (const char* name : {"Toaster_Smoke", "Toaster_Explosion"}) {
        SCOPED_TRACE(name);
        NewPitch();
        auto& toaster = Ender<HRD_Gizmo_BonusPointTarget_Toaster_Smoke>(name);
        Ball_Hit& fruit = FruitAt(toaster, FRUIT::Apple);
        TouchFruit(toaster, fruit);
        RunTo(1.1f);
        Skip();
        // The skip at 1.1 s takes effect at the flicker's next step. The rest of the show and both
        // later waits then fall away, so "stop", "final" and "done" all come at 1.25 s.
        RunTo(1.4f); // the flicker's next step, at 1.25 s and a little drift
        EXPECT_EQ(fruit.Sprite()->GetCurrentAnimation(), "BurnedBruised");
        EXPECT_FALSE(Vellora::Vell_SoundManager::IsPlayingTrack("Apple Survived"));
        ExpectTimes(Times("stop"), {0, 1.25f}, "stop");
        ExpectTimes(Times("final"), {1.25f}, "final distance");
        ExpectTimes(Times("done"), {1.25f}, "done");
        EXPECT_FALSE(fruit.IsAlive());
        EXPECT_TRUE(Live("p_Effect_Fireworks_Explosion").empty());
        RunTo(12); // the smoke of a cut show lives out its own life
    }
}

TEST_F(FlightEnders, NoFreeExplosionStartsTheEndOfFlightAtOnce) {
    auto& toaster = Ender<HRD_Gizmo_BonusPointTarget_Toaster_Explosion>("Toaster_Explosion");
    // Takes every free explosion, so the toaster asks for one and gets none. The show then ends at
    // 2.75 + 0.5 + 1 = 4.25 s, without the 1.5 s of the explosion, and GiveBack returns the copies
    // at the end.
    Exhaust("p_Effect_Fireworks_Explosion");
    Ball_Hit& fruit = FruitAt(toaster, FRUIT::Banana);
    TouchFruit(toaster, fruit);
    RunTo(8);
    // The flicker, the Banana's 0.5 s "Survived" and the shake, then no explosion to wait for.
    ExpectTimes(Times("stop"), {0, 4.25f}, "stop");
    ExpectTimes(Times("final"), {5.25f}, "final distance");
    EXPECT_TRUE(log().Has(LogLevel::Warning, "not enough available"));
    GiveBack();
}

TEST_F(FlightEnders, AFruitGoneMidShowIsLeftAloneAndEachTargetTidiesItsOwn) {
    for (const char* name : {"Blender", "Squash", "Toaster_Smoke", "Toaster_Explosion"}) {
        SCOPED_TRACE(name);
        NewPitch();
        auto& target = Ender<HRD_Gizmo_BonusPointTarget>(name);
        Listen(target);
        if (auto* box = dynamic_cast<HRD_Gizmo_BonusPointTarget_Squash*>(&target)) {
            // The box ignores a touch until it is armed, so without this there would be no show to
            // interrupt.
            box->TriggerHit();
            box->allClips = {soundtest::Tone("squash voice", 1)};
        }
        Ball_Hit& fruit = FruitAt(target, FRUIT::Apple);
        TouchFruit(target, fruit);
        const Ref<ZOB_SpecialEffect> smoke(Live("p_Effect_Smoke").empty() ? nullptr : Live("p_Effect_Smoke").back());
        // For the squash box this is still 0, since its points come at about 4 s; they must not
        // come once the fruit has gone. The other three have already scored at the contact.
        const size_t raised = raises.size();
        RunTo(0.5f);
        fruit.Despawn();
        // Drops the "stop" of the contact and the despawn just made, so that anything recorded
        // later can only come from the old show acting on the new fruit.
        times.clear();
        // The same copy out again, as for the next pitch.
        fruit.Spawn();
        fruit.SetIsActive(false);
        fruit.Body()->SetUseGravity(false);
        // 14 s is past the longest show here, the squash box's reset at about 10 s.
        RunTo(14);
        EXPECT_TRUE(fruit.IsAlive()) << "not despawned by the old show";
        EXPECT_TRUE(fruit.GetComponent<Renderer>()->IsEnabled()) << "not hidden";
        EXPECT_FALSE(fruit.pausingForAnims);
        EXPECT_TRUE(times.empty()) << "no event raised on it";
        EXPECT_EQ(raises.size(), raised) << "nothing scored after the fruit went";
        if (smoke) EXPECT_FALSE(smoke->IsAlive()) << "the toaster's own smoke went";
        if (auto* box = dynamic_cast<HRD_Gizmo_BonusPointTarget_Squash*>(&target)) {
            EXPECT_FALSE(box->triggerHit) << "the box still resets";
            EXPECT_FALSE(box->squashObject->GetGameObject().IsActiveSelf());
        }
        if (auto* blender = dynamic_cast<HRD_Gizmo_BonusPointTarget_Blender*>(&target))
            EXPECT_FALSE(blender->splatParticleSystem->IsActiveSelf());
        fruit.Despawn();
        target.CollisionEnteredZone.Clear();
    }
}

TEST_F(FlightEnders, ANewShowWithoutSmokeLeavesAnOlderShowsSmokeAlone) {
    auto& toaster = Ender<HRD_Gizmo_BonusPointTarget_Toaster_Explosion>("Toaster_Explosion");
    Ball_Hit& first = FruitAt(toaster, FRUIT::Apple);
    TouchFruit(toaster, first);
    // Held from the first show, because SmokeEffect() is null once the second show has found no
    // smoke.
    const Ref<ZOB_SpecialEffect> oldSmoke(toaster.SmokeEffect());
    ASSERT_TRUE(oldSmoke);
    RunTo(0.6f);
    Skip(); // a cut show leaves its smoke to its own life
    RunTo(1);
    NewPitch();
    // One of the two copies is still out with the cut show, so this takes what is left of them.
    Exhaust("p_Effect_Smoke"); // the next show gets none
    Ball_Hit& second = FruitAt(toaster, FRUIT::Banana);
    TouchFruit(toaster, second);
    EXPECT_EQ(toaster.SmokeEffect(), nullptr);
    // The second show's shake ends at 2.75 + 0.5 + 1 = 4.25 s. A toaster that still remembered the
    // first show's smoke would take it back there.
    RunTo(5); // past the shake, when a show takes its smoke back
    EXPECT_TRUE(oldSmoke->IsAlive()) << "not this show's to take back";
    GiveBack();
    RunTo(10);
}

// ---- the shipped content ----------------------------------------------------------------------

TEST_F(FlightEnders, TheShippedTargetsAndFlightEffectsComeWired) {
    // The shipped pieces are placed at heights from 100 up, away from the targets that the fixture
    // has built.
    auto blender = Instantiate(scenes.LoadTemplate("derby/targets/HRD_Blender"), {0, 100, 0}, kNoTurn)
                       ->GetComponent<HRD_Gizmo_BonusPointTarget_Blender>();
    ASSERT_NE(blender, nullptr);
    // The shipped blender carries seven eviscerate effects, while the one in the test field has
    // three.
    EXPECT_EQ(blender->eviscerateParticleSystems.size(), 7u);
    for (const auto& e : blender->eviscerateParticleSystems) EXPECT_FALSE(e->IsActiveSelf());
    EXPECT_NE(blender->BlendAnimation()->GetClip("Blend"), nullptr);
    EXPECT_TRUE(blender->poolMaterial && blender->splatMaterial && blender->splatParticleSystem);

    GameObject* boxObject = Instantiate(scenes.LoadTemplate("derby/targets/HRD_SquashBox"), {0, 120, 0}, kNoTurn);
    auto* box = boxObject->GetComponent<HRD_Gizmo_BonusPointTarget_Squash>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(FindIn(boxObject->GetTransform(), "SquashTrigger")->GetComponent<Squash_Trigger>()->masterScript.Get(), box);
    EXPECT_EQ(box->allClips.size(), 3u);
    EXPECT_TRUE(box->splatClip && box->ballSpot && box->squashObject && box->squashEffect && box->squashRenderer);
    // The walls and their dust are counted over both axes together, so the split between X and Z
    // is not checked here.
    EXPECT_EQ(box->allXWalls.size() + box->allZWalls.size(), 4u);
    EXPECT_EQ(box->allXWallParticles.size() + box->allZWallParticles.size(), 4u);
    EXPECT_EQ(box->squashFrames.size(), 4u);

    for (const char* name : {"derby/targets/HRD_Toaster_Smoke", "derby/targets/HRD_Toaster_Explosion"})
        EXPECT_NE(Instantiate(scenes.LoadTemplate(name), {0, 140, 0}, kNoTurn)->GetComponent<HRD_Gizmo_BonusPointTarget_Toaster_Smoke>(),
                  nullptr)
            << name;
    for (const char* name : {"derby/p_Effect_Collectible_Zip", "derby/p_Effect_Collectible_Zoom"}) {
        GameObject* flight = Instantiate(scenes.LoadTemplate(name), {0, 160, 0}, kNoTurn);
        EXPECT_NE(flight->GetComponent<Vellora::VellPathAnimator>(), nullptr) << name;
        EXPECT_EQ(flight->GetComponent<ZOB_SpecialEffect>()->MaxLife(), 0) << "lives until the can takes it back";
    }
    // One step runs before the log is read, so that complaints from the pieces' first update count
    // as well as those from their creation.
    Step(kStep);
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
    EXPECT_EQ(log().Count(LogLevel::Warning), 0);
}

} // namespace
} // namespace derbytest
