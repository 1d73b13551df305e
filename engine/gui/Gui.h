#pragma once
/// The immediate-mode debug interface that components draw in their OnGUI, during the world's
/// interface pass (see GuiSystem). Rectangles are pixel rectangles with the origin at the top
/// left of the screen and y growing downwards; inside an area they are relative to the area.
/// Controls are told apart by the order they are drawn in, as in any immediate-mode interface.
/// Outside the interface pass every call logs an error and answers nothing pressed.
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/Geometry.h"
#include "engine/core/Math.h"

namespace engine {

struct Gui {
    /// True in the frame the button is released over after being pressed on it.
    static bool Button(const Rect& rect, std::string_view text);
    /// A framed box with its text centred.
    static void Box(const Rect& rect, std::string_view text);
    static void Label(const Rect& rect, std::string_view text);
    /// The text after this frame's editing.
    static std::string TextField(const Rect& rect, const std::string& text);

    /// Controls drawn while it is off show greyed and take no input; it is on again at the
    /// start of every interface pass.
    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    /// A control of the debug interface is being held (pressed and not yet released). The gesture
    /// layers ask it so that no touch reaches the scene meanwhile. False without a debug interface.
    static bool HasHotControl();
};

/// A size option of a laid-out control.
struct GuiOption {
    enum class Kind { Width, Height } kind;
    float value;
};
using GuiOptions = std::initializer_list<GuiOption>;

/// Controls placed one after another: down the screen (or the current area), or across inside a
/// horizontal row, each as large as its content unless a Width or Height option says otherwise.
struct GuiLayout {
    static GuiOption Width(float pixels) { return {GuiOption::Kind::Width, pixels}; }
    static GuiOption Height(float pixels) { return {GuiOption::Kind::Height, pixels}; }

    static bool Button(std::string_view text, GuiOptions options = {});
    static void Box(std::string_view text, GuiOptions options = {});
    static void Label(std::string_view text, GuiOptions options = {});
    static std::string TextField(const std::string& text, GuiOptions options = {});

    /// A region of the screen in which the following controls are laid out.
    static void BeginArea(const Rect& rect);
    static void EndArea();
    static void BeginHorizontal(GuiOptions options = {});
    static void EndHorizontal();
    /// A scrolled region; pass back what it returned last frame to keep the offset (in pixels).
    static Vector2 BeginScrollView(Vector2 scrollPosition, GuiOptions options = {});
    static void EndScrollView();
};

} // namespace engine
