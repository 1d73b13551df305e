#pragma once
/// One centred immediate-mode button that loads the scene `LevelToLoad` behind a loading bar
/// built in code ("CodeGeneratedProgressBar"); while a load was asked for it reads "Loading...".
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Geometry.h"
#include "engine/render/Material.h"
#include "framework/ui/VellDynamicLoadingBar.h"

namespace samples {

class DynamicLoadingBarsGUITester : public engine::Behaviour {
public:
    static constexpr const char* kBarName = "CodeGeneratedProgressBar";
    static constexpr int kLargeScreen = 960;

    std::string LevelToLoad;
    std::shared_ptr<engine::Material> MaterialForBar;
    bool _loading = false;

    /// At least 960 wide or at least 960 high.
    static bool IsLargeScreen(int screenWidth, int screenHeight);
    /// 360 by 80 on a large screen, else 180 by 40, centred (interface pixels from the top left).
    static engine::Rect ButtonRect(int screenWidth, int screenHeight);
    /// The bar's two sprites, frames, slices and place.
    Vellora::VellDynamicLoadingBar::ProgressBarViewStruct BarDescription() const;
    std::string Caption() const { return _loading ? "Loading..." : "Load"; }
    /// The button's press: nothing while loading, else the load behind a new bar.
    void StartLoad();

    void OnGUI() override;
};

} // namespace samples
