#pragma once
/// The menu scene's loader: when it wakes it records the date of the first visit, switches the
/// game to the main-menu state and creates the scene's atlas and font managers; once the scene
/// has run its first frame it parks the store pop-up, applies the stored sound options to the
/// sound channels and initialises the main menu.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/LocalClock.h"
#include "engine/core/Object.h"
#include "engine/scene/Template.h"

namespace game {

class ManagerMainMenuNew;
class StorePopUpManager;

class LoaderMainMenuScene : public engine::Behaviour {
public:
    static constexpr const char* kLastRequestKey = "LastRequest";
    static constexpr float kParkedX = -3000;

    engine::TemplateRef pGestureManager; // used only by GestureManagementInit
    engine::TemplateRef pAtlasManager;
    engine::TemplateRef pFontManager;
    engine::TemplateRef pVellKVAGManager; // nothing reads it
    engine::Ref<ManagerMainMenuNew> pGUIMainMenu;
    /// The scene's store pop-up; parked off screen once the scene has run its first frame.
    engine::Ref<StorePopUpManager> pGUIStorePopup;
    engine::LocalDateTime lastRequest;
    bool firstTime = false;           // nothing reads it
    int reviewLaunchCount = 0;        // nothing reads it
    int reviewHoursBetweenPrompts = 0; // nothing reads it
    std::string _appID = "com.fruitderby.game"; // nothing reads it

    /// Waits `delay` seconds; nothing more is set up on this platform.
    engine::Routine InitLeaderboards(float delay);
    engine::Routine InitAchievements(float delay);
    /// Creates the scene's gesture manager and has it ray-cast through "GUICamera"; nothing calls it.
    void GestureManagementInit();
    void AskForReview() {}

    void Awake() override;
    void Start() override;

private:
    engine::Routine DelayedAwake();
    engine::Routine SetUp();
    /// The main-menu state, then the atlas manager and the font manager.
    void EnterMenu();
};

} // namespace game
