// The boot scene from the project's own content folder, and the component that lets it quit.
#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "engine/app/QuitOnBackKey.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"

using namespace contenttest;

namespace {

// Loads the project's real boot scene with a null renderer and loopback audio, and checks that it
// is first in the build list, shows its title and textured quad, and logs no problems. Key changes
// are scripted between stepped frames, and the world's quit flag is read after a step to see what
// they did. Two further tests leave the scene out and put QuitOnBackKey alone in a bare world,
// once disabled and once without an input system.
class BootSceneTest : public ContentFixture {
protected:
    // The base constructor has already made the scene system over an empty temporary folder, so
    // the root is moved to the real content before any test loads a scene.
    BootSceneTest() { scenes->SetContentRoot(Application::ContentPath()); }
};

TEST_F(BootSceneTest, IsFirstInTheBuildListAndLoadsWithoutAWord) {
    ASSERT_FALSE(scenes->GetBuildList().empty());
    EXPECT_EQ(scenes->GetBuildList()[0], "BootScene");
    ASSERT_TRUE(scenes->LoadScene(0));
    EXPECT_EQ(scenes->GetActiveScene().name, "BootScene");

    Camera* cam = Camera::main();
    ASSERT_TRUE(cam) << "a camera tagged MainCamera";
    EXPECT_TRUE(cam->GetComponent<AudioListener>());
    EXPECT_TRUE(cam->GetComponent<QuitOnBackKey>());

    auto* title = world().FindObjectOfType<TextMesh>();
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text, "Fruit Derby");
    EXPECT_TRUE(cam->WorldToViewportPoint(title->GetTransform().GetPosition()).z > 0) << "the title is in front of the camera";

    auto* quad = world().FindObjectOfType<MeshRenderer>();
    ASSERT_TRUE(quad);
    auto* filter = quad->GetComponent<MeshFilter>();
    ASSERT_TRUE(filter && filter->GetSharedMesh());
    EXPECT_EQ(filter->GetSharedMesh()->GetName(), "Quad");
    auto material = quad->GetSharedMaterial();
    ASSERT_TRUE(material);
    ASSERT_TRUE(material->GetMainTexture()) << "a textured quad";
    EXPECT_EQ(material->GetMainTexture()->GetWidth(), 64);

    // Visibility is read only after frames have run; the same frames show that the scene does not
    // ask to quit by itself.
    StepFrames(3);
    EXPECT_TRUE(quad->IsVisible());
    EXPECT_TRUE(title->IsVisible());
    EXPECT_FALSE(world().IsQuitRequested());
    EXPECT_EQ(ProblemLines(), Lines{});
}

TEST_F(BootSceneTest, ReleasingTheBackKeyQuits) {
    ASSERT_TRUE(scenes->LoadScene("BootScene"));
    ScriptedInput keys(*input);
    Step();
    keys.KeyDown(KeyCode::Space);
    keys.KeyUp(KeyCode::Space);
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

// Starts from the plain world fixture rather than ContentFixture, so each test decides whether an
// InputSystem exists.
class QuitOnBackKeyTest : public test::WorldFixture {};

TEST_F(QuitOnBackKeyTest, DisabledItIgnoresTheKey) {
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
    // Five frames against exactly one expected log line: a warning repeated per frame would give
    // five.
    StepFrames(5);
    EXPECT_FALSE(world().IsQuitRequested());
    ASSERT_EQ(log().Lines().size(), 1u);
    EXPECT_EQ(log().Lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(log().Lines()[0].text, "QuitOnBackKey: the world has no InputSystem, so the back key cannot quit");
}

} // namespace
