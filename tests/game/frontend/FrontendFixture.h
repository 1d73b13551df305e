#pragma once
// A world for the front end's tests: scripted input on a 960 x 640 screen, the loopback audio
// device, physics, a scene system over the project's content (or over a test folder that borrows the
// project's templates, resources and scenes and adds stand-in scenes of its own), the game's
// components, a link opener that only records, and a local clock fixed at 7 December 2026.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/EngineSetup.h"
#include "engine/audio/AudioSystem.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Application.h"
#include "engine/core/LocalClock.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneSystem.h"
#include "engine/scene/Template.h"
#include "engine/services/LinkOpenerSystem.h"
#include "engine/testing/TempFolder.h"
#include "engine/testing/WorldFixture.h"
#include "ScreenPoint.h"
#include "framework/core/VellUniversalSavingManager.h"
#include "framework/ui/VellDynamicLoadingBar.h"
#include "game/app/GameSetup.h"
#include "game/derby/LevelManager.h"
#include "game/frontend/LoadingBehavior.h"
#include "game/frontend/Loader.h"
#include "game/frontend/LevelSelectScreenManager.h"
#include "game/frontend/ManagerMainMenuNew.h"
#include "game/frontend/OptionsMenu.h"
#include "game/frontend/StatsScreenCanvasManager.h"
#include "game/frontend/StatsScreenManager.h"
#include "game/profile/Player.h"

namespace frontendtest {

using namespace engine;
using namespace game;
using Lines = std::vector<std::string>;

inline const Quaternion kNoTurn{1, 0, 0, 0};
inline const LocalDateTime kToday{2026, 12, 7, 9, 30, 0};
inline constexpr int kScreenW = 960;
inline constexpr int kScreenH = 640;

class FrontendFixture : public test::WorldFixture {
protected:
    FrontendFixture()
        : input(world().AddSystem<InputSystem>(kScreenW, kScreenH)),
          script(input),
          audio(world().AddSystem<AudioSystem>(AudioSystem::Output::Loopback)),
          physics(world().AddSystem<PhysicsSystem>()),
          scenes(AddSceneSystem(world())),
          links(world().AddSystem<LinkOpenerSystem>(true)),
          clock(world().AddSystem<LocalClock>(kToday)) {
        Screen::SetResolution(kScreenW, kScreenH);
        game::AddGameContent(world());
        ResetStatics();
        loaded = SceneManager::sceneLoaded.Subscribe([this](Scene s, LoadSceneMode) { scenesLoaded.push_back(s.name); });
    }
    ~FrontendFixture() override {
        SceneManager::sceneLoaded.Unsubscribe(loaded);
        ResetStatics();
    }

    /// What one run of the program starts from.
    static void ResetStatics() {
        LoadingBehavior::targetLevel = 1;
        Loader::LevelToLoad.clear();
        ManagerMainMenuNew::StartPanel = "MainMenu";
        ManagerMainMenuNew::consecutivePlayAgains = 0;
        OptionsMenu::musicOn = OptionsMenu::soundOn = OptionsMenu::voiceOn = OptionsMenu::tutorialOn = true;
        Vellora::VellUniversalSavingManager::ResetStatics();
        Vellora::VellDynamicLoadingBar::SetWaitToTransition(false);
        Player::ResetStatics();
        LevelManager::ResetStatics();
        LevelSelectScreenManager::CurrentlySelectedLevel = 0;
        StatsScreenCanvasManager::savedNewExperience = 0;
        StatsScreenManager::SetStorePopupShowing(false);
        StatsScreenManager::SetConfirmationPopupShowing(false);
        StatsScreenManager::SetRefreshStats(false);
    }

    /// Switches to a test folder holding the project's templates, resources and scenes, this
    /// build list, and the stand-in scenes given (name -> scene file text).
    void UseStandInContent(const std::vector<std::string>& buildList, const std::map<std::string, std::string>& standIns) {
        namespace fs = std::filesystem;
        const fs::path real = Application::ContentPath();
        for (const char* shared : {"templates", "resources"}) fs::create_directory_symlink(real / shared, standIn / shared);
        fs::create_directories(standIn / "scenes");
        for (const auto& entry : fs::directory_iterator(real / "scenes"))
            if (!standIns.count(entry.path().stem().string()))
                fs::create_symlink(entry.path(), standIn / "scenes" / entry.path().filename());
        for (const auto& [name, text] : standIns) test::WriteFile(standIn / "scenes" / (name + ".json"), text);
        Json list = {{"scenes", buildList}};
        test::WriteFile(standIn / "build.json", list.dump());
        scenes.SetContentRoot(standIn.Path());
    }
    /// A scene of one object named `thing`.
    static std::string SceneWith(const std::string& thing) {
        return R"({"objects": [{"name": ")" + thing + R"(", "components": []}]})";
    }

    /// A template made here: a root named `name` with these components (and children).
    static TemplateRef Made(const std::string& name, Json components, Json children = Json::array()) {
        Json root = {{"name", name}, {"components", std::move(components)}};
        if (!children.empty()) root["children"] = std::move(children);
        return std::make_shared<Template>("tests/frontend/" + name, root);
    }
    GameObject* Build(const TemplateRef& t) { return Instantiate(t, {0, 0, 0}, kNoTurn); }

    /// The object of that name in the tree under `root`, inactive ones too.
    static GameObject* FindIn(GameObject& root, const std::string& name) {
        if (root.GetName() == name) return &root;
        Transform& t = root.GetTransform();
        for (int i = 0; i < t.GetChildCount(); ++i)
            if (GameObject* g = FindIn(t.GetChild(i)->GetGameObject(), name)) return g;
        return nullptr;
    }
    /// The object of that name anywhere in the world, inactive ones too.
    GameObject* FindAnywhere(const std::string& name) {
        for (GameObject* go : world().GetAllObjects())
            if (go->GetName() == name) return go;
        return nullptr;
    }

    /// Steps until `done` holds (true) or `seconds` pass (false); `frames` counts the steps.
    bool StepUntil(const std::function<bool()>& done, float seconds, int* frames = nullptr) {
        int n = 0;
        for (; n * kFrame < seconds; ++n) {
            if (done()) break;
            Step();
        }
        if (frames) *frames = n;
        return done();
    }

    /// Where the object sits on the screen (see ScreenPoint.h).
    static bool ScreenPointOf(const GameObject& target, Vector2& point) { return ScreenPoint(target, point); }

    /// A mouse click on the object's place on the screen (see ScreenPointOf).
    void Click(const GameObject& target) {
        Vector2 p;
        ASSERT_TRUE(ScreenPointOf(target, p)) << "nothing shows " << target.GetName();
        script.MouseMove(p);
        script.MouseDown(0);
        Step();
        script.MouseUp(0);
        Step();
    }
    /// A mouse drag across the screen in `steps` frames, the button held from `from` to `to`.
    void Drag(Vector2 from, Vector2 to, int steps) {
        script.MouseMove(from);
        script.MouseDown(0);
        Step();
        for (int i = 1; i <= steps; ++i) {
            script.MouseMove(from + (to - from) * (float(i) / float(steps)));
            Step();
        }
        script.MouseUp(0);
        Step();
    }

    /// Every warning and error line logged so far.
    Lines ProblemLines() {
        Lines out;
        for (const LogLine& l : log().Lines())
            if (l.level != LogLevel::Info) out.push_back(l.text);
        return out;
    }

    InputSystem& input;
    ScriptedInput script;
    AudioSystem& audio;
    PhysicsSystem& physics; // the gesture managers ray-cast through it
    SceneSystem& scenes;
    LinkOpenerSystem& links;
    LocalClock& clock;
    test::TempFolder standIn;
    std::vector<std::string> scenesLoaded;
    EventToken loaded = 0;
};

} // namespace frontendtest
