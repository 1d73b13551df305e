/*
 * Turns dates into the long English form and back, and supplies the current local time.
 * FormatLongDate and ParseLongDate share the two name tables and DayOfWeek, so the weekday is
 * derived from the date when writing and checked against it when reading. Parsing eats the text
 * from the front, piece by piece, and fails at the first piece that does not fit. Now asks the
 * current world's clock first and falls back on the system time.
 */
#include "engine/core/LocalClock.h"

#include <array>
#include <charconv>
#include <ctime>

namespace engine {

namespace {

constexpr std::array<const char*, 7> kWeekdays{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 12> kMonths{"January", "February", "March",     "April",   "May",      "June",
                                              "July",    "August",   "September", "October", "November", "December"};

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Eats `word` at the front of `text`; false when it is not there.
bool Take(std::string_view& text, std::string_view word) {
    if (text.substr(0, word.size()) != word) return false;
    text.remove_prefix(word.size());
    return true;
}

// The index of the name at the front of `text` (eaten); -1 when none matches.
template <std::size_t N>
int TakeName(std::string_view& text, const std::array<const char*, N>& names) {
    // No name in these tables is the beginning of another, so the first match is the only possible
    // one.
    for (std::size_t i = 0; i < N; ++i)
        if (Take(text, names[i])) return int(i);
    return -1;
}

// Plain decimal digits, at most `maxDigits`, no sign and no leading zero.
bool TakeNumber(std::string_view& text, int maxDigits, int& out) {
    // Counts one digit past the limit so that an overlong number is refused, not cut short.
    std::size_t n = 0;
    while (n < text.size() && n < std::size_t(maxDigits) + 1 && text[n] >= '0' && text[n] <= '9') ++n;
    if (n == 0 || n > std::size_t(maxDigits) || text[0] == '0') return false;
    std::from_chars(text.data(), text.data() + n, out);
    text.remove_prefix(n);
    return true;
}

} // namespace

int DayOfWeek(int year, int month, int day) {
    // Sakamoto's method.
    static constexpr int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count with the year before, which puts the leap day at the end of the
    // counted year.
    if (month < 3) year -= 1;
    // For December 7, 2026: 2026 + 506 - 20 + 5 + 4 + 7 = 2528, and 2528 % 7 = 1, Monday. The
    // second modulo lifts a negative remainder into 0..6.
    return ((year + year / 4 - year / 100 + year / 400 + t[month - 1] + day) % 7 + 7) % 7;
}

int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}

std::string FormatLongDate(const LocalDateTime& when) {
    // An out-of-range month is written as January, which keeps the month table lookups in bounds.
    const int m = when.month >= 1 && when.month <= 12 ? when.month : 1;
    return std::string(kWeekdays[std::size_t(DayOfWeek(when.year, m, when.day))]) + ", " + kMonths[std::size_t(m - 1)] +
           " " + std::to_string(when.day) + ", " + std::to_string(when.year);
}

std::optional<LocalDateTime> ParseLongDate(std::string_view text) {
    const int weekday = TakeName(text, kWeekdays);
    if (weekday < 0 || !Take(text, ", ")) return std::nullopt;
    const int month = TakeName(text, kMonths) + 1;
    LocalDateTime d;
    if (month < 1 || !Take(text, " ") || !TakeNumber(text, 2, d.day) || !Take(text, ", ") ||
        !TakeNumber(text, 4, d.year) || !text.empty())
        return std::nullopt;
    d.month = month;
    // TakeNumber has already refused zero, so only the upper end of the day needs a test.
    if (d.day > DaysInMonth(d.year, d.month) || DayOfWeek(d.year, d.month, d.day) != weekday) return std::nullopt;
    return d;
}

LocalDateTime LocalClock::Read() const { return m_fixed ? *m_fixed : SystemNow(); }

LocalDateTime LocalClock::Now() {
    World* world = World::Current();
    const LocalClock* clock = world ? world->GetSystem<LocalClock>() : nullptr;
    return clock ? clock->Read() : SystemNow();
}

LocalDateTime LocalClock::SystemNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

} // namespace engine
