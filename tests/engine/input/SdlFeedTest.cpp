/*
 * Feeds SDL events to the input system and checks the touches, mouse, keys and text that come out.
 * The small helpers build an event and push it; PollAndStep then empties the queue into
 * HandleSdlEvent and runs a frame, after which the Input calls show the result. Events are handled
 * in the order they were pushed, which matters where a resize comes before a touch or a release
 * before a repeat.
 */
#include <cstdio>
#include <cstdlib>

#include <SDL.h>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/testing/WorldFixture.h"

using namespace engine;

namespace {

// Events go through SDL's own queue, as in the window runner: pushed, then polled and fed.
class SdlFeedTest : public test::WorldFixture {
protected:
    SdlFeedTest() : input(world().AddSystem<InputSystem>(800, 600)) {
        // Chosen before SDL starts; the dummy driver needs no display.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        // The result is kept for SetUp, because a fatal gtest assertion cannot be used in a
        // constructor.
        m_ok = SDL_Init(SDL_INIT_EVENTS) == 0;
    }
    ~SdlFeedTest() override { SDL_Quit(); }
    void SetUp() override { ASSERT_TRUE(m_ok) << SDL_GetError(); }

    // SDL copies the event into its queue, so the local may go. It returns 1 when the event was
    // added, 0 when a filter dropped it and a negative number on failure.
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // SDL gives finger positions as fractions of the window from 0 to 1, with y running down. The
    // default touch device is an ordinary one, not the id SDL uses for touches made from the
    // mouse.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    void MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    void Key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        Push(e);
    }
    // For a size change a and b are the new width and height; the focus event leaves them 0.
    void Window(Uint8 event, int a = 0, int b = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        e.window.data1 = a;
        e.window.data2 = b;
        Push(e);
    }
    /// What the runner does before each frame.
    void PollAndStep() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) input.HandleSdlEvent(e);
        Step();
    }

    InputSystem& input;

private:
    bool m_ok = false;
};

TEST_F(SdlFeedTest, FingerEventsBecomeTouchesInPixelsWithYUp) {
    Finger(SDL_FINGERDOWN, 4242, 0.25f, 0.75f);
    PollAndStep();
    ASSERT_EQ(Input::TouchCount(), 1);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 0); // SDL's large ids become small ones
    EXPECT_EQ(t.phase, TouchPhase::Began);
    // 0.25 of 800 is 200, and y is turned over: (1 - 0.75) of 600 is 150.
    EXPECT_EQ(t.position, Vector2(200, 150));

    Finger(SDL_FINGERMOTION, 4242, 0.5f, 0.5f);
    PollAndStep();
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.position, Vector2(400, 300));
    EXPECT_EQ(t.deltaPosition, Vector2(200, 150));

    PollAndStep();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    Finger(SDL_FINGERUP, 4242, 0.5f, 0.0f);
    PollAndStep();
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Ended);
    // The release carries a position of its own, and the touch ends there: y 0 at the top of the
    // window becomes 600.
    EXPECT_EQ(t.position, Vector2(400, 600));
    PollAndStep();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(SdlFeedTest, MouseStaysTheMouseAndSyntheticCopiesAreDropped) {
    MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
    Finger(SDL_FINGERDOWN, 0, 0.1f, 0.1f, SDL_MOUSE_TOUCHID);             // SDL's touch copy of the click
    MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 30, 40, SDL_TOUCH_MOUSEID); // SDL's mouse copy of a finger
    PollAndStep();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    // Mouse positions are whole pixels, so the flip is 600 - 1 - 20 = 579. The dropped right click
    // at (30, 40) did not move the mouse either.
    EXPECT_EQ(Input::MousePosition(), Vector2(10, 579));

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 799;
    motion.motion.y = 0;
    Push(motion);
    MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 799, 0);
    PollAndStep();
    EXPECT_EQ(Input::MousePosition(), Vector2(799, 599));
    // The left button is still down from the frame before, so it is held without a new down edge.
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    // SDL numbers the middle button 2 and the right one 3; here the middle is 2 and the right 1.
    EXPECT_TRUE(Input::GetMouseButtonDown(2));

    MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 799, 0);
    PollAndStep();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButton(2));
}

TEST_F(SdlFeedTest, KeysIgnoreRepeatsAndMapTheBackAndMenuKeys) {
    Key(SDL_KEYDOWN, SDLK_AC_BACK);
    Key(SDL_KEYDOWN, SDLK_APPLICATION);
    Key(SDL_KEYDOWN, SDLK_a);
    PollAndStep();
    EXPECT_TRUE(Input::GetKeyDown(Input::kBackKey));
    EXPECT_TRUE(Input::GetKeyDown(Input::kMenuKey));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));

    Key(SDL_KEYUP, SDLK_a);
    Key(SDL_KEYDOWN, SDLK_a, 1); // auto-repeat while held: not a new press
    PollAndStep();
    // The repeat came after the release, so taking it for a press would leave A held with no
    // release to follow.
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));

    // The two keys are let go under other SDL codes than they were pressed with. Both codes map to
    // one key, so nothing stays held.
    Key(SDL_KEYUP, SDLK_ESCAPE);
    Key(SDL_KEYUP, SDLK_MENU);
    PollAndStep();
    EXPECT_TRUE(Input::GetKeyUp(Input::kBackKey));
    EXPECT_TRUE(Input::GetKeyUp(Input::kMenuKey));
    EXPECT_FALSE(Input::AnyKey());
}

TEST_F(SdlFeedTest, TypedTextLastsOneFrameWithBackspacesAndReturnsInOrder) {
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    std::snprintf(t.text.text, sizeof t.text.text, "%s", "ab");
    Push(t);
    Key(SDL_KEYDOWN, SDLK_BACKSPACE);
    Key(SDL_KEYDOWN, SDLK_BACKSPACE, 1); // held: it types on, though it is no new press
    Key(SDL_KEYUP, SDLK_BACKSPACE);
    Key(SDL_KEYDOWN, SDLK_KP_ENTER);
    PollAndStep();
    // The text comes first, then one backspace for the press and one for the repeat, nothing for
    // the key's release, and a return for the keypad's Enter.
    EXPECT_EQ(Input::InputString(), "ab\b\b\r");
    PollAndStep();
    EXPECT_EQ(Input::InputString(), "");
}

TEST_F(SdlFeedTest, WindowResizeRescalesAndFocusLossReleasesEverything) {
    // Queued ahead of the finger, so the touch is scaled to the new size: 0.5 of 400 is 200 and (1
    // - 0.25) of 200 is 150. The old size would give (400, 450).
    Window(SDL_WINDOWEVENT_SIZE_CHANGED, 400, 200);
    Finger(SDL_FINGERDOWN, 1, 0.5f, 0.25f);
    Key(SDL_KEYDOWN, SDLK_LALT);
    PollAndStep();
    EXPECT_EQ(input.GetScreenWidth(), 400);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(200, 150));
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftAlt));

    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    PollAndStep();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftAlt));
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftAlt));
    // The finger's late release finds nothing to end.
    Finger(SDL_FINGERUP, 1, 0.5f, 0.25f);
    PollAndStep();
    EXPECT_EQ(Input::TouchCount(), 0);
}

} // namespace
