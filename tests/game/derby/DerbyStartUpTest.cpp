// The derby manager's start-up: the field and its measures, the fixed step, the tutorial or
// play, the sound settings, and what destroying it leaves behind.
#include <cmath>
#include <string>
#include <vector>

#include "DerbySceneFixture.h"
#include "engine/prefs/EncryptedPrefs.h"
#include "framework/core/InstructionState.h"
#include "framework/core/LoadingState.h"
#include "framework/core/ResultState.h"
#include "framework/core/Vell_SoundManager.h"
#include "engine/kit/SpriteText.h"
#include "game/store/StitchySpecial.h"

namespace derbytest {
namespace {

// Tests that build a derby manager, let it run a frame or more, and compare its measures, flags
// and scene objects with expected values. Some build the manager from a few bare objects, others
// use the whole derby scene through the fixture. Stored settings have to be written before the
// scene is instantiated, because they are read as it starts. Table-driven tests that build a scene
// per row end each row with ClearScene, which keeps the game-state manager, so the current state
// carries over to the next row. Static flags and events outlive a manager too, and are reset
// separately.
class DerbyStartUp : public DerbySceneFixture {};

// ---- the field, from objects made here ----------------------------------------------------------

struct Tagged {
    // Serves as both the scene tag and the start of the object's name, so a "Ground" at x 50
    // becomes "Ground50" in the template.
    const char* tag;
    float x;
    float y = 0;
    bool collider = true; // a 1-unit box
};

// Builds a field template's JSON in memory, so each row can choose its own objects without a
// content file. An empty list still gives a valid "Field" root with no children.
Json FieldTemplateJson(const std::vector<Tagged>& objects) {
    Json children = Json::array();
    for (const Tagged& o : objects) {
        Json go = {{"name", std::string(o.tag) + std::to_string(int(o.x))}, {"tag", o.tag}, {"position", {o.x, o.y, 0}}};
        // Without a collider the components array is empty: the object can still be found by its
        // tag but has no box to measure.
        go["components"] = o.collider ? Json::array({{{"type", "BoxCollider"}, {"size", {1, 1, 1}}}}) : Json::array();
        children.push_back(go);
    }
    return {{"name", "Field"}, {"children", children}};
}

// One arrangement of tagged objects and the measures expected from it. Distances run along x from
// the spawn point to an object's centre, so a fence at 302 with the spawn at 2 gives 300. A
// distance is 0 when its object is missing, and the plate height is 0 when there is no ground
// collider.
struct FieldRow {
    const char* what;
    std::vector<Tagged> inScene;  // made before the manager
    std::vector<Tagged> inField;  // in the field template; none at all means no template
    bool hasTemplate;
    std::vector<std::string> errors; // each logged once, after "ERROR: (Derby"
    float groundX;                   // NAN: no ground chosen
    float fence, backWall, plateHeight;
};

// The plate height is the spawn's y less the top of the chosen ground: 1 - (-2.5) = 3.5. In the
// rows with three grounds each stands at a different y, so the height also shows which one was
// measured; the one at y -5 has its top at -4.5 and gives 5.5. Those two rows hold the same x
// positions in a different order and expect different grounds, so the order in which they are made
// matters.
TEST_F(DerbyStartUp, FieldIsMeasuredFromTheTaggedObjects) {
    const float nan = NAN;
    // The hit spawn point stands at (2, 1); a 1-unit ground box at y -3 has its top at -2.5.
    const FieldRow rows[] = {
        {"one of each", {}, {{"Ground", 50, -3}, {"Fence", 302}, {"BackWall", 402}}, true, {}, 50, 300, 400, 3.5f},
        {"grounds -10, 5, 2: the first stays", {{"Ground", -10, -3}, {"Ground", 5, -4}, {"Ground", 2, -5}},
         {{"Fence", 302}, {"BackWall", 402}}, true, {}, -10, 300, 400, 3.5f},
        {"grounds 5, -10, 2: 2 lies left of 5", {{"Ground", 5, -4}, {"Ground", -10, -3}, {"Ground", 2, -5}},
         {{"Fence", 302}, {"BackWall", 402}}, true, {}, 2, 300, 400, 5.5f},
        {"two fences: the first found", {{"Fence", 252}}, {{"Ground", 50, -3}, {"Fence", 302}, {"BackWall", 402}}, true,
         {") more than 1 homerun fence collider found"}, 50, 250, 400, 3.5f},
        {"two back walls", {{"BackWall", 452}}, {{"Ground", 50, -3}, {"Fence", 302}, {"BackWall", 402}}, true,
         {") more than 1 back wall collider found"}, 50, 300, 450, 3.5f},
        {"no field template: the scene's objects still count",
         {{"Ground", 50, -3}, {"Fence", 302}, {"BackWall", 402}}, {}, false, {") no field template"}, 50, 300, 400, 3.5f},
        {"no fence", {}, {{"Ground", 50, -3}, {"BackWall", 402}}, true, {") homerun fence collider not found"}, 50, 0, 400,
         3.5f},
        {"no back wall", {}, {{"Ground", 50, -3}, {"Fence", 302}}, true, {") back wall collider not found"}, 50, 300, 0,
         3.5f},
        {"no ground", {}, {{"Fence", 302}, {"BackWall", 402}}, true, {") ground collider not found"}, nan, 300, 400, 0},
        {"ground without a collider", {}, {{"Ground", 50, -3, false}, {"Fence", 302}, {"BackWall", 402}}, true,
         {") ground collider not found"}, 50, 300, 400, 0},
        {"nothing at all", {}, {}, false,
         {") no field template", ") ground collider not found", ") homerun fence collider not found",
          ") back wall collider not found"},
         nan, 0, 0, 0},
    };
    for (const FieldRow& r : rows) {
        SCOPED_TRACE(r.what);
        // Errors are counted per row, so those of the row before must be gone.
        log().Clear();
        HRD_Manager_HomeRunDerby::ResetStatics();
        HRD_Manager_HomeRunDerby* m = nullptr;
        {
            // The spawn point, bat and field are assigned after AddComponent, so the scope stays
            // open until the manager has all its references; the Step that follows runs with them
            // in place.
            World::BuildScope scope(world());
            GameObject* spawn = Make("HitBallSpawn");
            spawn->GetTransform().SetPosition({2, 1, 0});
            for (const Tagged& o : r.inScene) {
                GameObject* go = Make(std::string(o.tag) + "InScene");
                go->SetTag(o.tag);
                go->GetTransform().SetPosition({o.x, o.y, 0});
                // A new BoxCollider is relied on to be the same 1-unit box that the template
                // spells out; the expected heights depend on it.
                if (o.collider) go->AddComponent<BoxCollider>();
            }
            GameObject* holder = Make("Derby");
            m = holder->AddComponent<HRD_Manager_HomeRunDerby>();
            m->hitBallSpawnLocation = &spawn->GetTransform();
            GameObject* batObject = Make("Bat");
            batObject->AddComponent<BoxCollider>();
            batObject->AddComponent<CollisionCorrector>();
            batObject->AddComponent<Bat>();
            m->bat = batObject;
            if (r.hasTemplate) m->Fields = {std::make_shared<Template>("tests/derby/Field", FieldTemplateJson(r.inField))};
        }
        Step();
        ASSERT_EQ(HRD_Manager_HomeRunDerby::Instance(), m);
        // The total together with one match for each message proves that nothing else was logged
        // as an error.
        EXPECT_EQ(log().Count(LogLevel::Error), int(r.errors.size()));
        for (const std::string& e : r.errors) EXPECT_EQ(log().CountContaining("ERROR: (Derby" + e), 1) << e;
        GameObject* ground = Access::Ground(*m);
        // A row with NAN expects no ground at all. A ground without a collider is still chosen, at
        // x 50, although the error is logged and the height stays 0.
        if (std::isnan(r.groundX)) EXPECT_EQ(ground, nullptr);
        else if (ground) EXPECT_FLOAT_EQ(ground->GetTransform().GetPosition().x, r.groundX);
        else ADD_FAILURE() << "no ground chosen";
        EXPECT_FLOAT_EQ(m->DistanceForHomeRun(), r.fence);
        EXPECT_FLOAT_EQ(m->DistanceToBackWall(), r.backWall);
        EXPECT_FLOAT_EQ(Access::HeightAtPlate(*m), r.plateHeight);
        StepFrames(3); // and play goes on without them
        // Objects are found by tag, so any left over would be measured again in the next row.
        ClearScene();
    }
}

// The fence force uses a fixed mass of 0.145 and gravity of 9.80665, whatever fruit is passed in;
// the back-wall force uses the fruit's mass and the world's 9.81. That is why doubling the mass in
// the second row changes the second force alone.
TEST_F(DerbyStartUp, LaunchForcesComeFromTheFieldAndAreZeroWhereNoFlightTimeExists) {
    HRD_Manager_HomeRunDerby& m = Build(); // fence 300, back wall 400 from the spawn point; gravity 9.81
    struct Row {
        const char* what;
        float height;
        float mass;
        float force, maxForce;
    };
    // The impulse for a 45-degree launch that lands d away and h below. The flight lasts sqrt(2(d
    // + h) / g), d over that time is the horizontal speed, and dividing by cos 45 gives the launch
    // speed. For d 300, h 2.5 and mass 0.145: 7.85 s, 38.2 units/s, and a force of about 7.83.
    auto force = [](float d, float h, float g, float mass) {
        return mass * (d / std::sqrt(2.0f * (d + h) / g)) / 0.70710677f;
    };
    // Heights of -300 and -500 make d + h zero or negative, where the formula would divide by zero
    // or take the root of a negative number; the manager must answer 0 instead. At -300 the back
    // wall still has 400 - 300 = 100 left, so its force stays real.
    const Row rows[] = {
        {"the plate 2.5 above the ground", 2.5f, 0.3f, force(300, 2.5f, 9.80665f, 0.145f), force(400, 2.5f, 9.81f, 0.3f)},
        {"a heavier fruit changes the back-wall force only", 2.5f, 0.6f, force(300, 2.5f, 9.80665f, 0.145f),
         force(400, 2.5f, 9.81f, 0.6f)},
        {"distance plus height 0 for the fence", -300, 0.3f, 0, force(400, -300, 9.81f, 0.3f)},
        {"distance plus height below 0 for both", -500, 0.3f, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        m.CalculateBatForce(r.height, r.mass);
        EXPECT_FLOAT_EQ(Access::FlightForce(m), r.force);
        EXPECT_FLOAT_EQ(Access::MaxFlightForce(m), r.maxForce);
    }
    // The height passed in is used for the calculation and not stored: the last row passed -500,
    // yet the measured height is unchanged.
    EXPECT_FLOAT_EQ(Access::HeightAtPlate(m), 2.5f);
}

// ---- the scene's own start ------------------------------------------------------------------------

TEST_F(DerbyStartUp, TheFixedStepIsFinerWhileEnabledAndRestoredAfter) {
    // Set before the scene is built, because the manager remembers the step it finds and puts that
    // one back.
    Time::SetFixedDeltaTime(0.02f);
    HRD_Manager_HomeRunDerby& m = Build();
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), HRD_Manager_HomeRunDerby::kFixedTimeStep);
    EXPECT_FLOAT_EQ(Access::OriginalFixedStep(m), 0.02f);
    EXPECT_NE(Access::BatOf(m), nullptr);
    EXPECT_TRUE(Access::Retinal(m)); // a desktop is not an iPhone or iPad
    EXPECT_FALSE(Find("PitchButton")->IsActiveSelf());
    // The step is global to the engine, so disabling must give it back at once, with no frame in
    // between, and enabling must apply the finer one again.
    m.SetEnabled(false);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
    m.SetEnabled(true);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), HRD_Manager_HomeRunDerby::kFixedTimeStep);
}

// Any stored number other than 0 counts as finished, so 7 goes straight to play. A missing or
// damaged entry counts as unfinished and shows the pages.
TEST_F(DerbyStartUp, StoredTutorialFlagChoosesThePagesOrPlay) {
    struct Row {
        const char* what;
        std::function<void()> store;
        bool pages;
    };
    // The last row writes a valid entry first and then overwrites its stored value directly,
    // bypassing the encryption, so the reader has to reject it rather than find nothing.
    const Row rows[] = {
        {"never stored", [] { SecurePrefs::DeleteKey("TutorialFinished"); }, true},
        {"stored 0", [] { SecurePrefs::SetInt("TutorialFinished", 0); }, true},
        {"stored 1", [] { SecurePrefs::SetInt("TutorialFinished", 1); }, false},
        {"stored 7", [] { SecurePrefs::SetInt("TutorialFinished", 7); }, false},
        {"tampered with", [] {
             SecurePrefs::SetInt("TutorialFinished", 1);
             PlayerPrefs::SetString(EncryptedPrefs::ValueKey("TutorialFinished"), "i0");
         }, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        r.store();
        // Build() is not used here: it stores 1 when the flag is missing, which would turn the
        // "never stored" row into play.
        TemplateRef t = scenes.LoadTemplate("derby/DerbyTestScene");
        ResetStatics();
        root = Instantiate(t);
        manager = HRD_Manager_HomeRunDerby::Instance();
        Step();
        EXPECT_EQ(InState(typeid(Vellora::InstructionState)), r.pages);
        EXPECT_EQ(InState(typeid(Vellora::GamePlayState)), !r.pages);
        EXPECT_EQ(Find("StarfruitGroup")->IsActiveSelf(), !r.pages);
        EXPECT_EQ(StitchySpecial::instance()->GetGameObject().IsActiveSelf(), !r.pages);
        // The pages' input block goes at once in play, after 0.1 s and two frame ends over the pages.
        EXPECT_EQ(Find("InstructionBlock") != nullptr, r.pages);
        StepSeconds(0.15f);
        EXPECT_EQ(Find("InstructionBlock"), nullptr);
        if (r.pages) {
            // Raising the event by hand stands in for the last page closing. The change to play is
            // checked without a Step, so it has to happen inside the raise.
            Find("TutorialManager")->GetComponent<TutorialManager>()->InstructionCardsEnded.Raise();
            EXPECT_TRUE(InState(typeid(Vellora::GamePlayState)));
            EXPECT_TRUE(Find("StarfruitGroup")->IsActiveSelf());
            EXPECT_TRUE(StitchySpecial::instance()->GetGameObject().IsActiveSelf());
        }
        ClearScene();
    }
}

TEST_F(DerbyStartUp, StoredSoundSettingsSilenceTheirChannels) {
    // These names are compared letter for letter with the pools' group names, "Rapberry" included.
    const std::vector<std::string> voice = {"Zestle", "Apple", "Banana", "Cantaloupe", "Pineapple", "Strawberry",
                                            "Tomato", "Rapberry", "Crowd", "Zip", "Zoom", "Stitchy"};
    const std::vector<std::string> effects = {"SFX", "Swing", "Collide", "Fan"};
    struct Row {
        int vo, sfx, music;
    };
    // Only 0 silences a channel. The last row shows that 2, -1 and 5 all leave sound on.
    for (const Row& r : {Row{1, 1, 1}, Row{0, 1, 1}, Row{1, 0, 1}, Row{1, 1, 0}, Row{0, 0, 0}, Row{2, -1, 5}}) {
        SCOPED_TRACE("VO " + std::to_string(r.vo) + " SFX " + std::to_string(r.sfx) + " Music " + std::to_string(r.music));
        Store("VO", r.vo);
        Store("SFX", r.sfx);
        Store("Music", r.music);
        ResetStatics();
        root = Instantiate(scenes.LoadTemplate("derby/DerbyTestScene"));
        Step();
        int checked = 0;
        for (const auto& pool : Vellora::Vell_SoundManager::instance()->pools()) {
            const auto in = [&](const std::vector<std::string>& list) {
                return std::find(list.begin(), list.end(), pool.groupName) != list.end();
            };
            // Music governs the "GamePlay" pool alone; a pool is expected to be off only when the
            // setting for its own group is 0.
            const bool off = (in(voice) && r.vo == 0) || (in(effects) && r.sfx == 0) ||
                             (pool.groupName == "GamePlay" && r.music == 0);
            EXPECT_EQ(pool.enabled, !off) << pool.groupName;
            ++checked;
        }
        // 12 voices, 4 effects and the music pool make 17, so a pool added to or dropped from the
        // scene fails here until the lists are updated.
        EXPECT_EQ(checked, int(voice.size() + effects.size() + 1));
        ClearScene();
    }
}

TEST_F(DerbyStartUp, DestroyingTheManagerEmptiesAllButTwoEvents) {
    Build();
    using M = HRD_Manager_HomeRunDerby;
    // These events are static and would otherwise keep their handlers after the manager has gone.
    // HitBallDistance is cleared as well, but it carries arguments and so cannot share this list.
    std::vector<engine::Event<>*> cleared = {&M::StartPitch, &M::RestartGame, &M::Strike, &M::GameFinished, &M::ZorbinJump};
    for (auto* e : cleared) e->Subscribe([] {});
    M::HitBallDistance.Subscribe([](int, Vector3) {});
    M::DebugHit.Subscribe([] {});
    M::SkipPressed.Subscribe([] {});
    // The single handler is the manager's own, added while the scene started; the count of 0 after
    // destruction shows that it unsubscribed.
    EXPECT_EQ(ManagerPauseMenu::ReturnToMainMenuEvent.HandlerCount(), 1);
    world().DestroyImmediate(root);
    for (auto* e : cleared) EXPECT_FALSE(e->HasHandlers());
    EXPECT_FALSE(M::HitBallDistance.HasHandlers());
    EXPECT_TRUE(M::DebugHit.HasHandlers());
    EXPECT_TRUE(M::SkipPressed.HasHandlers());
    EXPECT_EQ(M::Instance(), nullptr);
    // The pause menu's static event no longer reaches the destroyed manager.
    EXPECT_EQ(ManagerPauseMenu::ReturnToMainMenuEvent.HandlerCount(), 0);
    ManagerPauseMenu::ReturnToMainMenuEvent.Raise();
}

TEST_F(DerbyStartUp, StorePopUpClosingEnablesThePowerUpButtons) {
    Build();
    KitButton& zoom = Button("ZoomButton");
    KitButton& zip = Button("ZipButton");
    EXPECT_FALSE(zoom.IsControlEnabled()); // disabled at start
    // Opening the pop-up leaves the buttons as they were; it is the change back to false that
    // enables them both.
    HRD_Manager_HomeRunDerby::SetStorePopUpShowing(true);
    EXPECT_FALSE(zoom.IsControlEnabled());
    EXPECT_TRUE(HRD_Manager_HomeRunDerby::StorePopUpShowing());
    HRD_Manager_HomeRunDerby::SetStorePopUpShowing(false);
    EXPECT_TRUE(zoom.IsControlEnabled());
    EXPECT_TRUE(zip.IsControlEnabled());
    EXPECT_FALSE(HRD_Manager_HomeRunDerby::StorePopUpShowing());
}

// Other code sets these static flags, and the manager answers them in its next frame and lowers
// them again, so each request is handled once.
TEST_F(DerbyStartUp, FlagsSetElsewhereAreAnsweredOnTheNextFrame) {
    Build();
    Player::SetZoom(7);
    Player::SetZip(4);
    HRD_Manager_HomeRunDerby::ZoomCollected = true; // a can picked up on the field
    Step();
    EXPECT_FALSE(HRD_Manager_HomeRunDerby::ZoomCollected);
    EXPECT_FALSE(HRD_Manager_HomeRunDerby::RefreshConsumables);
    EXPECT_EQ(Find("ZoomCount")->GetComponent<SpriteText>()->GetText(), "7");
    // The zip count is refreshed as well, although the flag raised was the one for zoom.
    EXPECT_EQ(Find("ZipCount")->GetComponent<SpriteText>()->GetText(), "4");
    Player::SetZip(2);
    HRD_Manager_HomeRunDerby::RefreshConsumables = true; // a grant
    Step();
    EXPECT_EQ(Find("ZipCount")->GetComponent<SpriteText>()->GetText(), "2");
    // The pause menu's tutorial button.
    ASSERT_TRUE(InState(typeid(Vellora::GamePlayState)));
    // Works from the middle of play: the state goes back to the instructions and the starfruit
    // group is hidden again.
    HRD_Manager_HomeRunDerby::ShowTutorial = true;
    Step();
    EXPECT_FALSE(HRD_Manager_HomeRunDerby::ShowTutorial);
    EXPECT_TRUE(InState(typeid(Vellora::InstructionState)));
    EXPECT_FALSE(Find("StarfruitGroup")->IsActiveSelf());
}

TEST_F(DerbyStartUp, AManagerWithoutItsReferencesLogsAndCarriesOn) {
    HRD_Manager_HomeRunDerby* m = nullptr;
    {
        World::BuildScope scope(world());
        m = Make("Derby")->AddComponent<HRD_Manager_HomeRunDerby>();
        // With a real field the ground, fence and back wall are found, which leaves the missing
        // bat as the one error expected below.
        m->Fields = {scenes.LoadTemplate("derby/HRD_Field_Test")};
    }
    StepSeconds(2);
    EXPECT_EQ(log().Count(LogLevel::Error), 1);
    EXPECT_TRUE(log().Has(LogLevel::Error, "ERROR: (Derby) couldn't find Bat component on the ball gameobject"));
    EXPECT_TRUE(InState(typeid(Vellora::LoadingState))); // no tutorial manager: no change of state
    // Every operation a button, a purchase or a pick-up can reach runs without its objects.
    log().Clear();
    // Nothing moved the game out of loading, so the test enters play itself before pressing the
    // pitch button.
    states->ChangeState<Vellora::GamePlayState>();
    m->Button_PitchBall_Activate({KitEventType::Press, nullptr, 0, {0, 0}});
    EXPECT_TRUE(log().Has(LogLevel::Error, "ERROR: (Derby) no fruit is selected for the pitch"));
    m->SkipToNextPitch();
    m->AddStarfruitPickup();
    m->StarfruitBought();
    m->SetNextPitchStitchy();
    // No pitch was thrown, so the flag is set by hand to let PitchNotHit run as if a ball had gone
    // by.
    Access::CanHitBall(*m) = true;
    m->PitchNotHit();
    m->CancelStarfruitDialogue();
    StepSeconds(1);
    // Even with no objects to show it, the game gets to its result state within a second of these
    // calls.
    EXPECT_TRUE(InState(typeid(Vellora::ResultState)));
}

} // namespace
} // namespace derbytest
