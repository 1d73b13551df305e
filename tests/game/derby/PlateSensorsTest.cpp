// The hit zone, the home-run detector, the editor drawing of the coloured volumes and markers,
// and the scene's registry of managers.
#include <memory>
#include <string>
#include <vector>

#include "DerbySceneFixture.h"
#include "engine/physics/SphereCollider.h"
#include "framework/core/SoundKit.h"
#include "game/derby/CameraManager.h"
#include "game/derby/DerbyGizmos.h"
#include "game/derby/HRD_Gizmo_HitZone.h"
#include "game/derby/HRD_Gizmo_PNGIcon.h"
#include "game/derby/HRD_Gizmo_PitchBallSpawnPoint.h"
#include "game/derby/HRD_Gizmo_TestSwingLocation.h"
#include "game/derby/Managers.h"
#include "game/derby/ScoreManager.h"

namespace derbytest {
namespace {

// Stands in for the framework samples' prototype ball, known to scene files by that name.
class PrototypeBall : public Behaviour {};

// Tests here get real trigger events: a volume stays at the origin, a mover starts outside it, and
// MoveTo places the mover inside or beyond while frames run. homerunDetected is static and
// outlives the scene, so it is cleared both before and after each test. A value left at true would
// keep the detector silent in the next one.
class PlateSensors : public DerbyFixture {
protected:
    PlateSensors() : physics(world().AddSystem<PhysicsSystem>()) {
        HomeRunDetector::homerunDetected = false;
        Time::SetFixedDeltaTime(0.005f);
    }
    ~PlateSensors() override { HomeRunDetector::homerunDetected = false; }

    /// A trigger box of size 2 at the origin.
    GameObject* Volume(const std::string& name) {
        GameObject* go = Make(name);
        auto* box = go->AddComponent<BoxCollider>();
        // Two units wide means the box reaches from -1 to 1 on each axis. A ball of radius 0.2 is
        // therefore wholly inside at x = 0 and well clear at x = -10 or 10, with no borderline
        // contact.
        box->SetSize({2, 2, 2});
        box->SetTrigger(true);
        return go;
    }
    /// A kinematic ball parked far off, to be moved through the volume.
    GameObject* Mover(const std::string& name, const std::string& tag) {
        GameObject* go = Make(name);
        go->SetTag(tag);
        go->GetTransform().SetPosition({-10, 0, 0});
        auto* body = go->AddComponent<Rigidbody>();
        // Kinematic and without gravity, the ball stays where the test puts it, so an enter or
        // exit can only come from a move the test makes.
        body->SetKinematic(true);
        body->SetUseGravity(false);
        go->AddComponent<SphereCollider>()->SetRadius(0.2f);
        return go;
    }
    // Jumps straight to `p`, then runs two frames so that the physics picks up the new position
    // and the callbacks have run before the caller checks its counters.
    void MoveTo(GameObject* go, Vector3 p) {
        go->GetTransform().SetPosition(p);
        StepFrames(2);
    }

    PhysicsSystem& physics;
};

TEST_F(PlateSensors, TheHitZoneMarksPitchedFruitAndReportsItsExit) {
    scenes.GetRegistry().Register<PrototypeBall>("NewBall");
    auto* zone = Volume("HitZone")->AddComponent<HRD_Gizmo_HitZone>();
    // One zone serves all the rows. The handlers hold these counters by reference, so setting them
    // to zero is enough to start a row, and there is no need to subscribe again.
    int enters = 0, exits = 0;
    zone->BallEntersTheZone.Subscribe([&] { ++enters; });
    zone->BallExitsTheZone.Subscribe([&] { ++exits; });

    struct Row {
        const char* what;
        std::function<GameObject*()> make;
        int enters, exits;
        bool error;
    };
    // Filled in by those `make` functions that build a Ball_Pitched, and null for the rest, which
    // turns the PitchResult check off. It must be reset before each row, since the ball it pointed
    // to is destroyed at the end of the previous one.
    Ball_Pitched* pitched = nullptr;
    const Row rows[] = {
        {"a pitched fruit", [&] {
             GameObject* go = Instantiate(scenes.LoadTemplate("derby/p_Ball_Pitched_Apple"));
             pitched = go->GetComponent<Ball_Pitched>();
             pitched->Spawn();
             // Set after Spawn and to the opposite of what is expected, so a STRIKE read later can
             // only have been written by the zone.
             pitched->PitchResult = PITCHRESULT::BALL;
             go->GetTransform().SetPosition({-10, 0, 0});
             return go;
         }, 1, 1, false},
        {"its collider on a child", [&] {
             GameObject* parent = Instantiate(scenes.LoadTemplate("derby/p_Ball_Pitched_Apple"));
             pitched = parent->GetComponent<Ball_Pitched>();
             pitched->Spawn();
             // With the parent's own collider gone, the only thing that can touch the zone is the
             // child. The child carries the tag but no Ball_Pitched, so the zone has to look up
             // the hierarchy to mark the fruit. The child sits at the parent's origin and travels
             // with it.
             world().DestroyImmediate(parent->GetComponent<SphereCollider>());
             GameObject* child = Mover("Child", "HRD_Ball_Pitch");
             child->GetTransform().SetParent(&parent->GetTransform(), false);
             child->GetTransform().SetLocalPosition({0, 0, 0});
             parent->GetTransform().SetPosition({-10, 0, 0});
             return parent;
         }, 1, 1, false},
        {"tagged, without the pitched-fruit component", [&] { return Mover("Stray", "HRD_Ball_Pitch"); }, 1, 1, true},
        {"the samples' prototype ball", [&] {
             GameObject* go = Mover("Prototype", "HRD_Ball_Pitch");
             // This component is all that separates the row from the stray one above: same tag,
             // same missing Ball_Pitched, yet no error line is expected.
             go->AddComponent<PrototypeBall>();
             return go;
         }, 1, 1, false},
        {"a batted fruit", [&] { return Mover("Batted", "HRD_Ball_Hit"); }, 0, 0, false},
        {"anything else", [&] { return Mover("Thing", "Untagged"); }, 0, 0, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        enters = exits = 0;
        pitched = nullptr;
        log().Clear();
        GameObject* go = r.make();
        // One frame outside the box first, so that the following move is a real crossing from
        // outside to inside.
        Step();
        MoveTo(go, {0, 0, 0});
        EXPECT_EQ(enters, r.enters);
        EXPECT_EQ(exits, 0);
        if (pitched) EXPECT_EQ(pitched->PitchResult, PITCHRESULT::STRIKE);
        EXPECT_EQ(log().CountContaining("ERROR: (HitZone) pitched ball missing Ball_Pitched component"), r.error ? 1 : 0);
        MoveTo(go, {10, 0, 0});
        EXPECT_EQ(exits, r.exits);
        // Checked a second time because leaving must not count as another entry.
        EXPECT_EQ(enters, r.enters);
        // Destroying from the root takes a child collider along. The extra frame lets whatever the
        // removal sets off happen now, before the next row zeroes the counters.
        world().DestroyImmediate(&go->GetTransform().GetRoot().GetGameObject());
        Step();
    }

    // A fruit despawned inside the zone vanished there: it did not leave.
    GameObject* go = Instantiate(scenes.LoadTemplate("derby/p_Ball_Pitched_Apple"));
    auto* ball = go->GetComponent<Ball_Pitched>();
    ball->Spawn();
    go->GetTransform().SetPosition({-10, 0, 0});
    Step();
    enters = exits = 0;
    MoveTo(go, {0, 0, 0});
    ASSERT_EQ(enters, 1);
    ball->Despawn();
    // The overlap has ended, and three frames give a late exit event time to show up before the
    // count is read.
    StepFrames(3);
    EXPECT_EQ(exits, 0);
}

TEST_F(PlateSensors, TheDetectorCheersOncePerPitchAndItsCopyGoesAfterTwoSeconds) {
    world().AddSystem<AudioSystem>(AudioSystem::Output::Loopback);
    {
        World::BuildScope scope(world());
        auto* sounds = Make("SoundManager")->AddComponent<Vellora::Vell_SoundManager>();
        sounds->pools({soundtest::Channel("Crowd", {{"Crowd HomeRun", soundtest::OneClip(soundtest::Tone("cheer", 4))}})});
    }
    GameObject* area = Volume("Detector");
    auto* detector = area->AddComponent<HomeRunDetector>();
    detector->_particleSystem = Made("Cheer", Json::array({{{"type", "ParticleSystem"}}}));
    GameObject* fruit = Mover("Batted", "HRD_Ball_Hit");
    // Counts by the name given to instantiated copies, so the template itself, named plain
    // "Cheer", is left out.
    auto copies = [&] {
        int n = 0;
        for (GameObject* go : world().GetAllObjects()) n += go->GetName() == "Cheer(Clone)";
        return n;
    };
    Step();
    MoveTo(Mover("Pitched", "HRD_Ball_Pitch"), {0, 0, 0}); // only the batted fruit counts
    EXPECT_FALSE(HomeRunDetector::homerunDetected);
    MoveTo(fruit, {0, 0, 0});
    EXPECT_TRUE(HomeRunDetector::homerunDetected);
    EXPECT_EQ(copies(), 1);
    EXPECT_TRUE(Vellora::Vell_SoundManager::IsPlayingTrack("Crowd HomeRun"));
    MoveTo(fruit, {-10, 0, 0}); // it bounces back in during the same pitch
    MoveTo(fruit, {0, 0, 0});
    // homerunDetected is still true from the first entry, so the second one adds no copy.
    EXPECT_EQ(copies(), 1);
    // Switched off mid-cheer: the copy still goes at its time.
    area->SetActive(false);
    // The copy appeared a few frames ago. Those frames plus 1.8 s stay short of its two seconds,
    // and the further 0.3 s brings the total past 2.1 s. With the detector inactive throughout,
    // the removal cannot depend on it still running.
    StepSeconds(1.8f);
    EXPECT_EQ(copies(), 1);
    StepSeconds(0.3f);
    EXPECT_EQ(copies(), 0);

    // The next pitch cheers again; without a particle template it cheers all the same.
    area->SetActive(true);
    detector->_particleSystem = nullptr;
    // Stopped by hand, so that a track found playing further down must have been started by the
    // second cheer.
    Vellora::Vell_SoundManager::Stop("Crowd HomeRun");
    MoveTo(fruit, {-10, 0, 0});
    // Cleared only once the fruit is outside, as at the start of a pitch. The three frames then
    // show that clearing the flag does not cheer by itself; it takes a new entry.
    HomeRunDetector::homerunDetected = false;
    StepFrames(3);
    EXPECT_FALSE(Vellora::Vell_SoundManager::IsPlayingTrack("Crowd HomeRun"));
    MoveTo(fruit, {0, 0, 0});
    EXPECT_TRUE(HomeRunDetector::homerunDetected);
    EXPECT_TRUE(Vellora::Vell_SoundManager::IsPlayingTrack("Crowd HomeRun"));
    EXPECT_EQ(copies(), 0);
}

// ---- drawing in the scene editor -------------------------------------------------------------------

struct RecordedGizmos : DerbyGizmos {
    // Turns each draw call into one line of text that can be compared whole. Only x values are
    // kept, as the tests vary size and position along x; std::to_string prints six decimals, so a
    // width of 3 reads "3.000000". For icons the alpha comes last.
    std::vector<std::string> lines;
    void DrawCube(const Matrix4x4&, const Vector3& c, const Vector3& size, const Color&) override {
        lines.push_back("cube " + std::to_string(c.x) + " " + std::to_string(size.x));
    }
    void DrawSphere(const Matrix4x4&, const Vector3& c, float radius, const Color&) override {
        lines.push_back("sphere " + std::to_string(c.x) + " " + std::to_string(radius));
    }
    void DrawIcon(const Vector3& p, const std::string& name, bool scaled, const Color& color) override {
        lines.push_back("icon " + name + (scaled ? " scaled " : " fixed ") + std::to_string(p.x) + " " +
                        std::to_string(color.a));
    }
};

TEST_F(PlateSensors, VolumesAndMarkersDrawOnlyForTheEditor) {
    using Lines = std::vector<std::string>;
    // Calls the drawing hook directly, as the editor would, with a new recorder each time, so the
    // lines returned belong to that one component even when several share an object.
    auto drawn = [](auto* component) {
        RecordedGizmos g;
        component->OnDrawGizmos(g);
        return g.lines;
    };
    GameObject* boxed = Make("Boxed");
    boxed->AddComponent<BoxCollider>()->SetSize({3, 1, 1});
    auto* zone = boxed->AddComponent<HRD_Gizmo_HitZone>();
    EXPECT_EQ(drawn(zone), (Lines{"cube 0.000000 3.000000"}));
    EXPECT_NE(zone->BoxCollider(), nullptr);
    GameObject* round = Make("Round");
    auto* sphere = round->AddComponent<SphereCollider>();
    sphere->SetRadius(2);
    sphere->SetCenter({1, 0, 0});
    EXPECT_EQ(drawn(round->AddComponent<HRD_Gizmo_ColoredGizmo>()), (Lines{"sphere 1.000000 2.000000"}));
    EXPECT_EQ(drawn(Make("Bare")->AddComponent<HRD_Gizmo_ColoredGizmo>()), Lines{});

    GameObject* marker = Make("Marker");
    marker->GetTransform().SetPosition({5, 0, 0});
    auto* icon = marker->AddComponent<HRD_Gizmo_PNGIcon>();
    // The file name is built from the name of the assigned object: "Gizmo_Bat" becomes
    // "Gizmo_Bat.png". This icon keeps a fixed size, while the two markers below ask for a scaled
    // one.
    icon->gizmoIcon = Make("Gizmo_Bat");
    EXPECT_EQ(drawn(icon), (Lines{"icon Gizmo_Bat.png fixed 5.000000 0.500000"}));
    EXPECT_EQ(icon->gizmoIconName, "Gizmo_Bat.png");
    EXPECT_EQ(drawn(marker->AddComponent<HRD_Gizmo_PitchBallSpawnPoint>()),
              (Lines{"icon Gizmo_PitchBall.png scaled 5.000000 0.500000"}));
    EXPECT_EQ(drawn(marker->AddComponent<HRD_Gizmo_TestSwingLocation>()),
              (Lines{"icon Gizmo_RedTriangle.png scaled 5.000000 0.500000"}));
    StepSeconds(0.5f); // and nothing of it at run time
    EXPECT_EQ(log().Lines().size(), 0u);
}

// ---- the registry of managers ---------------------------------------------------------------------

class ManagersRegistry : public DerbySceneFixture {};

TEST_F(ManagersRegistry, RecordsTheScenesManagersAndForgetsThemWithTheScene) {
    EXPECT_EQ(Managers::ScoreMgr(), nullptr);
    Build();
    EXPECT_EQ(Managers::ManagerHomeRunDerby(), manager);
    EXPECT_EQ(Managers::ScoreMgr(), Find("ScoreManager")->GetComponent<ScoreManager>());
    EXPECT_EQ(Managers::CameraMgr(), manager->cameraManager.Get()); // found anywhere, by type
    // The accessors are static and can be called with no registry alive, so after the scene goes
    // they must return null and not pointers to destroyed managers.
    ClearScene();
    EXPECT_EQ(Managers::ScoreMgr(), nullptr);
    EXPECT_EQ(Managers::ManagerHomeRunDerby(), nullptr);
    EXPECT_EQ(Managers::CameraMgr(), nullptr);

    // Only the registry's own object and its active children are searched.
    {
        World::BuildScope scope(world());
        GameObject* registry = Make("Managers");
        // Placed ahead of "Awake" among the children, so a search that ignored the active state
        // would meet this one first and the name check below would fail.
        GameObject* asleep = Make("Asleep");
        asleep->GetTransform().SetParent(&registry->GetTransform());
        asleep->AddComponent<ScoreManager>();
        asleep->SetActive(false);
        GameObject* awake = Make("Awake");
        awake->GetTransform().SetParent(&registry->GetTransform());
        awake->AddComponent<ScoreManager>();
        Make("Elsewhere")->AddComponent<ScoreManager>();
        // Added last, with all three candidates already in place: one inactive child, one active
        // child and one outside the hierarchy.
        registry->AddComponent<Managers>();
    }
    ASSERT_NE(Managers::ScoreMgr(), nullptr);
    EXPECT_EQ(Managers::ScoreMgr()->GetName(), "Awake");
    EXPECT_EQ(Managers::ManagerHomeRunDerby(), nullptr);
    EXPECT_EQ(Managers::CameraMgr(), nullptr);
}

} // namespace
} // namespace derbytest
