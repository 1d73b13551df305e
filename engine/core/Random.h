#pragma once
/// The seedable random source of a world. `Random` is the static face the game calls; it draws
/// from the live world's source (or a process default before any world exists).
#include <cstdint>
#include <random>

namespace engine {

class RandomSource {
public:
    explicit RandomSource(std::uint32_t seed = 5489u) : m_rng(seed) {}
    void Seed(std::uint32_t seed) { m_rng.seed(seed); }
    /// Uniform integer in [min, maxExclusive); answers min when the range is empty.
    int Range(int min, int maxExclusive);
    /// Uniform float in [min, max], both ends included.
    float Range(float min, float max);
    /// Uniform float in [0, 1], both ends included.
    float Value();

private:
    std::mt19937 m_rng;
};

struct Random {
    static int Range(int min, int maxExclusive);
    static float Range(float min, float maxInclusive);
    static float Value();
    static void InitState(std::uint32_t seed);
};

} // namespace engine
