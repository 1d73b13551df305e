#pragma once
/// The boot scene's loader: when it wakes it creates, from the templates set on it and at the
/// origin, every persistent manager that does not exist yet, in a fixed order (the gesture and
/// atlas managers, which belong to the scene, on every run); at start it logs the launch event.
/// The menu scene is loaded by another object of the boot scene (a `LoadingBehavior`).
#include <any>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/scene/Template.h"

namespace game {

class LoaderLoadingScene : public engine::Behaviour {
public:
    engine::TemplateRef pAtlasManager;
    engine::TemplateRef pScreenFader; // nothing reads it: the fader is scene content
    engine::TemplateRef pSettingsManager;
    engine::TemplateRef pGameStateManager;
    engine::TemplateRef pVellAnalyticsManager;
    engine::TemplateRef pVellUniversalFileSavingManager;
    engine::TemplateRef pVellAsyncManager;
    engine::TemplateRef pVellAlertManager;
    engine::TemplateRef pGestureManager;
    engine::TemplateRef pVellFlurryManager;        // nothing reads it
    engine::TemplateRef pVellInAppPurchaseManager; // nothing reads it
    engine::TemplateRef pVellAndroidHardwareManager; // optional
    engine::TemplateRef pFruitManager;               // optional
    engine::TemplateRef pPlayer;
    engine::TemplateRef pLevelManager;
    engine::TemplateRef pGUI_ZestleLoadingIcon; // no behaviour depends on it
    bool UseAsyncLoading = true;                // no behaviour depends on it
    bool WiFiConnection = true;                 // cleared by NoWiFiConnection; nothing reads it
    bool hasFinishedInit = false;

    /// Has an event handler's shape; nothing subscribes it.
    void NoWiFiConnection(const engine::Object* sender, const std::any& e);

    void Awake() override;
    void Start() override;

private:
    engine::Routine Init();
    engine::Routine LaunchRoutine();
    /// A copy of the template at the origin; none, after an error naming the field, when unset.
    bool Make(const engine::TemplateRef& manager, const char* field);
};

} // namespace game
