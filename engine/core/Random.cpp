/*
 * Draws numbers from a Mersenne Twister, with Random forwarding each call to the current world's
 * source. InitState therefore seeds only the source in use at that moment.
 */
#include "engine/core/Random.h"

#include "engine/core/World.h"

namespace engine {

int RandomSource::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened to 64 bits because the distance between two ints can exceed an int.
    std::uint64_t span = std::uint64_t(std::int64_t(maxExclusive) - min);
    // Range(-2, 3) has span 5; a draw of 13 leaves 3 and gives 1.
    return int(std::int64_t(min) + std::int64_t(std::uint64_t(m_rng()) % span));
}

float RandomSource::Value() {
    // 24 random bits over 2^24 - 1 steps: both 0 and 1 can be drawn.
    return float(m_rng() >> 8) * (1.0f / 16777215.0f);
}

float RandomSource::Range(float min, float max) { return min + (max - min) * Value(); }

namespace {
RandomSource& Source() {
    static RandomSource fallback; // only before any world exists
    World* w = World::Current();
    return w ? w->GetRandom() : fallback;
}
} // namespace

int Random::Range(int min, int maxExclusive) { return Source().Range(min, maxExclusive); }
float Random::Range(float min, float maxInclusive) { return Source().Range(min, maxInclusive); }
float Random::Value() { return Source().Value(); }
void Random::InitState(std::uint32_t seed) { Source().Seed(seed); }

} // namespace engine
