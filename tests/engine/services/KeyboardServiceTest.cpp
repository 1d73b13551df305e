/*
 * Exercises two keyboards that share one model: Open returns a handle whose text changes until it
 * is submitted or cancelled. The scripted one is driven by direct calls, while the desktop one is
 * fed SDL events and reports whether it used each of them. Only one handle is open at a time, and
 * a cancelled one never counts as done.
 */
#include <memory>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/services/DesktopKeyboard.h"
#include "engine/services/ScriptedKeyboard.h"
#include "engine/testing/WorldFixture.h"

using namespace engine;

namespace {

class KeyboardTest : public test::WorldFixture {};

TEST_F(KeyboardTest, ScriptedKeyboardRecordsTheOpeningAndFinishes) {
    auto& keys = world().AddSystem<ScriptedKeyboard>();
    KeyboardOptions o;
    o.autocorrect = true;
    o.secure = true;
    o.placeholder = "Name";
    auto k = keys.Open("Brunn", KeyboardKind::NamePhonePad, o);
    ASSERT_EQ(keys.GetOpenings().size(), 1u);
    EXPECT_EQ(keys.GetOpenings()[0].text, "Brunn");
    EXPECT_EQ(keys.GetOpenings()[0].kind, KeyboardKind::NamePhonePad);
    EXPECT_TRUE(keys.GetOpenings()[0].options.autocorrect);
    EXPECT_EQ(keys.GetOpenings()[0].options.placeholder, "Name");

    // The é takes two bytes in UTF-8, so a backspace that removed one byte would leave a broken
    // character behind.
    keys.Type("a\xC3\xA9");  // "aé"
    keys.Backspace();         // removes the whole é
    keys.Type("\nz");         // single line: no break
    EXPECT_EQ(k->GetText(), "Brunnaz");
    // Brunn plus a and z makes seven characters, each shown as a star because the secure option is
    // set; GetText still returns the real text.
    EXPECT_EQ(k->GetDisplayText(), "*******");
    EXPECT_TRUE(k->IsActive());
    EXPECT_FALSE(k->IsDone());
    keys.Submit();
    EXPECT_TRUE(k->IsDone());
    EXPECT_FALSE(k->IsActive());
    EXPECT_FALSE(k->WasCanceled());
    EXPECT_EQ(keys.GetOpen(), nullptr);
    keys.Type("late"); // nothing is open
    EXPECT_EQ(k->GetText(), "Brunnaz");
}

// A handle that loses its place ends as cancelled, so code waiting on it is released without
// taking the text as submitted.
TEST_F(KeyboardTest, OpeningAnotherClosesTheFirstWithoutDone) {
    auto& keys = world().AddSystem<ScriptedKeyboard>();
    auto first = keys.Open("one", KeyboardKind::Default);
    auto second = keys.Open("two", KeyboardKind::EmailAddress);
    EXPECT_TRUE(first->WasCanceled());
    EXPECT_FALSE(first->IsDone());
    EXPECT_EQ(keys.GetOpen(), second);
    keys.Close();
    EXPECT_TRUE(second->WasCanceled());
}

SDL_Event Text(const char* s) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event holds a fixed array; strlcpy cuts longer text to fit and always ends it with a
    // zero.
    SDL_strlcpy(e.text.text, s, sizeof e.text.text);
    return e;
}
SDL_Event Key(SDL_Keycode k, Uint16 mod = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    e.key.keysym.mod = mod;
    return e;
}

TEST_F(KeyboardTest, DesktopKeyboardTakesWindowTextInput) {
    auto& keys = world().AddSystem<DesktopKeyboard>(false);
    EXPECT_FALSE(keys.HandleEvent(Text("x"))) << "nothing open: the game gets the key";
    auto k = keys.Open("", KeyboardKind::Default);
    EXPECT_TRUE(keys.HandleEvent(Text("ab")));
    EXPECT_TRUE(keys.HandleEvent(Key(SDLK_BACKSPACE)));
    // Keys the keyboard has no use for are reported as unhandled even while it is open.
    EXPECT_FALSE(keys.HandleEvent(Key(SDLK_LEFT)));
    StepFrames(3);
    EXPECT_FALSE(k->IsDone()) << "a windowed keyboard waits for the player";
    EXPECT_TRUE(keys.HandleEvent(Key(SDLK_RETURN)));
    EXPECT_TRUE(k->IsDone());
    EXPECT_EQ(k->GetText(), "a");

    KeyboardOptions multi;
    multi.multiline = true;
    auto m = keys.Open("l1", KeyboardKind::Default, multi);
    // With multiline set, Return adds a line break and leaves the keyboard open; Ctrl+Return below
    // is what submits.
    keys.HandleEvent(Key(SDLK_RETURN));
    keys.HandleEvent(Text("l2"));
    EXPECT_TRUE(m->IsActive());
    keys.HandleEvent(Key(SDLK_RETURN, KMOD_LCTRL));
    EXPECT_TRUE(m->IsDone());
    EXPECT_EQ(m->GetText(), "l1\nl2");

    auto c = keys.Open("keep", KeyboardKind::Default);
    keys.HandleEvent(Key(SDLK_ESCAPE));
    EXPECT_TRUE(c->WasCanceled());
}

// The flag passed to AddSystem selects the headless form, where nobody can type. The handle stays
// open until the next step and then finishes with its starting text, so waiting code still moves
// on.
TEST_F(KeyboardTest, HeadlessDesktopKeyboardFinishesWithItsText) {
    auto& keys = world().AddSystem<DesktopKeyboard>(true);
    auto k = keys.Open("Glass-jaw Brunn", KeyboardKind::Default);
    EXPECT_FALSE(k->IsDone());
    Step();
    EXPECT_TRUE(k->IsDone());
    EXPECT_EQ(k->GetText(), "Glass-jaw Brunn");
}

} // namespace
