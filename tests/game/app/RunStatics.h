/*
 * Puts the static state of the game and framework classes back to its starting values, since those
 * values outlive a world and would carry over between tests in one process. The tests call it
 * before they build a world and again when they are done.
 */
#pragma once
/// The statics one run of the program starts from, shared by the tests that run it whole.
#include "framework/core/VellUniversalSavingManager.h"
#include "framework/ui/VellDynamicLoadingBar.h"
#include "game/derby/HRD_Manager_HomeRunDerby.h"
#include "game/derby/HomeRunDetector.h"
#include "game/derby/LevelManager.h"
#include "game/derby/ManagerPauseMenu.h"
#include "game/derby/ScoreManager.h"
#include "game/derby/fruit/Ball_Hit.h"
#include "game/frontend/LevelSelectScreenManager.h"
#include "game/frontend/Loader.h"
#include "game/frontend/LoadingBehavior.h"
#include "game/frontend/ManagerMainMenuNew.h"
#include "game/frontend/OptionsMenu.h"
#include "game/frontend/StatsScreenCanvasManager.h"
#include "game/frontend/StatsScreenManager.h"
#include "game/profile/Player.h"

namespace apptest {

// A static that a game run changes needs its line here, or the outcome of a test would depend on
// which tests ran before it.
inline void ResetStatics() {
    game::HRD_Manager_HomeRunDerby::ResetStatics();
    game::Ball_Hit::ResetStatics();
    game::ScoreManager::replaying = false;
    game::HomeRunDetector::homerunDetected = false;
    game::ManagerPauseMenu::ReturnToMainMenuEvent.Clear();
    game::Player::ResetStatics();
    game::LevelManager::ResetStatics();
    // The starting value is 1, not 0, unlike the selected level below.
    game::LoadingBehavior::targetLevel = 1;
    game::Loader::LevelToLoad.clear();
    game::ManagerMainMenuNew::StartPanel = "MainMenu";
    game::ManagerMainMenuNew::consecutivePlayAgains = 0;
    // One chained assignment turns all four options on.
    game::OptionsMenu::musicOn = game::OptionsMenu::soundOn = game::OptionsMenu::voiceOn = game::OptionsMenu::tutorialOn = true;
    game::LevelSelectScreenManager::CurrentlySelectedLevel = 0;
    game::StatsScreenCanvasManager::savedNewExperience = 0;
    game::StatsScreenManager::SetStorePopupShowing(false);
    game::StatsScreenManager::SetConfirmationPopupShowing(false);
    game::StatsScreenManager::SetRefreshStats(false);
    Vellora::VellUniversalSavingManager::ResetStatics();
    Vellora::VellDynamicLoadingBar::SetWaitToTransition(false);
}

} // namespace apptest
