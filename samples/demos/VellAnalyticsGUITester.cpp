/*
 * Lays out two columns of buttons in each GUI pass and forwards each press to a static call of the
 * analytics manager. Positions are worked out anew from the current screen size, so the columns
 * follow a resize. This class keeps no record of whether a session or a timed event is open.
 */
#include "samples/demos/VellAnalyticsGUITester.h"

#include "engine/gui/Gui.h"
#include "engine/render/Screen.h"
#include "framework/core/VellAnalyticsManager.h"

namespace samples {

using Vellora::VellAnalyticsManager;

engine::Vector2 VellAnalyticsGUITester::ButtonSize(int screenWidth, int screenHeight) {
    if (screenWidth >= kLargeScreen || screenHeight >= kLargeScreen) return {360, 80};
    return {180, 40};
}

engine::Rect VellAnalyticsGUITester::ButtonRect(bool rightColumn, int row, int screenWidth, int screenHeight) {
    const engine::Vector2 size = ButtonSize(screenWidth, screenHeight);
    // On a screen 1024 wide the buttons are 360 wide, so the left column starts at 5 and the right
    // one at 1024 - 360 - 5 = 659.
    const float x = rightColumn ? float(screenWidth) - size.x - kMargin : kMargin;
    // Row 2 with buttons 80 high starts at 5 + 2 * (80 + 10) = 185.
    return engine::Rect(x, kMargin + float(row) * (size.y + kRowGap), size.x, size.y);
}

Vellora::AnalyticsParameters VellAnalyticsGUITester::Parameters() {
    Vellora::AnalyticsParameters parameters;
    parameters.emplace("akey1", "value1");
    parameters.emplace("bkey2", "value2");
    parameters.emplace("ckey3", "value3");
    parameters.emplace("dkey4", "value4");
    return parameters;
}

void VellAnalyticsGUITester::OnGUI() {
    const int w = engine::Screen::Width(), h = engine::Screen::Height();
    // These fix the column and the screen size, so the calls below differ only in row.
    auto left = [&](int row) { return ButtonRect(false, row, w, h); };
    auto right = [&](int row) { return ButtonRect(true, row, w, h); };
    // One call both draws the button and reports its press, so the action runs only in the pass
    // where it returns true.
    if (engine::Gui::Button(left(0), "Start Analytics Session")) VellAnalyticsManager::Init();
    if (engine::Gui::Button(left(1), "Log Event")) VellAnalyticsManager::LogEvent(kEvent);
    if (engine::Gui::Button(left(2), "Log Event with Params"))
        VellAnalyticsManager::LogEventWithParameters(kEventWithParams, Parameters());
    if (engine::Gui::Button(left(3), "Log Timed Event")) VellAnalyticsManager::LogTimedEvent(kTimedEvent);
    if (engine::Gui::Button(left(4), "Log Timed Event Params"))
        VellAnalyticsManager::LogTimedEventWithParameters(kTimedEvent, Parameters());
    if (engine::Gui::Button(right(0), "End Timed Event")) VellAnalyticsManager::EndTimedEvent(kTimedEvent);
    if (engine::Gui::Button(right(1), "End Timed w/ Params"))
        VellAnalyticsManager::EndTimedEventWithParameters(kTimedEvent, Parameters());
}

} // namespace samples
