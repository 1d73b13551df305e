// The local clock a world may hold, and the English long date written and read back with it.
#include <gtest/gtest.h>

#include "engine/core/LocalClock.h"
#include "engine/testing/WorldFixture.h"

using namespace engine;

namespace {

TEST(LongDate, IsWrittenWithTheWeekdayAndNoLeadingZero) {
    const std::pair<LocalDateTime, const char*> table[] = {
        {{2026, 12, 7, 23, 59, 59}, "Monday, December 7, 2026"},
        {{2024, 2, 29}, "Thursday, February 29, 2024"},
        {{2000, 1, 1}, "Saturday, January 1, 2000"},
        {{1999, 12, 31}, "Friday, December 31, 1999"},
        {{2027, 7, 4}, "Sunday, July 4, 2027"},
    };
    for (const auto& [date, text] : table) {
        EXPECT_EQ(FormatLongDate(date), text);
        EXPECT_EQ(ParseLongDate(text), date.Date()) << text << " reads back as its day";
    }
}

TEST(LongDate, AnythingButThatFormReadsAsNone) {
    const char* refused[] = {
        "Monday, December 07, 2026",  // a leading zero
        "Tuesday, December 7, 2026",  // another weekday
        "Friday, February 29, 2025",  // no such day
        "Monday, Dec 7, 2026",        // a short month
        "monday, december 7, 2026",   // letter case
        "Monday December 7 2026",     // no commas
        "Monday, December 7, 2026 ",  // a trailing space
        "Monday, December 7, 20260",  // five digits
        "Monday, December 0, 2026",
        "lundi 7 décembre 2026",
        "",
    };
    for (const char* text : refused) EXPECT_FALSE(ParseLongDate(text)) << text;
}

class LocalClockTest : public test::WorldFixture {};

TEST_F(LocalClockTest, AWorldsClockAnswersWhatItIsSetToOrTheSystemsTime) {
    const LocalDateTime system = LocalClock::Now();
    EXPECT_GE(system.year, 2024) << "no clock in the world: the machine's local time";
    LocalClock& clock = world().AddSystem<LocalClock>(LocalDateTime{2026, 12, 7, 9, 30, 0});
    EXPECT_EQ(LocalClock::Now(), (LocalDateTime{2026, 12, 7, 9, 30, 0}));
    clock.Set({2030, 1, 2});
    EXPECT_EQ(LocalClock::Now(), (LocalDateTime{2030, 1, 2}));
    clock.FollowSystem();
    EXPECT_GE(LocalClock::Now().year, 2024);
}

} // namespace
