#pragma once
/// Shows the progress of the scene loader's running asynchronous load on a progress bar and
/// holds the new scene's activation until the bar has shown the full load for at least a second,
/// its minimum display time has passed and no one keeps `WaitToTransition` set. One bar serves
/// one load; a bar whose object goes away before it let the load through lets it through then.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Geometry.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Material;
}

namespace Vellora {

class VellProgressBarView;

class VellDynamicLoadingBar : public engine::Behaviour {
public:
    /// Both sprites of a bar and its place, as a loading screen describes them.
    struct ProgressBarViewStruct {
        std::string fgSpriteAtlasName;
        std::shared_ptr<engine::Material> fgSpriteMaterial;
        bool fgCopyAtlasSize = false;
        engine::Bounds fgMeshGenFrame;
        int fgTopSlice = 0, fgBottomSlice = 0, fgLeftSlice = 0, fgRightSlice = 0;
        std::string bgSpriteAtlasName;
        std::shared_ptr<engine::Material> bgSpriteMaterial;
        bool bgCopyAtlasSize = false;
        engine::Bounds bgMeshGenFrame;
        int bgTopSlice = 0, bgBottomSlice = 0, bgLeftSlice = 0, bgRightSlice = 0;
        engine::Vector3 position{0};
    };

    /// Shared by every bar and the screen fader: while set, a finished bar keeps the switch waiting.
    static bool WaitToTransition() { return _waitToTransition; }
    static void SetWaitToTransition(bool wait) { _waitToTransition = wait; }
    /// Set once a bar has shown the full load long enough; cleared when a bar is disabled.
    static bool LoadCompleted() { return _loadCompleted; }

    /// Found or added on this object on first read.
    VellProgressBarView* ProgressBar();
    void SetProgressBar(VellProgressBarView* bar);
    float MinDisplayTime() const { return _minDisplayTime; }
    void SetMinDisplayTime(float seconds);

    /// Init(0): no minimum time, still a second at full.
    void Init();
    /// Without a running load: one log line and nothing else. Otherwise holds the load's
    /// activation and starts the loading routine (its first step inside this call).
    void Init(float minDisplayTime);
    void Init(const ProgressBarViewStruct& bar);
    void Init(float minDisplayTime, const ProgressBarViewStruct& bar);
    /// Gives both sprites their picture, material, frame and borders, and places the bar.
    void CreateProgressBarFromStruct(const ProgressBarViewStruct& bar);
    void ConnectProgressBar();
    void DisconnectProgressBar();

    void OnEnable() override { ConnectProgressBar(); }
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend struct UiRegistration;
    bool HoldRunningLoad(float minDisplayTime);
    void StartLoadingRoutine();
    engine::Routine LoadingBarRoutine();
    void ReleaseHold();

    static bool _waitToTransition;
    static bool _loadCompleted;
    engine::Ref<VellProgressBarView> _progressBar;
    float _minDisplayTime = 3;
    bool m_holding = false;
};

} // namespace Vellora
