#pragma once
// A world with a scene system over the project's content and the game's components registered,
// stepped by the test; plus helpers to make effect templates in code and a derby effects pool.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/ContentFile.h"
#include "engine/app/EngineSetup.h"
#include "engine/scene/SceneSystem.h"
#include "engine/scene/Template.h"
#include "engine/testing/WorldFixture.h"
#include "game/app/GameSetup.h"
#include "game/derby/effects/HRD_EffectsManager.h"
#include "game/derby/effects/ZOB_SpecialEffect.h"

namespace derbytest {

using namespace engine;
using namespace game;

inline const Vector3 kParked{0, -1000, -1000};
inline const Quaternion kNoTurn{1, 0, 0, 0};

class DerbyFixture : public test::WorldFixture {
protected:
    DerbyFixture() : scenes(engine::AddSceneSystem(world())) { game::AddGameContent(world()); }

    /// One of the test templates under content/tests/templates/derby.
    TemplateRef Content(const std::string& name) { return scenes.LoadTemplate("tests/templates/derby/" + name); }
    /// A template made here: a root named `name` with these components.
    static TemplateRef Made(const std::string& name, Json components) {
        return std::make_shared<Template>("tests/derby/" + name, Json{{"name", name}, {"components", std::move(components)}});
    }
    /// A renderer with an effect on it, the effect's settings merged in.
    static TemplateRef Effect(const std::string& name, Json settings = Json::object()) {
        Json effect = {{"type", "ZOB_SpecialEffect"}};
        effect.update(settings);
        return Made(name, Json::array({{{"type", "MeshRenderer"}}, effect}));
    }

    /// A derby pool over `library` (template, copies), started by one frame.
    HRD_EffectsManager* MakePool(const std::vector<std::pair<TemplateRef, int>>& library) {
        auto* pool = Make("EffectsPool")->AddComponent<HRD_EffectsManager>();
        for (const auto& [t, n] : library) {
            pool->specialEffectsLibrary.push_back(t);
            pool->numEachEffect.push_back(n);
        }
        Step();
        return pool;
    }

    SceneSystem& scenes;
};

} // namespace derbytest
