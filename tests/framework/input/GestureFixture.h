/*
 * Sets up a world where a test scripts input, steps a frame and reads which messages reached which
 * objects. Targets add their messages to one shared list, so the order across objects shows too.
 */
#pragma once
// A world with scripted input, a stub hit tester and one camera covering an 800 x 600 screen.
#include <memory>
#include <string>
#include <vector>
#include "GestureStub.h"
#include "engine/input/ScriptedInput.h"
#include "engine/testing/WorldFixture.h"

namespace Vellora::test {

class GestureFixture : public engine::test::WorldFixture {
protected:
    GestureFixture() : input(world().AddSystem<engine::InputSystem>(800, 600)), script(input) {
        tester = std::make_shared<StubHitTester>();
        camera = Make("Camera")->AddComponent<FakeCamera>();
    }
    template <class M>
    M* MakeManager() {
        M* m = Make("Gestures")->AddComponent<M>();
        m->SetHitTester(tester);
        // Cameras and masks are parallel lists and grow together; this mask has every layer bit
        // set.
        m->raycastCameras.push_back(camera);
        m->layerMasks.push_back(0xFFFFFFFFu);
        return m;
    }
    template <class Log>
    engine::GameObject* Target(const std::string& name, engine::Rect rect) {
        engine::GameObject* go = Make(name);
        go->AddComponent<Log>()->out = &messages;
        // The hit tester works from these rectangles, so a target needs no collider.
        tester->targets.push_back({go, rect});
        return go;
    }
    // Taking also empties the list, so the next check sees just what came after it.
    std::vector<std::string> Take() { return std::exchange(messages, {}); }

    // Declared before script, which is constructed from it.
    engine::InputSystem& input;
    engine::ScriptedInput script;
    std::shared_ptr<StubHitTester> tester;
    FakeCamera* camera = nullptr;
    std::vector<std::string> messages;
};

using Strings = std::vector<std::string>;

} // namespace Vellora::test
