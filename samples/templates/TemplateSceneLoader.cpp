/*
 * Runs a fixed wake order around two calls the derived loader answers: EnterState before anything
 * is made, and InterfaceTemplate at the end. A template left unset costs only its own step, and
 * the later steps still run.
 */
#include "samples/templates/TemplateSceneLoader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/scene/Instantiate.h"
#include "framework/input/VellGestureManager.h"
#include "framework/ui/VellView.h"

namespace samples {

namespace {
const engine::Quaternion kNoTurn{1, 0, 0, 0};
} // namespace

void TemplateSceneLoader::Awake() {
    EnterState();
    MakeGestureManager();
    if (pFontManager) engine::Instantiate(pFontManager, {0, 0, 0}, kNoTurn);
    if (pAtlasManager) engine::Instantiate(pAtlasManager, {0, 0, 0}, kNoTurn);
    MakeInterface();
}

void TemplateSceneLoader::MakeGestureManager() {
    engine::GameObject* made = pGestureManager ? engine::Instantiate(pGestureManager, {0, 0, 0}, kNoTurn) : nullptr;
    auto* gestures = made ? made->GetComponent<Vellora::VellGestureManager>() : nullptr;
    // An unset template and a made object without the component both end here, with the same
    // error.
    if (!gestures) {
        engine::LogError("ERROR: (" + GetName() + ") the gesture-manager template has no VellGestureManager component", this);
        return;
    }
    gestures->raycastCameras.emplace_back(GuiCamera.Get());
    // The mask has a single bit set: 1 << 8 is 256.
    gestures->layerMasks.push_back(kInterfaceLayerMask);
    gestures->SetTouchTrackCount(kTrackedTouches);
}

void TemplateSceneLoader::MakeInterface() {
    const engine::TemplateRef& t = InterfaceTemplate();
    engine::GameObject* made = t ? engine::Instantiate(t, {0, 0, kInterfaceDepth}, kNoTurn) : nullptr;
    auto* view = made ? made->GetComponent<Vellora::VellView>() : nullptr;
    // Unlike the gesture manager, a missing interface or view is passed over without a message.
    if (!view) return;
    const float w = float(engine::Screen::Width()), h = float(engine::Screen::Height());
    // The centre is half the size, so the frame starts at the origin: an 800 by 600 screen gives
    // centre (400, 300). Layout follows so that it works with this frame.
    view->SetFrame(engine::Bounds({w * 0.5f, h * 0.5f, 0}, {w, h, 0}));
    view->Layout();
}

} // namespace samples
