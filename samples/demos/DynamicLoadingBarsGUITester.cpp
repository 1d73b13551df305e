/*
 * Draws the load button in each GUI pass and turns a press into one level load with a progress
 * bar. StartLoad creates the bar component, asks the async manager for the level, then initialises
 * the bar from BarDescription. The _loading flag links the parts: it blocks further presses and
 * changes the caption.
 */
#include "samples/demos/DynamicLoadingBarsGUITester.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/gui/Gui.h"
#include "engine/render/Screen.h"
#include "framework/core/VellAsyncManager.h"

namespace samples {

using Vellora::VellDynamicLoadingBar;

bool DynamicLoadingBarsGUITester::IsLargeScreen(int screenWidth, int screenHeight) {
    return screenWidth >= kLargeScreen || screenHeight >= kLargeScreen;
}

engine::Rect DynamicLoadingBarsGUITester::ButtonRect(int screenWidth, int screenHeight) {
    // For a 960 by 640 screen the width reaches the limit, so the button is 360 by 80 with its
    // corner at 480 - 180 = 300 and 320 - 40 = 280.
    const float w = IsLargeScreen(screenWidth, screenHeight) ? 360 : 180;
    const float h = IsLargeScreen(screenWidth, screenHeight) ? 80 : 40;
    return engine::Rect(float(screenWidth) * 0.5f - w * 0.5f, float(screenHeight) * 0.5f - h * 0.5f, w, h);
}

VellDynamicLoadingBar::ProgressBarViewStruct DynamicLoadingBarsGUITester::BarDescription() const {
    VellDynamicLoadingBar::ProgressBarViewStruct bar;
    bar.fgSpriteAtlasName = "Tutorial/HorSliderMin";
    bar.fgSpriteMaterial = MaterialForBar;
    bar.fgCopyAtlasSize = false;
    bar.fgMeshGenFrame = engine::Bounds({0, 0, 0}, {190, 40, 0});
    bar.fgTopSlice = bar.fgBottomSlice = bar.fgLeftSlice = bar.fgRightSlice = 5;
    bar.bgSpriteAtlasName = "Tutorial/HorSliderMax";
    bar.bgSpriteMaterial = MaterialForBar;
    bar.bgCopyAtlasSize = false;
    // Both frames share the centre 0,0, so 200 by 50 behind 190 by 40 leaves a rim of 5 on each
    // side.
    bar.bgMeshGenFrame = engine::Bounds({0, 0, 0}, {200, 50, 0});
    bar.bgTopSlice = bar.bgBottomSlice = bar.bgLeftSlice = bar.bgRightSlice = 5;
    bar.position = {160, 100, 0};
    return bar;
}

void DynamicLoadingBarsGUITester::StartLoad() {
    if (_loading) return;
    _loading = true;
    engine::GameObject* go = GetWorld().CreateGameObject(kBarName);
    VellDynamicLoadingBar* bar = go->AddComponent<VellDynamicLoadingBar>();
    Vellora::VellAsyncManager* loader = Vellora::VellAsyncManager::instance();
    if (!loader) {
        engine::LogWarning("VellAsyncManager has not been placed in scene. Loading bars require a VellAsyncManager to function", this);
        return;
    }
    loader->LoadLevelAsync(LevelToLoad);
    bar->Init(BarDescription());
}

void DynamicLoadingBarsGUITester::OnGUI() {
    // Caption is read before StartLoad can run, so the new text appears from the next GUI pass.
    if (engine::Gui::Button(ButtonRect(engine::Screen::Width(), engine::Screen::Height()), Caption())) StartLoad();
}

} // namespace samples
