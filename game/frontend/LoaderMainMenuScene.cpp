/*
 * Prepares the main menu scene. Awake settles the last-request date and enters the menu state, one
 * frame later if the game state manager does not exist yet. Start then runs SetUp, which waits for
 * the end of the frame before parking the store popup, applying the saved sound options and
 * initialising the menu.
 */
#include "game/frontend/LoaderMainMenuScene.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/Instantiate.h"
#include "framework/core/MainMenuState.h"
#include "framework/core/VellGameStateManager.h"
#include "framework/core/Vell_SoundManager.h"
#include "framework/input/Vell_GestureManager.h"
#include "game/frontend/ManagerMainMenuNew.h"
#include "game/store/StorePopUpManager.h"

namespace game {

using namespace Vellora;

namespace {
const engine::Quaternion kNoTurn{1, 0, 0, 0};
constexpr const char* kSoundOptions[] = {"VO", "SFX", "Music"};
} // namespace

void LoaderMainMenuScene::Awake() {
    // Three outcomes: a readable stored date is used, an unreadable one is replaced by the current
    // time in memory only, and a missing one is set to the current time and saved.
    if (engine::PlayerPrefs::HasKey(kLastRequestKey)) {
        const std::string stored = engine::PlayerPrefs::GetString(kLastRequestKey);
        if (auto date = engine::ParseLongDate(stored)) {
            lastRequest = *date;
        } else {
            // Only logged: the stored text is left for whatever wrote it.
            engine::LogWarning("WARNING: (" + GetName() + ") LastRequest \"" + stored +
                                   "\" is not a date; today is used instead",
                               this);
            lastRequest = engine::LocalClock::Now();
        }
    } else {
        lastRequest = engine::LocalClock::Now();
        engine::PlayerPrefs::SetString(kLastRequestKey, engine::FormatLongDate(lastRequest));
        firstTime = false;
    }
    engine::Log(engine::FormatLongDate(lastRequest), this);
    if (!VellGameStateManager::instance()) {
        // Gives the manager one frame to appear. EnterMenu tests for it again, and if it is still
        // missing skips the state change but creates the atlas and font managers all the same.
        StartCoroutine(DelayedAwake());
        return;
    }
    EnterMenu();
}

void LoaderMainMenuScene::EnterMenu() {
    if (VellGameStateManager* states = VellGameStateManager::instance()) states->ChangeState<MainMenuState>();
    if (pAtlasManager) engine::Instantiate(pAtlasManager, {0, 0, 0}, kNoTurn);
    if (pFontManager) engine::Instantiate(pFontManager, {0, 0, 0}, kNoTurn);
}

engine::Routine LoaderMainMenuScene::DelayedAwake() {
    co_await engine::WaitForNextFrame();
    EnterMenu();
}

void LoaderMainMenuScene::Start() { StartCoroutine(SetUp()); }

engine::Routine LoaderMainMenuScene::SetUp() {
    co_await engine::WaitForEndOfFrame();
    if (StorePopUpManager* popup = pGUIStorePopup.Get()) {
        engine::Transform& t = popup->GetTransform();
        const engine::Vector3 p = t.GetPosition();
        // Only x changes, so the popup keeps the height and depth set in the scene.
        t.SetPosition({kParkedX, p.y, p.z});
    }
    // An option never saved reads as 1, meaning on. Only a stored 0 disables its channel, and
    // nothing here switches a channel back on.
    for (const char* key : kSoundOptions)
        if (engine::SecurePrefs::GetInt(key, 1) == 0) Vell_SoundManager::DisableChannel(key);
    // Started without being awaited, so the menu's Init below is not held up by their delays of 2
    // and 4 seconds.
    StartCoroutine(InitLeaderboards(2));
    StartCoroutine(InitAchievements(4));
    if (ManagerMainMenuNew* menu = pGUIMainMenu.Get()) menu->Init();
    co_await engine::WaitForSeconds(1);
}

engine::Routine LoaderMainMenuScene::InitLeaderboards(float delay) { co_await engine::WaitForSeconds(delay); }

engine::Routine LoaderMainMenuScene::InitAchievements(float delay) { co_await engine::WaitForSeconds(delay); }

void LoaderMainMenuScene::GestureManagementInit() {
    // An unset template and a copy without the component both end as null here, so one error
    // covers the two cases.
    engine::GameObject* made = pGestureManager ? engine::Instantiate(pGestureManager, {0, 0, 0}, kNoTurn) : nullptr;
    Vell_GestureManager* gestures = made ? made->GetComponent<Vell_GestureManager>() : nullptr;
    if (!gestures) {
        engine::LogError("ERROR: (" + GetName() + ") the gesture-manager template has no Vell_GestureManager component",
                         this);
        return;
    }
    engine::GameObject* guiCamera = GetWorld().Find("GUICamera");
    // A camera and a mask are added together so the two lists grow in step. If GUICamera is not
    // found, a null camera is still added.
    gestures->raycastCameras.emplace_back(guiCamera ? guiCamera->GetComponent<engine::Camera>() : nullptr);
    gestures->layerMasks.push_back(256);
}

} // namespace game
