/*
 * Turns one JSON entry of an atlas description into a pixel size and a UV rectangle. Both readers
 * report into one flag, so a bad number becomes 0, the other values are still read, and the
 * caller's flag is set but never cleared.
 */
#include "framework/ui/VellAtlasItem.h"

#include <cmath>

#include "framework/ui/UiTolerance.h"

namespace Vellora {

namespace {

/// A whole number of pixels; a fraction rounds to the nearest, halves to the even one.
float WholeNumber(const engine::Json& entry, const char* key, bool& bad) {
    auto it = entry.find(key);
    if (it == entry.end()) return 0;
    if (it->is_number_integer()) {
        if (it->is_number_unsigned()) {
            // Compared while still unsigned, so a value past the 32-bit limit cannot wrap into a
            // plausible size.
            const auto u = it->get<std::uint64_t>();
            if (u <= std::uint64_t(std::numeric_limits<std::int32_t>::max())) return float(u);
        } else if (auto i = ToInt(double(it->get<std::int64_t>()))) {
            return float(*i);
        }
    } else if (it->is_number()) {
        if (auto i = ToInt(RoundHalfEven(it->get<double>()))) return float(*i);
    }
    bad = true;
    return 0;
}

/// A UV edge, kept in single precision.
float Edge(const engine::Json& entry, const char* key, bool& bad) {
    auto it = entry.find(key);
    if (it == entry.end()) return 0;
    if (it->is_number()) {
        const float f = float(it->get<double>());
        // Tested after narrowing, because a finite double can be too large for a float.
        if (std::isfinite(f)) return f;
    }
    bad = true;
    return 0;
}

} // namespace

VellAtlasItem::VellAtlasItem(const engine::Json& entry, bool* badNumber) {
    if (!entry.is_object()) return;
    bool bad = false;
    _size = {WholeNumber(entry, "w", bad), WholeNumber(entry, "h", bad)};
    const float l = Edge(entry, "l", bad), r = Edge(entry, "r", bad), t = Edge(entry, "t", bad), b = Edge(entry, "b", bad);
    // Edges l 0.25, r 0.5, t 1, b 0.75 give x 0.25, y 0.75, width 0.25 and height 0.25.
    _uvs = engine::Rect(l, b, r - l, t - b);
    if (bad && badNumber) *badNumber = true;
}

} // namespace Vellora
