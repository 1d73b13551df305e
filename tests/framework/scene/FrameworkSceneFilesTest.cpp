// Scene files name the framework's and the profile's components: one file holds every one of
// them with settings off their defaults, and each setting must arrive on the live component.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/EngineSetup.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneSystem.h"
#include "engine/testing/WorldFixture.h"
#include "framework/animation/VellAnimationControl.h"
#include "framework/animation/VellAnimator.h"
#include "framework/animation/VellCatMullRomPathBuilder.h"
#include "framework/animation/VellColorAnimator.h"
#include "framework/animation/VellCubicBezierPathBuilder.h"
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
#include "framework/core/Vell_SoundManager.h"
#include "framework/core/Vell_SoundPause.h"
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
#include "game/app/GameSetup.h"
#include "game/profile/GameCenterOptions.h"
#include "game/profile/PlacementManager.h"
#include "game/profile/Player.h"

using namespace engine;
using namespace Vellora;

namespace {

/// One object of the file: named after its component's class, with that component's settings.
struct Row {
    // Used three ways: as the object's name, as the component's type in the JSON and as the trace
    // label of a failure. Lookup after loading goes by this name, so no two rows should share one.
    std::string type;
    std::string fields; // JSON members after "type", or empty
    // Holds the typed check behind a plain GameObject signature, so rows for unrelated component
    // classes fit in one vector.
    std::function<void(GameObject&)> check;
};

// T cannot be deduced from a lambda handed to a std::function parameter, so callers name it
// explicitly. With check left out, the row proves only that the component exists on its object
// after loading.
template <class T>
Row Make(std::string type, std::string fields, std::function<void(T&)> check = {}) {
    return {type, std::move(fields), [type, check](GameObject& go) {
                T* c = go.GetComponent<T>();
                // A fatal assertion returns from this lambda only. It keeps check from being
                // handed a null component, and the test goes on with the next row.
                ASSERT_NE(c, nullptr) << type;
                // Calling an empty std::function throws std::bad_function_call, so rows without a
                // check have to be passed over here.
                if (check) check(*c);
            }};
}

/// Recognisers keep these through Awake (the kinds overwrite only their triggers).
constexpr const char* kRecognizerFields = R"("weight": 7, "numberOfTouches": 3, "requireCollision": true, "consumeTouches": true)";

// Builds a recogniser row from the shared settings plus what one kind adds. The shared checks run
// first and then more, which sees the same component.
template <class R>
Row Recognizer(std::string type, std::string extra = {}, std::function<void(R&)> more = {}) {
    std::string fields = kRecognizerFields;
    // The separator goes in only with an extra member, since a trailing comma is not valid JSON.
    // For the VellTapGestureRecognizer row the text ends in "consumeTouches": true,
    // "numberOfTaps": 2.
    if (!extra.empty()) fields += ", " + extra;
    return Make<R>(std::move(type), fields, [more](R& r) {
        // These values repeat kRecognizerFields and have to change together with it.
        EXPECT_EQ(r.weight, 7);
        EXPECT_EQ(r.numberOfTouches, 3);
        EXPECT_TRUE(r.requireCollision);
        EXPECT_TRUE(r.consumeTouches);
        if (more) more(r);
    });
}

// Shared part of the animator checks and counterpart of AnimatorFields. The if constexpr lets a
// generation with kRigidbody false compile: in a template the branch not taken is not
// instantiated, so AnimatedRigidbody() need not exist there.
template <class A>
void ExpectAnimator(A& a) {
    EXPECT_FALSE(a.deleteOnComplete);
    if constexpr (A::Generation::kRigidbody) {
        ASSERT_NE(a.AnimatedRigidbody(), nullptr);
        // The file refers to the object by its id, target, while the name read back is Target. The
        // object's id has been resolved to the Rigidbody on it.
        EXPECT_EQ(a.AnimatedRigidbody()->GetGameObject().GetName(), "Target");
    }
}

// Tests the same kRigidbody flag as ExpectAnimator, so the reference is written just for the
// animators that are asked for it. Returning std::string lets callers append with +, and the text
// is never empty, so their additions can start with a comma.
template <class A>
std::string AnimatorFields() {
    if constexpr (A::Generation::kRigidbody) return R"("deleteOnComplete": false, "animatedRigidbody": {"ref": "target"})";
    else return R"("deleteOnComplete": false)";
}

// Start and end have no number in common, so a swap of the two or of single axes shows up.
template <class A>
Row Vector3Animator(std::string type) {
    return Make<A>(std::move(type), AnimatorFields<A>() + R"(, "start": [1, 2, 3], "end": [4, 5, 6])", [](A& a) {
        ExpectAnimator(a);
        EXPECT_EQ(a.start, Vector3(1, 2, 3));
        EXPECT_EQ(a.end, Vector3(4, 5, 6));
    });
}

// Covers both lengths a colour has in the file: three numbers leave alpha at 1, four set it, here
// to 0.5.
template <class A>
Row ColorAnimator(std::string type) {
    return Make<A>(std::move(type), AnimatorFields<A>() + R"(, "start": [1, 0, 0], "end": [0, 0, 1, 0.5])", [](A& a) {
        ExpectAnimator(a);
        EXPECT_EQ(a.start, Color(1, 0, 0, 1));
        EXPECT_EQ(a.end, Color(0, 0, 1, 0.5f));
    });
}

template <class A>
Row FloatAnimator(std::string type) {
    return Make<A>(std::move(type), AnimatorFields<A>() + R"(, "start": 2, "end": 9)", [](A& a) {
        ExpectAnimator(a);
        EXPECT_FLOAT_EQ(a.start, 2.0f);
        EXPECT_FLOAT_EQ(a.end, 9.0f);
    });
}

// The file gives a rotation as three angles and the component holds a quaternion, so the expected
// value is built with math::Euler.
template <class A>
Row QuaternionAnimator(std::string type) {
    return Make<A>(std::move(type), AnimatorFields<A>() + R"(, "start": [0, 90, 0], "end": [0, 0, 45])", [](A& a) {
        ExpectAnimator(a);
        // q and -q are the same rotation, hence the absolute value. The dot product of two unit
        // quaternions is the cosine of half the angle between them, so 0.9999 allows about 1.6
        // degrees of difference.
        EXPECT_GT(std::abs(glm::dot(a.start, math::Euler(0, 90, 0))), 0.9999f);
        EXPECT_GT(std::abs(glm::dot(a.end, math::Euler(0, 0, 45))), 0.9999f);
    });
}

// For animators with no start and end in the file: just deleteOnComplete and, where the generation
// has one, the rigidbody reference.
template <class A>
Row PlainAnimator(std::string type) {
    return Make<A>(std::move(type), AnimatorFields<A>(), [](A& a) { ExpectAnimator(a); });
}

// Serves both control generations by taking Ease and Easing from C itself, so each is compared
// against its own enum and curves. The expected numbers are those of kControlFields and have to
// change with them.
template <class C>
void ExpectControl(C& c) {
    EXPECT_EQ(c.GetEaseType(), C::Ease::easeOutBounce);
    // Through the setter: the curve follows the named ease.
    EXPECT_EQ(c.tweener, C::Easing::GetTweeningFunction(C::Ease::easeOutBounce));
    EXPECT_EQ(c.endBehaviour, EndBehaviour::Reset);
    EXPECT_EQ(c.loopType, LoopType::PingPong);
    EXPECT_EQ(c.loopCount, 3);
    EXPECT_FLOAT_EQ(c.startDelay, 0.25f);
    // startValue 2, endValue 5, duration 4 and loopCount 3 all differ, so a number landing in a
    // neighbouring member is caught.
    EXPECT_FLOAT_EQ(c.startValue, 2.0f);
    EXPECT_FLOAT_EQ(c.endValue, 5.0f);
    EXPECT_FLOAT_EQ(c.duration, 4.0f);
    EXPECT_TRUE(c.ignoreTimeScale);
}

// Shared by both control rows, with enums given by name. The line break inside the raw string goes
// into the file as it is, where JSON counts it as white space.
constexpr const char* kControlFields =
    R"("easeType": "easeOutBounce", "endBehaviour": "Reset", "loopType": "PingPong", "loopCount": 3,
       "startDelay": 0.25, "startValue": 2, "endValue": 5, "duration": 4, "ignoreTimeScale": true)";

// Same pattern as Recognizer, for the path builders: shared members first, then what one kind
// adds, with more run after the shared checks.
template <class B>
Row PathBuilder(std::string type, std::string extra = {}, std::function<void(B&)> more = {}) {
    std::string fields = R"("points": [[0, 0, 0], [1, 0, 0], [2, 1, 0], [3, 0, 0]], "enableGizmos": false,
        "updatePathWithTransformPosition": false, "startPosition": [5, 6, 7])";
    if (!extra.empty()) fields += ", " + extra;
    return Make<B>(std::move(type), fields, [more](B& b) {
        // Must be fatal, as the next line indexes the list. points[2] is the one point with a y
        // other than 0, so a shifted or reordered list is noticed.
        ASSERT_EQ(b.points.size(), 4u);
        EXPECT_EQ(b.points[2], Vector3(2, 1, 0));
        EXPECT_FALSE(b.enableGizmos);
        EXPECT_FALSE(b.updatePathWithTransformPosition);
        EXPECT_EQ(b.startPosition, Vector3(5, 6, 7));
        if (more) more(b);
    });
}

// One row per component class, in the order the objects take in the scene file. Rows are tied
// together by ids: pan, control, and the cam and target of the first object. Changing one of these
// means changing the rows that refer to it.
std::vector<Row> Rows() {
    std::vector<Row> rows = {
        // ---- core ----
        Make<VellAlertManager>("VellAlertManager", ""),
        Make<VellGUICameraFix>("VellGUICameraFix", ""),
        Make<VellGameStateManager>("VellGameStateManager", ""),
        Make<VellMonoTimer>("VellMonoTimer", ""),
        Make<VellUniversalSavingManager>("VellUniversalSavingManager", ""),
        Make<Vell_AndroidHardwareButtons>("Vell_AndroidHardwareButtons", ""),
        Make<Vell_SoundPause>("Vell_SoundPause", ""),
        Make<VellAnalyticsManager>("VellAnalyticsManager", R"("iOSAnalyticsID": "ios-1", "androidAnalyticsID": "droid-2")",
                                   [](VellAnalyticsManager& m) {
                                       // AnalyticsID, checked below, has no entry in the JSON: the
                                       // component fills it itself, and in this run takes the
                                       // android ID over the iOS one.
                                       EXPECT_EQ(m.iOSAnalyticsID, "ios-1");
                                       EXPECT_EQ(m.androidAnalyticsID, "droid-2");
                                       // Woken after its settings arrived.
                                       EXPECT_EQ(m.AnalyticsID, "droid-2");
                                   }),
        Make<VellAsyncManager>("VellAsyncManager", R"("allowLoadOperations": false)",
                               [](VellAsyncManager& m) { EXPECT_FALSE(m.AllowLoadOperations()); }),
        Make<VellDebugConsoleGUI>("VellDebugConsoleGUI", R"("useOnGUI": false, "show": true, "expand": true)",
                                  [](VellDebugConsoleGUI& c) {
                                      EXPECT_FALSE(c.useOnGUI);
                                      EXPECT_TRUE(c.show);
                                      EXPECT_TRUE(c.expand);
                                  }),
        Make<VellFPSMeter>("VellFPSMeter", R"("updateInterval": 2.5)",
                           [](VellFPSMeter& m) { EXPECT_FLOAT_EQ(m.updateInterval, 2.5f); }),
        Make<VellUserAccountManager>(
            "VellUserAccountManager",
            R"("keychainServiceName": "org.test.accounts", "UserIDKeychainIdentifier": "uid",
               "DeviceTokenKeychainIdentifier": "tok", "UserAccountSystemBaseURL": "https://accounts.example.test")",
            [](VellUserAccountManager& m) {
                // Keys are written exactly like the members, so keychainServiceName starts with a
                // small letter and the other three do not.
                EXPECT_EQ(m.keychainServiceName, "org.test.accounts");
                EXPECT_EQ(m.UserIDKeychainIdentifier, "uid");
                EXPECT_EQ(m.DeviceTokenKeychainIdentifier, "tok");
                EXPECT_EQ(m.UserAccountSystemBaseURL, "https://accounts.example.test");
            }),
        Make<Vell_AudioReference>("Vell_AudioReference", R"("referenceID": "crowd", "isDynamic": true, "priority": 4)",
                                  [](Vell_AudioReference& a) {
                                      EXPECT_EQ(a.referenceID, "crowd");
                                      EXPECT_TRUE(a.isDynamic);
                                      EXPECT_EQ(a.priority, 4);
                                  }),
        Make<Vell_SoundManager>(
            "Vell_SoundManager",
            R"("keys": ["Swing"], "pools": [{"groupName": "Bats", "maxAllowedClips": 4, "preallocatedClips": 1,
                "overrideOldest": false, "keys": ["k"], "slugs": ["Swing"],
                "eventList": [{"priority": 2, "volume": 0.5, "pan": -1, "canPause": true, "loop": true,
                               "soundEvents": [{"audioClip": null, "percent": 100}]}]}])",
            [](Vell_SoundManager& m) {
                // The manager and the pool each have a keys list. They get different values, Swing
                // and k, so text read into the wrong level is noticed.
                EXPECT_EQ(m.keys(), std::vector<std::string>{"Swing"});
                // The size checks in this row are fatal because the line after each takes element
                // 0, which an empty vector does not have.
                ASSERT_EQ(m.pools().size(), 1u);
                const Vell_SoundPool& p = m.pools()[0];
                EXPECT_EQ(p.groupName, "Bats");
                EXPECT_EQ(p.maxAllowedClips, 4);
                EXPECT_EQ(p.preallocatedClips, 1);
                EXPECT_FALSE(p.overrideOldest);
                EXPECT_EQ(p.keys, std::vector<std::string>{"k"});
                EXPECT_EQ(p.slugs, std::vector<std::string>{"Swing"});
                ASSERT_EQ(p.eventList.size(), 1u);
                const Vell_SoundEventList& e = p.eventList[0];
                EXPECT_EQ(e.priority, 2);
                EXPECT_FLOAT_EQ(e.volume, 0.5f);
                EXPECT_FLOAT_EQ(e.pan, -1.0f);
                EXPECT_TRUE(e.canPause);
                EXPECT_TRUE(e.loop);
                ASSERT_EQ(e.soundEvents.size(), 1u);
                EXPECT_FLOAT_EQ(e.soundEvents[0].percent, 100.0f);
                // A null clip in the file is kept as an event with no clip; the event itself is
                // not dropped.
                EXPECT_EQ(e.soundEvents[0].audioClip, nullptr);
            }),

        // ---- input ----
        Recognizer<VellGestureRecognizer>("VellGestureRecognizer"),
        Recognizer<Vell_GestureRecognizer>("Vell_GestureRecognizer"),
        Recognizer<VellHoldGestureRecognizer>("VellHoldGestureRecognizer"),
        Recognizer<VellLongPressGestureRecognizer>("VellLongPressGestureRecognizer"),
        Recognizer<Vell_LongPressGestureRecognizer>("Vell_LongPressGestureRecognizer"),
        Recognizer<VellPanGestureRecognizer>("VellPanGestureRecognizer", R"("id": "pan")"),
        Recognizer<Vell_PanGestureRecognizer>("Vell_PanGestureRecognizer"),
        Recognizer<VellPinchGestureRecognizer>("VellPinchGestureRecognizer"),
        Recognizer<Vell_PinchGestureRecognizer>("Vell_PinchGestureRecognizer"),
        Recognizer<VellRotationGestureRecognizer>("VellRotationGestureRecognizer"),
        Recognizer<Vell_RotationGestureRecognizer>("Vell_RotationGestureRecognizer"),
        Recognizer<VellSwipeGestureRecognizer>("VellSwipeGestureRecognizer", R"("direction": "Up")",
                                               [](VellSwipeGestureRecognizer& r) { EXPECT_EQ(r.direction, SwipeDirection::Up); }),
        Recognizer<Vell_SwipeGestureRecognizer>("Vell_SwipeGestureRecognizer", R"("direction": "Down")",
                                                [](Vell_SwipeGestureRecognizer& r) { EXPECT_EQ(r.direction, SwipeDirection::Down); }),
        Recognizer<VellSwipeGestureRecognizerWithAngle>("VellSwipeGestureRecognizerWithAngle"),
        Recognizer<SwipeGestureRecognizerWithAngle>("SwipeGestureRecognizerWithAngle"),
        Recognizer<VellTapGestureRecognizer>("VellTapGestureRecognizer", R"("numberOfTaps": 2)",
                                             [](VellTapGestureRecognizer& r) { EXPECT_EQ(r.numberOfTaps, 2); }),
        Recognizer<Vell_TapGestureRecognizer>("Vell_TapGestureRecognizer", R"("numberOfTaps": 3)",
                                              [](Vell_TapGestureRecognizer& r) { EXPECT_EQ(r.numberOfTaps, 3); }),
        Make<VellGestureManager>(
            "VellGestureManager",
            R"("handleRayCasts": false, "raycastCameras": [{"ref": "cam"}], "layerMasks": [5],
               "recognizers": [{"ref": "pan"}], "touchTrackCount": 4)",
            [](VellGestureManager& m) {
                EXPECT_FALSE(m.handleRayCasts);
                ASSERT_EQ(m.raycastCameras.size(), 1u);
                // cam is the id of a component, where target is the id of an object. dynamic_cast
                // gives null both for an empty reference and for an object of another class, so a
                // single check covers both.
                EXPECT_NE(dynamic_cast<Camera*>(m.raycastCameras[0].Get()), nullptr);
                EXPECT_EQ(m.layerMasks, std::vector<std::uint32_t>{5});
                EXPECT_EQ(m.TouchTrackCount(), 4);
                // Waking adds the scene's other recognisers; the named one is first among equals.
                ASSERT_FALSE(m.recognizers.empty());
                // Every recogniser row sets weight 7 through kRecognizerFields, so weight does not
                // separate them and the one listed in the file stays in front. Its object carries
                // the class name; pan is just the id used for the reference.
                EXPECT_EQ(m.recognizers[0]->GetGameObject().GetName(), "VellPanGestureRecognizer");
            }),
        Make<Vell_GestureManager>("Vell_GestureManager", R"("handleRayCasts": false, "layerMasks": [1, 2])",
                                  [](Vell_GestureManager& m) {
                                      EXPECT_FALSE(m.handleRayCasts);
                                      EXPECT_EQ(m.layerMasks, (std::vector<std::uint32_t>{1, 2}));
                                  }),
        Make<VellControl>("VellControl", R"("id": "control")"),
        Make<VellControlTrigger>(
            "VellControlTrigger",
            R"("control": {"ref": "control"}, "trigger": "Hold", "scriptToCall": {"ref": "target"},
               "methodToRun": "Cheer", "stringToPass": "loud")",
            [](VellControlTrigger& t) {
                // The trigger's object holds no VellControl of its own. The id control is set in
                // the VellControl row, so this reference has to reach a component on another
                // object.
                ASSERT_NE(t.AssignedControl(), nullptr);
                EXPECT_EQ(t.AssignedControl()->GetGameObject().GetName(), "VellControl");
                EXPECT_EQ(t.Trigger(), VellControlTriggerType::Hold);
                // Here the id target gives the object itself, so the name is read directly and not
                // through GetGameObject().
                ASSERT_NE(t.ScriptToCall(), nullptr);
                EXPECT_EQ(t.ScriptToCall()->GetName(), "Target");
                EXPECT_EQ(t.MethodToRun(), "Cheer");
                EXPECT_EQ(t.StringToPass(), "loud");
            }),
        Make<VellKeyboardManager>("VellKeyboardManager", ""),
        Make<Vell_TiltController>("Vell_TiltController",
                                  R"("targetRotationAngle": 35, "tiltResetThreshold": 0.4, "landscapeLeft": true,
                                     "portraitUpsideDown": true, "gyroPlane": "YZ")",
                                  [](Vell_TiltController& t) {
                                      EXPECT_FLOAT_EQ(t.targetRotationAngle, 35.0f);
                                      EXPECT_FLOAT_EQ(t.tiltResetThreshold, 0.4f);
                                      EXPECT_TRUE(t.landscapeLeft);
                                      // landscapeRight is left out of the JSON and must still be
                                      // false, so setting landscapeLeft does not touch it.
                                      EXPECT_FALSE(t.landscapeRight);
                                      EXPECT_TRUE(t.portraitUpsideDown);
                                      EXPECT_EQ(t.gyroPlane, GYRO_PLANE::YZ);
                                  }),

        // ---- animation ----
        Make<VellAnimationControl>("VellAnimationControl",
                                   std::string(kControlFields) + R"(, "useLateUpdate": true, "usePhysics": true)",
                                   [](VellAnimationControl& c) {
                                       // kControlFields is a plain char pointer, so this row wraps
                                       // it in std::string before adding its own members. The
                                       // Vell_AnimationControl row adds nothing and passes it as
                                       // it is.
                                       ExpectControl(c);
                                       EXPECT_TRUE(c.useLateUpdate);
                                       EXPECT_TRUE(c.usePhysics);
                                   }),
        Make<Vell_AnimationControl>("Vell_AnimationControl", kControlFields,
                                    [](Vell_AnimationControl& c) { ExpectControl(c); }),
        PlainAnimator<VellAnimator>("VellAnimator"),
        ColorAnimator<VellColorAnimator>("VellColorAnimator"),
        FloatAnimator<VellFloatAnimator>("VellFloatAnimator"),
        Vector3Animator<VellVector3Animator>("VellVector3Animator"),
        QuaternionAnimator<VellQuaternionAnimator>("VellQuaternionAnimator"),
        ColorAnimator<VellMaterialColorAnimator>("VellMaterialColorAnimator"),
        ColorAnimator<VellSharedMaterialColorAnimator>("VellSharedMaterialColorAnimator"),
        Vector3Animator<VellTransformEulerAnimator>("VellTransformEulerAnimator"),
        Vector3Animator<VellTransformLocalEulerAnimator>("VellTransformLocalEulerAnimator"),
        Vector3Animator<VellTransformLocalPositionAnimator>("VellTransformLocalPositionAnimator"),
        QuaternionAnimator<VellTransformLocalQuaternionAnimator>("VellTransformLocalQuaternionAnimator"),
        Vector3Animator<VellTransformLocalScaleAnimator>("VellTransformLocalScaleAnimator"),
        Vector3Animator<VellTransformPositionAnimator>("VellTransformPositionAnimator"),
        QuaternionAnimator<VellTransformQuaternionAnimator>("VellTransformQuaternionAnimator"),
        Make<VellPathAnimator>("VellPathAnimator",
                               AnimatorFields<VellPathAnimator>() +
                                   R"(, "delayOnEndpointReached": true, "globalEndpointReachedDelay": 1.5,
                                   "endpointReachedDelays": [0.5, 1], "target": {"ref": "target"}, "orientToPath": true)",
                               [](VellPathAnimator& a) {
                                   ExpectAnimator(a);
                                   EXPECT_TRUE(a.delayOnEndpointReached);
                                   EXPECT_FLOAT_EQ(a.globalEndpointReachedDelay, 1.5f);
                                   EXPECT_EQ(a.endpointReachedDelays, (std::vector<float>{0.5f, 1.0f}));
                                   ASSERT_NE(a.Target(), nullptr);
                                   // The same id that gives the control trigger an object gives
                                   // this animator a component on that object.
                                   EXPECT_EQ(a.Target()->GetGameObject().GetName(), "Target");
                                   EXPECT_TRUE(a.OrientToPath());
                               }),
        PlainAnimator<Vell_Animator>("Vell_Animator"),
        ColorAnimator<Vell_ColorAnimator>("Vell_ColorAnimator"),
        FloatAnimator<Vell_FloatAnimator>("Vell_FloatAnimator"),
        Vector3Animator<Vell_Vector3Animator>("Vell_Vector3Animator"),
        ColorAnimator<Vell_MaterialColorAnimator>("Vell_MaterialColorAnimator"),
        ColorAnimator<Vell_SharedMaterialColorAnimator>("Vell_SharedMaterialColorAnimator"),
        Vector3Animator<Vell_TransformEulerAnimator>("Vell_TransformEulerAnimator"),
        Vector3Animator<Vell_TransformLocalEulerAnimator>("Vell_TransformLocalEulerAnimator"),
        Vector3Animator<Vell_TransformLocalPositionAnimator>("Vell_TransformLocalPositionAnimator"),
        Vector3Animator<Vell_TransformLocalScaleAnimator>("Vell_TransformLocalScaleAnimator"),
        Vector3Animator<Vell_TransformPositionAnimator>("Vell_TransformPositionAnimator"),
        PathBuilder<VellCatMullRomPathBuilder>("VellCatMullRomPathBuilder", R"("resolution": 12)",
                                               [](VellCatMullRomPathBuilder& b) { EXPECT_EQ(b.resolution, 12); }),
        PathBuilder<VellCubicBezierPathBuilder>("VellCubicBezierPathBuilder", R"("resolution": 13, "lockHandles": false)",
                                                [](VellCubicBezierPathBuilder& b) {
                                                    // resolution is 12, 13 and 14 in the three rows that
                                                    // set it, so each builder is seen to read its own.
                                                    EXPECT_EQ(b.resolution, 13);
                                                    EXPECT_FALSE(b.lockHandles);
                                                }),
        PathBuilder<VellLinearBezierPathBuilder>("VellLinearBezierPathBuilder"),
        PathBuilder<VellQuadraticBezierPathBuilder>("VellQuadraticBezierPathBuilder", R"("resolution": 14)",
                                                    [](VellQuadraticBezierPathBuilder& b) { EXPECT_EQ(b.resolution, 14); }),
        PathBuilder<VellPolygonPathBuilder>("VellPolygonPathBuilder",
                                            R"("origin": [1, 2, 3], "useTransformForOrigin": false, "upVector": [0, 1, 0],
                                               "radius": 2, "segments": 6, "pointRotation": 30)",
                                            [](VellPolygonPathBuilder& b) {
                                                // segments is 6, yet PathBuilder still expects the
                                                // four points from the file, so loading must not
                                                // rebuild the list from the polygon settings.
                                                EXPECT_EQ(b.origin, Vector3(1, 2, 3));
                                                EXPECT_FALSE(b.useTransformForOrigin);
                                                EXPECT_EQ(b.upVector, Vector3(0, 1, 0));
                                                EXPECT_FLOAT_EQ(b.radius, 2.0f);
                                                EXPECT_EQ(b.segments, 6);
                                                EXPECT_FLOAT_EQ(b.pointRotation, 30.0f);
                                            }),

        // ---- profile ----
        Make<game::GameCenterOptions>("GameCenterOptions", ""),
        Make<game::Player>("Player",
                           R"("ExperienceBase": 500, "ExperienceRatio": 1.5, "skillPointsPerLevel": 2,
                              "maxPowerAchievementID": "power.max", "maxContactAchievementID": "contact.max")",
                           [](game::Player& p) {
                               EXPECT_EQ(p.ExperienceBase, 500);
                               EXPECT_FLOAT_EQ(p.ExperienceRatio, 1.5f);
                               EXPECT_EQ(p.skillPointsPerLevel, 2);
                               EXPECT_EQ(p.maxPowerAchievementID, "power.max");
                               EXPECT_EQ(p.maxContactAchievementID, "contact.max");
                           }),
        Make<game::PlacementManager>("PlacementManager",
                                     R"("HoizontalAlignment": "SCREEN_RIGHT", "VerticalAlignment": "SCREEN_TOP",
                                        "RenderCamera": {"ref": "target"})",
                                     [](game::PlacementManager& m) {
                                         // The JSON key has this member's exact spelling. The
                                         // values are enum names and come back as the enumerators
                                         // of the same name.
                                         EXPECT_EQ(m.HoizontalAlignment, game::HorizontalAlign::SCREEN_RIGHT);
                                         EXPECT_EQ(m.VerticalAlignment, game::VerticalAlign::SCREEN_TOP);
                                         // Fatal, since the next line goes through the reference.
                                         // The file names an object, and what arrives is a
                                         // component on it.
                                         ASSERT_TRUE(m.RenderCamera);
                                         EXPECT_EQ(m.RenderCamera->GetGameObject().GetName(), "Target");
                                     }),
    };
    return rows;
}

// Adds a content folder on disk to the world fixture, so the scene goes through the file loading
// and is not handed over as text in memory.
class FrameworkSceneFilesTest : public test::WorldFixture {
protected:
    // rel is a path under the content folder. Parent folders are made first because ofstream does
    // not create them; for build.json the parent is the content folder itself, and
    // create_directories accepts one that exists.
    void Write(const std::string& rel, const std::string& text) {
        std::filesystem::path p = std::filesystem::path(content.Path()) / rel;
        std::filesystem::create_directories(p.parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before the scene is loaded.
        std::ofstream(p) << text;
    }

    test::TempFolder content;
};

// Runs in four stages: build the scene text from the rows, write the files, set up the systems and
// load, then run each row's check. The log is examined before the components.
TEST_F(FrameworkSceneFilesTest, EveryFrameworkAndProfileComponentReadsItsSettingsFromAScene) {
    const std::vector<Row> rows = Rows();
    // The target of the file's references: a camera (id "cam") and a body.
    std::string scene = R"({"objects": [{"id": "target", "name": "Target", "components": [
        {"type": "Camera", "id": "cam"}, {"type": "Rigidbody", "isKinematic": true}]})";
    // Each row becomes one object with one component. For VellFPSMeter the text is {"name":
    // "VellFPSMeter", "components": [{"type": "VellFPSMeter", "updateInterval": 2.5}]}.
    for (const Row& row : rows) {
        // The leading comma is right for the first row too, because the Target object is already
        // in the list.
        scene += ",\n{\"name\": \"" + row.type + "\", \"components\": [{\"type\": \"" + row.type + "\"";
        // A row without fields must add no comma; its component ends right after the type.
        if (!row.fields.empty()) scene += ", " + row.fields;
        scene += "}]}";
    }
    scene += "]}";
    // build.json lists the scene under the name that LoadScene is given and that the file under
    // scenes carries.
    Write("build.json", R"({"scenes": ["Everything"]})");
    Write("scenes/Everything.json", scene);

    // Systems and component types have to be in place before LoadScene meets their names in the
    // file.
    AddEngineSystems(world(), {.headless = true, .contentRoot = content.Path()});
    game::AddGameContent(world());
    ASSERT_TRUE(world().GetSystem<SceneSystem>()->LoadScene("Everything"));
    // No error; the one warning is the sound pause asking, on waking, for its pause hookup.
    for (const LogLine& line : log().Lines())
        if (line.level == LogLevel::Error) ADD_FAILURE() << line.text;
    // The total and the text count work as a pair: a second warning with other words fails the
    // first, and a change to the expected message fails the second.
    EXPECT_EQ(log().Count(LogLevel::Warning), 1);
    EXPECT_EQ(log().CountContaining("SOUNDPAUSE: This script will not do anything until you hook up an event "
                                    "delegate to handle pausing"),
              1);

    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        GameObject* go = world().Find(row.type);
        // Fatal in the test body itself, so a missing object ends the whole loop, unlike a fatal
        // failure inside check, which returns here and lets the next row run.
        ASSERT_NE(go, nullptr);
        row.check(*go);
    }
}

// No scene is loaded, so the content root stays empty. Here a log line of any level fails the
// test, where the one above accepts a single warning.
TEST_F(FrameworkSceneFilesTest, TheGamesRegistrationsAddToTheEnginesWithoutAWord) {
    AddEngineSystems(world(), {.headless = true, .contentRoot = {}});
    game::AddGameContent(world());
    // front() on an empty list would be undefined, but the streamed text is evaluated only when
    // the check fails, and then there is at least one line.
    EXPECT_TRUE(log().Lines().empty()) << log().Lines().front().text;
    const ComponentRegistry& registry = world().GetSystem<SceneSystem>()->GetRegistry();
    // A sample, not the full set: PlatformSpecifics has no row in Rows(), while the other names
    // do. A null from Find is reported with the name that was asked for.
    for (const char* name : {"PlatformSpecifics", "VellPanGestureRecognizer", "Vell_PanGestureRecognizer",
                             "VellAnimationControl", "Vell_SoundManager", "Player", "PlacementManager"})
        EXPECT_NE(registry.Find(name), nullptr) << name;
}

} // namespace
