#pragma once
// A world with a scene system over a fresh content folder holding a small build list
// (Boot 0, Menu 1, Game 2, Park 3), each scene one object named "<Scene>Thing"; and a journal
// of the scenes that load.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneSystem.h"
#include "engine/testing/WorldFixture.h"

namespace testkit {

class SceneContentFixture : public engine::test::WorldFixture {
protected:
    SceneContentFixture() {
        Write("build.json", R"({"scenes": ["Boot", "Menu", "Game", "Park"]})");
        for (const char* n : {"Boot", "Menu", "Game", "Park"})
            Write(std::string("scenes/") + n + ".json",
                  std::string(R"({"objects": [{"name": ")") + n + R"(Thing", "components": []}]})");
        world().AddSystem<engine::SceneSystem>(world(), content.Path());
        token = engine::SceneManager::sceneLoaded.Subscribe(
            [this](engine::Scene s, engine::LoadSceneMode) { loaded.push_back(s.name); });
    }
    ~SceneContentFixture() override { engine::SceneManager::sceneLoaded.Unsubscribe(token); }

    void Write(const std::string& rel, const std::string& text) {
        std::filesystem::path p = std::filesystem::path(content.Path()) / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }

    engine::test::TempFolder content;
    engine::EventToken token = 0;
    std::vector<std::string> loaded; // scene names, in the order they activated
};

} // namespace testkit
