#pragma once
// Shared by the content tests: a world with every engine system a scene of engine components
// wakes into (null renderer, physics, loopback audio, scripted input) and a scene system over a
// fresh content folder.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/EngineSetup.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneSystem.h"
#include "engine/testing/WorldFixture.h"

namespace contenttest {

using namespace engine;
using Lines = std::vector<std::string>;

class ContentFixture : public test::WorldFixture {
protected:
    ContentFixture() {
        world().AddSystem<RenderSystem>(std::make_unique<NullRenderer>());
        world().AddSystem<PhysicsSystem>();
        world().AddSystem<AudioSystem>(AudioSystem::Output::Loopback);
        input = &world().AddSystem<InputSystem>(640, 480);
        scenes = &AddSceneSystem(world(), content.Path());
    }

    std::string PathOf(const std::string& rel) const { return (std::filesystem::path(content.Path()) / rel).string(); }
    /// Writes a file under the test's content folder, making its folders.
    void Write(const std::string& rel, const std::string& bytes) {
        std::filesystem::path p = PathOf(rel);
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    /// Writes scenes/<name>.json and a build list holding only it.
    void WriteScene(const std::string& name, const std::string& text) {
        Write("scenes/" + name + ".json", text);
        Write("build.json", "{\"scenes\": [\"" + name + "\"]}");
    }
    /// Every warning and error line logged so far.
    Lines ProblemLines() {
        Lines out;
        for (const LogLine& l : log().Lines())
            if (l.level != LogLevel::Info) out.push_back(l.text);
        return out;
    }

    test::TempFolder content;
    InputSystem* input = nullptr;
    SceneSystem* scenes = nullptr;
};

} // namespace contenttest
