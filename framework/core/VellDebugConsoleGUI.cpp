/*
 * Draws a console overlay whose sizes are fractions of the screen, and writes a timed test line to
 * the engine log. Closed, it is a single button; open, it is a command row with an optional panel
 * above it showing the text HandleLog has gathered.
 */
#include "framework/core/VellDebugConsoleGUI.h"

#include <chrono>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/gui/Gui.h"
#include "engine/render/Screen.h"

namespace Vellora {

namespace {

std::string LocalDateTime() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    // Twelve-hour clock: 13:05:09 is written as 01:05:09 PM.
    std::strftime(text, sizeof text, "%m/%d/%Y %I:%M:%S %p", &local);
    return text;
}

void EmptyBoxedArea(const engine::Rect& r) {
    engine::Gui::Box(r, "");
    engine::GuiLayout::BeginArea(r);
    engine::GuiLayout::EndArea();
}

} // namespace

// Text is appended as given, with no line break added, so callers supply their own.
void VellDebugConsoleGUI::HandleLog(const std::string& newLog) {
    engine::Log("Log Recieved", this);
    log += newLog;
}

void VellDebugConsoleGUI::Update() {
    // The counter is tested before it grows, so the first line comes on frame 0, then on 60, 120
    // and so on.
    if (i % 60 == 0) engine::Log("Test Log: " + LocalDateTime(), this);
    ++i;
}

void VellDebugConsoleGUI::OnGUI() {
    if (!useOnGUI) return;
    using engine::GuiLayout;
    using engine::Rect;
    const float W = float(engine::Screen::Width());
    const float H = float(engine::Screen::Height());
    if (!show) {
        if (engine::Gui::Button(Rect(0.8f * W, 0, 0.2f * W, 0.1f * H), "Console")) show = true;
        return;
    }
    // On a 1000 by 500 screen the row starts at y 475 and is 25 high; the panel below spans y 250
    // to 475, ending where the row begins.
    const Rect row(0, 0.95f * H, W, 0.05f * H);
    const float h = 0.05f * H;
    engine::Gui::Box(row, "");
    GuiLayout::BeginArea(row);
    GuiLayout::BeginHorizontal();
    GuiLayout::Label("Command:", {GuiLayout::Width(0.15f * W), GuiLayout::Height(h)});
    command = GuiLayout::TextField(command, {GuiLayout::Width(0.6f * W), GuiLayout::Height(h)});
    GuiLayout::Button("Enter", {GuiLayout::Width(0.1f * W), GuiLayout::Height(h)});
    // Flipped before the panel test below, so the change takes effect within this same call.
    if (GuiLayout::Button(expand ? "-" : "+", {GuiLayout::Height(h)})) expand = !expand;
    const bool close = GuiLayout::Button("X", {GuiLayout::Height(h)});
    GuiLayout::EndHorizontal();
    GuiLayout::EndArea();

    if (expand) {
        const float y = 0.5f * H, panelH = 0.45f * H;
        // The three boxes take 0.2, 0.65 and 0.15 of the width, which together fill it; a change
        // to one must be balanced in the others.
        EmptyBoxedArea(Rect(0, y, 0.2f * W, panelH));
        const Rect middle(0.2f * W, y, 0.65f * W, panelH);
        engine::Gui::Box(middle, "");
        GuiLayout::BeginArea(middle);
        scrollPosition = GuiLayout::BeginScrollView(scrollPosition);
        GuiLayout::Label(log);
        GuiLayout::EndScrollView();
        GuiLayout::EndArea();
        EmptyBoxedArea(Rect(0.85f * W, y, 0.15f * W, panelH));
    }
    // Closed after the frame's drawing so every Begin has its End.
    if (close) show = false;
}

} // namespace Vellora
