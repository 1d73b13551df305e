/*
 * Links type and field names in scene data to the derby's C++ classes and their members.
 * RegisterDerbyComponents is the entry point: it registers some types itself and passes the
 * registry to helpers private to this source for the rest. Each type gets one Register call, and
 * the Field calls chained on its builder pair a string with a pointer to member. Three templates,
 * one of them from the header, add the fields of shared bases. The strings are independent of the
 * C++ names, so renaming a member does not rename its key.
 */
#include "game/derby/DerbyComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/canvas/CanvasText.h"
#include "engine/canvas/RectTransform.h"
#include "engine/kit/PackedSprite.h"
#include "engine/kit/SpriteText.h"
#include "engine/render/effects/TrailRenderer.h"
#include "engine/kit/KitToggleButton.h"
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
#include "game/profile/PlacementManager.h"
#include "game/store/StorePopUpManager.h"
#include "game/derby/Managers.h"
#include "game/derby/ResultsPopupManager.h"
#include "game/derby/ScoreManager.h"
#include "game/derby/SluggerSpecial.h"
#include "game/derby/TutorialManager.h"
#include "game/derby/VeryHighHitDetector.h"
#include "game/derby/fruit/Ball_Hit.h"
#include "game/derby/fruit/Ball_Pitched.h"
#include "game/derby/targets/CollectibleManager.h"
#include "game/derby/LevelManager.h"
#include "game/derby/ManagerPitches.h"
#include "game/derby/Pitch.h"
#include "game/derby/RandomClip.h"
#include "game/derby/effects/Effect_Flame.h"
#include "game/derby/effects/Effect_Knife.h"
#include "game/derby/effects/Effect_Splat.h"
#include "game/derby/effects/Effect_Text.h"
#include "game/derby/effects/HRD_EffectsManager.h"
#include "game/derby/effects/HRD_Shadow.h"
#include "game/derby/effects/ZOB_RotatingMovement.h"
#include "game/derby/effects/ZOB_Shadow.h"
#include "game/derby/fruit/ManagerFruit.h"
#include "game/derby/targets/HRD_Gizmo_BallStopper.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget_ACVent.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget_CeilingFan.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget_CuttingBoard.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget_Fire.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget_Ground.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget_Horizontal_Bruise.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget_Puffnell.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget_Squash.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget_Vertical_Bruise.h"
#include "game/derby/targets/ScoreCollectible.h"
#include "game/derby/targets/SoundTrigger.h"
#include "game/derby/targets/Squash_Trigger.h"
#include "game/derby/effects/Ball.h"
#include "game/derby/effects/ZOB_GameState.h"
#include "game/derby/effects/ZOB_GameStateManager.h"
#include "game/derby/effects/ZOB_MakeAssetBundle.h"
#include "game/derby/effects/ZOB_SoundManager.h"
#include "game/derby/targets/Collectible.h"
#include "game/derby/targets/ConsumableCollectible.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget_Blender.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget_Toaster_Explosion.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget_Toaster_Smoke.h"
#include "game/derby/targets/StarfruitCollectible.h"

namespace game {

namespace {
// Adds the three pool settings to the builder of ZOB_EffectsManager or a class derived from it.
// The member pointers name the base, so one list serves both pool types registered below.
// Returning the same builder lets the caller go on chaining: HRD_EffectsManager adds three fields
// of its own and ends with six.
template <class P>
engine::TypeBuilder<P>& PoolFields(engine::TypeBuilder<P>& b) {
    return b.Field("maxNumEffects", &ZOB_EffectsManager::maxNumEffects)
        .Field("specialEffectsLibrary", &ZOB_EffectsManager::specialEffectsLibrary)
        .Field("offScreenSpawnPos", &ZOB_EffectsManager::offScreenSpawnPos);
}

// Adds the five fields shared by the bonus targets. T has to derive from
// HRD_Gizmo_BonusPointTarget, since the pointers refer to members reached through that base. The
// parameter is a non-const reference, which cannot bind to a temporary, so callers keep the
// builder in a named local before passing it.
template <class T>
engine::TypeBuilder<T>& TargetFields(engine::TypeBuilder<T>& b) {
    using B = HRD_Gizmo_BonusPointTarget;
    // The colour is named through HRD_Gizmo_ColoredGizmo, and the other four through the target
    // class, so T must have both as bases. A field added to this chain becomes settable on all
    // fifteen types that use the helper, including the two collectibles.
    return b.Field("gizmoColor", &HRD_Gizmo_ColoredGizmo::gizmoColor)
        .Field("minForceForTrigger", &B::minForceForTrigger)
        .Field("PointValue", &B::PointValue)
        .Field("minForceAdd", &B::minForceAdd)
        .Field("maxForceAdd", &B::maxForceAdd);
}

// Registers the target base and nine types that share its fields, then three trigger types that do
// not go through TargetFields. The remaining users of the shared list are in RegisterFlightEnders
// and RegisterPickUps, so a change to the target fields reaches beyond this function.
void RegisterTargets(engine::ComponentRegistry& registry) {
    // The base is registered as a type in its own right, so a scene can name it directly. The
    // derived types do not rely on this entry for their fields: each one passes its own builder
    // through TargetFields.
    auto base = registry.Register<HRD_Gizmo_BonusPointTarget>("HRD_Gizmo_BonusPointTarget");
    TargetFields(base);
    auto vent = registry.Register<HRD_Gizmo_BonusPointTarget_ACVent>("HRD_Gizmo_BonusPointTarget_ACVent");
    TargetFields(vent);
    using Fan = HRD_Gizmo_BonusPointTarget_CeilingFan;
    auto fan = registry.Register<Fan>("HRD_Gizmo_BonusPointTarget_CeilingFan");
    // The helper returns the builder it was given, so this Field call extends the same
    // registration: five shared fields plus one makes six. The cutting board below has a field
    // with the same key, but it is registered on a different type and set separately.
    TargetFields(fan).Field("delayAfterHittingCuttingBoard", &Fan::delayAfterHittingCuttingBoard);
    using Board = HRD_Gizmo_BonusPointTarget_CuttingBoard;
    auto board = registry.Register<Board>("HRD_Gizmo_BonusPointTarget_CuttingBoard");
    TargetFields(board).Field("delayAfterHittingCuttingBoard", &Board::delayAfterHittingCuttingBoard);
    auto fire = registry.Register<HRD_Gizmo_BonusPointTarget_Fire>("HRD_Gizmo_BonusPointTarget_Fire");
    TargetFields(fire);
    auto ground = registry.Register<HRD_Gizmo_BonusPointTarget_Ground>("HRD_Gizmo_BonusPointTarget_Ground");
    TargetFields(ground);
    auto shelf = registry.Register<HRD_Gizmo_BonusPointTarget_Horizontal_Bruise>("HRD_Gizmo_BonusPointTarget_Horizontal_Bruise");
    TargetFields(shelf);
    auto wall = registry.Register<HRD_Gizmo_BonusPointTarget_Vertical_Bruise>("HRD_Gizmo_BonusPointTarget_Vertical_Bruise");
    TargetFields(wall);
    using Puff = HRD_Gizmo_BonusPointTarget_Puffnell;
    auto puff = registry.Register<Puff>("HRD_Gizmo_BonusPointTarget_Puffnell");
    // The shared five and the six below give this type eleven fields. The two curves and yOffset
    // are plain scene data here; nothing at registration checks that they are filled in.
    TargetFields(puff)
        .Field("mySource", &Puff::mySource)
        .Field("allClips", &Puff::allClips)
        .Field("puffnell", &Puff::puffnell)
        .Field("floatXCurve", &Puff::floatXCurve)
        .Field("floatYCurve", &Puff::floatYCurve)
        .Field("yOffset", &Puff::yOffset);
    // This collectible is registered with the targets because it takes the shared target fields,
    // such as PointValue, as well as its two particle fields, which makes seven in all.
    // StarfruitCollectible does the same from RegisterPickUps.
    auto balloon = registry.Register<ScoreCollectible>("ScoreCollectible");
    TargetFields(balloon)
        .Field("poppedParticle", &ScoreCollectible::poppedParticle)
        .Field("poppedParticleMaterial", &ScoreCollectible::poppedParticleMaterial);

    // The colour is registered straight through this class and not through TargetFields, so the
    // force and point fields of the bonus targets are not offered here. DragAdded is the type's
    // one setting besides the colour.
    registry.Register<HRD_Gizmo_BallStopper>("HRD_Gizmo_BallStopper")
        .Field("gizmoColor", &HRD_Gizmo_BallStopper::gizmoColor)
        .Field("DragAdded", &HRD_Gizmo_BallStopper::DragAdded);
    registry.Register<SoundTrigger>("SoundTrigger")
        .Field("SoundClip", &SoundTrigger::SoundClip)
        .Field("PlayOnVisible", &SoundTrigger::PlayOnVisible)
        .Field("MinimumVelocityRequired", &SoundTrigger::MinimumVelocityRequired);
    // The single field connects the trigger to its master through scene data. Nothing in this
    // function fills it in, so the link depends on what the scene supplies.
    registry.Register<Squash_Trigger>("Squash_Trigger").Field("masterScript", &Squash_Trigger::masterScript);
}

// Registers four further bonus targets, each starting from the shared target fields. They are
// ordinary registrations like those in RegisterTargets and need their own call from
// RegisterDerbyComponents; without it, none of the four would be entered in the registry.
void RegisterFlightEnders(engine::ComponentRegistry& registry) {
    using Blender = HRD_Gizmo_BonusPointTarget_Blender;
    auto blender = registry.Register<Blender>("HRD_Gizmo_BonusPointTarget_Blender");
    // Five shared fields and five of its own make ten. The key delayAfterBallBlends is also used
    // by the two toaster types below, and each type has its own entry for it, so the three delays
    // are set independently.
    TargetFields(blender)
        .Field("delayAfterBallBlends", &Blender::delayAfterBallBlends)
        .Field("eviscerateParticleSystems", &Blender::eviscerateParticleSystems)
        .Field("splatParticleSystem", &Blender::splatParticleSystem)
        .Field("poolMaterial", &Blender::poolMaterial)
        .Field("splatMaterial", &Blender::splatMaterial);
    using Squash = HRD_Gizmo_BonusPointTarget_Squash;
    auto squash = registry.Register<Squash>("HRD_Gizmo_BonusPointTarget_Squash");
    // This is the longest target list: fifteen fields after the shared five, twenty in all. The X
    // and Z walls and their particles are four separate fields, so a scene that changes one wall
    // list has to keep the matching particle list in step by itself; registration does not compare
    // them.
    TargetFields(squash)
        .Field("mySource", &Squash::mySource)
        .Field("allClips", &Squash::allClips)
        .Field("splatClip", &Squash::splatClip)
        .Field("ballSpot", &Squash::ballSpot)
        .Field("wallCurve", &Squash::wallCurve)
        .Field("allXWalls", &Squash::allXWalls)
        .Field("allZWalls", &Squash::allZWalls)
        .Field("allXWallParticles", &Squash::allXWallParticles)
        .Field("allZWallParticles", &Squash::allZWallParticles)
        .Field("squashObject", &Squash::squashObject)
        .Field("squashStart", &Squash::squashStart)
        .Field("squashEnd", &Squash::squashEnd)
        .Field("squashEffect", &Squash::squashEffect)
        .Field("squashRenderer", &Squash::squashRenderer)
        .Field("squashFrames", &Squash::squashFrames);
    using Smoke = HRD_Gizmo_BonusPointTarget_Toaster_Smoke;
    auto smoke = registry.Register<Smoke>("HRD_Gizmo_BonusPointTarget_Toaster_Smoke");
    TargetFields(smoke).Field("delayAfterBallBlends", &Smoke::delayAfterBallBlends);
    using Explosion = HRD_Gizmo_BonusPointTarget_Toaster_Explosion;
    auto explosion = registry.Register<Explosion>("HRD_Gizmo_BonusPointTarget_Toaster_Explosion");
    TargetFields(explosion).Field("delayAfterBallBlends", &Explosion::delayAfterBallBlends);
}

// Registers the collectible manager and the collectible types except ScoreCollectible, which
// RegisterTargets handles. The manager's three collectible fields and its two per-level limits are
// scene data, so they can be tuned without changing code.
void RegisterPickUps(engine::ComponentRegistry& registry) {
    using M = CollectibleManager;
    registry.Register<M>("CollectibleManager")
        .Field("pScoreCollectible", &M::pScoreCollectible)
        .Field("pStarfruitCollectible", &M::pStarfruitCollectible)
        .Field("pConsumableCollectible", &M::pConsumableCollectible)
        .Field("MaxConsumablesPerLevel", &M::MaxConsumablesPerLevel)
        .Field("MaxEmptySlotsPerLevel", &M::MaxEmptySlotsPerLevel);
    // No Field call follows, so this type can be named in a scene but offers no settings through
    // this registration. The same holds for the other bare Register calls in this source.
    registry.Register<Collectible>("Collectible");
    // Unlike the score and starfruit collectibles, this type does not go through TargetFields, so
    // PointValue and the force fields are not among its settings; it has just the two effect
    // fields.
    registry.Register<ConsumableCollectible>("ConsumableCollectible")
        .Field("CollectedParticle", &ConsumableCollectible::CollectedParticle)
        .Field("Starburst", &ConsumableCollectible::Starburst);
    auto starfruit = registry.Register<StarfruitCollectible>("StarfruitCollectible");
    // Seven fields result: the shared five, poppedParticle and mySource. The first of its own has
    // the same key as in ScoreCollectible, but the pointer names this class, so each type writes
    // to the member found through its own class.
    TargetFields(starfruit)
        .Field("poppedParticle", &StarfruitCollectible::poppedParticle)
        .Field("mySource", &StarfruitCollectible::mySource);
}

// Registers the state types, the sound manager, the asset bundle type and Ball. Most are entered
// by name alone; ZOB_PauseState, ZOB_SoundManager and Ball are the three with fields.
void RegisterLegacy(engine::ComponentRegistry& registry) {
    registry.Register<ZOB_GameStateManager>("ZOB_GameStateManager");
    registry.Register<ZOB_GamePlayState>("ZOB_GamePlayState");
    registry.Register<ZOB_InstructionsState>("ZOB_InstructionsState");
    registry.Register<ZOB_GameOverState>("ZOB_GameOverState");
    // The time scale is exposed as a scene field, so the value the state holds at first can come
    // from scene data and not just from the member's initialiser.
    registry.Register<ZOB_PauseState>("ZOB_PauseState").Field("originalTimeScale", &ZOB_PauseState::originalTimeScale);
    registry.Register<ZOB_QuitState>("ZOB_QuitState");
    registry.Register<ZOB_MakeAssetBundle>("ZOB_MakeAssetBundle");
    registry.Register<ZOB_SoundManager>("ZOB_SoundManager")
        .Field("pMusic", &ZOB_SoundManager::pMusic)
        .Field("pSFX", &ZOB_SoundManager::pSFX)
        .Field("pFadeSpeed", &ZOB_SoundManager::pFadeSpeed);
    auto ball = registry.Register<Ball>("Ball");
    // SpecialEffectFields contributes eleven fields, so Ball has twelve. Its static_assert stops
    // the build if Ball no longer derives from ZOB_SpecialEffect, which is a clearer failure than
    // a mismatched member pointer.
    SpecialEffectFields(ball).Field("delayAfterBallStops", &Ball::delayAfterBallStops);
}

// Flame, knife and text take the effect base's eleven fields and nothing more, while the splat
// adds the materials it colours. The two shadow types skip the shared list, and each registers its
// own jumpTime, so setting one shadow type does not set the other.
void RegisterSmallEffects(engine::ComponentRegistry& registry) {
    auto flame = registry.Register<Effect_Flame>("Effect_Flame");
    SpecialEffectFields(flame);
    auto knife = registry.Register<Effect_Knife>("Effect_Knife");
    SpecialEffectFields(knife);
    auto splat = registry.Register<Effect_Splat>("Effect_Splat");
    SpecialEffectFields(splat).Field("MaterialsToColor", &Effect_Splat::MaterialsToColor);
    auto text = registry.Register<Effect_Text>("Effect_Text");
    SpecialEffectFields(text);
    registry.Register<ZOB_Shadow>("ZOB_Shadow").Field("jumpTime", &ZOB_Shadow::jumpTime);
    registry.Register<HRD_Shadow>("HRD_Shadow").Field("jumpTime", &HRD_Shadow::jumpTime);
}

// Registers the derby manager's settings in one chain: pacing and swing limits, buttons, labels,
// scene locations, and links to the other managers. The chain is kept apart from
// RegisterDerbyComponents because of its length; the alias M only shortens the member pointers. A
// member left out of this chain keeps its C++ value whatever the scene data says.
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
        .Field("pStorePopup", &M::pStorePopup)
        .Field("pManagerPitches", &M::pManagerPitches)
        .Field("ZipUseEffect", &M::ZipUseEffect)
        .Field("ZoomUseEffect", &M::ZoomUseEffect);
}

// Registers the coloured gizmo base, the hit zone, the home run detector and the marker types. The
// hit zone lists gizmoColor itself even though the base entry has the key too, since fields are
// listed type by type.
void RegisterPlateSensors(engine::ComponentRegistry& registry) {
    registry.Register<HRD_Gizmo_ColoredGizmo>("HRD_Gizmo_ColoredGizmo").Field("gizmoColor", &HRD_Gizmo_ColoredGizmo::gizmoColor);
    registry.Register<HRD_Gizmo_HitZone>("HRD_Gizmo_HitZone").Field("gizmoColor", &HRD_Gizmo_HitZone::gizmoColor);
    // The leading underscore is part of the key, so scene data has to spell it as
    // "_particleSystem". A tidier string here would no longer match data written with the old one.
    registry.Register<HomeRunDetector>("HomeRunDetector").Field("_particleSystem", &HomeRunDetector::_particleSystem);
    registry.Register<HRD_Gizmo_PNGIcon>("HRD_Gizmo_PNGIcon")
        .Field("gizmoIcon", &HRD_Gizmo_PNGIcon::gizmoIcon)
        .Field("gizmoIconName", &HRD_Gizmo_PNGIcon::gizmoIconName);
    registry.Register<HRD_Gizmo_PitchBallSpawnPoint>("HRD_Gizmo_PitchBallSpawnPoint");
    registry.Register<HRD_Gizmo_TestSwingLocation>("HRD_Gizmo_TestSwingLocation");
}
} // namespace

// Fills the given registry with the derby's component types. It keeps no state of its own, and the
// seven helpers have internal linkage, so a new helper has no effect until it is called from here.
// Each type appears in one Register call across this function and the helpers; look for an
// existing entry before adding another.
void RegisterDerbyComponents(engine::ComponentRegistry& registry) {
    // The effect base is registered as a usable type with the shared list alone. Eight types go
    // through SpecialEffectFields in this source, so a field added to that template appears on all
    // of them, the pitched and batted balls included.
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
    // PoolFields runs first and hands back derbyPool's builder, so the three calls below add to
    // the same entry. The two text strings are keys of this pool only; the plain
    // ZOB_EffectsManager entry lacks them.
    PoolFields(derbyPool)
        .Field("numEachEffect", &HRD_EffectsManager::numEachEffect)
        .Field("effectTextString", &HRD_EffectsManager::effectTextString)
        .Field("effectTextNoLifetimeString", &HRD_EffectsManager::effectTextNoLifetimeString);

    auto pitched = registry.Register<Ball_Pitched>("Ball_Pitched");
    SpecialEffectFields(pitched);
    auto batted = registry.Register<Ball_Hit>("Ball_Hit");
    // Adds the two limits that Ball_Pitched does not list, giving thirteen fields against eleven.
    // Both are registered as plain values, with no range check at this point.
    SpecialEffectFields(batted)
        .Field("delayAfterBallStops", &Ball_Hit::delayAfterBallStops)
        .Field("maxFlightTime", &Ball_Hit::maxFlightTime);
    RegisterSmallEffects(registry);
    // Only the two inputs are offered. The extents are worked out from the collider in Awake, so a
    // skinWidth changed later does not alter partialExtent: with a smallest half-extent of 0.4, a
    // skinWidth of 0.25 gives 0.3. The on/off flag is protected and not registered; it starts
    // false until SetIsOn is called.
    registry.Register<CollisionCorrector>("CollisionCorrector")
        .Field("layerMask", &CollisionCorrector::layerMask)
        .Field("skinWidth", &CollisionCorrector::skinWidth);

    registry.Register<ManagerFruit>("ManagerFruit");
    // Each Pitch carries its own name, easing, duration, point count and scale as scene data.
    // ManagerPitches, registered next, has no fields here, so pitch tuning belongs on the Pitch
    // entries.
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
    RegisterTargets(registry);
    // The power and contact ranges are each registered as two separate fields, so a scene may set
    // one end and leave the other at its C++ value. Registration does not compare the ends.
    registry.Register<Bat>("Bat")
        .Field("gizmoColor", &Bat::gizmoColor)
        .Field("MinBatPower", &Bat::MinBatPower)
        .Field("MaxBatPower", &Bat::MaxBatPower)
        .Field("MinContactRating", &Bat::MinContactRating)
        .Field("MaxContactRating", &Bat::MaxContactRating)
        .Field("MaxColliderHeight", &Bat::MaxColliderHeight);
    // The gesture recognisers are linked by scene data, one field for each swipe direction plus
    // tap and long press. enableInput is registered as well, so the scene can choose its starting
    // value.
    registry.Register<HRD_InputManager>("HRD_InputManager")
        .Field("swipeRight", &HRD_InputManager::swipeRight)
        .Field("swipeUp", &HRD_InputManager::swipeUp)
        .Field("swipeLeft", &HRD_InputManager::swipeLeft)
        .Field("swipeDown", &HRD_InputManager::swipeDown)
        .Field("tapGestureRecognizer", &HRD_InputManager::tapGestureRecognizer)
        .Field("longPressGestureRecognizer", &HRD_InputManager::longPressGestureRecognizer)
        .Field("enableInput", &HRD_InputManager::enableInput);
    registry.Register<VeryHighHitDetector>("VeryHighHitDetector");
    // These three are the members the header marks as set on the scene object. The interface size
    // and design aspect are static constants and cannot be registered this way, so changing
    // origScreenWidth in a scene leaves the 960 x 640 used by WorldToGUI as it is.
    registry.Register<CameraManager>("CameraManager")
        .Field("origScreenWidth", &CameraManager::origScreenWidth)
        .Field("origScreenHeight", &CameraManager::origScreenHeight)
        .Field("GUICamera", &CameraManager::GUICamera);
    // MainCamera and GUICamera belong to this type's own entry. CameraManager also has a GUICamera
    // key, and setting one does not set the other, so a scene that swaps the interface camera has
    // both to update.
    registry.Register<ScoreManager>("ScoreManager")
        .Field("longDistanceMarker", &ScoreManager::longDistanceMarker)
        .Field("text_Strikes", &ScoreManager::text_Strikes)
        .Field("text_Score_GamePlay", &ScoreManager::text_Score_GamePlay)
        .Field("Sprite_ScoreBackdrop", &ScoreManager::Sprite_ScoreBackdrop)
        .Field("colorDistance", &ScoreManager::colorDistance)
        .Field("strikesGUIContainer", &ScoreManager::strikesGUIContainer)
        .Field("HomeRunEffectLocation", &ScoreManager::HomeRunEffectLocation)
        .Field("MainCamera", &ScoreManager::MainCamera)
        .Field("GUICamera", &ScoreManager::GUICamera)
        .Field("Lives", &ScoreManager::Lives)
        .Field("hitResultDisplayTime", &ScoreManager::hitResultDisplayTime)
        .Field("distanceEffectLocation", &ScoreManager::distanceEffectLocation)
        .Field("scoreEffectLocation", &ScoreManager::scoreEffectLocation)
        .Field("popUpEffectLocation", &ScoreManager::popUpEffectLocation);
    using R = ResultsPopupManager;
    registry.Register<ResultsPopupManager>("ResultsPopupManager")
        .Field("CurrentPoints", &R::CurrentPoints)
        .Field("BestHitGame", &R::BestHitGame)
        .Field("BestHitEver", &R::BestHitEver)
        .Field("NewRecordSprite", &R::NewRecordSprite)
        .Field("FacebookSplat", &R::FacebookSplat)
        .Field("TwitterSplat", &R::TwitterSplat)
        .Field("NextSplat", &R::NextSplat)
        .Field("GameCenterSplat", &R::GameCenterSplat)
        .Field("GameSprite", &R::GameSprite)
        .Field("OverSprite", &R::OverSprite)
        .Field("Splat1", &R::Splat1)
        .Field("Splat2", &R::Splat2)
        .Field("postLink", &R::postLink);
    // showPos and hidePos are registered as separate values next to the controls, so the menu's
    // two positions can be changed in scene data without touching the class.
    registry.Register<ManagerPauseMenu>("ManagerPauseMenu")
        .Field("MenuButtonSplat", &ManagerPauseMenu::MenuButtonSplat)
        .Field("ResumeButtonSplat", &ManagerPauseMenu::ResumeButtonSplat)
        .Field("ReplayButtonSplat", &ManagerPauseMenu::ReplayButtonSplat)
        .Field("ConfirmationPopup", &ManagerPauseMenu::ConfirmationPopup)
        .Field("ConfirmationText", &ManagerPauseMenu::ConfirmationText)
        .Field("TutorialButton", &ManagerPauseMenu::TutorialButton)
        .Field("BottomLeftAnchor", &ManagerPauseMenu::BottomLeftAnchor)
        .Field("showPos", &ManagerPauseMenu::showPos)
        .Field("hidePos", &ManagerPauseMenu::hidePos);
    registry.Register<TutorialManager>("TutorialManager")
        .Field("TutorialPages", &TutorialManager::TutorialPages)
        .Field("halo", &TutorialManager::halo)
        .Field("appleFaces", &TutorialManager::appleFaces)
        .Field("TouchRing", &TutorialManager::TouchRing)
        .Field("HandSprite", &TutorialManager::HandSprite)
        .Field("StartPosition", &TutorialManager::StartPosition)
        .Field("EndPosition", &TutorialManager::EndPosition);
    // Four kinds (starfruit, stitchy, zoom and zip) each take a min, a max and a text field,
    // twelve entries in all, beside the five for the curve, window, sprite and sound. A fifth kind
    // would need its three members and three matching entries here.
    registry.Register<SluggerSpecial>("SluggerSpecial")
        .Field("sluggerCurve", &SluggerSpecial::sluggerCurve)
        .Field("sluggerWindow", &SluggerSpecial::sluggerWindow)
        .Field("sluggerSprite", &SluggerSpecial::sluggerSprite)
        .Field("mySource", &SluggerSpecial::mySource)
        .Field("myClip", &SluggerSpecial::myClip)
        .Field("minStarfruit", &SluggerSpecial::minStarfruit)
        .Field("maxStarfruit", &SluggerSpecial::maxStarfruit)
        .Field("minStitchy", &SluggerSpecial::minStitchy)
        .Field("maxStitchy", &SluggerSpecial::maxStitchy)
        .Field("minZoom", &SluggerSpecial::minZoom)
        .Field("maxZoom", &SluggerSpecial::maxZoom)
        .Field("minZip", &SluggerSpecial::minZip)
        .Field("maxZip", &SluggerSpecial::maxZip)
        .Field("stitchyNumText", &SluggerSpecial::stitchyNumText)
        .Field("starfruitNumText", &SluggerSpecial::starfruitNumText)
        .Field("zoomNumText", &SluggerSpecial::zoomNumText)
        .Field("zipNumText", &SluggerSpecial::zipNumText);
    // These three calls complete the set. The flight enders and pick-ups reuse TargetFields, and
    // the last helper reuses SpecialEffectFields, so their field lists follow changes to those
    // templates without edits here.
    RegisterFlightEnders(registry);
    RegisterPickUps(registry);
    RegisterLegacy(registry);
}

} // namespace game
