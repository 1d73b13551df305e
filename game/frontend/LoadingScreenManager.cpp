/*
 * Moves the loading panel into view and starts the derby scene by one of two routes, chosen by
 * `UseAsyncLoad`. The asynchronous route hands the load to a new icon object, while the other
 * leaves the target's name in `Loader` and changes scene at once.
 */
#include "game/frontend/LoadingScreenManager.h"

#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "game/frontend/FrontendShared.h"
#include "game/frontend/LoadingIconManager.h"
#include "game/frontend/Loader.h"

namespace game {

namespace {
// Only what is active counts: an inactive part of the label stays as it is.
void SwitchRenderers(engine::GameObject& root, bool on) {
    std::vector<engine::Renderer*> renderers;
    root.GetComponentsInChildren(renderers);
    for (engine::Renderer* r : renderers) r->SetEnabled(on);
}
} // namespace

void LoadingScreenManager::Show() {
    GetTransform().SetLocalPosition(ShowPos);
    PlaceAll(GetGameObject());
    if (UseAsyncLoad && pGUI_ZestleLoadingIcon) {
        if (engine::GameObject* label = pGUI_LoadingLabel.Get()) SwitchRenderers(*label, false);
        // A new instance per load matters because the icon's state and quarter count start from
        // zero only in a fresh object.
        engine::GameObject* icon =
            engine::Instantiate(pGUI_ZestleLoadingIcon, kIconPosition, engine::Quaternion(1, 0, 0, 0));
        if (LoadingIconManager* manager = icon ? icon->GetComponent<LoadingIconManager>() : nullptr)
            manager->StartLoad(kDerbyScene);
    } else if (!UseAsyncLoad && pGUI_LoadingLabel) {
        SwitchRenderers(*pGUI_LoadingLabel, true);
        // The name must be stored before the hop, since the `Loader` in the empty scene takes its
        // target from this static.
        Loader::LevelToLoad = kDerbyScene;
        engine::SceneManager::LoadScene(kHopScene);
    }
}

void LoadingScreenManager::Hide() { GetTransform().SetLocalPosition(HidePos); }

} // namespace game
