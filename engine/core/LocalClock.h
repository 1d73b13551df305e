#pragma once
/// The local date and time of day, to the second, and the English long date the game stores
/// ("Monday, December 7, 2026"). A world may hold a LocalClock set to a fixed moment (tests do);
/// without one, or while its clock follows the system, `LocalClock::Now()` reads the machine's
/// local time.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/World.h"

namespace engine {

struct LocalDateTime {
    int year = 1970;
    int month = 1; ///< 1..12
    int day = 1;   ///< 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;

    /// The calendar day alone, at midnight.
    LocalDateTime Date() const { return {year, month, day, 0, 0, 0}; }
    bool operator==(const LocalDateTime&) const = default;
};

/// 0 Sunday .. 6 Saturday, on the proleptic Gregorian calendar.
int DayOfWeek(int year, int month, int day);
/// Days in that month of that year; 0 for a month outside 1..12.
int DaysInMonth(int year, int month);
/// "Monday, December 7, 2026": weekday, month name, day without a leading zero, four-digit year.
std::string FormatLongDate(const LocalDateTime& when);
/// The date of a text in exactly that form, at midnight; none for anything else (a day the
/// month lacks, a weekday that does not match the date, other words or spacing).
std::optional<LocalDateTime> ParseLongDate(std::string_view text);

class LocalClock final : public WorldSystem {
public:
    /// Follows the system's local time until set.
    LocalClock() = default;
    explicit LocalClock(const LocalDateTime& fixed) : m_fixed(fixed) {}

    void Set(const LocalDateTime& when) { m_fixed = when; }
    void FollowSystem() { m_fixed.reset(); }
    LocalDateTime Read() const;

    /// The live world's clock, else the system's local time.
    static LocalDateTime Now();
    static LocalDateTime SystemNow();

private:
    std::optional<LocalDateTime> m_fixed;
};

} // namespace engine
