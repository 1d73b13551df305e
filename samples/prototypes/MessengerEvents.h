/*
 * Builds event names at compile time as string views, with nested structs serving only as scopes.
 * The macro joins a path literal, a point and the constant's spelling, and is undefined at the end
 * so that it does not leak into including files. The path is typed by hand on each line and must
 * repeat the nesting, because the compiler does not compare the two.
 */
#pragma once
/// Names of events for a name-based event messenger, grouped by kind. Each name is the holder's
/// path below MessengerEvents, a point and the constant's own name, so the text says where it
/// is declared: MessengerEvents::InputEvent::SwipeUp::North is "InputEvent.SwipeUp.North".
#include <string_view>

// The constant's name is spelt once, for the member and for its text.
#define VELL_MESSENGER_EVENT(path, name) static constexpr std::string_view name = path "." #name

namespace samples {

struct MessengerEvents {
    // Adjacent literals are joined, so "GameEvent" "." "Pause" becomes "GameEvent.Pause".
    struct GameEvent {
        VELL_MESSENGER_EVENT("GameEvent", MusicLoopFinished);
        VELL_MESSENGER_EVENT("GameEvent", BeatAddedToBeatStream);
        VELL_MESSENGER_EVENT("GameEvent", ScoreBeat);
        VELL_MESSENGER_EVENT("GameEvent", BeatKilled);
        VELL_MESSENGER_EVENT("GameEvent", GameOver);
        VELL_MESSENGER_EVENT("GameEvent", EndGame);
        VELL_MESSENGER_EVENT("GameEvent", BeatEnteredPerfectZone);
        VELL_MESSENGER_EVENT("GameEvent", Pause);
        // The text keeps the constant's exact spelling, here "GameEvent.UnPause"; renaming a
        // constant also changes its text.
        VELL_MESSENGER_EVENT("GameEvent", UnPause);
    };
    struct GuiEvent {
        VELL_MESSENGER_EVENT("GuiEvent", ScoreUpdated);
        VELL_MESSENGER_EVENT("GuiEvent", MissUpdated);
        VELL_MESSENGER_EVENT("GuiEvent", GoodUpdated);
        VELL_MESSENGER_EVENT("GuiEvent", PerfectUpdated);
        VELL_MESSENGER_EVENT("GuiEvent", ScoreFieldFinished);
        VELL_MESSENGER_EVENT("GuiEvent", WaveSplashEvent);
    };
    // The path of these names includes the inner struct, which gives them three parts, such as
    // "InputEvent.Button.Single".
    struct InputEvent {
        struct Button {
            VELL_MESSENGER_EVENT("InputEvent.Button", Single);
            // Legal as a name because C++ tells Double from the keyword double.
            VELL_MESSENGER_EVENT("InputEvent.Button", Double);
            VELL_MESSENGER_EVENT("InputEvent.Button", Triple);
        };
        struct SwipeLeft {
            // Global occurs in five structs; only the path keeps "InputEvent.SwipeLeft.Global"
            // apart from "InputEvent.SwipeRight.Global".
            VELL_MESSENGER_EVENT("InputEvent.SwipeLeft", Global);
        };
        struct SwipeRight {
            VELL_MESSENGER_EVENT("InputEvent.SwipeRight", Global);
        };
        struct SwipeDown {
            VELL_MESSENGER_EVENT("InputEvent.SwipeDown", Global);
        };
        struct SwipeUp {
            VELL_MESSENGER_EVENT("InputEvent.SwipeUp", Global);
            VELL_MESSENGER_EVENT("InputEvent.SwipeUp", North);
            VELL_MESSENGER_EVENT("InputEvent.SwipeUp", South);
            VELL_MESSENGER_EVENT("InputEvent.SwipeUp", East);
            VELL_MESSENGER_EVENT("InputEvent.SwipeUp", West);
            VELL_MESSENGER_EVENT("InputEvent.SwipeUp", NorthWest);
            VELL_MESSENGER_EVENT("InputEvent.SwipeUp", SouthWest);
            VELL_MESSENGER_EVENT("InputEvent.SwipeUp", NorthEast);
            VELL_MESSENGER_EVENT("InputEvent.SwipeUp", SouthEast);
        };
        // Holds the same nine names as SwipeUp, so a line copied from there with its old path
        // would compile but carry a swipe's text.
        struct TapSingle {
            VELL_MESSENGER_EVENT("InputEvent.TapSingle", Global);
            VELL_MESSENGER_EVENT("InputEvent.TapSingle", North);
            VELL_MESSENGER_EVENT("InputEvent.TapSingle", South);
            VELL_MESSENGER_EVENT("InputEvent.TapSingle", East);
            VELL_MESSENGER_EVENT("InputEvent.TapSingle", West);
            VELL_MESSENGER_EVENT("InputEvent.TapSingle", NorthWest);
            VELL_MESSENGER_EVENT("InputEvent.TapSingle", SouthWest);
            VELL_MESSENGER_EVENT("InputEvent.TapSingle", NorthEast);
            VELL_MESSENGER_EVENT("InputEvent.TapSingle", SouthEast);
        };
    };
};

} // namespace samples

#undef VELL_MESSENGER_EVENT
