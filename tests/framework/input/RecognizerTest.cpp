#include <cmath>
#include <gtest/gtest.h>

#include "GestureFixture.h"
#include "framework/input/BasicPanGestureRecognizer.h"
#include "framework/input/BasicPinchGestureRecognizer.h"
#include "framework/input/BasicRotationGestureRecognizer.h"
#include "framework/input/BasicSwipeGestureRecognizer.h"
#include "framework/input/BasicTapGestureRecognizer.h"
#include "framework/input/VellGestureManager.h"
#include "framework/input/Vell_GestureManager.h"

using namespace vellora;
using namespace vellora::test;
using S = VellGestureRecognizerState;

namespace {

class RecognizerTest : public GestureFixture {
protected:
    template <class R>
    R* Add(std::vector<S>& seen) {
        R* r = Make("R")->template AddComponent<R>();
        r->gestureRecognizerEventHandler.Subscribe([&seen](auto& g) { seen.push_back(g.state()); });
        return r;
    }
};

TEST_F(RecognizerTest, PanAdoptsOnlyBeyondTenPixels) {
    MakeManager<VellGestureManager>();
    std::vector<S> seen;
    auto* pan = Add<VellPanGestureRecognizer>(seen);
    script.Press(0, {100, 100});
    Step();
    script.MoveTo(0, {110, 100});
    Step();
    EXPECT_TRUE(seen.empty());
    script.MoveTo(0, {111, 100});
    Step();
    ASSERT_EQ(seen, (std::vector{S::Began}));
    EXPECT_EQ(pan->deltaTranslation, engine::Vector2(0));
    EXPECT_FLOAT_EQ(pan->translation.x, 11);
}

// A right swipe 10 degrees off the horizontal passes only fast enough (about 486 px/s).
TEST_F(RecognizerTest, FrameworkSwipeToleranceGrowsWithSpeed) {
    struct Row { float pixelsPerFrame; bool passes; };
    for (Row row : {Row{6, false}, Row{9, true}}) {
        SCOPED_TRACE(row.pixelsPerFrame);
        auto* m = MakeManager<VellGestureManager>();
        std::vector<S> seen;
        auto* sw = Add<VellSwipeGestureRecognizer>(seen);
        const engine::Vector2 dir{std::cos(0.17453f), std::sin(0.17453f)};
        script.Press(0, {100, 300});
        Step();
        for (int i = 1; i <= 4; ++i) {
            script.MoveTo(0, engine::Vector2{100, 300} + dir * (row.pixelsPerFrame * float(i)));
            Step();
        }
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back() != S::Failed, row.passes);
        script.Release(0);
        StepFrames(2);
        m->GetGameObject().SetActive(false);
        sw->GetGameObject().SetActive(false);
    }
}

TEST_F(RecognizerTest, GameSwipeIsExactForAStillFinger) {
    for (float dy : {0.f, 1.f}) {
        SCOPED_TRACE(dy);
        auto* m = MakeManager<Vell_GestureManager>();
        std::vector<S> seen;
        auto* sw = Add<Vell_SwipeGestureRecognizer>(seen);
        script.Press(0, {100, 300});
        Step();
        script.MoveTo(0, {130, 300 + dy}); // 1800 px/s: wide band
        Step();
        Step(); // still: no tolerance at all
        EXPECT_EQ(seen.back() == S::Failed, dy != 0);
        script.Release(0);
        StepFrames(2);
        m->GetGameObject().SetActive(false);
        sw->GetGameObject().SetActive(false);
    }
}

TEST_F(RecognizerTest, SpeedOverNoTimeIsZero) {
    GestureTouchState t;
    t.deltaPosition = {30, 0};
    t.deltaTime = 0;
    EXPECT_EQ(swipe::SpeedOf(t, 1700), 0);
}

TEST_F(RecognizerTest, PinchFromOnePointKeepsScaleOne) {
    MakeManager<VellGestureManager>();
    std::vector<S> seen;
    auto* pinch = Add<VellPinchGestureRecognizer>(seen);
    script.Press(0, {100, 100});
    script.Press(1, {100, 100});
    Step();
    script.MoveTo(1, {150, 100});
    Step();
    EXPECT_FLOAT_EQ(pinch->scale, 1);
    script.MoveTo(1, {200, 100});
    Step();
    EXPECT_FLOAT_EQ(pinch->deltaScale, 2);
}

TEST_F(RecognizerTest, RotationAcrossTheWrapLineIsSmall) {
    MakeManager<VellGestureManager>();
    std::vector<S> seen;
    auto* rot = Add<VellRotationGestureRecognizer>(seen);
    script.Press(0, {100, 301});
    script.Press(1, {200, 300});
    Step();
    script.MoveTo(0, {100, 299});
    Step();
    EXPECT_LT(std::fabs(rot->deltaRotation), 2.0f);
    EXPECT_LT(std::fabs(rot->rotation), 2.0f);
}

TEST_F(RecognizerTest, DoubleTapEndsOnceOnTheSecondRelease) {
    MakeManager<VellGestureManager>();
    std::vector<S> seen;
    auto* tap = Add<VellTapGestureRecognizer>(seen);
    tap->numberOfTaps = 2;
    Step(); // a recogniser added after the manager joins its list at the end of a frame
    for (int i = 0; i < 2; ++i) {
        script.Tap(0, {100, 100});
        StepFrames(3);
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), S::Ended), 1);
}

} // namespace
