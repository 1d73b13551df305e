#pragma once
/// Seven immediate-mode buttons that drive the analytics facade: a left column that starts the
/// session and logs plain, parametered and timed events, and a right column that ends the timed
/// event. The timed ones all use "Timed Event", so that each end closes what was opened.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Geometry.h"
#include "engine/core/Math.h"
#include "framework/core/VellAnalyticsImplementor.h"

namespace samples {

class VellAnalyticsGUITester : public engine::Behaviour {
public:
    static constexpr const char* kEvent = "Event Happened";
    static constexpr const char* kEventWithParams = "EventWithParams";
    static constexpr const char* kTimedEvent = "Timed Event";
    static constexpr int kLargeScreen = 960;
    static constexpr float kMargin = 5, kRowGap = 10;

    /// 360 by 80 when the screen is at least 960 wide or, narrower, at least 960 high; else 180 by 40.
    static engine::Vector2 ButtonSize(int screenWidth, int screenHeight);
    /// The button at `row` (from 0) of the left or the right column, in interface pixels from
    /// the screen's top left.
    static engine::Rect ButtonRect(bool rightColumn, int row, int screenWidth, int screenHeight);
    /// "akey1" to "value1" ... "dkey4" to "value4".
    static Vellora::AnalyticsParameters Parameters();

    void OnGUI() override;
};

} // namespace samples
