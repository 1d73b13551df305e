/*
 * Maps a fraction of the way through a move to an eased fraction, and converts between eases and
 * their names. Both name lookups search one table, so a new ease needs an entry there as well as a
 * case in Evaluate.
 */
#include "engine/services/Ease.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;

struct Named {
    Ease ease;
    const char* name;
};
constexpr Named kNames[] = {
    {Ease::Linear, "linear"},        {Ease::InQuad, "easeInQuad"},   {Ease::OutQuad, "easeOutQuad"},
    {Ease::InOutQuad, "easeInOutQuad"}, {Ease::InCubic, "easeInCubic"}, {Ease::OutCubic, "easeOutCubic"},
    {Ease::InOutCubic, "easeInOutCubic"}, {Ease::InSine, "easeInSine"}, {Ease::OutSine, "easeOutSine"},
    {Ease::InOutSine, "easeInOutSine"},
};

bool SameLetters(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    // The casts matter too: tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
} // namespace

float Evaluate(Ease ease, float t) {
    // A t outside the range holds at the start or end value instead of overshooting.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    // The two halves mirror each other and meet at 0.5: t 0.25 gives 0.125 and t 0.75 gives 0.875.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: { float u = 1 - t; return 1 - u * u * u; }
    case Ease::InOutCubic: { float u = 1 - t; return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u; }
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return 0.5f * (1 - std::cos(t * kPi));
    }
    // Reached only by a value that is not one of the enumerators.
    return t;
}

Ease EaseFromName(std::string_view name) {
    for (const Named& n : kNames)
        if (SameLetters(n.name, name)) return n.ease;
    LogWarning("Ease: unknown ease \"" + std::string(name) + "\"; moving linearly");
    return Ease::Linear;
}

const char* NameOf(Ease ease) {
    for (const Named& n : kNames)
        if (n.ease == ease) return n.name;
    return "linear";
}

} // namespace engine
