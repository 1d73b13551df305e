#pragma once
/// What happened to a batted fruit on its way, one bit each. A spawn sets exactly NORMAL; the
/// field's targets add their bit and never take NORMAL away, so NORMAL alone means the fruit met
/// no target. Only the fruit itself takes a bit away (FROZEN, when its ice breaks).
#include <cstdint>

namespace game {

enum class BALLSTATUS : std::uint32_t {
    NORMAL = 1,
    BRUISED = 2,
    BURNED = 4,
    EVICERATED = 8,
    SLICED = 16,
    FROZEN = 32,
    ELECTROCUTED = 64,
};

constexpr BALLSTATUS operator|(BALLSTATUS a, BALLSTATUS b) { return BALLSTATUS(std::uint32_t(a) | std::uint32_t(b)); }
constexpr BALLSTATUS operator&(BALLSTATUS a, BALLSTATUS b) { return BALLSTATUS(std::uint32_t(a) & std::uint32_t(b)); }
constexpr BALLSTATUS operator~(BALLSTATUS a) { return BALLSTATUS(~std::uint32_t(a)); }
constexpr BALLSTATUS& operator|=(BALLSTATUS& a, BALLSTATUS b) { return a = a | b; }
constexpr BALLSTATUS& operator&=(BALLSTATUS& a, BALLSTATUS b) { return a = a & b; }
/// The status holds every bit of `flags`.
constexpr bool HasStatus(BALLSTATUS status, BALLSTATUS flags) { return (status & flags) == flags; }

} // namespace game
