#pragma once
/// The fixture every engine-level test starts from: a fresh world with a seeded random source, a
/// fresh data folder, a captured log and a clock stepped by the test (nothing reads the wall clock).
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/testing/TempFolder.h"

namespace engine::test {

class WorldFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    WorldFixture() {
        setenv("FRUIT_DERBY_DATA_DIR", m_data.Path().c_str(), 1);
        m_world = std::make_unique<World>();
        m_world->GetRandom().Seed(12345);
    }
    ~WorldFixture() override {
        m_world.reset();
        unsetenv("FRUIT_DERBY_DATA_DIR");
    }

    World& world() { return *m_world; }
    LogCapture& log() { return m_log; }
    const std::string& dataPath() const { return m_data.Path(); }
    void Step(float dt = kFrame) { m_world->Step(dt); }
    void StepFrames(int n, float dt = kFrame) { m_world->StepFrames(n, dt); }
    /// Steps frames until `seconds` of frame time have passed.
    void StepSeconds(float seconds, float dt = kFrame) {
        int n = int(seconds / dt + 0.5f);
        StepFrames(n, dt);
    }
    GameObject* Make(const std::string& name = "Object") { return m_world->CreateGameObject(name); }

private:
    TempFolder m_data;
    LogCapture m_log;
    std::unique_ptr<World> m_world;
};

} // namespace engine::test
