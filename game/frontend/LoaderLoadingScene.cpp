/*
 * Boots the game in two coroutines. Awake starts Init, which creates the missing managers one
 * after another and then raises hasFinishedInit; Start runs LaunchRoutine, which waits for that
 * flag before logging the launch. Both go through the managers' own instance tests, so coming back
 * to this scene does not duplicate those already alive.
 */
#include "game/frontend/LoaderLoadingScene.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Instantiate.h"
#include "framework/core/LoadingState.h"
#include "framework/core/VellAlertManager.h"
#include "framework/core/VellAnalyticsManager.h"
#include "framework/core/VellAsyncManager.h"
#include "framework/core/VellGameStateManager.h"
#include "framework/core/VellUniversalSavingManager.h"
#include "framework/core/Vell_AndroidHardwareButtons.h"
#include "game/derby/LevelManager.h"
#include "game/derby/fruit/ManagerFruit.h"
#include "game/frontend/ManagerSettings.h"
#include "game/profile/Player.h"

namespace game {

using namespace Vellora;

void LoaderLoadingScene::NoWiFiConnection(const engine::Object*, const std::any&) { WiFiConnection = false; }

void LoaderLoadingScene::Awake() { StartCoroutine(Init()); }

void LoaderLoadingScene::Start() { StartCoroutine(LaunchRoutine()); }

// An unset template is logged and reported as false, but Init carries on with the next manager.
// Callers that must initialise a new manager use the result to skip that step when no copy was
// made.
bool LoaderLoadingScene::Make(const engine::TemplateRef& manager, const char* field) {
    if (!manager) {
        engine::LogError("ERROR: (" + GetName() + ") ) " + field + " not set", this);
        return false;
    }
    // Each manager wakes inside the copy, so the next test already sees it.
    return engine::Instantiate(manager, {0, 0, 0}, engine::Quaternion(1, 0, 0, 0)) != nullptr;
}

engine::Routine LoaderLoadingScene::Init() {
    if (!VellAsyncManager::instance()) Make(pVellAsyncManager, "pVellAsyncManager");
    if (!VellAlertManager::IsInit()) Make(pVellAlertManager, "pVellAlertManager");
    if (!ManagerSettings::instance()) Make(pSettingsManager, "pSettingsManager");
    // A manager that is already alive is put back into the loading state; a newly made one gets no
    // state change here.
    if (VellGameStateManager* states = VellGameStateManager::instance()) states->ChangeState<LoadingState>();
    else Make(pGameStateManager, "pGameStateManager");
    Make(pGestureManager, "pGestureManager");
    Make(pAtlasManager, "pAtlasManager");
    if (!VellAnalyticsManager::IsInit() && Make(pVellAnalyticsManager, "pVellAnalyticsManager"))
        VellAnalyticsManager::Init();
    // Init and the path lookup run only right after a copy is made, so a saving manager that was
    // already initialised is left alone.
    if (!VellUniversalSavingManager::IsInit() &&
        Make(pVellUniversalFileSavingManager, "pVellUniversalFileSavingManager")) {
        VellUniversalSavingManager::Init();
        (void)VellUniversalSavingManager::GetSyncedFilePath("ProfileName.save");
    }
    // Both are optional; a second copy of either while one lives is never wanted.
    if (pFruitManager && !ManagerFruit::Exists()) Make(pFruitManager, "pFruitManager");
    if (!Player::Instance()) Make(pPlayer, "pPlayer");
    if (!LevelManager::Instance()) Make(pLevelManager, "pLevelManager");
    if (pVellAndroidHardwareManager && !Vell_AndroidHardwareButtons::s_Instance)
        Make(pVellAndroidHardwareManager, "pVellAndroidHardwareManager");
    // Raised even if some templates were unset, otherwise LaunchRoutine would wait forever.
    hasFinishedInit = true;
    co_await engine::WaitForNextFrame();
}

engine::Routine LoaderLoadingScene::LaunchRoutine() {
    while (!hasFinishedInit) co_await engine::WaitForNextFrame();
    // Without analytics nothing is counted, so the first launch with it still counts as the first.
    if (VellAnalyticsManager::IsInit()) {
        // A missing key reads as 0 and means first launch. The key is then set to 1, so later
        // launches take the other branch.
        if (engine::SecurePrefs::GetInt("InitialRun", 0) != 0) {
            VellAnalyticsManager::LogEvent("m_App_Launch");
        } else {
            VellAnalyticsManager::LogEvent("m_App_InitialLaunch");
            engine::SecurePrefs::SetInt("InitialRun", 1);
        }
    }
    co_await engine::WaitForNextFrame();
}

} // namespace game
