#include <cmath>
#include <gtest/gtest.h>

#include "GestureFixture.h"
#include "framework/input/BasicHoldGestureRecognizer.h"
#include "framework/input/BasicLongPressGestureRecognizer.h"
#include "framework/input/BasicPanGestureRecognizer.h"
#include "framework/input/BasicPinchGestureRecognizer.h"
#include "framework/input/BasicRotationGestureRecognizer.h"
#include "framework/input/BasicSwipeGestureRecognizer.h"
#include "framework/input/BasicTapGestureRecognizer.h"
#include "framework/input/VellGestureManager.h"
#include "framework/input/Vell_GestureManager.h"

using namespace Vellora;
using namespace Vellora::test;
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

    // Half a second is exactly four frames of this length.
    static constexpr float kEighth = 0.125f;

    // A press held still for six frames, moved by `stray` pixels, held one frame more, released.
    template <class M, class R>
    std::vector<S> LongPress(float stray) {
        auto* m = MakeManager<M>();
        std::vector<S> seen;
        auto* r = Add<R>(seen);
        Step(kEighth); // the recogniser joins the list at the end of this frame
        script.Press(0, {100, 100});
        StepFrames(5, kEighth); // the touch is 0.5 s old in the last of them: not yet older
        EXPECT_TRUE(seen.empty());
        Step(kEighth);
        EXPECT_EQ(seen, (std::vector{S::Began}));
        script.MoveTo(0, {100 + stray, 100});
        Step(kEighth);
        Step(kEighth);
        script.Release(0);
        StepFrames(2, kEighth);
        m->GetGameObject().SetActive(false);
        r->GetGameObject().SetActive(false);
        return seen;
    }

    // Press, hold still, move by `stray`, release: one frame each.
    std::vector<S> Hold(float stray) {
        auto* m = MakeManager<VellGestureManager>();
        std::vector<S> seen;
        auto* r = Add<VellHoldGestureRecognizer>(seen);
        Step();
        script.Press(0, {100, 100});
        Step();
        Step();
        script.MoveTo(0, {100, 100 + stray});
        Step();
        script.Release(0);
        StepFrames(2);
        m->GetGameObject().SetActive(false);
        r->GetGameObject().SetActive(false);
        return seen;
    }
};

// Adopted only once the touch is older than half a second, then Began until release, never
// Changed; straying beyond 40 pixels fails it, and the still-held touch is adopted again.
TEST_F(RecognizerTest, LongPressWaitsHalfASecondAndToleratesFortyPixels) {
    const std::vector<S> kept{S::Began, S::Began, S::Began, S::Ended};
    const std::vector<S> strayed{S::Began, S::Failed, S::Began, S::Failed};
    EXPECT_EQ((LongPress<VellGestureManager, VellLongPressGestureRecognizer>(40)), kept);
    EXPECT_EQ((LongPress<VellGestureManager, VellLongPressGestureRecognizer>(41)), strayed);
    EXPECT_EQ((LongPress<Vell_GestureManager, Vell_LongPressGestureRecognizer>(40)), kept);
    EXPECT_EQ((LongPress<Vell_GestureManager, Vell_LongPressGestureRecognizer>(41)), strayed);
}

TEST_F(RecognizerTest, HoldChangesEveryFrameWithinThirtyPixels) {
    EXPECT_EQ(Hold(30), (std::vector{S::Began, S::Changed, S::Changed, S::Ended}));
    EXPECT_EQ(Hold(31), (std::vector{S::Began, S::Changed, S::Failed})); // the released touch is not adopted again
}

// A hold adopts only a touch younger than half a second: one that joins late never sees an old touch.
TEST_F(RecognizerTest, HoldAdoptsOnlyTouchesYoungerThanHalfASecond) {
    struct Row { int framesBeforeAdding; bool adopted; };
    for (Row row : {Row{2, true}, Row{3, false}}) {
        SCOPED_TRACE(row.framesBeforeAdding);
        auto* m = MakeManager<VellGestureManager>();
        script.Press(0, {100, 100});
        StepFrames(row.framesBeforeAdding, kEighth);
        std::vector<S> seen;
        float lifeSpanSeen = -1;
        auto* hold = Add<VellHoldGestureRecognizer>(seen);
        hold->gestureRecognizerEventHandler.Subscribe([&](VellGestureRecognizer& r) {
            if (lifeSpanSeen < 0) lifeSpanSeen = r.gestureTouches()[0]->lifeSpan;
        });
        StepFrames(4, kEighth); // it starts and joins the list in the first frame, is fed from the second
        EXPECT_EQ(!seen.empty(), row.adopted);
        if (row.adopted) {
            EXPECT_FLOAT_EQ(lifeSpanSeen, 0.375f);
        }
        EXPECT_GE(m->GestureTouches.at(0)->lifeSpan, 0.5f);
        script.Release(0);
        StepFrames(2);
        m->GetGameObject().SetActive(false);
        hold->GetGameObject().SetActive(false);
    }
}

// A heavier pan claims the touch a lighter hold tracks: the hold is cancelled, and the objects
// under the touch hear "OnTouchConsumed" once, start object first.
TEST_F(RecognizerTest, FrameworkClaimCancelsTheOtherRecogniserAndTellsTheObjects) {
    for (bool consume : {true, false}) {
        SCOPED_TRACE(consume);
        auto* m = MakeManager<VellGestureManager>();
        Target<MessageLog>("A", {0, 0, 100, 100});
        std::vector<S> panSeen, holdSeen;
        auto* pan = Add<VellPanGestureRecognizer>(panSeen);
        pan->weight = 1;
        pan->consumeTouches = consume;
        auto* hold = Add<VellHoldGestureRecognizer>(holdSeen);
        Step();
        script.Press(0, {30, 50});
        Step();
        script.MoveTo(0, {50, 50}); // the pan adopts it now, and may claim it from the next frame
        Step();
        EXPECT_EQ(Take(), (Strings{"OnPress:A", "OnDragOver:A"}));
        script.MoveTo(0, {55, 50});
        Step();
        Step();
        script.Release(0);
        Step();
        EXPECT_EQ(panSeen, (std::vector{S::Began, S::Changed, S::Changed, S::Ended}));
        if (consume) {
            EXPECT_EQ(Take(), (Strings{"OnDragOver:A", "OnTouchConsumed:A", "OnTouchConsumed:A", "OnDragOver:A",
                                       "OnDragOver:A", "OnRelease:A"}));
            EXPECT_EQ(holdSeen, (std::vector{S::Began, S::Changed, S::Cancelled}));
            EXPECT_EQ(m->GestureTouches.at(0)->Consumer(), pan);
        } else {
            EXPECT_EQ(Take(), (Strings{"OnDragOver:A", "OnDragOver:A", "OnDragOver:A", "OnRelease:A"}));
            EXPECT_EQ(holdSeen, (std::vector{S::Began, S::Changed, S::Changed, S::Changed, S::Ended}));
        }
        StepFrames(2);
        for (engine::Component* c : std::initializer_list<engine::Component*>{m, pan, hold}) c->GetGameObject().SetActive(false);
        tester->targets.clear();
    }
}

// In the game copy a claim lasts the rest of the frame: it cancels only the lighter recognisers,
// fed after the claiming one, never a heavier one.
TEST_F(RecognizerTest, GameClaimReachesOnlyLighterRecognisers) {
    struct Row { bool heavyClaims; bool lightCancelled; };
    for (Row row : {Row{true, true}, Row{false, false}}) {
        SCOPED_TRACE(row.heavyClaims);
        auto* m = MakeManager<Vell_GestureManager>();
        std::vector<S> heavySeen, lightSeen;
        auto* heavy = Add<Vell_PanGestureRecognizer>(heavySeen);
        heavy->weight = 1;
        heavy->consumeTouches = row.heavyClaims;
        auto* light = Add<Vell_PanGestureRecognizer>(lightSeen);
        light->consumeTouches = !row.heavyClaims;
        Step();
        script.Press(0, {100, 100});
        Step();
        script.MoveTo(0, {120, 100}); // both adopt it and begin
        Step();
        script.MoveTo(0, {140, 100});
        Step();
        Step();
        script.Release(0);
        Step();
        EXPECT_EQ(heavySeen, (std::vector{S::Began, S::Changed, S::Changed, S::Ended}));
        EXPECT_EQ(lightSeen, row.lightCancelled ? (std::vector{S::Began, S::Cancelled})
                                                : (std::vector{S::Began, S::Changed, S::Changed, S::Ended}));
        StepFrames(2);
        for (engine::Component* c : std::initializer_list<engine::Component*>{m, heavy, light}) c->GetGameObject().SetActive(false);
    }
}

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
