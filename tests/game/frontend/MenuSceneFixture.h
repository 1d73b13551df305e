#pragma once
// The project's menu scene, as the boot scene leaves the world for it (a game-state manager and
// the scene loader, both persistent), with a stand-in derby scene; clicks go through the
// scene's interface camera.
#include "FrontendFixture.h"
#include "engine/kit/KitManager.h"
#include "engine/kit/KitToggleButton.h"
#include "engine/kit/PackedSprite.h"
#include "engine/render/Renderer.h"
#include "framework/core/VellAsyncManager.h"
#include "framework/core/VellGameStateManager.h"
#include "framework/core/Vell_SoundManager.h"
#include "game/frontend/LoaderMainMenuScene.h"
#include "game/frontend/ManagerMainMenuNew.h"

namespace frontendtest {

class MenuSceneFixture : public FrontendFixture {
protected:
    MenuSceneFixture() {
        UseStandInContent({"BootScene", "MenuScene", "HRD_GameScene", "LoadingScene", "EmptyScene"},
                          {{"HRD_GameScene", SceneWith("DerbyThing")}});
        states = Make("GameStateManager")->AddComponent<Vellora::VellGameStateManager>();
        asyncLoader = Make("AsyncManager")->AddComponent<Vellora::VellAsyncManager>();
    }

    /// Loads the menu scene and runs its first frame (the menu is initialised at its end).
    void OpenMenu() {
        ASSERT_TRUE(SceneManager::LoadScene("MenuScene"));
        Step();
        menu = FindAnywhere("KitMenu")->GetComponent<ManagerMainMenuNew>();
        kit = menu->uiManager.Get();
    }
    GameObject& Object(const std::string& name) {
        GameObject* go = FindAnywhere(name);
        EXPECT_TRUE(go) << name;
        return *go;
    }
    /// The button of that name under the panel of that name.
    GameObject& Button(const std::string& panel, const std::string& name) {
        GameObject* go = FindIn(Object(panel), name);
        EXPECT_TRUE(go) << panel << "/" << name;
        return *go;
    }
    void Press(const std::string& panel, const std::string& name) { Click(Button(panel, name)); }
    static bool Shown(GameObject& splat) { return splat.GetComponent<Renderer>()->IsEnabled(); }
    Vector3 Local(const std::string& name) { return Object(name).GetTransform().GetLocalPosition(); }
    bool ClickPlaying() { return Vellora::Vell_SoundManager::IsPlayingTrack("SFX MenuClick"); }
    /// The channel of that group name is switched on.
    static bool ChannelOn(const std::string& group) {
        for (const auto& pool : Vellora::Vell_SoundManager::instance()->pools())
            if (pool.groupName == group) return pool.enabled;
        ADD_FAILURE() << "no channel " << group;
        return false;
    }

    Vellora::VellGameStateManager* states = nullptr;
    Vellora::VellAsyncManager* asyncLoader = nullptr;
    ManagerMainMenuNew* menu = nullptr;
    KitManager* kit = nullptr;
};

} // namespace frontendtest
