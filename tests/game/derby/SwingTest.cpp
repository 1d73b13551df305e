// The swing: the swipe recognisers' states forwarded as the swing's two events, and the bat put at
// the finger with a speed measured from the touch.
#include <cmath>
#include <string>
#include <vector>

#include "DerbySceneFixture.h"
#include "game/derby/HRD_InputManager.h"

namespace derbytest {
namespace {

using Vellora::Vell_GestureRecognizerState;
using Vellora::Vell_SwipeGestureRecognizer;

/// A swipe recogniser whose reports the test makes.
class ScriptedSwipe : public Vell_SwipeGestureRecognizer {
public:
    void Report(State s) {
        m_state = s;
        gestureRecognizerEventHandler.Raise(*this);
    }
    /// The record its first slot points at, as a swipe would have filled it.
    void SetFirstTouch(const Vellora::Vell_GestureTouch& t) { *gestureTouches().front() = t; }
};

// ---- the input's two events ------------------------------------------------------------------------

class SwingInput : public DerbyFixture {
protected:
    struct Journal {
        std::vector<std::string> lines;
    };
    /// An input manager over a right and an up swipe (and a left one it must not hear), with
    /// every event written down as "start <recogniser>" or "end <recogniser>".
    HRD_InputManager* MakeInput(bool withRecognisers = true) {
        World::BuildScope scope(world());
        GameObject* go = Make("InputManager");
        right = go->AddComponent<ScriptedSwipe>();
        up = go->AddComponent<ScriptedSwipe>();
        left = go->AddComponent<ScriptedSwipe>();
        auto* input = go->AddComponent<HRD_InputManager>();
        if (withRecognisers) {
            input->swipeRight = right;
            input->swipeUp = up;
            input->swipeLeft = left;
        }
        auto name = [this](Vellora::Vell_GestureRecognizer* r) { return r == right ? "right" : r == up ? "up" : "?"; };
        input->SwingBatStart.Subscribe([this, name](auto* r) { journal.lines.push_back(std::string("start ") + name(r)); });
        input->SwingBatEnd.Subscribe([this, name](auto* r) { journal.lines.push_back(std::string("end ") + name(r)); });
        return input;
    }
    ScriptedSwipe *right = nullptr, *up = nullptr, *left = nullptr;
    Journal journal;
};

TEST_F(SwingInput, EachStateOfBothSwipesRaisesItsEventsStartFirst) {
    using S = Vell_GestureRecognizerState;
    MakeInput();
    struct Row {
        S state;
        std::vector<std::string> right; // what a report of the right swipe raises
    };
    const Row rows[] = {
        {S::Possible, {}},
        {S::Began, {"start right"}},
        {S::Changed, {"start right"}},
        {S::Ended, {"start right", "end right"}},
        {S::Cancelled, {"end right"}},
        {S::Failed, {"end right"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(int(r.state));
        journal.lines.clear();
        right->Report(r.state);
        EXPECT_EQ(journal.lines, r.right);
        journal.lines.clear();
        up->Report(r.state);
        std::vector<std::string> fromUp;
        for (const std::string& line : r.right) fromUp.push_back(line.substr(0, line.find(' ')) + " up");
        EXPECT_EQ(journal.lines, fromUp);
        journal.lines.clear();
        left->Report(r.state); // given, never listened to
        EXPECT_TRUE(journal.lines.empty());
    }
}

TEST_F(SwingInput, DisablingStopsBothEventsAndWithoutRecognisersNothingIsRaised) {
    HRD_InputManager* input = MakeInput();
    input->SetEnabled(false);
    right->Report(Vell_GestureRecognizerState::Ended);
    up->Report(Vell_GestureRecognizerState::Began);
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_EQ(right->gestureRecognizerEventHandler.HandlerCount(), 0);
    input->SetEnabled(true);
    up->Report(Vell_GestureRecognizerState::Began);
    EXPECT_EQ(journal.lines, std::vector<std::string>{"start up"});

    // Neither recogniser set: enabling and disabling do nothing.
    journal.lines.clear();
    HRD_InputManager* bare = MakeInput(false);
    bare->SetEnabled(false);
    bare->SetEnabled(true);
    right->Report(Vell_GestureRecognizerState::Ended);
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_TRUE(bare->InputEnabled());
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

// ---- the bat at the finger ------------------------------------------------------------------------

class Swing : public DerbySceneFixture {
protected:
    /// The scene with a scripted swipe in place of the right swipe, a pitch that can be hit, and
    /// an audible swing.
    void BuildHittable() {
        Build();
        swipe = Find("InputManager")->AddComponent<ScriptedSwipe>();
        Step(); // it starts: its slots are ready
        GiveClip("Swing Swing", 0.5);
        Access::CanHitBall(*manager) = true;
    }
    /// A touch that moved `moved` pixels in `dt` seconds.
    static Vellora::Vell_GestureTouch Touch(Vector2 position, Vector2 moved, float dt) {
        Vellora::Vell_GestureTouch t;
        t.fingerId = 0;
        t.phase = TouchPhase::Moved;
        t.position = position;
        t.deltaPosition = moved;
        t.deltaTime = dt;
        return t;
    }
    Vector3 BatAt() const { return Find("Bat")->GetTransform().GetPosition(); }
    ScriptedSwipe* swipe = nullptr;
};

TEST_F(Swing, TheBatGoesToTheFingerAndItsSpeedIsClampedAndNeverNaN) {
    BuildHittable();
    struct Row {
        const char* what;
        Vector2 moved;
        float dt;
        bool retinal;
        float speed;
    };
    const Row rows[] = {
        {"3000 px/s", {30, 0}, 0.01f, true, 3000},
        {"diagonal 5000 px/s", {30, 40}, 0.01f, true, 5000},
        {"above the top speed", {100, 0}, 0.01f, true, 9000},
        {"exactly the top speed", {90, 0}, 0.01f, true, 9000},
        {"very slow", {1, 0}, 0.01f, true, 300},
        {"still in a step of no time", {0, 0}, 0, true, 300},
        {"moved in a step of no time", {5, 0}, 0, true, 9000},
        {"iPhone or iPad: 1.75 times", {30, 0}, 0.01f, false, 5250},
        {"iPhone or iPad: slow stays slow", {1, 0}, 0.01f, false, 300},
        {"iPhone or iPad: past the top", {60, 0}, 0.01f, false, 9000},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Access::Retinal(*manager) = r.retinal;
        swipe->SetFirstTouch(Touch({480, 320}, r.moved, r.dt));
        manager->SwingBatStart(swipe);
        EXPECT_FLOAT_EQ(Access::BatSpeed(*manager), r.speed);
        EXPECT_TRUE(Access::HasTouch(*manager));
    }
    EXPECT_TRUE(Vellora::Vell_SoundManager::IsPlayingTrack("Swing Swing"));
    // The finger's screen point on the plane of the pitch (20 in front of the camera at z -20).
    const Camera& camera = *manager->cameraManager->GetCamera();
    for (const Vector3 target : {Vector3(0, 2, 0), Vector3(1.5f, 0.5f, 0), Vector3(-4, 6, 0)}) {
        const Vector3 screen = camera.WorldToScreenPoint(target);
        swipe->SetFirstTouch(Touch({screen.x, screen.y}, {10, 10}, 0.01f));
        manager->SwingBatStart(swipe);
        EXPECT_NEAR(glm::distance(BatAt(), target), 0, 1e-3f);
    }
    manager->SwingBatEnd();
    EXPECT_EQ(BatAt(), Vector3(-50, -6.2f, 0));
    EXPECT_FALSE(Access::HasTouch(*manager));
}

TEST_F(Swing, NotHittableTheSwipeDoesNothing) {
    BuildHittable();
    Access::CanHitBall(*manager) = false;
    Access::BatSpeed(*manager) = 1234;
    swipe->SetFirstTouch(Touch({480, 320}, {30, 0}, 0.01f));
    manager->SwingBatStart(swipe);
    EXPECT_EQ(BatAt(), Vector3(-50, -6.2f, 0));
    EXPECT_FLOAT_EQ(Access::BatSpeed(*manager), 1234);
    EXPECT_FALSE(Access::HasTouch(*manager));
    EXPECT_FALSE(Vellora::Vell_SoundManager::IsPlayingTrack("Swing Swing"));
}

} // namespace
} // namespace derbytest
