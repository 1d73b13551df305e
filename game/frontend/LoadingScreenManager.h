#pragma once
/// The sprite-kit main menu's loading panel. `Show` brings it in and starts the derby's load:
/// behind a fresh ball icon when loading asynchronously, otherwise with a "loading" label and a
/// hop through the empty scene, whose `Loader` then loads the derby by name. `Hide` parks it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/scene/Template.h"

namespace game {

class LoadingScreenManager : public engine::Behaviour {
public:
    static constexpr const char* kDerbyScene = "HRD_GameScene";
    static constexpr const char* kHopScene = "EmptyScene";
    static inline const engine::Vector3 kIconPosition{0, -190, 0};

    engine::TemplateRef pGUI_ZestleLoadingIcon;
    engine::Ref<engine::GameObject> pGUI_LoadingLabel;
    bool UseAsyncLoad = true;
    engine::Vector3 HidePos{-3000, 0, -2};
    engine::Vector3 ShowPos{0, 0, -2};

    void Show();
    void Hide();
};

} // namespace game
