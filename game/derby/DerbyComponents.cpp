#include "game/derby/DerbyComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/canvas/CanvasText.h"
#include "engine/kit/PackedSprite.h"
#include "engine/kit/SpriteText.h"
#include "engine/render/effects/TrailRenderer.h"
#include "game/app/GameSetup.h"
#include "game/derby/Bat.h"
#include "game/derby/CameraManager.h"
#include "game/derby/CollisionCorrector.h"
#include "game/derby/HRD_Gizmo_HitZone.h"
#include "game/derby/HRD_Gizmo_PNGIcon.h"
#include "game/derby/HRD_Gizmo_PitchBallSpawnPoint.h"
#include "game/derby/HRD_Gizmo_TestSwingLocation.h"
#include "game/derby/HRD_InputManager.h"
#include "game/derby/HRD_Manager_HomeRunDerby.h"
#include "game/derby/HomeRunDetector.h"
#include "game/derby/ManagerPauseMenu.h"
#include "game/derby/Managers.h"
#include "game/derby/ResultsPopupManager.h"
#include "game/derby/ScoreManager.h"
#include "game/derby/SluggerSpecial.h"
#include "game/derby/TutorialManager.h"
#include "game/derby/VeryHighHitDetector.h"
#include "game/derby/fruit/Ball_Hit.h"
#include "game/derby/fruit/Ball_Pitched.h"
#include "game/derby/targets/CollectibleManager.h"
#include "game/store/AdsManager.h"
#include "game/store/StitchySpecial.h"
#include "game/derby/LevelManager.h"
#include "game/derby/ManagerPitches.h"
#include "game/derby/Pitch.h"
#include "game/derby/RandomClip.h"
#include "game/derby/effects/HRD_EffectsManager.h"
#include "game/derby/effects/ZOB_RotatingMovement.h"
#include "game/derby/fruit/ManagerFruit.h"

namespace game {

namespace {
template <class P>
engine::TypeBuilder<P>& PoolFields(engine::TypeBuilder<P>& b) {
    return b.Field("maxNumEffects", &ZOB_EffectsManager::maxNumEffects)
        .Field("specialEffectsLibrary", &ZOB_EffectsManager::specialEffectsLibrary)
        .Field("offScreenSpawnPos", &ZOB_EffectsManager::offScreenSpawnPos);
}

void RegisterDerbyManager(engine::ComponentRegistry& registry) {
    using M = HRD_Manager_HomeRunDerby;
    registry.Register<M>("HRD_Manager_HomeRunDerby")
        .Field("delayBetweenPitches", &M::delayBetweenPitches)
        .Field("numEndGameStrikes", &M::numEndGameStrikes)
        .Field("MaxIdleTime", &M::MaxIdleTime)
        .Field("Difficulty", &M::Difficulty)
        .Field("DifficultyStep", &M::DifficultyStep)
        .Field("Fields", &M::Fields)
        .Field("minSwipeSpeedForHR", &M::minSwipeSpeedForHR)
        .Field("maxSwipeSpeed", &M::maxSwipeSpeed)
        .Field("testSwingForce", &M::testSwingForce)
        .Field("HorizontalForce", &M::HorizontalForce)
        .Field("maxBallHeightForCamera", &M::maxBallHeightForCamera)
        .Field("maxCameraHeight", &M::maxCameraHeight)
        .Field("Button_Pause", &M::Button_Pause)
        .Field("Button_PitchBall", &M::Button_PitchBall)
        .Field("Button_BatPower", &M::Button_BatPower)
        .Field("Button_ContactRating", &M::Button_ContactRating)
        .Field("Button_Skip", &M::Button_Skip)
        .Field("Button_Stitchy", &M::Button_Stitchy)
        .Field("NumBatPowerConsumables", &M::NumBatPowerConsumables)
        .Field("NumContactRatingConsumables", &M::NumContactRatingConsumables)
        .Field("Text_BatSpeed", &M::Text_BatSpeed)
        .Field("Text_HitAngle", &M::Text_HitAngle)
        .Field("Text_BatForce", &M::Text_BatForce)
        .Field("Text_BatPower", &M::Text_BatPower)
        .Field("Text_ContactRating", &M::Text_ContactRating)
        .Field("Text_PitchPath", &M::Text_PitchPath)
        .Field("Text_PitchBehavior", &M::Text_PitchBehavior)
        .Field("Text_PitchSpeed", &M::Text_PitchSpeed)
        .Field("Text_Difficulty", &M::Text_Difficulty)
        .Field("PracticeHittingLine", &M::PracticeHittingLine)
        .Field("Sprite_Zestle_Commentator", &M::Sprite_Zestle_Commentator)
        .Field("NextFruitSprite", &M::NextFruitSprite)
        .Field("TopRightGuiParent", &M::TopRightGuiParent)
        .Field("TutorialGradient", &M::TutorialGradient)
        .Field("starfruitDialogueObject", &M::starfruitDialogueObject)
        .Field("starfruitCancelSplat", &M::starfruitCancelSplat)
        .Field("starfruitGroup", &M::starfruitGroup)
        .Field("instBtnBlk", &M::instBtnBlk)
        .Field("pMessageTemplate", &M::pMessageTemplate)
        .Field("starfruitIcons", &M::starfruitIcons)
        .Field("activeStarfruitCountText", &M::activeStarfruitCountText)
        .Field("splatSource", &M::splatSource)
        .Field("starfruitSource", &M::starfruitSource)
        .Field("hitBallSpawnLocation", &M::hitBallSpawnLocation)
        .Field("pitchBallSpawnLocation", &M::pitchBallSpawnLocation)
        .Field("testSwingLocation", &M::testSwingLocation)
        .Field("groundBottomEdge", &M::groundBottomEdge)
        .Field("pitchCameraTransform", &M::pitchCameraTransform)
        .Field("inputManager", &M::inputManager)
        .Field("collectibleManager", &M::collectibleManager)
        .Field("tutorialManager", &M::tutorialManager)
        .Field("cameraManager", &M::cameraManager)
        .Field("hitZone", &M::hitZone)
        .Field("bat", &M::bat)
        .Field("SwipeTrailRenderer", &M::SwipeTrailRenderer)
        .Field("pResultsPopup", &M::pResultsPopup)
        .Field("pPauseMenu", &M::pPauseMenu)
        .Field("pManagerPitches", &M::pManagerPitches)
        .Field("ZipUseEffect", &M::ZipUseEffect)
        .Field("ZoomUseEffect", &M::ZoomUseEffect);
}

void RegisterPlateSensors(engine::ComponentRegistry& registry) {
    registry.Register<HRD_Gizmo_ColoredGizmo>("HRD_Gizmo_ColoredGizmo").Field("gizmoColor", &HRD_Gizmo_ColoredGizmo::gizmoColor);
    registry.Register<HRD_Gizmo_HitZone>("HRD_Gizmo_HitZone").Field("gizmoColor", &HRD_Gizmo_HitZone::gizmoColor);
    registry.Register<HomeRunDetector>("HomeRunDetector").Field("_particleSystem", &HomeRunDetector::_particleSystem);
    registry.Register<HRD_Gizmo_PNGIcon>("HRD_Gizmo_PNGIcon")
        .Field("gizmoIcon", &HRD_Gizmo_PNGIcon::gizmoIcon)
        .Field("gizmoIconName", &HRD_Gizmo_PNGIcon::gizmoIconName);
    registry.Register<HRD_Gizmo_PitchBallSpawnPoint>("HRD_Gizmo_PitchBallSpawnPoint");
    registry.Register<HRD_Gizmo_TestSwingLocation>("HRD_Gizmo_TestSwingLocation");
}
} // namespace

void RegisterDerbyComponents(engine::ComponentRegistry& registry) {
    auto effect = registry.Register<ZOB_SpecialEffect>("ZOB_SpecialEffect");
    SpecialEffectFields(effect);
    registry.Register<ZOB_RotatingMovement>("ZOB_RotatingMovement")
        .Field("rotationVelocity", &ZOB_RotatingMovement::rotationVelocity)
        .Field("rotationAxis", &ZOB_RotatingMovement::rotationAxis)
        .Field("spin", &ZOB_RotatingMovement::spin)
        .Field("routineDelay", &ZOB_RotatingMovement::routineDelay);
    auto pool = registry.Register<ZOB_EffectsManager>("ZOB_EffectsManager");
    PoolFields(pool);
    auto derbyPool = registry.Register<HRD_EffectsManager>("HRD_EffectsManager");
    PoolFields(derbyPool)
        .Field("numEachEffect", &HRD_EffectsManager::numEachEffect)
        .Field("effectTextString", &HRD_EffectsManager::effectTextString)
        .Field("effectTextNoLifetimeString", &HRD_EffectsManager::effectTextNoLifetimeString);

    auto pitched = registry.Register<Ball_Pitched>("Ball_Pitched");
    SpecialEffectFields(pitched);
    auto batted = registry.Register<Ball_Hit>("Ball_Hit");
    SpecialEffectFields(batted)
        .Field("delayAfterBallStops", &Ball_Hit::delayAfterBallStops)
        .Field("maxFlightTime", &Ball_Hit::maxFlightTime);
    registry.Register<CollisionCorrector>("CollisionCorrector")
        .Field("layerMask", &CollisionCorrector::layerMask)
        .Field("skinWidth", &CollisionCorrector::skinWidth);

    registry.Register<ManagerFruit>("ManagerFruit");
    registry.Register<Pitch>("Pitch")
        .Field("Name", &Pitch::Name)
        .Field("EaseType", &Pitch::EaseType)
        .Field("BaseDuration", &Pitch::BaseDuration)
        .Field("NumRenderPoints", &Pitch::NumRenderPoints)
        .Field("ScaleFactor", &Pitch::ScaleFactor);
    registry.Register<ManagerPitches>("ManagerPitches");
    registry.Register<LevelManager>("LevelManager");
    registry.Register<RandomClip>("RandomClip")
        .Field("allClips", &RandomClip::allClips)
        .Field("mySource", &RandomClip::mySource);

    RegisterDerbyManager(registry);
    registry.Register<Managers>("Managers");
    RegisterPlateSensors(registry);
    registry.Register<Bat>("Bat")
        .Field("gizmoColor", &Bat::gizmoColor)
        .Field("MinBatPower", &Bat::MinBatPower)
        .Field("MaxBatPower", &Bat::MaxBatPower)
        .Field("MinContactRating", &Bat::MinContactRating)
        .Field("MaxContactRating", &Bat::MaxContactRating)
        .Field("MaxColliderHeight", &Bat::MaxColliderHeight);
    registry.Register<HRD_InputManager>("HRD_InputManager")
        .Field("swipeRight", &HRD_InputManager::swipeRight)
        .Field("swipeUp", &HRD_InputManager::swipeUp)
        .Field("swipeLeft", &HRD_InputManager::swipeLeft)
        .Field("swipeDown", &HRD_InputManager::swipeDown)
        .Field("tapGestureRecognizer", &HRD_InputManager::tapGestureRecognizer)
        .Field("longPressGestureRecognizer", &HRD_InputManager::longPressGestureRecognizer)
        .Field("enableInput", &HRD_InputManager::enableInput);
    registry.Register<VeryHighHitDetector>("VeryHighHitDetector");
    registry.Register<CameraManager>("CameraManager");
    registry.Register<ScoreManager>("ScoreManager");
    registry.Register<ResultsPopupManager>("ResultsPopupManager");
    registry.Register<ManagerPauseMenu>("ManagerPauseMenu");
    registry.Register<TutorialManager>("TutorialManager");
    registry.Register<SluggerSpecial>("SluggerSpecial");
    registry.Register<CollectibleManager>("CollectibleManager");
    registry.Register<AdsManager>("AdsManager");
    registry.Register<StitchySpecial>("StitchySpecial");
}

} // namespace game
