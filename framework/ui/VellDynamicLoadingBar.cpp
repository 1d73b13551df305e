/*
 * Holds back the activation of a running load while a coroutine feeds its progress to a bar. Each
 * `Init` first takes the hold, may then configure the bar, and starts the routine last. The hold
 * ends through `ReleaseHold`, reached from the routine's end, a failed start, deactivation or
 * destruction. Two static flags, shared by all bars, tell others that the bar is full and let them
 * delay the release.
 */
#include "framework/ui/VellDynamicLoadingBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "framework/core/VellAsyncManager.h"
#include "framework/ui/VellExtensions.h"
#include "framework/ui/VellNineSliceSpriteMeshGenerator.h"
#include "framework/ui/VellProgressBarView.h"
#include "framework/ui/VellSprite.h"
#include "framework/ui/VellSpriteView.h"
#include "framework/ui/VellView.h"

namespace Vellora {

bool VellDynamicLoadingBar::_waitToTransition = false;
bool VellDynamicLoadingBar::_loadCompleted = false;

namespace {
/// The loader's load that is still under way; none when there is no loader or its last load is done.
engine::AsyncOperation* RunningLoad() {
    VellAsyncManager* loader = VellAsyncManager::instance();
    engine::AsyncOperation* op = loader ? loader->async().get() : nullptr;
    return op && !op->isDone() ? op : nullptr;
}
} // namespace

VellProgressBarView* VellDynamicLoadingBar::ProgressBar() {
    if (!_progressBar) _progressBar = VellExtensions::FindOrAddComponent<VellProgressBarView>(GetGameObject());
    return _progressBar.Get();
}

void VellDynamicLoadingBar::SetProgressBar(VellProgressBarView* bar) {
    if (_progressBar.Get() != bar) _progressBar = bar;
}

void VellDynamicLoadingBar::SetMinDisplayTime(float seconds) {
    if (seconds != _minDisplayTime) _minDisplayTime = seconds;
}

void VellDynamicLoadingBar::Init() { Init(0.0f); }

void VellDynamicLoadingBar::Init(const ProgressBarViewStruct& bar) { Init(0.0f, bar); }

void VellDynamicLoadingBar::Init(float minDisplayTime) {
    if (HoldRunningLoad(minDisplayTime)) StartLoadingRoutine();
}

void VellDynamicLoadingBar::Init(float minDisplayTime, const ProgressBarViewStruct& bar) {
    if (!HoldRunningLoad(minDisplayTime)) return;
    CreateProgressBarFromStruct(bar);
    StartLoadingRoutine();
}

// The check comes first, so a failed call leaves the loader, the minimum time and `m_holding`
// untouched. Past it, `instance()` cannot be null, because the running load was read from it.
bool VellDynamicLoadingBar::HoldRunningLoad(float minDisplayTime) {
    if (!RunningLoad()) {
        engine::Log("No async operation found. Make sure to use VellAsyncManager to start Async Operations", this);
        return false;
    }
    SetMinDisplayTime(minDisplayTime);
    VellAsyncManager::instance()->SetAllowLoadOperations(false);
    m_holding = true;
    return true;
}

void VellDynamicLoadingBar::StartLoadingRoutine() {
    // An inactive bar cannot run it (that is logged): then nothing is left holding the load.
    if (!StartCoroutine(LoadingBarRoutine())) ReleaseHold();
}

// The getter already stores what it finds, so the setter sees the same pointer; the effect is that
// the bar exists from enabling on.
void VellDynamicLoadingBar::ConnectProgressBar() { SetProgressBar(ProgressBar()); }

// Both flags are static: disabling one bar also clears a wait that another bar's routine is
// standing in.
void VellDynamicLoadingBar::DisconnectProgressBar() {
    if (VellProgressBarView* bar = _progressBar.Get()) bar->valueChanged = nullptr;
    _loadCompleted = false;
    _waitToTransition = false;
}

// When just the component is disabled and the object stays active, the hold is kept and left for
// the routine to release.
void VellDynamicLoadingBar::OnDisable() {
    DisconnectProgressBar();
    // Deactivating the object ends the routine: the held load would otherwise wait for ever.
    if (!GetGameObject().IsActiveInHierarchy()) ReleaseHold();
}

void VellDynamicLoadingBar::OnDestroy() { ReleaseHold(); }

void VellDynamicLoadingBar::ReleaseHold() {
    // Makes repeated calls harmless and keeps a bar that holds nothing from allowing a load that
    // another one is holding back.
    if (!m_holding) return;
    m_holding = false;
    if (VellAsyncManager* loader = VellAsyncManager::instance()) loader->SetAllowLoadOperations(true);
}

engine::Routine VellDynamicLoadingBar::LoadingBarRoutine() {
    // Unscaled frame time: a paused game (time scale 0) must not keep a load waiting.
    float timer = 0, endDisplayTime = 0;
    // The load is fetched anew after each wait, because the loader may have finished or replaced
    // it in the meantime; a vanished load ends the loop just as 0.9 does.
    for (engine::AsyncOperation* op = RunningLoad(); op && op->progress() < 0.9f; op = RunningLoad()) {
        if (VellProgressBarView* bar = ProgressBar()) bar->SetProgressBarValue(op->progress());
        timer += engine::Time::UnscaledDeltaTime();
        co_await engine::WaitForEndOfFrame();
    }
    if (VellProgressBarView* bar = ProgressBar()) bar->SetProgressBarValue(1.0f);
    // Both limits must be met. With a minimum of 3 seconds, a load of 0.5 stays at full for 2.5
    // more, ending at 3; a load of 5 still gets its one second, ending at 6.
    while (timer < _minDisplayTime || endDisplayTime < 1.0f) {
        const float t = engine::Time::UnscaledDeltaTime();
        timer += t;
        endDisplayTime += t;
        co_await engine::WaitForEndOfFrame();
    }
    // Set before the wait below, so that whoever keeps `WaitToTransition` set can see the bar is
    // done and then clear it.
    _loadCompleted = true;
    while (_waitToTransition) co_await engine::WaitForEndOfFrame();
    ReleaseHold();
}

void VellDynamicLoadingBar::CreateProgressBarFromStruct(const ProgressBarViewStruct& bar) {
    VellProgressBarView* progress = ProgressBar();
    if (!progress) return;
    // Applies one sprite's settings, or none of them when its view, generator or sprite is
    // missing; the other sprite is still configured.
    auto configure = [](VellSpriteView* view, const std::string& atlasName, const std::shared_ptr<engine::Material>& material,
                        bool copyAtlasSize, const engine::Bounds& frame, int top, int bottom, int left, int right) {
        if (!view) return;
        VellSpriteMeshGenerator* generator = view->MeshGenerator();
        VellSprite* sprite = view->Sprite();
        if (!generator || !sprite) return;
        sprite->SetAtlasNameAtIndex(atlasName, 0);
        if (auto* renderer = view->GetComponent<engine::MeshRenderer>()) renderer->SetSharedMaterial(material);
        generator->SetCopyAtlasSize(copyAtlasSize);
        // The given frame counts only when the size is not copied from the atlas.
        if (!copyAtlasSize) generator->SetFrame(frame);
        // Slices are ignored for a generator that is not a nine-slice one.
        if (auto* nineSlice = dynamic_cast<VellNineSliceSpriteMeshGenerator*>(generator)) {
            nineSlice->SetTop(float(top)); // the borders go in without a rebuild each
            nineSlice->SetBottom(float(bottom));
            nineSlice->SetLeft(float(left));
            nineSlice->SetRight(float(right));
        }
        // One build at the end picks up the atlas name, frame and borders together.
        generator->GenerateMesh();
    };
    configure(progress->BarForegroundSprite(), bar.fgSpriteAtlasName, bar.fgSpriteMaterial, bar.fgCopyAtlasSize,
              bar.fgMeshGenFrame, bar.fgTopSlice, bar.fgBottomSlice, bar.fgLeftSlice, bar.fgRightSlice);
    configure(progress->BarBackgroundSprite(), bar.bgSpriteAtlasName, bar.bgSpriteMaterial, bar.bgCopyAtlasSize,
              bar.bgMeshGenFrame, bar.bgTopSlice, bar.bgBottomSlice, bar.bgLeftSlice, bar.bgRightSlice);
    // This is a world position, so the bar lands there whatever its parent's transform.
    if (VellView* view = progress->View()) view->CachedTransform().SetPosition(bar.position);
}

} // namespace Vellora
