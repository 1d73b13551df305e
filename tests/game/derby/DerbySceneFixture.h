#pragma once
// The derby test scene (content/derby/DerbyTestScene) in a world with real physics, the
// loopback audio device, scripted input and a game-state manager, as the boot scene leaves it;
// plus a window on the derby manager's run-time state and helpers to drive a pitch.
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "DerbyFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/canvas/CanvasText.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/kit/KitButton.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Instantiate.h"
#include "framework/core/GamePlayState.h"
#include "framework/core/InstructionState.h"
#include "framework/core/LoadingState.h"
#include "framework/core/ResultState.h"
#include "framework/core/VellGameStateManager.h"
#include "game/derby/Bat.h"
#include "game/derby/CameraManager.h"
#include "game/derby/HRD_Manager_HomeRunDerby.h"
#include "game/derby/HomeRunDetector.h"
#include "game/derby/ManagerPauseMenu.h"
#include "game/derby/Pitch.h"
#include "game/derby/TutorialManager.h"
#include "game/derby/effects/ZOB_EffectsManager.h"
#include "framework/core/SoundKit.h"
#include "game/derby/ScoreManager.h"
#include "game/derby/fruit/Ball_Hit.h"
#include "game/derby/fruit/Ball_Pitched.h"
#include "game/derby/fruit/ManagerFruit.h"
#include "game/profile/Player.h"

namespace game {

/// Reads and sets the manager's run-time state for tests.
struct HRD_ManagerTestAccess {
    using M = HRD_Manager_HomeRunDerby;
    static int& Strikes(M& m) { return m._numStrikes; }
    static int& Lives(M& m) { return m.numActiveStarfruit; }
    static bool& Asked(M& m) { return m.askedStarfruit; }
    static int& Pitches(M& m) { return m._numPitches; }
    static bool& Pitching(M& m) { return m.pitching; }
    static bool& ReadyNewPitch(M& m) { return m._isReadyNewPitch; }
    static bool& CanHitBall(M& m) { return m._canHitBall; }
    static bool& MinigameActive(M& m) { return m._minigameActive; }
    static bool& PitchingEnabled(M& m) { return m._isPitchingEnabled; }
    static int& BadPower(M& m) { return m._badPowerCount; }
    static int& BadContact(M& m) { return m._badContactCount; }
    static bool& ZipArmed(M& m) { return m._contactUsed; }
    static bool& ZoomArmed(M& m) { return m._powerUsed; }
    static bool& HitToReplay(M& m) { return m.hitToReplay; }
    static float& HeightAtPlate(M& m) { return m._heightBallAtPlate; }
    static float& FlightForce(M& m) { return m._ballFlightForce; }
    static float& MaxFlightForce(M& m) { return m._maxBallFlightForce; }
    static float& PitchDuration(M& m) { return m._currentPitchDuration; }
    static float& OriginalFixedStep(M& m) { return m._originalFixedTimeStep; }
    static bool& Retinal(M& m) { return m._isRetinalDevice; }
    static engine::Vector3& PitchCameraLocation(M& m) { return m._pitchCameraLocation; }
    static Pitch* CurrentPitch(M& m) { return m._currentPitch.Get(); }
    static Ball_Pitched* Pitched(M& m) { return m._ball_Pitched.Get(); }
    static engine::GameObject* Ground(M& m) { return m._groundCollider.Get(); }
    static engine::GameObject* Fence(M& m) { return m._homeRunFenceCollider.Get(); }
    static Bat* BatOf(M& m) { return m._bat.Get(); }
    static Ball_Hit* Batted(M& m) { return m._ball_Hit.Get(); }
    static engine::Ref<Ball_Hit>& BattedRef(M& m) { return m._ball_Hit; }
    static float& BatSpeed(M& m) { return m._batSpeed; }
    static float& BatForce(M& m) { return m._batForce; }
    static float& HitAngle(M& m) { return m._hitAngleDegrees2; }
    static bool& InFlight(M& m) { return m._isBallInFlight; }
    static bool& Replaying(M& m) { return m.replaying; }
    static bool& Lesson(M& m) { return m._isPracticeHitting; }
    static bool& SkipPressed(M& m) { return m._skipPressed; }
    static bool HasTouch(M& m) { return m._tempGestureTouch.has_value(); }
    static engine::Vector3& BallPosition(M& m) { return m._ballPosition; }
    static engine::Vector3& PreviousBallPosition(M& m) { return m.previousBallPosition; }
    static engine::Vector3& PreviousBatPosition(M& m) { return m.previousBatPosition; }
    static const char* HomeRunComment(BALLSTATUS status) { return M::HomeRunComment(status); }
    static std::string PathFor(M& m, const Fruit& f) { return m.PitchPathFor(f); }
    // Pause, camera, power-ups and the lesson.
    static bool& OnResumeEnable(M& m) { return m._onResumeEnable; }
    static bool& PauseInForce(M& m) { return m.m_pauseInForce; }
    static float& Slope(M& m) { return m._slopeCameraFrustumBottom; }
    static float& HeightRatio(M& m) { return m._ballHeightRatio; }
    static float& CameraDepth(M& m) { return m._cameraDepth; }
    static bool& HintShowing(M& m) { return m._contextualHelpShowing; }
    static bool& HintZoom(M& m) { return m._contextualHelpPowerUsed; }
    static bool& HintZip(M& m) { return m._contextualHelpContactUsed; }
    static int& Zooms(M& m) { return m._numZooms; }
    static int& Zips(M& m) { return m._numZips; }
    static bool& HitFirst(M& m) { return m._hasHitFirstBall; }
    static bool& HitSecond(M& m) { return m._hasHitSecondBall; }
    static bool& LessonFinished(M& m) { return m._hasFinishedPracticeHitting; }
    static bool& ZipBefore(M& m) { return m.contactPreviouslyUsed; }
    static bool& ZoomBefore(M& m) { return m.powerPreviouslyUsed; }
    static float& PreviousBatSpeed(M& m) { return m.previousBatSpeed; }
};

} // namespace game

namespace derbytest {

using Access = game::HRD_ManagerTestAccess;

class DerbySceneFixture : public DerbyFixture {
protected:
    DerbySceneFixture()
        : physics(world().AddSystem<PhysicsSystem>()),
          audio(world().AddSystem<AudioSystem>(AudioSystem::Output::Loopback)),
          input(world().AddSystem<InputSystem>(960, 640)),
          script(input) {
        ResetStatics();
        states = Make("GameStateManager")->AddComponent<Vellora::VellGameStateManager>();
    }
    ~DerbySceneFixture() override { ResetStatics(); }

    static void ResetStatics() {
        HRD_Manager_HomeRunDerby::ResetStatics();
        Ball_Hit::ResetStatics();
        ScoreManager::replaying = false;
        HomeRunDetector::homerunDetected = false;
        ManagerPauseMenu::ReturnToMainMenuEvent.Clear();
        Player::ResetStatics();
    }

    /// Stored values the scene reads when it starts ("TutorialFinished" 1 unless given).
    void Store(const std::string& key, int value) { SecurePrefs::SetInt(key, value); }

    /// Builds the test scene with `edit` applied to its JSON first, then runs its first frame.
    HRD_Manager_HomeRunDerby& Build(const std::function<void(Json&)>& edit = {}) {
        if (!SecurePrefs::HasKey("TutorialFinished")) Store("TutorialFinished", 1);
        Json json = scenes.LoadTemplate("derby/DerbyTestScene")->GetRoot();
        AddScoreContent(json);
        if (edit) edit(json);
        TemplateRef t = std::make_shared<Template>("derby/DerbyTestScene", json);
        root = Instantiate(t);
        Step();
        manager = HRD_Manager_HomeRunDerby::Instance();
        return *manager;
    }
    /// The scene object of that name in a scene's JSON (none when absent).
    static Json* FindJson(Json& node, const std::string& name) {
        if (node.value("name", "") == name) return &node;
        if (auto it = node.find("children"); it != node.end())
            for (Json& child : *it)
                if (Json* found = FindJson(child, name)) return found;
        return nullptr;
    }
    static Json* ComponentJson(Json& node, const std::string& type) {
        for (Json& c : node["components"])
            if (c.value("type", "") == type) return &c;
        return nullptr;
    }
    /// What the score manager, the camera and the commentator show with: the texts, the pop-ups,
    /// the score's texts and backdrop, the marker, the interface camera, the message template and
    /// the commentator's sprite.
    void AddScoreContent(Json& scene) const {
        const std::string dir = "tests/templates/derby/score/";
        Json* pool = ComponentJson(*FindJson(scene, "EffectsPool"), "HRD_EffectsManager");
        // The pop-ups hold the pitch loop and the game over for their life: a frame unless a test wants more.
        const std::string popUps = popUpLife == 1 ? dir : dir + "quick/";
        for (const auto& [name, copies] : {std::pair{dir + "p_Effect_Text", 6}, {popUps + "p_Effect_PopUp_Homerun", 1},
                                           {popUps + "p_Effect_PopUp_Out", 1}}) {
            (*pool)["specialEffectsLibrary"].push_back(name);
            (*pool)["numEachEffect"].push_back(copies);
        }
        Json* score = ComponentJson(*FindJson(scene, "ScoreManager"), "ScoreManager");
        (*score)["text_Strikes"] = {{"ref", "strikesText"}};
        (*score)["text_Score_GamePlay"] = {{"ref", "scoreText"}};
        (*score)["Sprite_ScoreBackdrop"] = {{"ref", "scoreBackdrop"}};
        (*score)["longDistanceMarker"] = {{"ref", "marker"}};
        const Json animation = {{"frames", {"Apple_0", "Apple_1"}}, {"fps", 8}, {"loop", true}};
        Json animations = Json::array();
        for (const char* name : {"ScoreIncrease", "Talk", "Laugh", "Surprise", "Mortified1", "Mortified2", "Mortified3"}) {
            Json a = animation;
            a["name"] = name;
            animations.push_back(a);
        }
        const auto sprite = [&](const std::string& id) {
            return Json{{"type", "PackedSprite"}, {"id", id}, {"atlas", "resources/kit/kit_atlas"}, {"width", 1},
                        {"height", 1}, {"animations", animations}};
        };
        Json& interface = *FindJson(scene, "Interface");
        interface["children"].push_back({{"name", "StrikesText"}, {"components", {{{"type", "SpriteText"}, {"id", "strikesText"}}}}});
        interface["children"].push_back({{"name", "ScoreText"}, {"components", {{{"type", "SpriteText"}, {"id", "scoreText"}}}}});
        interface["children"].push_back({{"name", "ScoreBackdrop"}, {"components", {sprite("scoreBackdrop")}}});
        interface["children"].push_back({{"name", "Commentator"}, {"components", {sprite("commentator")}}});
        scene["children"].push_back({{"name", "LongDistanceMarker"}, {"id", "marker"}});
        scene["children"].push_back({{"name", "GUICamera"},
                                     {"position", {0, 0, -100}},
                                     {"components", {{{"type", "Camera"}, {"id", "guiCamera"}, {"orthographic", true},
                                                      {"orthographicSize", 320}, {"depth", 1}}}}});
        (*ComponentJson(*FindJson(scene, "Main Camera"), "CameraManager"))["GUICamera"] = {{"ref", "guiCamera"}};
        Json* derby = ComponentJson(*FindJson(scene, "HRD_Manager_HomeRunDerby"), "HRD_Manager_HomeRunDerby");
        (*derby)["pMessageTemplate"] = dir + "Message";
        (*derby)["Sprite_Zestle_Commentator"] = {{"ref", "commentator"}};
    }
    /// Destroys every object but the game-state manager, and runs a frame.
    void ClearScene() {
        for (GameObject* go : world().GetRootObjects(world().GetActiveScene()))
            if (go != &states->GetGameObject()) world().DestroyImmediate(go);
        for (GameObject* go : world().GetRootObjects(World::kPersistentScene))
            if (go != &states->GetGameObject()) world().DestroyImmediate(go);
        root = nullptr;
        manager = nullptr;
        Step();
    }
    /// The scene object of that name (searched from the scene's root, inactive ones too).
    GameObject* Find(const std::string& name) const { return FindIn(root->GetTransform(), name); }
    static GameObject* FindIn(Transform& t, const std::string& name) {
        if (t.GetGameObject().GetName() == name) return &t.GetGameObject();
        for (int i = 0; i < t.GetChildCount(); ++i)
            if (GameObject* g = FindIn(*t.GetChild(i), name)) return g;
        return nullptr;
    }
    KitButton& Button(const std::string& name) const { return *Find(name)->GetComponent<KitButton>(); }
    static void Press(KitButton& b) { b.Dispatch({KitEventType::Press, &b, 0, {0, 0}}); }
    static void Tap(KitButton& b) { b.Dispatch({KitEventType::Tap, &b, 0, {0, 0}}); }

    bool InState(const std::type_info& state) const {
        const auto* s = states->CurrentState();
        return s && typeid(*s) == state;
    }
    /// Steps until the pitch button is offered (at most `seconds`).
    bool WaitForPitchOffer(float seconds = 5) {
        GameObject* button = Find("PitchButton");
        for (float t = 0; t < seconds; t += kFrame) {
            if (button->IsActiveSelf() && !Access::Pitching(*manager) && Access::ReadyNewPitch(*manager) == false)
                return true;
            Step();
        }
        return false;
    }
    /// Steps until `done` holds (true) or `seconds` pass (false).
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    /// Counts the raises of a static event of the manager for the life of the test.
    int* Count(engine::Event<>& e) {
        counters.push_back(std::make_unique<int>(0));
        int* n = counters.back().get();
        e.Subscribe([n] { ++*n; });
        return n;
    }
    ZOB_EffectsManager& Pool() const { return *ZOB_EffectsManager::instance(); }
    /// A bat contact while the pitch can be hit: the bat at `bat`, `touched` (standing in for the
    /// pitched fruit) at `ball`, touching at `point` (none: a contact without points). Answers
    /// the batted fruit, if one was launched.
    Ball_Hit* BatContact(GameObject* touched, Vector3 bat, Vector3 ball, std::optional<Vector3> point) {
        Find("Bat")->GetTransform().SetPosition(bat);
        touched->GetTransform().SetPosition(ball);
        Collision c;
        c.gameObject = touched;
        c.transform = &touched->GetTransform();
        if (point) c.contacts.push_back({*point, {-1, 0, 0}, 0});
        Access::CanHitBall(*manager) = true;
        manager->BallHit(c);
        return Access::Batted(*manager);
    }
    /// Gives a sound event of the scene a clip of that length, so that playing it shows.
    static void GiveClip(const std::string& event, double seconds) {
        for (Vellora::Vell_SoundPool& pool : Vellora::Vell_SoundManager::instance()->pools())
            for (size_t i = 0; i < pool.slugs.size(); ++i)
                if (pool.slugs[i] == event) {
                    pool.eventList[i].soundEvents = {{soundtest::Tone(event, seconds), 1}};
                    pool.eventList[i].SetPercents();
                }
    }
    std::string LivesText() const { return Find("LivesText")->GetComponent<CanvasText>()->GetText(); }

    /// Seconds a score pop-up lives: 1, or a frame (0.01).
    float popUpLife = 0.01f;
    PhysicsSystem& physics;
    AudioSystem& audio;
    InputSystem& input;
    ScriptedInput script;
    Vellora::VellGameStateManager* states = nullptr;
    std::vector<std::unique_ptr<int>> counters;
    GameObject* root = nullptr;
    HRD_Manager_HomeRunDerby* manager = nullptr;
};

} // namespace derbytest
