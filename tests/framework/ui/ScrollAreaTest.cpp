// The scroll area on the stepped clock, with pans scripted through the framework's gesture
// manager under a 1:1 interface camera: ranges, offset writes, the damping past each edge, the
// spring, momentum and its stop, events, pans begun elsewhere, the didScroll threshold, the
// created scroller, the one pan subscription and a view of zero scale.
#include <cmath>

#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "framework/ui/VellScrollArea.h"
#include "framework/ui/VellView.h"

using namespace uitest;
using namespace Vellora;

namespace {

// Each test makes a started area, drives one finger over it frame by frame and reads the offset,
// the velocity and the event counters. BeginPan, PanBy and Lift share the finger's position and
// each of them steps the clock, so they have to be called in that order, and one PanBy is one
// frame's movement.
class ScrollAreaTest : public TouchFixture {
protected:
    // The area finds its screen rectangle through the main camera, and a pan that begins outside
    // that rectangle is ignored, so the tag is needed for the pans here to land.
    ScrollAreaTest() { camera->GetGameObject().SetTag("MainCamera"); }

    /// An area whose 40 x 40 frame is centred on the screen point (200, 150); with content 80 x 80
    /// its range is -40 to 40 on both axes and its bounce range -60 to 60. Started.
    VellScrollArea* Area(Vector2 content = {80, 80}, bool horizontal = true, bool vertical = true) {
        GameObject* go = Make("Area");
        // Inactive while frame, axes and content are set, so the area wakes with its final ranges.
        go->SetActive(false);
        auto* a = go->AddComponent<VellScrollArea>();
        a->View()->SetFrame(Box(200, 150, 40, 40));
        a->SetScrollsHorizontally(horizontal);
        a->SetScrollsVertically(vertical);
        a->SetScrollSize(content);
        go->SetActive(true);
        a->didScroll = [this](VellScrollArea&) { ++scrolled; };
        a->ScrollBegan.Subscribe([this](VellScrollArea&) { ++began; });
        a->ScrollEnded.Subscribe([this](VellScrollArea&) { ++ended; });
        Step(); // it starts, and its pan recogniser joins the gesture manager
        return a;
    }
    /// Presses at `from` and moves 15 pixels along `dir`, where the pan begins (with no movement).
    void BeginPan(Vector2 from, Vector2 dir = {1, 0}) {
        // The press gets a frame of its own before the move. Afterwards the finger is 15 pixels
        // past the starting point, and later steps count from there.
        finger = from;
        script.Press(0, finger);
        Step();
        PanBy(dir * 15.0f);
    }
    void PanBy(Vector2 d) {
        finger += d;
        script.MoveTo(0, finger);
        Step();
    }
    void Lift() {
        script.Release(0);
        Step();
    }

    Vector2 finger{0};
    int scrolled = 0, began = 0, ended = 0;
};

TEST_F(ScrollAreaTest, RangesFollowTheFrameTheContentTheBounceAndTheAxes) {
    struct Row {
        const char* what;
        Vector2 content, bounce;
        bool h, v;
        Vector2 size, min, max, minBounce, maxBounce;
    };
    // In the first row x may go 300 - 100 = 200 each way, and the bounce adds half the frame, 50.
    // On y nothing overflows, so just the bounce of 20 is left. Content smaller than the frame is
    // raised to it, which gives a range of 0 but keeps the bounce. An axis switched off has no
    // range at all, not even with content 300 wide.
    const Row rows[] = {
        {"content three frames wide", {300, 40}, {0.5f, 0.5f}, true, true, {300, 40}, {-200, 0}, {200, 0}, {-250, -20}, {250, 20}},
        {"content smaller than the frame", {50, 10}, {0.5f, 0.5f}, true, true, {100, 40}, {0, 0}, {0, 0}, {-50, -20}, {50, 20}},
        {"only vertical", {300, 100}, {0.5f, 0.5f}, false, true, {300, 100}, {0, -60}, {0, 60}, {0, -80}, {0, 80}},
        {"no bounce", {300, 100}, {0, 0}, true, true, {300, 100}, {-200, -60}, {200, 60}, {-200, -60}, {200, 60}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Built active and read without a step, so the ranges have to follow the setters directly.
        auto* a = Make("Area")->AddComponent<VellScrollArea>();
        a->View()->SetFrame(Box(0, 0, 100, 40));
        a->SetScrollsHorizontally(r.h);
        a->SetScrollsVertically(r.v);
        a->SetBounce(r.bounce);
        a->SetScrollSize(r.content);
        ExpectNear(a->ScrollSize(), r.size, "size");
        ExpectNear(a->MinOffset(), r.min, "min");
        ExpectNear(a->MaxOffset(), r.max, "max");
        ExpectNear(a->MinBounce(), r.minBounce, "min bounce");
        ExpectNear(a->MaxBounce(), r.maxBounce, "max bounce");
    }
}

TEST_F(ScrollAreaTest, OffsetWritesClampToTheBounceRangeAndSkipTheScrollersOwnPosition) {
    VellScrollArea* a = Area();
    // The limit is the bounce range of 60, not the scroll range of 40.
    a->SetOffset({100, -100});
    ExpectNear(a->Offset(), {60, -60});
    EXPECT_EQ(a->Scroller()->GetLocalPosition(), Vector3(60, -60, 0));

    // A scroller moved by hand past the range: a write of its own place changes nothing, and
    // narrowing the bounce (which writes the offset again) does not pull it back either.
    a->Scroller()->SetLocalPosition({55, 0, 0});
    // A write is compared with where the scroller stands, not with the stored offset. The scroller
    // is already at (55, 0), so nothing is stored and the offset stays at (60, -60).
    a->SetOffset({55, 0});
    ExpectNear(a->Offset(), {60, -60}, "the stored offset is untouched");
    // Half a unit on y makes the write differ from the scroller's place, so both axes are taken
    // over.
    a->SetOffset({55, 0.5f});
    ExpectNear(a->Offset(), {55, 0.5f});
    a->Scroller()->SetLocalPosition({55, 0.5f, 0});
    // Without bounce the limit drops to 40. The offset is written again with 55, but this equals
    // the scroller's place, so the write is skipped before any clamping.
    a->SetBounce({0, 0});
    ExpectNear(a->Offset(), {55, 0.5f}, "outside the new bounce range, still");
    EXPECT_EQ(a->Scroller()->GetLocalPosition(), Vector3(55, 0.5f, 0));
}

TEST_F(ScrollAreaTest, APullPastEachEdgeIsDampedToNothingAtTheBounceLimitAndPullsBackInwardAtFullRate) {
    for (Vector2 dir : {Vector2(1, 0), Vector2(-1, 0), Vector2(0, 1), Vector2(0, -1)}) {
        SCOPED_TRACE(testing::Message() << "towards " << dir.x << ", " << dir.y);
        VellScrollArea* a = Area();
        // Projecting on the pan's direction lets one set of numbers serve all four edges.
        const auto along = [&] { return glm::dot(a->Offset(), dir); };
        // The press is 10 behind the centre and the 15 pixels end 5 past it, both within the
        // frame's 20 each way, so the pan counts as the area's own.
        BeginPan(Vector2(200, 150) - dir * 10.0f, dir);
        EXPECT_EQ(began, 1);
        EXPECT_FLOAT_EQ(along(), 0) << "a pan begins without moving";
        PanBy(dir * 20.0f);
        PanBy(dir * 20.0f);
        EXPECT_FLOAT_EQ(along(), 40) << "at the edge";
        PanBy(dir * 10.0f);
        // The damping is 1 - overshoot / 20, taken from the offset before the step. At 40 the
        // overshoot is 0, so the full 10 go through.
        EXPECT_FLOAT_EQ(along(), 50) << "a step that starts at the edge is not damped";

        const Vector2 v0 = a->Velocity();
        PanBy(dir * 10.0f);
        // The overshoot is now 10 of 20, so half of the 10 is applied: 50 + 5 = 55.
        EXPECT_FLOAT_EQ(along(), 55) << "half way to the limit: half the movement";
        EXPECT_FLOAT_EQ(glm::dot(a->LastScrollAmount(), dir), 5);
        // The velocity blends two parts of the old value with one part of this frame's movement,
        // and then takes the same damping of a half.
        EXPECT_NEAR(glm::dot(a->Velocity(), dir), (2 * glm::dot(v0, dir) + 10) / 3 * 0.5f, 1e-5f) << "the velocity too";

        PanBy(dir * 30.0f);
        // At 55 the factor is 1 - 15 / 20, so 30 becomes 7.5. That would give 62.5, and the clamp
        // holds it at 60.
        EXPECT_FLOAT_EQ(along(), 60) << "a quarter of 30 would pass the limit: clamped";
        PanBy(dir * 10.0f);
        EXPECT_FLOAT_EQ(along(), 60) << "at the limit nothing moves outwards";
        EXPECT_FLOAT_EQ(glm::dot(a->Velocity(), dir), 0);
        PanBy(dir * -10.0f);
        EXPECT_FLOAT_EQ(along(), 50) << "inwards at full rate";
        StepFrames(5);
        EXPECT_FLOAT_EQ(along(), 50) << "no spring while the finger is down";
        EXPECT_EQ(ended, 0);
        Lift();
        EXPECT_EQ(ended, 1);
        EXPECT_LT(along(), 50) << "the spring acts once the finger is up";
        // The area goes at once, so that the next direction's pan cannot move it or count its
        // events.
        world().DestroyImmediate(&a->GetGameObject());
        began = ended = 0;
        Step();
    }
}

TEST_F(ScrollAreaTest, TheSpringRemovesFiveTimesTheFramesTimeOfTheOvershootAndNeverMoreThanAll) {
    struct Row {
        float dt, x;
    };
    // Past both edges by 10: the x edge at 40, the y edge at -40.
    for (const Row& r : {Row{1.0f / 60, 50 - 10.0f / 12}, Row{0.1f, 45}, Row{0.19f, 40.5f}, Row{0.3f, 40}}) {
        SCOPED_TRACE(r.dt);
        VellScrollArea* a = Area();
        a->SetOffset({50, -50});
        scrolled = 0;
        Step(r.dt);
        ExpectNear(a->Offset(), {r.x, -r.x}, "one frame of spring, with no velocity at all", 1e-4f);
        // The first row moves 0.83 on both axes, about 1.18 along the diagonal, and still raises
        // no event, so the unit is measured per axis.
        EXPECT_EQ(scrolled, r.x <= 49 ? 1 : 0) << "didScroll only for a step of a unit or more";
        world().DestroyImmediate(&a->GetGameObject());
    }

    VellScrollArea* a = Area();
    a->SetOffset({50, 0});
    StepFrames(30);
    // Each frame leaves 11/12 of the overshoot, so it shrinks without reaching 0: after 30 frames
    // about 0.74 remains, and the area still counts as out of bounds.
    EXPECT_NEAR(a->Offset().x, 40 + 10 * std::pow(11.0f / 12, 30.0f), 1e-3f);
    EXPECT_FLOAT_EQ(a->Offset().y, 0) << "an axis inside its range is left alone";
    EXPECT_TRUE(a->OutOfBounds());
}

TEST_F(ScrollAreaTest, MomentumDecaysByTheRateAndStopsInsideOnceTheVelocityIsAtMostOne) {
    VellScrollArea* a = Area();
    // At 60 frames a second 30 / 60 is a half.
    a->SetDecelerationRate(30); // half the velocity goes each frame
    BeginPan({190, 150});
    // Three steps of 9 end at 27, well inside the edge at 40, so neither damping nor spring mixes
    // with the momentum.
    for (int i = 0; i < 3; ++i) PanBy({9, 0});
    EXPECT_FLOAT_EQ(a->Offset().x, 27);
    Lift();
    int moving = 0;
    // The velocity is tested before each frame, as the area does, and the limit of 20 ends the
    // loop should the velocity fail to decay.
    while (std::abs(a->Velocity().x) > 1 && moving < 20) {
        const Vector2 v0 = a->Velocity(), o0 = a->Offset();
        Step();
        EXPECT_NEAR(a->Velocity().x, v0.x * 0.5f, 1e-5f);
        // The decay comes first and the movement uses the reduced velocity; the other order would
        // move twice as far here.
        EXPECT_NEAR(a->Offset().x, o0.x + a->Velocity().x, 1e-4f) << "the velocity is the frame's movement";
        ++moving;
    }
    EXPECT_GE(moving, 1) << "the lift left momentum";
    const Vector2 rest = a->Offset(), left = a->Velocity();
    EXPECT_GT(left.x, 0) << "the leftover velocity is kept";
    StepFrames(10);
    ExpectNear(a->Offset(), rest, "stopped");
    ExpectNear(a->Velocity(), left, "and not cleared");
    EXPECT_EQ(began, 1);
    EXPECT_EQ(ended, 1);
}

TEST_F(ScrollAreaTest, APanBegunOutsideTheScreenRectangleIsIgnoredToItsEndAndKeepsTheMomentum) {
    VellScrollArea* a = Area();
    EXPECT_EQ(a->ScreenRect(), Rect(180, 130, 40, 40)) << "the frame through the main camera";
    BeginPan({50, 50});
    PanBy({20, 0});
    Lift();
    ExpectNear(a->Offset(), {0, 0});
    EXPECT_EQ(began + ended, 0);

    // The slow decay leaves enough speed for the momentum to be seen during the second pan.
    a->SetDecelerationRate(6); // a tenth a frame
    BeginPan({190, 150});
    for (int i = 0; i < 3; ++i) PanBy({6, 0});
    Lift();
    const float afterLift = a->Offset().x;
    BeginPan({50, 50});
    PanBy({20, 0});
    EXPECT_GT(a->Offset().x, afterLift) << "the earlier pan's momentum goes on under the other finger";
    Lift();
    EXPECT_EQ(began, 1);
    EXPECT_EQ(ended, 1);
}

TEST_F(ScrollAreaTest, DidScrollNeedsAUnitOfMovementAndAVerticalAreaDropsItsSidewaysVelocity) {
    VellScrollArea* a = Area({80, 80}, false, true);
    BeginPan({200, 140}, {0, 1});
    scrolled = 0;
    // Two steps of 0.5 add up to a full unit on y, yet neither raises the event: small steps are
    // not saved up.
    PanBy({0.5f, 0.5f});
    PanBy({0.5f, 0.5f});
    EXPECT_EQ(scrolled, 0);
    EXPECT_FLOAT_EQ(a->Offset().y, 1);
    PanBy({6, 6});
    PanBy({6, 6});
    EXPECT_EQ(scrolled, 2);
    EXPECT_FLOAT_EQ(a->Offset().x, 0) << "no sideways scrolling";
    Lift();
    // The finger moved sideways as much as upwards after the pan began, so a velocity taken
    // straight from it would have an x part.
    EXPECT_EQ(a->Velocity().x, 0);
    EXPECT_GT(a->Velocity().y, 0);
}

TEST_F(ScrollAreaTest, TheScrollerIsMadeAtTheFramesMinimumCornerAndStartMovesItHome) {
    GameObject* go = Make("Area");
    go->SetActive(false);
    auto* a = go->AddComponent<VellScrollArea>();
    a->View()->SetFrame(Box(200, 150, 40, 40));
    Transform* scroller = a->Scroller();
    ASSERT_TRUE(scroller);
    EXPECT_EQ(scroller->GetGameObject().GetName(), "Scroller");
    EXPECT_EQ(scroller->GetParent(), &go->GetTransform());
    // The frame's centre (200, 150) less half its size of 20.
    EXPECT_EQ(scroller->GetLocalPosition(), Vector3(180, 130, 0));
    go->SetActive(true);
    Step();
    // The wanted offset is already (0, 0), but writes are compared with the scroller's place, and
    // that is (180, 130), so this write goes through.
    EXPECT_EQ(scroller->GetLocalPosition(), Vector3(0, 0, 0)) << "the first offset write finds it away from (0, 0)";
    EXPECT_EQ(go->GetTransform().GetChildCount(), 1);

    // An object that has a "Scroller" keeps it.
    GameObject* other = Make("Other");
    other->SetActive(false);
    GameObject* own = Make("Scroller");
    own->GetTransform().SetParent(&other->GetTransform(), false);
    own->GetTransform().SetLocalPosition({5, 5, 0});
    EXPECT_EQ(other->AddComponent<VellScrollArea>()->Scroller(), &own->GetTransform());
}

TEST_F(ScrollAreaTest, OnePanSubscriptionLastsWhileDisabledAndGoesWithTheArea) {
    VellScrollArea* a = Area();
    VellPanGestureRecognizer* pan = a->PanRecognizer();
    int others = 0;
    pan->gestureRecognizerEventHandler.Subscribe([&](VellGestureRecognizer&) { ++others; });
    // Taken after the test's own handler joined, so it counts both that one and the area's.
    const int handlers = pan->gestureRecognizerEventHandler.HandlerCount();
    for (int i = 0; i < 2; ++i) {
        a->SetEnabled(false);
        a->SetEnabled(true);
    }
    EXPECT_EQ(pan->gestureRecognizerEventHandler.HandlerCount(), handlers) << "connecting again replaced only its own";

    BeginPan({190, 150});
    PanBy({10, 0});
    // One handler left behind by each re-enable would have moved the area by 20 or 30.
    EXPECT_FLOAT_EQ(a->Offset().x, 10) << "moved once, not once per connect";
    EXPECT_EQ(others, 2) << "the other subscriber is still called";
    a->SetEnabled(false);
    PanBy({10, 0});
    EXPECT_FLOAT_EQ(a->Offset().x, 20) << "pans still reach a disabled area";
    Lift();

    // Destroys the component alone. The recogniser stays in use, so the area has to take its
    // handler off; the pan that follows would otherwise call into a destroyed area.
    world().DestroyImmediate(a);
    EXPECT_EQ(pan->gestureRecognizerEventHandler.HandlerCount(), handlers - 1);
    BeginPan({190, 150});
    PanBy({10, 0});
    Lift();
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

TEST_F(ScrollAreaTest, AViewOfZeroScaleScrollsWithoutProducingNaN) {
    VellScrollArea* a = Area();
    a->GetTransform().SetLocalScale({0, 0, 0});
    // Given by hand, because a frame scaled to nothing covers no screen area in which a pan could
    // begin.
    a->SetScreenRect(Rect(180, 130, 40, 40));
    BeginPan({190, 150});
    EXPECT_EQ(a->Velocity(), Vector2(0, 0)) << "the pan starts still";
    PanBy({6, 0});
    Lift();
    StepFrames(5);
    EXPECT_TRUE(std::isfinite(a->Offset().x) && std::isfinite(a->Velocity().x));
    // The pan gives 6, and anything beyond it is momentum, which shows that the velocity stayed
    // usable at zero scale.
    EXPECT_GT(a->Offset().x, 6);
}

} // namespace
