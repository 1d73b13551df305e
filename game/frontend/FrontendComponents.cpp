/*
 * Gives the component registry the names of the front end's components and of the fields that can
 * be set on them by name. RegisterFrontendComponents passes one registry through six helpers, each
 * adding its own group of classes, and that registry is the only state they share. A class is
 * registered in one helper only. The member pointers are checked by the compiler, while the name
 * strings are plain text, so a misspelt string still builds.
 */
#include "game/frontend/FrontendComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/EngineResources.h"
#include "game/frontend/AudioSourceOptionControl.h"
#include "game/frontend/DEBUGGamePlayLoader.h"
#include "game/frontend/Debugger.h"
#include "game/frontend/FPSMeter_script.h"
#include "game/frontend/LevelSelectScreenManager.h"
#include "game/frontend/LoadFromLoadingScreen.h"
#include "game/frontend/LoadURL.h"
#include "game/frontend/Loader.h"
#include "game/frontend/LoaderLoadingScene.h"
#include "game/frontend/LoaderMainMenuScene.h"
#include "game/frontend/LoadingBehavior.h"
#include "game/frontend/LoadingIconManager.h"
#include "game/frontend/LoadingScreenManager.h"
#include "game/frontend/ManagerAbout.h"
#include "game/frontend/ManagerMainMenuNew.h"
#include "game/frontend/ManagerOptions.h"
#include "game/frontend/ManagerSettings.h"
#include "game/frontend/OptionsMenu.h"
#include "game/frontend/ParkIcon.h"
#include "game/frontend/PlatformDisable.h"
#include "game/frontend/StatsScreenCanvasManager.h"
#include "game/frontend/StatsScreenItemManager.h"
#include "game/frontend/StatsScreenManager.h"
#include "game/store/StorePopUpManager.h"
#include "game/frontend/SwitchMenu.h"
#include "game/frontend/Vell_ScreenFader.h"

namespace game {

namespace {

// Chained Field calls belong to the Register call that opens the chain, and the semicolon ends the
// class. The alias is local to the function: L stands for a different class in RegisterMenus and
// for another again in RegisterParksAndStats, so a chain moved to another helper needs its alias
// moved with it.
void RegisterStartUp(engine::ComponentRegistry& r) {
    using L = LoaderLoadingScene;
    // Some field names differ from those of DEBUGGamePlayLoader for the like manager:
    // pGameStateManager and pFruitManager here, pVellGameStateManager and pManagerFruit there.
    // Data written for one loader therefore does not fit the other unchanged, although pPlayer,
    // pLevelManager and pVellAsyncManager are spelled alike in both.
    r.Register<L>("LoaderLoadingScene")
        .Field("pAtlasManager", &L::pAtlasManager)
        .Field("pScreenFader", &L::pScreenFader)
        .Field("pSettingsManager", &L::pSettingsManager)
        .Field("pGameStateManager", &L::pGameStateManager)
        .Field("pVellAnalyticsManager", &L::pVellAnalyticsManager)
        .Field("pVellUniversalFileSavingManager", &L::pVellUniversalFileSavingManager)
        .Field("pVellAsyncManager", &L::pVellAsyncManager)
        .Field("pVellAlertManager", &L::pVellAlertManager)
        .Field("pGestureManager", &L::pGestureManager)
        .Field("pVellFlurryManager", &L::pVellFlurryManager)
        .Field("pVellInAppPurchaseManager", &L::pVellInAppPurchaseManager)
        .Field("pVellAndroidHardwareManager", &L::pVellAndroidHardwareManager)
        .Field("pFruitManager", &L::pFruitManager)
        .Field("pPlayer", &L::pPlayer)
        .Field("pLevelManager", &L::pLevelManager)
        .Field("pGUI_ZestleLoadingIcon", &L::pGUI_ZestleLoadingIcon)
        .Field("UseAsyncLoading", &L::UseAsyncLoading);
    // Registered by name alone: no field of this class can be set through the registry.
    r.Register<ManagerSettings>("ManagerSettings");
    r.Register<PlatformDisable>("PlatformDisable")
        .Field("onAndroid", &PlatformDisable::onAndroid)
        .Field("oniOS", &PlatformDisable::oniOS);
}

void RegisterLoading(engine::ComponentRegistry& r) {
    // Loader, LoadFromLoadingScreen and LoadURL offer no fields either. A member added to one of
    // them keeps the value its code gives it until a Field call names it here.
    r.Register<Loader>("Loader");
    r.Register<LoadFromLoadingScreen>("LoadFromLoadingScreen");
    r.Register<LoadURL>("LoadURL");
    r.Register<LoadingBehavior>("LoadingBehavior")
        .Field("rotateDistance", &LoadingBehavior::rotateDistance)
        .Field("minTime", &LoadingBehavior::minTime)
        .Field("rotatingImage", &LoadingBehavior::rotatingImage)
        .Field("rotatingImageObject", &LoadingBehavior::rotatingImageObject)
        .Field("allHeads", &LoadingBehavior::allHeads);
    r.Register<LoadingIconManager>("LoadingIconManager")
        .Field("BallIcon", &LoadingIconManager::BallIcon)
        .Field("ZestleSprite", &LoadingIconManager::ZestleSprite);
    // The switch is called UseAsyncLoad here but UseAsyncLoading on LoaderLoadingScene; they are
    // separate fields of separate classes, so setting one leaves the other as it was. HidePos and
    // ShowPos likewise recur on several screens, and each screen holds its own pair.
    r.Register<LoadingScreenManager>("LoadingScreenManager")
        .Field("pGUI_ZestleLoadingIcon", &LoadingScreenManager::pGUI_ZestleLoadingIcon)
        .Field("pGUI_LoadingLabel", &LoadingScreenManager::pGUI_LoadingLabel)
        .Field("UseAsyncLoad", &LoadingScreenManager::UseAsyncLoad)
        .Field("HidePos", &LoadingScreenManager::HidePos)
        .Field("ShowPos", &LoadingScreenManager::ShowPos);
    using F = Vell_ScreenFader;
    // The string carries the full class name, not the alias F, so renaming the alias has no effect
    // on the registered name.
    r.Register<F>("Vell_ScreenFader")
        .Field("pDynamicLoadingBar", &F::pDynamicLoadingBar)
        .Field("fadeInAtStart", &F::fadeInAtStart)
        .Field("speed", &F::speed)
        .Field("fadeTex", &F::fadeTex)
        .Field("theMaterial", &F::theMaterial);
}

void RegisterMenus(engine::ComponentRegistry& r) {
    using L = LoaderMainMenuScene;
    // The leading underscore of _appID is part of the registered name. pGestureManager and
    // pAtlasManager are also registered on LoaderLoadingScene, and each of the two loaders needs
    // its own values for them.
    r.Register<L>("LoaderMainMenuScene")
        .Field("pGestureManager", &L::pGestureManager)
        .Field("pAtlasManager", &L::pAtlasManager)
        .Field("pFontManager", &L::pFontManager)
        .Field("pVellKVAGManager", &L::pVellKVAGManager)
        .Field("pGUIMainMenu", &L::pGUIMainMenu)
        .Field("pGUIStorePopup", &L::pGUIStorePopup)
        .Field("_appID", &L::_appID);
    using M = ManagerMainMenuNew;
    // Similar names need care: AboutSplat and AboutPanelBackSplat are distinct fields, as are the
    // matching pairs for Stats and Options. If two members have the same type, pairing one's
    // string with the other's pointer compiles and silently swaps their values.
    r.Register<M>("ManagerMainMenuNew")
        .Field("MainMenuPanel", &M::MainMenuPanel)
        .Field("StatsPanel", &M::StatsPanel)
        .Field("StatsSplat", &M::StatsSplat)
        .Field("LoadingPanel", &M::LoadingPanel)
        .Field("OptionsPanel", &M::OptionsPanel)
        .Field("AboutPanel", &M::AboutPanel)
        .Field("AboutSplat", &M::AboutSplat)
        .Field("PlaySplat", &M::PlaySplat)
        .Field("OptionsSplat", &M::OptionsSplat)
        .Field("AboutPanelBackSplat", &M::AboutPanelBackSplat)
        .Field("StatsPanelBackSplat", &M::StatsPanelBackSplat)
        .Field("OptionsPanelBackSplat", &M::OptionsPanelBackSplat)
        .Field("PlayAgainSplat", &M::PlayAgainSplat)
        .Field("VersionLabel", &M::VersionLabel)
        .Field("AndroidQuitPrompt", &M::AndroidQuitPrompt)
        .Field("uiManager", &M::uiManager)
        .Field("HidePos", &M::HidePos)
        .Field("ShowPos", &M::ShowPos);
    using S = SwitchMenu;
    // otherMenuOnObjects and otherMenuOffObjects differ by only a few letters; keep each string
    // beside the pointer of the same name, since the compiler does not compare the two.
    r.Register<S>("SwitchMenu")
        .Field("oldMenu", &S::oldMenu)
        .Field("splat", &S::splat)
        .Field("newMenu", &S::newMenu)
        .Field("otherMenuOnObjects", &S::otherMenuOnObjects)
        .Field("otherMenuOffObjects", &S::otherMenuOffObjects)
        .Field("splatSound", &S::splatSound)
        .Field("masterGroup", &S::masterGroup)
        .Field("changeWait", &S::changeWait);
}

void RegisterOptionsAndAbout(engine::ComponentRegistry& r) {
    using O = ManagerOptions;
    r.Register<O>("ManagerOptions")
        .Field("VOToggle", &O::VOToggle)
        .Field("SFXToggle", &O::SFXToggle)
        .Field("MusicToggle", &O::MusicToggle)
        .Field("TutorialToggle", &O::TutorialToggle)
        .Field("HidePos", &O::HidePos)
        .Field("ShowPos", &O::ShowPos);
    using C = OptionsMenu;
    // Only the images and sprites are registered, a pair for each of the four options. The
    // switches musicOn, soundOn and voiceOn, which AudioSourceOptionControl reads, are static and
    // so belong to no single object; they are not fields here.
    r.Register<C>("OptionsMenu")
        .Field("musicImage", &C::musicImage)
        .Field("soundImage", &C::soundImage)
        .Field("voiceImage", &C::voiceImage)
        .Field("tutorialImage", &C::tutorialImage)
        .Field("musicSprites", &C::musicSprites)
        .Field("soundSprites", &C::soundSprites)
        .Field("voiceSprites", &C::voiceSprites)
        .Field("tutorialSprites", &C::tutorialSprites);
    // Gives the enum's values their text names, for use by the myType field registered just below.
    // A new SourceType value needs an entry here as well as a case in
    // AudioSourceOptionControl::Update, whose switch has no default and would leave the volume
    // untouched.
    r.RegisterEnum<SourceType>("SourceType",
                               {{"MUSIC", SourceType::MUSIC}, {"SOUND", SourceType::SOUND}, {"VOICE", SourceType::VOICE}});
    // With myType left unset the component follows the music switch, because MUSIC is the member's
    // initial value.
    r.Register<AudioSourceOptionControl>("AudioSourceOptionControl")
        .Field("mySource", &AudioSourceOptionControl::mySource)
        .Field("myType", &AudioSourceOptionControl::myType);
    using A = ManagerAbout;
    // The page links, the store host and the package id are registered as fields, so they can be
    // set per object instead of being fixed in this code.
    r.Register<A>("ManagerAbout")
        .Field("QXTabParent", &A::QXTabParent)
        .Field("TessavaneTabParent", &A::TessavaneTabParent)
        .Field("NorvastTabParent", &A::NorvastTabParent)
        .Field("SkilletmashButton", &A::SkilletmashButton)
        .Field("AndroidAppStoreButton", &A::AndroidAppStoreButton)
        .Field("iOSAppStoreButton", &A::iOSAppStoreButton)
        .Field("QXTabSprite", &A::QXTabSprite)
        .Field("TessavaneTabSprite", &A::TessavaneTabSprite)
        .Field("NorvastTabSprite", &A::NorvastTabSprite)
        .Field("HidePos", &A::HidePos)
        .Field("ShowPos", &A::ShowPos)
        .Field("norvastFacebookPage", &A::norvastFacebookPage)
        .Field("norvastTwitterPage", &A::norvastTwitterPage)
        .Field("norvastYoutubePage", &A::norvastYoutubePage)
        .Field("partnerStudioPage", &A::partnerStudioPage)
        .Field("qxFacebookPage", &A::qxFacebookPage)
        .Field("qxTwitterPage", &A::qxTwitterPage)
        .Field("qxYoutubePage", &A::qxYoutubePage)
        .Field("qxInstagramPage", &A::qxInstagramPage)
        .Field("qxVinePage", &A::qxVinePage)
        .Field("qxWebsitePage", &A::qxWebsitePage)
        .Field("tessavaneWebsitePage", &A::tessavaneWebsitePage)
        .Field("storeHost", &A::storeHost)
        .Field("skilletmashPackageId", &A::skilletmashPackageId);
}

void RegisterParksAndStats(engine::ComponentRegistry& r) {
    r.Register<ParkIcon>("ParkIcon").Field("LockIcon", &ParkIcon::LockIcon).Field("LevelToUnlock", &ParkIcon::LevelToUnlock);
    using L = LevelSelectScreenManager;
    // The left and right halves come in three pairs: swipe, button and waypoint. Keep the sides
    // matched when editing, as a crossed pair of equal type still compiles.
    r.Register<L>("LevelSelectScreenManager")
        .Field("uiManager", &L::uiManager)
        .Field("LevelIcons", &L::LevelIcons)
        .Field("LeftSwipe", &L::LeftSwipe)
        .Field("RightSwipe", &L::RightSwipe)
        .Field("LeftButton", &L::LeftButton)
        .Field("RightButton", &L::RightButton)
        .Field("LoadingLabel", &L::LoadingLabel)
        .Field("pGUI_ZestleLoadingIcon", &L::pGUI_ZestleLoadingIcon)
        .Field("LeftWaypoint", &L::LeftWaypoint)
        .Field("RightWaypoint", &L::RightWaypoint)
        .Field("MoveDuration", &L::MoveDuration);
    // OpenParkSelection has no include named after it, so its declaration arrives through one of
    // the other headers. Removing an include that looks unneeded can break this line.
    r.Register<OpenParkSelection>("OpenParkSelection").Field("screen", &OpenParkSelection::screen);
    using C = StatsScreenCanvasManager;
    // Power and contact have dialogue buttons and a dialogue text as well as a value text, while
    // zoom and zip have a value text only.
    r.Register<C>("StatsScreenCanvasManager")
        .Field("statsScreen", &C::statsScreen)
        .Field("mainScreen", &C::mainScreen)
        .Field("splatSource", &C::splatSource)
        .Field("backSplatSource", &C::backSplatSource)
        .Field("xpSource", &C::xpSource)
        .Field("levelSource", &C::levelSource)
        .Field("experienceBar", &C::experienceBar)
        .Field("experienceText", &C::experienceText)
        .Field("maxWidth", &C::maxWidth)
        .Field("statDescriptionObject", &C::statDescriptionObject)
        .Field("statPointText", &C::statPointText)
        .Field("levelText", &C::levelText)
        .Field("powerText", &C::powerText)
        .Field("contactText", &C::contactText)
        .Field("zoomText", &C::zoomText)
        .Field("zipText", &C::zipText)
        .Field("statButtons", &C::statButtons)
        .Field("powerDialogueButtons", &C::powerDialogueButtons)
        .Field("contactDialogueButtons", &C::contactDialogueButtons)
        .Field("powerDialogueText", &C::powerDialogueText)
        .Field("contactDialogueText", &C::contactDialogueText);
    using I = StatsScreenItemManager;
    r.Register<I>("StatsScreenItemManager")
        .Field("BuyPanel", &I::BuyPanel)
        .Field("InfoPanel", &I::InfoPanel)
        .Field("PaneName", &I::PaneName)
        .Field("HidePos", &I::HidePos)
        .Field("ShowPos", &I::ShowPos);
    using S = StatsScreenManager;
    // Six ratings are wired, each by an Add button and a label: contact, power, vision, zip, zoop
    // and zoom. The contact button breaks the naming pattern, as AddContactRatingButton goes with
    // ContactLabel. Zoop and zoom differ by one letter, so check both string and pointer when
    // touching them.
    r.Register<S>("StatsScreenManager")
        .Field("storePopUp", &S::storePopUp)
        .Field("confirmationPopUp", &S::confirmationPopUp)
        .Field("playAgainButton", &S::playAgainButton)
        .Field("confirmationText", &S::confirmationText)
        .Field("AddContactRatingButton", &S::AddContactRatingButton)
        .Field("AddPowerButton", &S::AddPowerButton)
        .Field("AddVisionButton", &S::AddVisionButton)
        .Field("AddZipButton", &S::AddZipButton)
        .Field("AddZoopButton", &S::AddZoopButton)
        .Field("AddZoomButton", &S::AddZoomButton)
        .Field("CancelButton", &S::CancelButton)
        .Field("ConfirmButton", &S::ConfirmButton)
        .Field("OkButton", &S::OkButton)
        .Field("LoadingLabel", &S::LoadingLabel)
        .Field("ExperienceBar", &S::ExperienceBar)
        .Field("SkillPointsLabel", &S::SkillPointsLabel)
        .Field("LevelUpInfoLabel", &S::LevelUpInfoLabel)
        .Field("CurrentLevelLabel", &S::CurrentLevelLabel)
        .Field("ExperienceLabel", &S::ExperienceLabel)
        .Field("uiManager", &S::uiManager)
        .Field("RoutineSkipButton", &S::RoutineSkipButton)
        .Field("PowerLabel", &S::PowerLabel)
        .Field("ContactLabel", &S::ContactLabel)
        .Field("VisionLabel", &S::VisionLabel)
        .Field("ZoopLabel", &S::ZoopLabel)
        .Field("ZipLabel", &S::ZipLabel)
        .Field("ZoomLabel", &S::ZoomLabel)
        .Field("PopupShowPosition", &S::PopupShowPosition)
        .Field("PopupHidePosition", &S::PopupHidePosition);
}

void RegisterDebugAids(engine::ComponentRegistry& r) {
    // The order of these fields does not decide the order in which managers are created; that is
    // fixed in TestingConfig, where the level manager comes last.
    r.Register<DEBUGGamePlayLoader>("DEBUGGamePlayLoader")
        .Field("pVellGameStateManager", &DEBUGGamePlayLoader::pVellGameStateManager)
        .Field("pManagerFruit", &DEBUGGamePlayLoader::pManagerFruit)
        .Field("pPlayer", &DEBUGGamePlayLoader::pPlayer)
        .Field("pLevelManager", &DEBUGGamePlayLoader::pLevelManager)
        .Field("pVellAsyncManager", &DEBUGGamePlayLoader::pVellAsyncManager);
    // myText is left out because Awake fills it from the component's own object, replacing any
    // value set before.
    r.Register<Debugger>("Debugger");
    // Only the interval can be set; accum, frames and timeleft are running state. Start copies the
    // interval into timeleft, so a value set before Start governs the first reading too. At 60
    // frames a second the default 0.5 averages about 30 frames, and an interval of 0 shows a new
    // reading on each measured frame.
    r.Register<FPSMeter_script>("FPSMeter_script").Field("updateInterval", &FPSMeter_script::updateInterval);
}

} // namespace

// The single entry point, since the helpers have internal linkage. Registration happens when this
// is called and not during static initialisation, so the call must come before anything looks
// these components up by name. A new helper has no effect until it is called here.
void RegisterFrontendComponents(engine::ComponentRegistry& registry) {
    RegisterStartUp(registry);
    RegisterLoading(registry);
    RegisterMenus(registry);
    RegisterOptionsAndAbout(registry);
    RegisterParksAndStats(registry);
    RegisterDebugAids(registry);
}

} // namespace game
