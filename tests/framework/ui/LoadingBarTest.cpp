// The loading bar on the stepped clock with a held load: when it lets the scene through (the
// full display, the minimum time, an outside wait), what a paused game does to it, and a bar that
// goes away before it is done.
#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "framework/core/SceneContent.h"
#include "framework/core/VellAsyncManager.h"
#include "framework/ui/VellAtlasManager.h"
#include "framework/ui/VellDynamicLoadingBar.h"
#include "framework/ui/VellNineSliceSpriteMeshGenerator.h"
#include "framework/ui/VellProgressBarView.h"
#include "framework/ui/VellSprite.h"
#include "framework/ui/VellSpriteView.h"
#include "framework/ui/VellView.h"

using namespace engine;
using namespace Vellora;

namespace {

// Gives each test a loader, a bar on its own object and a world stepped by hand. The bar is added
// but not started: a test first begins a load on the loader and then calls Init, because Init
// looks for a running load to hold.
class LoadingBarTest : public testkit::SceneContentFixture {
protected:
    LoadingBarTest() {
        loader = Make("AsyncManager")->AddComponent<VellAsyncManager>();
        barObject = Make("LoadingBar");
        bar = barObject->AddComponent<VellDynamicLoadingBar>();
        // The flag is static and outlives the bar, so a value left by an earlier test would keep
        // this test's bar from letting go.
        VellDynamicLoadingBar::SetWaitToTransition(false);
    }
    /// Starts loading "Game" and puts the bar on it; returns the frames stepped until the bar let
    /// the load through (at most `limit`).
    int FramesUntilReleased(int limit) {
        // Steps before it looks, so the smallest answer is 1, even for a load that is already
        // free. The -1 after the limit fails the lower bounds the tests place on the result.
        for (int frame = 1; frame <= limit; ++frame) {
            Step();
            if (loader->AllowLoadOperations()) return frame;
        }
        return -1;
    }
    VellAsyncManager* loader = nullptr;
    GameObject* barObject = nullptr;
    VellDynamicLoadingBar* bar = nullptr;
};

TEST_F(LoadingBarTest, WithoutALoadItSaysSoAndHoldsNothing) {
    bar->Init(2);
    EXPECT_TRUE(log().Has(LogLevel::Info, "No async operation found. Make sure to use VellAsyncManager to start Async Operations"));
    EXPECT_TRUE(loader->AllowLoadOperations());
    // The bar keeps its default of 3 seconds although 2 was asked for: without a load, Init
    // returns before it stores anything or starts its routine.
    EXPECT_EQ(bar->MinDisplayTime(), 3.0f) << "nothing written";
    EXPECT_EQ(world().RunningRoutineCount(), 0);
}

TEST_F(LoadingBarTest, ALoadShowsFullForASecondThenGoesThrough) {
    // The load has to be running before Init, otherwise the bar finds nothing to hold, as in the
    // test above.
    loader->LoadLevelAsync("Game");
    bar->Init();
    EXPECT_FALSE(loader->AllowLoadOperations()) << "held from the call on";
    EXPECT_EQ(bar->MinDisplayTime(), 0.0f) << "Init() asks for no minimum time";
    EXPECT_EQ(world().RunningRoutineCount(), 1);
    Step(); // the file is read: 0.9, only the activation left
    EXPECT_EQ(bar->ProgressBar()->ProgressBarValue(), 1.0f);
    // The 1 is the step already taken above. A full second at about sixty steps a second, plus a
    // little slack for the frames at either end, gives 61 to 63.
    const int released = 1 + FramesUntilReleased(120);
    EXPECT_GE(released, 61) << "a full second at full";
    EXPECT_LE(released, 63);
    EXPECT_TRUE(VellDynamicLoadingBar::LoadCompleted());
    EXPECT_EQ(world().Find("GameThing"), nullptr) << "the scene comes in a later frame";
    // The release frees the load but does not swap the scene within the same step, hence these
    // extra frames before the new object can be found.
    StepFrames(2);
    EXPECT_NE(world().Find("GameThing"), nullptr);
    EXPECT_FALSE(VellDynamicLoadingBar::LoadCompleted()) << "the bar went with its scene and cleared the flags";
}

TEST_F(LoadingBarTest, AHeldLoadAtNineTenthsShowsFullAtOnceAndWaitsTheMinimumTime) {
    loader->LoadLevelAsync("Game");
    // Held by hand before any step, the load stops at 0.9 with no bar watching, so Init meets a
    // load that is as far as it can get.
    loader->SetAllowLoadOperations(false);
    StepFrames(3);
    bar->Init(3);
    EXPECT_EQ(bar->ProgressBar()->ProgressBarValue(), 1.0f);
    // Three seconds at about sixty steps a second are 180 frames. The minimum time outlasts the
    // one second at full, so it decides the release.
    const int released = FramesUntilReleased(400);
    EXPECT_GE(released, 178) << "three seconds from the start of the routine";
    EXPECT_LE(released, 181);
}

TEST_F(LoadingBarTest, AnOutsideWaitKeepsTheFinishedBarFromLettingGo) {
    loader->LoadLevelAsync("Game");
    bar->Init();
    VellDynamicLoadingBar::SetWaitToTransition(true);
    // Seventy frames are more than the 61 to 63 the bar needs by itself, so from here on the flag
    // is all that holds the load.
    StepFrames(70);
    EXPECT_TRUE(VellDynamicLoadingBar::LoadCompleted());
    EXPECT_FALSE(loader->AllowLoadOperations());
    StepFrames(30);
    EXPECT_FALSE(loader->AllowLoadOperations());
    VellDynamicLoadingBar::SetWaitToTransition(false);
    // The bar checks the flag again each frame, so clearing it frees the load on the next step
    // without another second of waiting.
    EXPECT_EQ(FramesUntilReleased(2), 1);
}

TEST_F(LoadingBarTest, APausedGameDoesNotHoldTheLoad) {
    // Scale 0 stops scaled time. The release still comes after about sixty frames, so the bar has
    // to measure its second in unscaled time.
    Time::SetTimeScale(0);
    loader->LoadLevelAsync("Game");
    bar->Init();
    const int released = FramesUntilReleased(120);
    EXPECT_GE(released, 60);
    EXPECT_LE(released, 62);
    // The scale is global and would carry over into later tests. The checks above are EXPECT and
    // not ASSERT, so this line is reached even when one of them fails.
    Time::SetTimeScale(1);
}

TEST_F(LoadingBarTest, ABarThatGoesAwayMidLoadLetsTheLoadThrough) {
    for (bool destroy : {false, true}) {
        loader->LoadLevelAsync("Game");
        VellDynamicLoadingBar* b = Make("Bar")->AddComponent<VellDynamicLoadingBar>();
        b->Init();
        VellDynamicLoadingBar::SetWaitToTransition(true);
        // Ten frames are well short of the full second, so the bar is still holding the load when
        // it is taken away.
        StepFrames(10);
        ASSERT_FALSE(loader->AllowLoadOperations());
        // Both ways act at once, and the checks that follow run without a step in between: the
        // release must happen in the bar's own teardown and not in a later frame of its routine.
        if (destroy) world().DestroyImmediate(&b->GetGameObject());
        else b->GetGameObject().SetActive(false);
        EXPECT_TRUE(loader->AllowLoadOperations()) << (destroy ? "destroyed" : "deactivated") << ": released at once";
        EXPECT_FALSE(VellDynamicLoadingBar::WaitToTransition());
        EXPECT_FALSE(VellDynamicLoadingBar::LoadCompleted());
        StepFrames(3);
        EXPECT_NE(world().Find("GameThing"), nullptr);
        // Without this change of scene, GameThing from the first round would still be there and
        // the second round's search would pass whatever the bar did.
        loader->LoadLevelAsync("Menu"); // the next round starts from a fresh scene
        StepFrames(3);
    }
}

TEST_F(LoadingBarTest, ADisabledBarClearsTheSharedFlags) {
    loader->LoadLevelAsync("Game");
    bar->Init();
    VellDynamicLoadingBar::SetWaitToTransition(true);
    StepFrames(70);
    ASSERT_TRUE(VellDynamicLoadingBar::LoadCompleted());
    // Switches off the component alone while its object stays active, a third way out besides the
    // two in the test above.
    bar->SetEnabled(false);
    EXPECT_FALSE(VellDynamicLoadingBar::LoadCompleted());
    EXPECT_FALSE(VellDynamicLoadingBar::WaitToTransition());
}

TEST_F(LoadingBarTest, ADescriptionGivesBothSpritesTheirLookAndPlacesTheBar) {
    auto* atlas = Make("Atlas")->AddComponent<VellAtlasManager>();
    // The atlas is filled before Init, because the description refers to its sprites by name, in
    // the form atlas/sprite.
    atlas->SetAtlasData({uitest::Description("Tutorial", uitest::Textures({uitest::Entry("HorSliderMin", 20, 20),
                                                                              uitest::Entry("HorSliderMax", 20, 20)}))});
    VellDynamicLoadingBar::ProgressBarViewStruct d;
    d.fgSpriteAtlasName = "Tutorial/HorSliderMin";
    d.fgSpriteMaterial = Material::Create(ShaderKind::Transparent);
    // The foreground frame is 190 by 40 and the background 200 by 50, so the sizes checked below
    // show which of the two was used.
    d.fgMeshGenFrame = uitest::Box(0, 0, 190, 40);
    d.fgTopSlice = d.fgBottomSlice = d.fgLeftSlice = d.fgRightSlice = 5;
    d.bgSpriteAtlasName = "Tutorial/HorSliderMax";
    d.bgSpriteMaterial = Material::Create(ShaderKind::Transparent);
    d.bgMeshGenFrame = uitest::Box(0, 0, 200, 50);
    d.bgTopSlice = d.bgBottomSlice = d.bgLeftSlice = d.bgRightSlice = 5;
    d.position = {160, 100, 0};
    loader->LoadLevelAsync("Game");
    bar->Init(d);
    VellProgressBarView* progress = bar->ProgressBar();
    VellSpriteView* back = progress->BarBackgroundSprite();
    VellSpriteView* front = progress->BarForegroundSprite();
    EXPECT_EQ(front->Sprite()->GetAtlasNameAtIndex(0), "Tutorial/HorSliderMin");
    EXPECT_EQ(back->GetComponent<MeshRenderer>()->GetSharedMaterial(), d.bgSpriteMaterial);
    EXPECT_EQ(front->GetComponent<MeshRenderer>()->GetSharedMaterial(), d.fgSpriteMaterial);
    // The cast fails for any other kind of generator, so it also proves that the slices in the
    // description led to a nine-slice mesh.
    auto* nine = dynamic_cast<VellNineSliceSpriteMeshGenerator*>(back->MeshGenerator());
    ASSERT_TRUE(nine);
    EXPECT_EQ(nine->Left(), 5.0f);
    EXPECT_EQ(nine->Frame().size(), Vector3(200, 50, 0));
    EXPECT_EQ(progress->View()->Frame().size(), Vector3(200, 50, 0)) << "the bar follows its background";
    EXPECT_EQ(barObject->GetTransform().GetPosition(), Vector3(160, 100, 0));
    // Init with a description holds the load just as the plain Init does.
    EXPECT_FALSE(loader->AllowLoadOperations());
}

} // namespace
