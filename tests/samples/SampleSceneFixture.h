#pragma once
// A world set up as the program sets one up for `--scene` (every engine system, headless, then the
// game's and the samples' content) on a 1280 x 720 screen, with clicks through the camera that
// draws an object, clicks on the immediate-mode interface, and the project's content or a test
// folder that borrows it and adds stand-in scenes.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/EngineSetup.h"
#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneSystem.h"
#include "engine/testing/TempFolder.h"
#include "engine/testing/WorldFixture.h"
#include "framework/core/VellAnalyticsManager.h"
#include "framework/core/VellUniversalSavingManager.h"
#include "framework/ui/VellDynamicLoadingBar.h"
#include "game/app/GameSetup.h"
#include "game/derby/LevelManager.h"
#include "game/frontend/ManagerSettings.h"
#include "game/profile/Player.h"
#include "samples/SampleSetup.h"

namespace samplestest {

using namespace engine;
using Lines = std::vector<std::string>;

inline constexpr int kScreenW = 1280;
inline constexpr int kScreenH = 720;

class SampleSceneFixture : public test::WorldFixture {
protected:
    /// With `standInDerby`, the content is a test folder that holds the project's content and, in
    /// place of the derby scene, a stand-in of one object "DerbyThing": the walks through the
    /// templates stay apart from what the derby's own scene does.
    explicit SampleSceneFixture(bool standInDerby = false) {
        Screen::SetResolution(kScreenW, kScreenH);
        ResetStatics();
        AddEngineSystems(world(), {.headless = true, .contentRoot = standInDerby ? UseStandIns() : std::string()});
        game::AddGameContent(world());
        samples::AddSampleContent(world());
        script = std::make_unique<ScriptedInput>(*world().GetSystem<InputSystem>());
        loaded = SceneManager::sceneLoaded.Subscribe([this](Scene s, LoadSceneMode) { scenesLoaded.push_back(s.name); });
    }
    ~SampleSceneFixture() override {
        SceneManager::sceneLoaded.Unsubscribe(loaded);
        ResetStatics();
    }

    /// What one run of the program starts from.
    static void ResetStatics() {
        Vellora::VellUniversalSavingManager::ResetStatics();
        Vellora::VellDynamicLoadingBar::SetWaitToTransition(false);
        Vellora::VellAnalyticsManager::SetImplementation(nullptr);
        game::ManagerSettings::SetAdsEnabled(false);
        game::Player::ResetStatics();
        game::LevelManager::ResetStatics();
    }

    SceneSystem& scenes() { return *world().GetSystem<SceneSystem>(); }

    /// Starts the scene as `--scene` does (the missing persistent managers first) and runs its
    /// first frame.
    void Open(const std::string& scene) {
        game::StartOutsideTheBootScene(world(), scene);
        ASSERT_TRUE(SceneManager::LoadScene(scene)) << scene;
        Step();
    }
    /// The object of that name anywhere in the world, inactive ones too.
    GameObject* FindAnywhere(const std::string& name) {
        for (GameObject* go : world().GetAllObjects())
            if (go->GetName() == name) return go;
        return nullptr;
    }
    GameObject& Object(const std::string& name) {
        GameObject* go = FindAnywhere(name);
        EXPECT_TRUE(go) << name;
        return *go;
    }
    template <class T>
    T& Only() {
        std::vector<T*> all = world().FindObjectsOfType<T>(true);
        EXPECT_EQ(all.size(), 1u);
        return *all.at(0);
    }

    /// The camera that draws the object's layer (the last one, by depth).
    static Camera* DrawingCamera(const GameObject& target) {
        Camera* drawing = nullptr;
        for (Camera* c : Camera::GetAllCameras())
            if (c->DrawsLayer(target.GetLayer())) drawing = c;
        return drawing;
    }
    /// A mouse click on the object's place on the screen.
    void Click(const GameObject& target) {
        Camera* drawing = DrawingCamera(target);
        ASSERT_TRUE(drawing) << "no camera draws " << target.GetName();
        const Vector3 p = drawing->WorldToScreenPoint(target.GetTransform().GetPosition());
        ClickAt({p.x, p.y});
    }
    /// A mouse click at a screen point (pixels from the bottom left).
    void ClickAt(Vector2 p) {
        script->MouseMove(p);
        script->MouseDown(0);
        Step();
        script->MouseUp(0);
        Step();
    }
    /// A click on the immediate-mode interface: `rect` in its pixels from the top left.
    void ClickGui(const Rect& rect) {
        const Vector2 c = rect.center();
        ClickAt({c.x, float(kScreenH) - c.y});
    }
    /// Steps until `done` holds (true) or `seconds` pass (false).
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        for (int n = 0; n * kFrame < seconds && !done(); ++n) Step();
        return done();
    }
    /// Every warning and error line logged so far.
    Lines ProblemLines() {
        Lines out;
        for (const LogLine& l : log().Lines())
            if (l.level != LogLevel::Info) out.push_back(l.text);
        return out;
    }
    bool Logged(const std::string& text) {
        for (const LogLine& l : log().Lines())
            if (l.text == text) return true;
        return false;
    }

    std::unique_ptr<ScriptedInput> script;
    std::vector<std::string> scenesLoaded;

private:
    /// The project's content, linked folder by folder, with the stand-in derby scene.
    std::string UseStandIns() {
        namespace fs = std::filesystem;
        const fs::path real = Application::ContentPath();
        for (const auto& entry : fs::directory_iterator(real))
            if (entry.path().filename() != "scenes") fs::create_symlink(entry.path(), m_standIn / entry.path().filename());
        fs::create_directories(m_standIn / "scenes");
        const fs::path derby = "HRD_GameScene.json";
        // The derby's own scene, once there, is left out: writing the stand-in through a link to
        // it would overwrite the project's file.
        for (const auto& entry : fs::directory_iterator(real / "scenes"))
            if (entry.path().filename() != derby)
                fs::create_symlink(entry.path(), m_standIn / "scenes" / entry.path().filename());
        test::WriteFile(m_standIn / "scenes" / derby, R"({"objects": [{"name": "DerbyThing", "components": []}]})");
        return m_standIn.Path();
    }

    test::TempFolder m_standIn;
    EventToken loaded = 0;
};

} // namespace samplestest
