#pragma once
// The bonus targets of content/tests/templates/derby/p_Test_Targets (spaced 20 apart along x) in
// a world with real physics at the derby's 0.005 s step, the loopback audio device, a sound
// manager whose events are short tones, the derby's own effect templates in a pool, and game
// services that record achievement reports. Plus what the tests read and drive: the sounds the
// manager played, each target's zone raises, a batted fruit from the pool, contacts made by hand.
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "DerbyFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/kit/PackedSprite.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Instantiate.h"
#include "engine/services/ScriptedGameServices.h"
#include "framework/core/SoundKit.h"
#include "game/derby/HRD_Manager_HomeRunDerby.h"
#include "game/derby/fruit/Ball_Hit.h"
#include "game/derby/fruit/FruitFactory.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget.h"

namespace derbytest {

constexpr float kStep = 0.005f;

class TargetFixture : public DerbyFixture {
protected:
    TargetFixture()
        : physics(world().AddSystem<PhysicsSystem>()),
          audio(world().AddSystem<AudioSystem>(AudioSystem::Output::Loopback)),
          services(world().AddSystem<ScriptedGameServices>()) {
        Time::SetFixedDeltaTime(kStep);
        ResetStatics();
        {
            World::BuildScope scope(world());
            auto* sounds = Make("SoundManager")->AddComponent<Vellora::Vell_SoundManager>();
            sounds->pools({Channel("SFX", {"SFX Freeze", "SFX FanChop", "SFX KnifeChop", "SFX Fire", "SFX BalloonPop",
                                           "SFX IceCrack"}),
                           Channel("Collide", {"Collide Normal", "Collide Bruise", "Collide SmallBruise"}),
                           Channel("Apple", {"Apple Scream"}), Channel("Banana", {"Banana Scream"}),
                           Channel("Cantaloupe", {"Cantaloupe Scream"}), Channel("Rapberry", {"Rapberry Scream"}),
                           Channel("Stitchy", {"Stitchy Scream"}), Channel("Tomato", {"Tomato Scream"}),
                           soundtest::Channel("Fan", {{"Fan Whir", soundtest::OneClip(soundtest::Tone("whir", 0.5), 0, true)}})});
        }
        pool = MakePool(Library());
        field = Instantiate(Content("p_Test_Targets"));
        Step(kStep);
        log().Clear();
    }
    ~TargetFixture() override { ResetStatics(); }

    static void ResetStatics() {
        HRD_Manager_HomeRunDerby::ResetStatics();
        Ball_Hit::ResetStatics();
    }
    static Vellora::Vell_SoundPool Channel(const std::string& name, const std::vector<std::string>& events) {
        std::vector<std::pair<std::string, Vellora::Vell_SoundEventList>> list;
        for (const std::string& e : events) list.push_back({e, soundtest::OneClip(soundtest::Tone(e, 0.5))});
        return soundtest::Channel(name, list, 7, 1);
    }
    /// The derby's templates, two copies each (four of the batted fruit).
    std::vector<std::pair<TemplateRef, int>> Library() {
        std::vector<std::pair<TemplateRef, int>> library = {{scenes.LoadTemplate("derby/p_Ball_Hit_Apple"), 4}};
        for (const char* name :
             {"p_Effect_Freeze", "p_Slice_Apple", "p_Slice_Banana", "p_Slice_Cantaloupe", "p_Slice_Pineapple",
              "p_Slice_Rapberry", "p_Slice_Stitchy", "p_Slice_Strawberry", "p_Slice_Tomato", "p_Effect_Slice_Fan",
              "p_Knife", "p_Effect_Slice", "p_Effect_Flame_Burst", "p_Effect_Flame", "p_Effect_Bruise_Splat",
              "p_Effect_Counter_Splat", "p_Effect_Vertical_Splat", "p_Effect_IceBreak"})
            library.push_back({scenes.LoadTemplate(std::string("derby/") + name), 2});
        return library;
    }

    // ---- the field ------------------------------------------------------------------------------
    GameObject* Object(const std::string& name) const { return FindIn(field->GetTransform(), name); }
    static GameObject* FindIn(Transform& t, const std::string& name) {
        if (t.GetGameObject().GetName() == name) return &t.GetGameObject();
        for (int i = 0; i < t.GetChildCount(); ++i)
            if (GameObject* g = FindIn(*t.GetChild(i), name)) return g;
        return nullptr;
    }
    template <class T = HRD_Gizmo_BonusPointTarget>
    T& Target(const std::string& name) {
        T* t = Object(name)->GetComponent<T>();
        EXPECT_NE(t, nullptr) << name;
        return *t;
    }
    /// Counts the target's zone raises from now on ("<target> <- <what touched it>").
    void Listen(HRD_Gizmo_BonusPointTarget& t) {
        t.CollisionEnteredZone.Subscribe([this](GameObject* sender, const BonusPointEventArgs& e) {
            raises.push_back(sender->GetName() + " <- " + (e.Ball ? e.Ball->GetGameObject().GetName() : "none"));
            EXPECT_EQ(e.Sender.Get(), &sender->GetTransform());
        });
    }

    // ---- the fruit ------------------------------------------------------------------------------
    /// A batted fruit of that kind (the Apple's template) at `at`, held still and out of its own
    /// stop tests unless `falls`.
    Ball_Hit& Fruit(FRUIT kind, Vector3 at, bool falls = false) {
        HRD_Manager_HomeRunDerby::SelectedFruit = FruitFactory::CreateFruit(FruitId(kind));
        auto* fruit = dynamic_cast<Ball_Hit*>(pool->SpawnEffect("p_Ball_Hit_Apple", at, kNoTurn));
        EXPECT_NE(fruit, nullptr);
        fruit->SetIsActive(false);
        if (!falls) fruit->Body()->SetUseGravity(false);
        fruit->Body()->SetVelocity(Vector3(0));
        return *fruit;
    }
    static Collider& ColliderOf(Ball_Hit& fruit) { return *fruit.GetComponent<Collider>(); }
    /// A contact of `fruit` at `point`, met at `speed` (straight down unless told otherwise).
    static Collision ContactOf(GameObject& fruit, Vector3 point, float speed, Vector3 direction = {0, -1, 0}) {
        Collision c;
        c.gameObject = &fruit;
        c.transform = &fruit.GetTransform();
        c.rigidbody = fruit.GetComponent<Rigidbody>();
        c.collider = fruit.GetComponent<Collider>();
        c.contacts.push_back({point, {0, 1, 0}, 0});
        c.relativeVelocity = direction * speed;
        return c;
    }
    void Touch(HRD_Gizmo_BonusPointTarget& t, GameObject& fruit, Vector3 point, float speed) {
        t.OnCollisionEnter(ContactOf(fruit, point, speed));
        Hear();
    }

    // ---- what was played ------------------------------------------------------------------------
    /// Records every sound the manager started since the last call, as "<event> <volume>".
    void Hear() {
        for (Vellora::Vell_SoundPool& p : Vellora::Vell_SoundManager::instance()->pools())
            for (const auto& ref : p.livepool)
                if (Vellora::Vell_AudioReference* r = ref.Get(); r && r->isPlaying() && started.insert({r, r->generation()}).second) {
                    char v[16];
                    std::snprintf(v, sizeof v, "%.2f", r->volume());
                    heard.push_back(r->referenceID + " " + v);
                }
    }
    /// The live source that plays that event, or none.
    static Vellora::Vell_AudioReference* Playing(const std::string& event) {
        for (Vellora::Vell_SoundPool& p : Vellora::Vell_SoundManager::instance()->pools())
            for (const auto& ref : p.livepool)
                if (Vellora::Vell_AudioReference* r = ref.Get(); r && r->isPlaying() && r->referenceID == event) return r;
        return nullptr;
    }
    void Run(float seconds) {
        for (int i = 0, n = int(seconds / kStep + 0.5f); i < n; ++i) {
            Step(kStep);
            Hear();
        }
    }

    // ---- effects --------------------------------------------------------------------------------
    /// The live copies of a template, wherever they hang.
    std::vector<ZOB_SpecialEffect*> Live(const std::string& templateName) {
        std::vector<ZOB_SpecialEffect*> out;
        for (ZOB_SpecialEffect* e : world().FindObjectsOfType<ZOB_SpecialEffect>())
            if (e->IsAlive() && e->GetName() == templateName + "(Clone)") out.push_back(e);
        return out;
    }
    /// Takes every idle copy of a template out of its queue, as if all were in use.
    void Exhaust(const std::string& templateName) {
        while (pool->IdleCount(templateName) > 0) taken.emplace_back(pool->GetSpecialEffect(templateName));
    }
    /// Queues the copies Exhaust took again.
    void GiveBack() {
        for (const Ref<ZOB_SpecialEffect>& e : taken)
            if (e) pool->DespawnEffect(&e->GetGameObject());
        taken.clear();
    }

    PhysicsSystem& physics;
    AudioSystem& audio;
    ScriptedGameServices& services;
    HRD_EffectsManager* pool = nullptr;
    GameObject* field = nullptr;
    std::vector<std::string> raises;
    std::vector<std::string> heard;
    std::set<std::pair<const void*, std::uint64_t>> started;
    std::vector<Ref<ZOB_SpecialEffect>> taken;
};

} // namespace derbytest
