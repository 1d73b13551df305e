// The component that lets a scene quit on the back key.
#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "engine/app/QuitOnBackKey.h"
#include "engine/input/Input.h"

using namespace contenttest;

namespace {

// Feeds key events through ScriptedInput, steps the world and then asks whether a quit was
// requested. The first test builds the component from a scene description, so its type name must
// be known to the scene loader; the others attach it directly in a plain world.
class BackKeySceneTest : public ContentFixture {};

TEST_F(BackKeySceneTest, ReleasingTheBackKeyQuits) {
    WriteScene("Quit", R"({"objects": [{"name": "Main Camera", "tag": "MainCamera",
        "components": [{"type": "Camera"}, {"type": "QuitOnBackKey"}]}]})");
    ASSERT_TRUE(scenes->LoadScene("Quit"));
    ScriptedInput keys(*input);
    Step();
    keys.KeyDown(KeyCode::Space);
    keys.KeyUp(KeyCode::Space);
    // Press and release were sent with no step between them, so two frames are run before judging.
    StepFrames(2);
    EXPECT_FALSE(world().IsQuitRequested()) << "another key does nothing";
    keys.KeyDown(Input::kBackKey);
    Step();
    EXPECT_FALSE(world().IsQuitRequested()) << "pressing is not enough: the release quits";
    keys.KeyUp(Input::kBackKey);
    Step();
    EXPECT_TRUE(world().IsQuitRequested());
    EXPECT_EQ(ProblemLines(), Lines{});
}

class QuitOnBackKeyTest : public test::WorldFixture {};

TEST_F(QuitOnBackKeyTest, DisabledItIgnoresTheKey) {
    // This fixture's world starts without an InputSystem, which the next test relies on, so it is
    // added here.
    auto& input = world().AddSystem<InputSystem>(640, 480);
    ScriptedInput keys(input);
    auto* quit = Make("Quit")->AddComponent<QuitOnBackKey>();
    quit->SetEnabled(false);
    keys.KeyDown(Input::kBackKey);
    Step();
    keys.KeyUp(Input::kBackKey);
    Step();
    EXPECT_FALSE(world().IsQuitRequested());
}

TEST_F(QuitOnBackKeyTest, WithoutInputItWarnsOnceAndWaits) {
    Make("Quit")->AddComponent<QuitOnBackKey>();
    StepFrames(5);
    EXPECT_FALSE(world().IsQuitRequested());
    // Five frames ran, so a warning repeated each frame would show up as more lines.
    ASSERT_EQ(log().Lines().size(), 1u);
    EXPECT_EQ(log().Lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(log().Lines()[0].text, "QuitOnBackKey: the world has no InputSystem, so the back key cannot quit");
}

} // namespace
