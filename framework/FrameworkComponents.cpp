/*
 * Tells a component registry which framework types exist, under which names, and which of their
 * members a scene may set. RegisterFrameworkComponents runs four group functions, for core, sound,
 * input and animation, and each adds its entries to the registry it is given. Register,
 * RegisterStruct and the helper templates hand back a typed builder on which fields and properties
 * are chained. The helpers bind the members that a family of classes shares, and the caller then
 * chains what is special to one class. A Field names a data member directly, while a Property goes
 * through a getter and a setter.
 */
#include "framework/FrameworkComponents.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/EngineResources.h"
#include "framework/animation/VellAnimationControl.h"
#include "framework/animation/VellAnimator.h"
#include "framework/animation/VellCatMullRomPathBuilder.h"
#include "framework/animation/VellColorAnimator.h"
#include "framework/animation/VellCubicBezierPathBuilder.h"
#include "framework/animation/VellEasingEquations.h"
#include "framework/animation/VellFloatAnimator.h"
#include "framework/animation/VellLinearBezierPathBuilder.h"
#include "framework/animation/VellMaterialColorAnimator.h"
#include "framework/animation/VellPathAnimator.h"
#include "framework/animation/VellPolygonPathBuilder.h"
#include "framework/animation/VellQuadraticBezierPathBuilder.h"
#include "framework/animation/VellQuaternionAnimator.h"
#include "framework/animation/VellSharedMaterialColorAnimator.h"
#include "framework/animation/VellTransformEulerAnimator.h"
#include "framework/animation/VellTransformLocalEulerAnimator.h"
#include "framework/animation/VellTransformLocalPositionAnimator.h"
#include "framework/animation/VellTransformLocalQuaternionAnimator.h"
#include "framework/animation/VellTransformLocalScaleAnimator.h"
#include "framework/animation/VellTransformPositionAnimator.h"
#include "framework/animation/VellTransformQuaternionAnimator.h"
#include "framework/animation/VellVector3Animator.h"
#include "framework/animation/Vell_AnimationControl.h"
#include "framework/animation/Vell_Animator.h"
#include "framework/animation/Vell_ColorAnimator.h"
#include "framework/animation/Vell_EasingEquations.h"
#include "framework/animation/Vell_FloatAnimator.h"
#include "framework/animation/Vell_MaterialColorAnimator.h"
#include "framework/animation/Vell_SharedMaterialColorAnimator.h"
#include "framework/animation/Vell_TransformEulerAnimator.h"
#include "framework/animation/Vell_TransformLocalEulerAnimator.h"
#include "framework/animation/Vell_TransformLocalPositionAnimator.h"
#include "framework/animation/Vell_TransformLocalScaleAnimator.h"
#include "framework/animation/Vell_TransformPositionAnimator.h"
#include "framework/animation/Vell_Vector3Animator.h"
#include "framework/core/VellAlertManager.h"
#include "framework/core/VellAnalyticsManager.h"
#include "framework/core/VellAsyncManager.h"
#include "framework/core/VellDebugConsoleGUI.h"
#include "framework/core/VellFPSMeter.h"
#include "framework/core/VellGUICameraFix.h"
#include "framework/core/VellGameStateManager.h"
#include "framework/core/VellMonoTimer.h"
#include "framework/core/VellUniversalSavingManager.h"
#include "framework/core/VellUserAccountManager.h"
#include "framework/core/Vell_AndroidHardwareButtons.h"
#include "framework/core/Vell_AudioReference.h"
#include "framework/core/Vell_SoundEvent.h"
#include "framework/core/Vell_SoundEventList.h"
#include "framework/core/Vell_SoundManager.h"
#include "framework/core/Vell_SoundPause.h"
#include "framework/core/Vell_SoundPool.h"
#include "framework/input/BasicHoldGestureRecognizer.h"
#include "framework/input/BasicLongPressGestureRecognizer.h"
#include "framework/input/BasicPanGestureRecognizer.h"
#include "framework/input/BasicPinchGestureRecognizer.h"
#include "framework/input/BasicRotationGestureRecognizer.h"
#include "framework/input/BasicSwipeGestureRecognizer.h"
#include "framework/input/BasicSwipeGestureRecognizerWithAngle.h"
#include "framework/input/BasicTapGestureRecognizer.h"
#include "framework/input/VellControl.h"
#include "framework/input/VellControlTrigger.h"
#include "framework/input/VellGestureManager.h"
#include "framework/input/VellKeyboardManager.h"
#include "framework/input/Vell_GestureManager.h"
#include "framework/input/Vell_TiltController.h"

namespace Vellora {

namespace {

using engine::ComponentRegistry;
using engine::TypeBuilder;

// ---- core ---------------------------------------------------------------------------------

void RegisterCore(ComponentRegistry& r) {
    // These managers are set up in code (static faces, platform callbacks); a scene only places them.
    r.Register<VellAlertManager>("VellAlertManager");
    r.Register<VellGUICameraFix>("VellGUICameraFix");
    r.Register<VellGameStateManager>("VellGameStateManager");
    r.Register<VellMonoTimer>("VellMonoTimer");
    r.Register<VellUniversalSavingManager>("VellUniversalSavingManager");
    r.Register<Vell_AndroidHardwareButtons>("Vell_AndroidHardwareButtons");
    // Like the entries above it, this one binds no members, so a scene can name the type but has
    // no setting to give it here.
    r.Register<Vell_SoundPause>("Vell_SoundPause");

    // Both platforms' ids are bound without any conditional compilation, so the set of names is
    // the same whichever platform the program is built for.
    r.Register<VellAnalyticsManager>("VellAnalyticsManager")
        .Field("iOSAnalyticsID", &VellAnalyticsManager::iOSAnalyticsID)
        .Field("androidAnalyticsID", &VellAnalyticsManager::androidAnalyticsID);
    // Bound through the accessor pair, so a value set by name runs SetAllowLoadOperations instead
    // of being stored straight into a member.
    r.Register<VellAsyncManager>("VellAsyncManager")
        .Property("allowLoadOperations", &VellAsyncManager::AllowLoadOperations, &VellAsyncManager::SetAllowLoadOperations);
    r.Register<VellDebugConsoleGUI>("VellDebugConsoleGUI")
        .Field("useOnGUI", &VellDebugConsoleGUI::useOnGUI)
        .Field("show", &VellDebugConsoleGUI::show)
        .Field("expand", &VellDebugConsoleGUI::expand);
    r.Register<VellFPSMeter>("VellFPSMeter").Field("updateInterval", &VellFPSMeter::updateInterval);
    // Only the names and the server address: tokens and user ids are secrets the device keeps.
    r.Register<VellUserAccountManager>("VellUserAccountManager")
        .Field("keychainServiceName", &VellUserAccountManager::keychainServiceName)
        .Field("UserIDKeychainIdentifier", &VellUserAccountManager::UserIDKeychainIdentifier)
        .Field("DeviceTokenKeychainIdentifier", &VellUserAccountManager::DeviceTokenKeychainIdentifier)
        .Field("UserAccountSystemBaseURL", &VellUserAccountManager::UserAccountSystemBaseURL);
    // Volume, clip and loop live on the object's AudioSource, which the file configures itself.
    r.Register<Vell_AudioReference>("Vell_AudioReference")
        .Field("referenceID", &Vell_AudioReference::referenceID)
        .Field("isDynamic", &Vell_AudioReference::isDynamic)
        .Field("priority", &Vell_AudioReference::priority);
}

// The value types come first, from the single event up to the pool, and the manager that holds the
// pools comes last. The three structs use RegisterStruct because they are plain values inside
// other data, not components placed on an object.
void RegisterSound(ComponentRegistry& r) {
    r.RegisterStruct<Vell_SoundEvent>("Vell_SoundEvent")
        .Field("audioClip", &Vell_SoundEvent::audioClip)
        .Field("percent", &Vell_SoundEvent::percent);
    // Priority, volume, pan, pausing and looping are bound here for the list as a whole; a single
    // event carries just its clip and its percent.
    r.RegisterStruct<Vell_SoundEventList>("Vell_SoundEventList")
        .Field("soundEvents", &Vell_SoundEventList::soundEvents)
        .Field("priority", &Vell_SoundEventList::priority)
        .Field("volume", &Vell_SoundEventList::volume)
        .Field("pan", &Vell_SoundEventList::pan)
        .Field("canPause", &Vell_SoundEventList::canPause)
        .Field("loop", &Vell_SoundEventList::loop);
    // The pools of live sources are made when the manager wakes; "enabled" is a reserved key
    // and a channel's switch is run-time state anyway.
    r.RegisterStruct<Vell_SoundPool>("Vell_SoundPool")
        .Field("groupName", &Vell_SoundPool::groupName)
        .Field("maxAllowedClips", &Vell_SoundPool::maxAllowedClips)
        .Field("preallocatedClips", &Vell_SoundPool::preallocatedClips)
        .Field("overrideOldest", &Vell_SoundPool::overrideOldest)
        .Field("keys", &Vell_SoundPool::keys)
        .Field("eventList", &Vell_SoundPool::eventList)
        .Field("slugs", &Vell_SoundPool::slugs);
    // The names keys and pools are overloaded: without an argument they read, with one they write.
    // A bare member pointer would be ambiguous, so lambdas choose the overload. The getters return
    // by value, so changing what they return does not touch the manager; a change has to go back
    // through the setter.
    r.Register<Vell_SoundManager>("Vell_SoundManager")
        .Property(
            "keys", [](const Vell_SoundManager& m) { return m.keys(); },
            [](Vell_SoundManager& m, const std::vector<std::string>& v) { m.keys(v); })
        .Property(
            "pools", [](const Vell_SoundManager& m) { return m.pools(); },
            [](Vell_SoundManager& m, const std::vector<Vell_SoundPool>& v) { m.pools(v); });
}

// ---- input --------------------------------------------------------------------------------

/// The tuning every recogniser shares. Awake may put a kind's own triggers over the file's.
template <class R>
TypeBuilder<R> Recognizer(ComponentRegistry& r, std::string name) {
    // The name is a by-value parameter used once, so it can be moved into the registry call.
    TypeBuilder<R> b = r.Register<R>(std::move(name));
    // The member pointers are taken through R, so one list serves recognisers of both generations
    // as long as R has or inherits a member of each name. Renaming one of these six members in a
    // class registered through here stops the build instead of silently dropping the setting.
    b.Field("weight", &R::weight)
        .Field("numberOfTouches", &R::numberOfTouches)
        .Field("translationTrigger", &R::translationTrigger)
        .Field("timeTrigger", &R::timeTrigger)
        .Field("requireCollision", &R::requireCollision)
        .Field("consumeTouches", &R::consumeTouches);
    // Handing the builder back keeps the concrete type R, which lets a caller chain a field that
    // exists only in that recogniser, as the swipe and tap entries do.
    return b;
}

// The settings common to both gesture managers. It is a template, so it needs no shared base
// class, only members with these four names that can be reached through M.
template <class M>
TypeBuilder<M> GestureManager(ComponentRegistry& r, std::string name) {
    TypeBuilder<M> b = r.Register<M>(std::move(name));
    b.Field("handleRayCasts", &M::handleRayCasts)
        .Field("raycastCameras", &M::raycastCameras)
        .Field("layerMasks", &M::layerMasks)
        .Field("recognizers", &M::recognizers);
    return b;
}

// Registers the enumerations first, then the recognisers, the gesture managers that list
// recognisers, and last the controls, the keyboard manager and the tilt controller.
void RegisterInput(ComponentRegistry& r) {
    // Names are paired with values by hand, here and in the other enumerations. A new enumerator
    // has no name in the registry until a pair is added, and changing a string changes the name
    // that scenes must use.
    r.RegisterEnum<SwipeDirection>("SwipeDirection", {{"None", SwipeDirection::None},
                                                      {"Right", SwipeDirection::Right},
                                                      {"Left", SwipeDirection::Left},
                                                      {"Up", SwipeDirection::Up},
                                                      {"Down", SwipeDirection::Down}});
    r.RegisterEnum<GYRO_PLANE>("GYRO_PLANE", {{"XY", GYRO_PLANE::XY}, {"XZ", GYRO_PLANE::XZ}, {"YZ", GYRO_PLANE::YZ}});
    // The eight names are spelled like their enumerators. ReleaseOutside and ReleaseAsButton are
    // entries of their own beside Release, so a trigger names exactly one of the three.
    r.RegisterEnum<VellControlTriggerType>("VellControlTriggerType",
                                           {{"Press", VellControlTriggerType::Press},
                                            {"Release", VellControlTriggerType::Release},
                                            {"ReleaseOutside", VellControlTriggerType::ReleaseOutside},
                                            {"ReleaseAsButton", VellControlTriggerType::ReleaseAsButton},
                                            {"DragEnter", VellControlTriggerType::DragEnter},
                                            {"DragOver", VellControlTriggerType::DragOver},
                                            {"DragExit", VellControlTriggerType::DragExit},
                                            {"Hold", VellControlTriggerType::Hold}});

    // The plain recognisers are concrete too: a scene may hold one as a touch sink.
    Recognizer<VellGestureRecognizer>(r, "VellGestureRecognizer");
    // Vell and Vell_ classes are separate types, not aliases, so both need an entry. The
    // underscore in the name decides which one a scene gets, and a mix-up would still be a valid
    // name.
    Recognizer<Vell_GestureRecognizer>(r, "Vell_GestureRecognizer");
    // The hold recogniser is registered in one generation only; the long press below it has an
    // entry for both.
    Recognizer<VellHoldGestureRecognizer>(r, "VellHoldGestureRecognizer");
    Recognizer<VellLongPressGestureRecognizer>(r, "VellLongPressGestureRecognizer");
    Recognizer<Vell_LongPressGestureRecognizer>(r, "Vell_LongPressGestureRecognizer");
    Recognizer<VellPanGestureRecognizer>(r, "VellPanGestureRecognizer");
    Recognizer<Vell_PanGestureRecognizer>(r, "Vell_PanGestureRecognizer");
    Recognizer<VellPinchGestureRecognizer>(r, "VellPinchGestureRecognizer");
    Recognizer<Vell_PinchGestureRecognizer>(r, "Vell_PinchGestureRecognizer");
    Recognizer<VellRotationGestureRecognizer>(r, "VellRotationGestureRecognizer");
    Recognizer<Vell_RotationGestureRecognizer>(r, "Vell_RotationGestureRecognizer");
    // The direction comes on top of the six shared settings. The pointer names this very class,
    // which works because the helper returned a builder for it and not for a common base.
    Recognizer<VellSwipeGestureRecognizer>(r, "VellSwipeGestureRecognizer")
        .Field("direction", &VellSwipeGestureRecognizer::direction);
    Recognizer<Vell_SwipeGestureRecognizer>(r, "Vell_SwipeGestureRecognizer")
        .Field("direction", &Vell_SwipeGestureRecognizer::direction);
    // The direction and angle of these two are what they measured, not settings.
    Recognizer<VellSwipeGestureRecognizerWithAngle>(r, "VellSwipeGestureRecognizerWithAngle");
    // This class has no Vell prefix, and its registered name follows the class as it is spelled.
    Recognizer<SwipeGestureRecognizerWithAngle>(r, "SwipeGestureRecognizerWithAngle");
    // The tap count is bound in addition to the shared numberOfTouches; they are two separate
    // settings.
    Recognizer<VellTapGestureRecognizer>(r, "VellTapGestureRecognizer")
        .Field("numberOfTaps", &VellTapGestureRecognizer::numberOfTaps);
    Recognizer<Vell_TapGestureRecognizer>(r, "Vell_TapGestureRecognizer")
        .Field("numberOfTaps", &Vell_TapGestureRecognizer::numberOfTaps);

    // The touch track count belongs to this manager alone and is set through its accessors. The
    // Vell_ manager on the next entry gets just the four shared settings.
    GestureManager<VellGestureManager>(r, "VellGestureManager")
        .Property("touchTrackCount", &VellGestureManager::TouchTrackCount, &VellGestureManager::SetTouchTrackCount);
    GestureManager<Vell_GestureManager>(r, "Vell_GestureManager");

    // A control has no settings bound here. What it should call is described by
    // VellControlTrigger, whose control property names the control it is assigned to.
    r.Register<VellControl>("VellControl");
    // All five settings pass through setters, so a value coming from a scene takes the same path
    // as a change made in code. A new setting bound with Field instead would skip that path.
    r.Register<VellControlTrigger>("VellControlTrigger")
        .Property("control", &VellControlTrigger::AssignedControl, &VellControlTrigger::SetControl)
        .Property("trigger", &VellControlTrigger::Trigger, &VellControlTrigger::SetTrigger)
        .Property("scriptToCall", &VellControlTrigger::ScriptToCall, &VellControlTrigger::SetScriptToCall)
        .Property("methodToRun", &VellControlTrigger::MethodToRun, &VellControlTrigger::SetMethodToRun)
        .Property("stringToPass", &VellControlTrigger::StringToPass, &VellControlTrigger::SetStringToPass);
    r.Register<VellKeyboardManager>("VellKeyboardManager");
    // The four orientation members are bound one by one, beside the plane and the two angle
    // settings. These are plain fields, so nothing in the controller is called when one of them is
    // set.
    r.Register<Vell_TiltController>("Vell_TiltController")
        .Field("targetRotationAngle", &Vell_TiltController::targetRotationAngle)
        .Field("tiltResetThreshold", &Vell_TiltController::tiltResetThreshold)
        .Field("landscapeLeft", &Vell_TiltController::landscapeLeft)
        .Field("landscapeRight", &Vell_TiltController::landscapeRight)
        .Field("portrait", &Vell_TiltController::portrait)
        .Field("portraitUpsideDown", &Vell_TiltController::portraitUpsideDown)
        .Field("gyroPlane", &Vell_TiltController::gyroPlane);
}

// ---- animation ----------------------------------------------------------------------------

/// Each generation has its own ease enumeration (a distinct type), named after its table.
template <class Table>
void RegisterEaseTypes(ComponentRegistry& r, std::string name) {
    using E = typename Table::EaseType;
    // The table holds 32 names: ten curve families with an in, an out and an in-out form make 30,
    // and linear and spring stand alone. E comes from the Table argument, so both generations must
    // declare all of these enumerators or the build fails. A curve added to just one generation
    // cannot go in this shared list.
    r.RegisterEnum<E>(std::move(name), {{"easeInQuad", E::easeInQuad},       {"easeOutQuad", E::easeOutQuad},
                                        {"easeInOutQuad", E::easeInOutQuad}, {"easeInCubic", E::easeInCubic},
                                        {"easeOutCubic", E::easeOutCubic},   {"easeInOutCubic", E::easeInOutCubic},
                                        {"easeInQuart", E::easeInQuart},     {"easeOutQuart", E::easeOutQuart},
                                        {"easeInOutQuart", E::easeInOutQuart}, {"easeInQuint", E::easeInQuint},
                                        {"easeOutQuint", E::easeOutQuint},   {"easeInOutQuint", E::easeInOutQuint},
                                        {"easeInSine", E::easeInSine},       {"easeOutSine", E::easeOutSine},
                                        {"easeInOutSine", E::easeInOutSine}, {"easeInExpo", E::easeInExpo},
                                        {"easeOutExpo", E::easeOutExpo},     {"easeInOutExpo", E::easeInOutExpo},
                                        {"easeInCirc", E::easeInCirc},       {"easeOutCirc", E::easeOutCirc},
                                        {"easeInOutCirc", E::easeInOutCirc}, {"linear", E::linear},
                                        {"spring", E::spring},               {"easeInBounce", E::easeInBounce},
                                        {"easeOutBounce", E::easeOutBounce}, {"easeInOutBounce", E::easeInOutBounce},
                                        {"easeInBack", E::easeInBack},       {"easeOutBack", E::easeOutBack},
                                        {"easeInOutBack", E::easeInOutBack}, {"easeInElastic", E::easeInElastic},
                                        {"easeOutElastic", E::easeOutElastic},
                                        {"easeInOutElastic", E::easeInOutElastic}});
}

/// A control's settings; its clock (current time and value, play state) is run-time state.
template <class C>
TypeBuilder<C> Control(ComponentRegistry& r, std::string name) {
    // Used for both animation controls; their registered names differ, but the settings below have
    // the same names in each.
    TypeBuilder<C> b = r.Register<C>(std::move(name));
    // The ease goes through SetEaseType, while the other settings are written straight to their
    // members. The accessors use the ease type of the control's own generation, which is why two
    // ease enumerations are registered.
    b.Property("easeType", &C::GetEaseType, &C::SetEaseType)
        .Field("endBehaviour", &C::endBehaviour)
        .Field("loopType", &C::loopType)
        .Field("loopCount", &C::loopCount)
        .Field("startDelay", &C::startDelay)
        .Field("startValue", &C::startValue)
        .Field("endValue", &C::endValue)
        .Field("duration", &C::duration)
        .Field("ignoreTimeScale", &C::ignoreTimeScale);
    return b;
}

// The base step for all animators, path and value ones alike. A must offer a nested Generation
// with a compile-time kRigidbody flag, since the flag decides which settings are bound.
template <class A>
TypeBuilder<A> Animator(ComponentRegistry& r, std::string name) {
    TypeBuilder<A> b = r.Register<A>(std::move(name));
    b.Field("deleteOnComplete", &A::deleteOnComplete);
    // Because A is a template parameter, the branch is discarded at compile time when the flag is
    // false, and such an animator need not have the rigidbody accessors at all. With an ordinary
    // if, the missing members would stop the build.
    if constexpr (A::Generation::kRigidbody)
        b.Property("animatedRigidbody", &A::AnimatedRigidbody, &A::SetAnimatedRigidbody);
    return b;
}

/// Where the value goes from and to; `current` is where it is now.
template <class A>
TypeBuilder<A> ValueAnimator(ComponentRegistry& r, std::string name) {
    // Builds on Animator, so a value animator also gets deleteOnComplete and, where its generation
    // allows it, the rigidbody property.
    TypeBuilder<A> b = Animator<A>(r, std::move(name));
    // The type of both ends is taken from the member pointers, so the same line binds a colour, a
    // number or a vector, depending on A.
    b.Field("start", &A::start).Field("end", &A::end);
    return b;
}

// Binds what all path builders share: the points, the wrapping, the gizmo switch and how the path
// follows the object's transform. The settings that shape one kind of curve are chained by the
// caller.
template <class B>
TypeBuilder<B> PathBuilder(ComponentRegistry& r, std::string name) {
    TypeBuilder<B> b = r.Register<B>(std::move(name));
    // The start position and rotation are bound with the two follow switches, so a scene can carry
    // the reference pose as well as the choice to follow the transform.
    b.Field("wrapPath", &B::wrapPath)
        .Field("points", &B::points)
        .Field("enableGizmos", &B::enableGizmos)
        .Field("updatePathWithTransformPosition", &B::updatePathWithTransformPosition)
        .Field("updatePathWithTransformRotationZ", &B::updatePathWithTransformRotationZ)
        .Field("startPosition", &B::startPosition)
        .Field("startRotation", &B::startRotation);
    return b;
}

// Registers the enumerations, then the controls, the animators of one generation, those of the
// other, and finally the path builders. Which helper an entry uses decides its settings: Animator
// leaves out start and end, ValueAnimator adds them.
void RegisterAnimation(ComponentRegistry& r) {
    // The name joins the table's class and its nested type with a dot. Both nested types are
    // called EaseType, so without the class part the two registrations would share one name.
    RegisterEaseTypes<VellEasingEquations>(r, "VellEasingEquations.EaseType");
    RegisterEaseTypes<Vell_EasingEquations>(r, "Vell_EasingEquations.EaseType");
    // These two enumerations are registered once, unlike the ease types, which differ by
    // generation.
    r.RegisterEnum<EndBehaviour>("EndBehaviour", {{"Constant", EndBehaviour::Constant}, {"Reset", EndBehaviour::Reset}});
    r.RegisterEnum<LoopType>("LoopType", {{"Repeat", LoopType::Repeat}, {"PingPong", LoopType::PingPong}});

    // Late update and physics are choices of this control only; the Vell_ control below is
    // registered with the common settings and nothing more.
    Control<VellAnimationControl>(r, "VellAnimationControl")
        .Field("useLateUpdate", &VellAnimationControl::useLateUpdate)
        .Field("usePhysics", &VellAnimationControl::usePhysics);
    Control<Vell_AnimationControl>(r, "Vell_AnimationControl");

    // The plain animator goes through Animator and so has no start or end setting, unlike the
    // value animators that follow.
    Animator<VellAnimator>(r, "VellAnimator");
    ValueAnimator<VellColorAnimator>(r, "VellColorAnimator");
    ValueAnimator<VellFloatAnimator>(r, "VellFloatAnimator");
    ValueAnimator<VellVector3Animator>(r, "VellVector3Animator");
    // Rotation has quaternion animators in this generation: this one for a bare value, and two
    // more below for a transform's local and world rotation. They stand beside the Euler ones, so
    // a scene must name the form it means.
    ValueAnimator<VellQuaternionAnimator>(r, "VellQuaternionAnimator");
    ValueAnimator<VellMaterialColorAnimator>(r, "VellMaterialColorAnimator");
    // Material and shared material colour are separate entries with the same settings; the
    // registered name is the sole difference a scene sees.
    ValueAnimator<VellSharedMaterialColorAnimator>(r, "VellSharedMaterialColorAnimator");
    ValueAnimator<VellTransformEulerAnimator>(r, "VellTransformEulerAnimator");
    ValueAnimator<VellTransformLocalEulerAnimator>(r, "VellTransformLocalEulerAnimator");
    ValueAnimator<VellTransformLocalPositionAnimator>(r, "VellTransformLocalPositionAnimator");
    ValueAnimator<VellTransformLocalQuaternionAnimator>(r, "VellTransformLocalQuaternionAnimator");
    ValueAnimator<VellTransformLocalScaleAnimator>(r, "VellTransformLocalScaleAnimator");
    ValueAnimator<VellTransformPositionAnimator>(r, "VellTransformPositionAnimator");
    ValueAnimator<VellTransformQuaternionAnimator>(r, "VellTransformQuaternionAnimator");
    // The path itself is built at run time by a path builder and handed over in code.
    Animator<VellPathAnimator>(r, "VellPathAnimator")
        .Field("delayOnEndpointReached", &VellPathAnimator::delayOnEndpointReached)
        .Field("globalEndpointReachedDelay", &VellPathAnimator::globalEndpointReachedDelay)
        .Field("endpointReachedDelays", &VellPathAnimator::endpointReachedDelays)
        .Property("target", &VellPathAnimator::Target, &VellPathAnimator::SetTarget)
        .Property("orientToPath", &VellPathAnimator::OrientToPath, &VellPathAnimator::SetOrientToPath);

    // The Vell_ set is smaller: it has no quaternion animators and no path animator. Turning a
    // scene's name from Vell to Vell_ therefore works for the other animators but finds no
    // counterpart for those.
    Animator<Vell_Animator>(r, "Vell_Animator");
    ValueAnimator<Vell_ColorAnimator>(r, "Vell_ColorAnimator");
    ValueAnimator<Vell_FloatAnimator>(r, "Vell_FloatAnimator");
    ValueAnimator<Vell_Vector3Animator>(r, "Vell_Vector3Animator");
    ValueAnimator<Vell_MaterialColorAnimator>(r, "Vell_MaterialColorAnimator");
    ValueAnimator<Vell_SharedMaterialColorAnimator>(r, "Vell_SharedMaterialColorAnimator");
    ValueAnimator<Vell_TransformEulerAnimator>(r, "Vell_TransformEulerAnimator");
    ValueAnimator<Vell_TransformLocalEulerAnimator>(r, "Vell_TransformLocalEulerAnimator");
    ValueAnimator<Vell_TransformLocalPositionAnimator>(r, "Vell_TransformLocalPositionAnimator");
    ValueAnimator<Vell_TransformLocalScaleAnimator>(r, "Vell_TransformLocalScaleAnimator");
    ValueAnimator<Vell_TransformPositionAnimator>(r, "Vell_TransformPositionAnimator");

    // The resolution is chained on for the three curved builders, this one and the two Bezier
    // kinds below; each binds its own class's member.
    PathBuilder<VellCatMullRomPathBuilder>(r, "VellCatMullRomPathBuilder")
        .Field("resolution", &VellCatMullRomPathBuilder::resolution);
    // Locking the handles is a setting of the cubic builder alone; the quadratic one further down
    // has just the resolution.
    PathBuilder<VellCubicBezierPathBuilder>(r, "VellCubicBezierPathBuilder")
        .Field("lockHandles", &VellCubicBezierPathBuilder::lockHandles)
        .Field("resolution", &VellCubicBezierPathBuilder::resolution);
    // The linear builder needs nothing beyond the shared settings, so no resolution is offered for
    // it.
    PathBuilder<VellLinearBezierPathBuilder>(r, "VellLinearBezierPathBuilder");
    // Describes its shape by origin, radius, segment count, up vector and point rotation. The
    // useTransformForOrigin switch is bound apart from the shared updatePathWithTransformPosition,
    // so setting one does not set the other.
    PathBuilder<VellPolygonPathBuilder>(r, "VellPolygonPathBuilder")
        .Field("origin", &VellPolygonPathBuilder::origin)
        .Field("useTransformForOrigin", &VellPolygonPathBuilder::useTransformForOrigin)
        .Field("upVector", &VellPolygonPathBuilder::upVector)
        .Field("radius", &VellPolygonPathBuilder::radius)
        .Field("segments", &VellPolygonPathBuilder::segments)
        .Field("pointRotation", &VellPolygonPathBuilder::pointRotation);
    PathBuilder<VellQuadraticBezierPathBuilder>(r, "VellQuadraticBezierPathBuilder")
        .Field("resolution", &VellQuadraticBezierPathBuilder::resolution);
}

} // namespace

// The one function here that other code can call, as the helpers sit in an unnamed namespace. It
// keeps no state of its own and writes to the registry passed in, so a component added to the
// framework must be listed in one of these four groups to be registered by this call.
void RegisterFrameworkComponents(engine::ComponentRegistry& registry) {
    RegisterCore(registry);
    RegisterSound(registry);
    RegisterInput(registry);
    RegisterAnimation(registry);
}

} // namespace Vellora
