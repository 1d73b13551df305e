/*
 * Checks the easing functions as plain arithmetic, without a world or a clock. A table of expected
 * results is compared with every ease type at positions inside and outside 0 to 1, looked up
 * through the same function pointers that a caller would get. Further tests pin the lookup's
 * fallback, the exact behaviour at the ends and the search for the position nearest a result. The
 * last one requires the older class to give the same numbers under its own enum type.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "framework/animation/Vell_EasingEquations.h"
#include "framework/animation/VellEasingEquations.h"

using namespace Vellora;
using E = VellEasingEquations::EaseType;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// The order is that of the columns in the table below. The outer positions show which eases clamp
// and which carry on, and 0.5 is where the two halves of the in-out eases meet.
const std::vector<float> kPositions = {-0.2f, 0.0f, 0.3f, 0.5f, 0.8f, 1.0f, 1.2f};

// The start is not 0 and the span is not 1, so a formula that forgets to add the start or to scale
// by the span cannot pass.
struct EaseCase {
    E type;
    std::vector<float> expected; // at kPositions, start 2, end 6
};

// Worked out from the formulas in double precision, independently of the code under test.
const std::vector<EaseCase> kCases = {
    {E::easeInQuad, {2.16f, 2.0f, 2.36f, 3.0f, 4.56f, 6.0f, 7.76f}},
    {E::easeOutQuad, {0.24f, 2.0f, 4.04f, 5.0f, 5.84f, 6.0f, 5.84f}},
    {E::easeInOutQuad, {2.32f, 2.0f, 2.72f, 4.0f, 5.68f, 6.0f, 5.68f}},
    {E::easeInCubic, {1.968f, 2.0f, 2.108f, 2.5f, 4.048f, 6.0f, 8.912f}},
    {E::easeOutCubic, {-0.912f, 2.0f, 4.628f, 5.5f, 5.968f, 6.0f, 6.032f}},
    {E::easeInOutCubic, {1.872f, 2.0f, 2.432f, 4.0f, 5.872f, 6.0f, 6.128f}},
    {E::easeInQuart, {2.0064f, 2.0f, 2.0324f, 2.25f, 3.6384f, 6.0f, 10.2944f}},
    {E::easeOutQuart, {-2.2944f, 2.0f, 5.0396f, 5.75f, 5.9936f, 6.0f, 5.9936f}},
    {E::easeInOutQuart, {2.0512f, 2.0f, 2.2592f, 4.0f, 5.9488f, 6.0f, 5.9488f}},
    {E::easeInQuint, {1.99872f, 2.0f, 2.00972f, 2.125f, 3.31072f, 6.0f, 11.95328f}},
    {E::easeOutQuint, {-3.95328f, 2.0f, 5.32772f, 5.875f, 5.99872f, 6.0f, 6.00128f}},
    {E::easeInOutQuint, {1.97952f, 2.0f, 2.15552f, 4.0f, 5.97952f, 6.0f, 6.02048f}},
    {E::easeInSine, {2.195774f, 2.0f, 2.435974f, 3.171573f, 4.763932f, 6.0f, 7.236068f}},
    {E::easeOutSine, {0.763932f, 2.0f, 3.815962f, 4.828427f, 5.804226f, 6.0f, 5.804226f}},
    {E::easeInOutSine, {2.381966f, 2.0f, 2.824429f, 4.0f, 5.618034f, 6.0f, 5.618034f}},
    {E::easeInExpo, {2.000977f, 2.003906f, 2.03125f, 2.125f, 3.0f, 6.0f, 18.0f}},
    {E::easeOutExpo, {-10.0f, 2.0f, 5.5f, 5.875f, 5.984375f, 5.996094f, 5.999023f}},
    {E::easeInOutExpo, {2.000122f, 2.001953f, 2.125f, 4.0f, 5.96875f, 5.998047f, 5.999878f}},
    {E::easeInCirc, {2.080816f, 2.0f, 2.184243f, 2.535898f, 3.6f, 6.0f, kNaN}},
    {E::easeOutCirc, {kNaN, 2.0f, 4.856571f, 5.464102f, 5.919184f, 6.0f, 5.919184f}},
    {E::easeInOutCirc, {2.16697f, 2.0f, 2.4f, 4.0f, 5.83303f, 6.0f, 5.83303f}},
    {E::linear, {2.0f, 2.0f, 3.2f, 4.0f, 5.2f, 6.0f, 6.0f}},
    {E::spring, {2.0f, 2.0f, 5.04568f, 6.204063f, 5.889431f, 6.0f, 6.0f}},
    {E::easeInBounce, {0.24f, 2.0f, 2.2775f, 2.9375f, 4.79f, 6.0f, 4.79f}},
    {E::easeOutBounce, {3.21f, 2.0f, 4.7225f, 5.0625f, 5.76f, 6.0f, 7.76f}},
    {E::easeInOutBounce, {-0.97f, 2.0f, 2.18f, 4.0f, 5.545f, 6.0f, 8.97f}},
    {E::easeInBack, {1.641297f, 2.0f, 1.679202f, 1.64921f, 3.176791f, 6.0f, 10.87222f}},
    {E::easeOutBack, {-2.87222f, 2.0f, 5.628529f, 6.35079f, 6.185802f, 6.0f, 6.358703f}},
    {E::easeInOutBack, {0.7094805f, 2.0f, 1.684666f, 4.0f, 6.370223f, 6.0f, 7.290519f}},
    {E::easeInElastic, {2.000977f, 2.0f, 1.984375f, 1.9375f, 1.5f, 6.0f, -6.0f}},
    {E::easeOutElastic, {14.0f, 2.0f, 5.5f, 6.0625f, 6.007812f, 6.0f, 5.999023f}},
    {E::easeInOutElastic, {1.999939f, 2.0f, 1.9375f, 4.0f, 5.96875f, 6.0f, 6.000061f}},
};

TEST(EasingEquations, EveryTypeAtEveryPosition) {
    // Makes a new ease type fail here until it has a row. It compares the counts alone, so a type
    // listed twice would hide one left out.
    ASSERT_EQ(kCases.size(), std::size_t(E::easeCount));
    for (const EaseCase& c : kCases) {
        // Going through the lookup checks the table of functions and the formulas together: a
        // swapped entry gives the wrong numbers.
        const auto f = VellEasingEquations::GetTweeningFunction(c.type);
        for (std::size_t i = 0; i < kPositions.size(); ++i) {
            const float got = f(2.0f, 6.0f, kPositions[i]);
            SCOPED_TRACE("type " + std::to_string(int(c.type)) + " at " + std::to_string(kPositions[i]));
            // NaN is unequal to everything, itself included, so it needs its own branch. It comes
            // from the circular eases outside their range: easeInCirc at 1.2 takes the root of 1 -
            // 1.44.
            if (std::isnan(c.expected[i])) EXPECT_TRUE(std::isnan(got)) << got;
            else EXPECT_NEAR(got, c.expected[i], 2e-5f * std::fmax(1.0f, std::fabs(c.expected[i])));
        }
    }
}

TEST(EasingEquations, LookupFallsBackToQuadAndIsStable) {
    // The first value past the valid ones, a negative one and a far too large one all have to give
    // a callable function, not an access outside the table.
    EXPECT_EQ(VellEasingEquations::GetTweeningFunction(E::easeCount), &VellEasingEquations::easeInQuad);
    EXPECT_EQ(VellEasingEquations::GetTweeningFunction(static_cast<E>(-1)), &VellEasingEquations::easeInQuad);
    EXPECT_EQ(VellEasingEquations::GetTweeningFunction(static_cast<E>(1000)), &VellEasingEquations::easeInQuad);
    EXPECT_EQ(VellEasingEquations::GetTweeningFunction(E::linear), &VellEasingEquations::linear);
    EXPECT_EQ(VellEasingEquations::GetTweeningFunction(E::easeInOutElastic), &VellEasingEquations::easeInOutElastic);
    EXPECT_EQ(VellEasingEquations::GetTweeningFunction(E::spring), VellEasingEquations::GetTweeningFunction(E::spring));
}

TEST(EasingEquations, ExactEndsAndOvershoots) {
    // The expo eases never reach their ends exactly: 2^-10 of the span is left over.
    EXPECT_FLOAT_EQ(VellEasingEquations::easeOutExpo(0, 1, 1), 1.0f - std::pow(2.0f, -10.0f));
    EXPECT_FLOAT_EQ(VellEasingEquations::easeInExpo(0, 1, 0), std::pow(2.0f, -10.0f));
    EXPECT_EQ(VellEasingEquations::easeInOutElastic(0, 1, 1), 1.0f);
    EXPECT_NEAR(VellEasingEquations::easeInOutElastic(0, 1, 0.5f), 0.5f, 1e-6f);
    // Compared exactly, since the elastic eases return their ends directly instead of through the
    // formula.
    EXPECT_EQ(VellEasingEquations::easeInElastic(3, 7, 0), 3.0f);
    EXPECT_EQ(VellEasingEquations::easeOutElastic(3, 7, 1), 7.0f);
    EXPECT_NEAR(VellEasingEquations::easeOutBounce(0, 1, 1), 1.0f, 1e-6f);
    // Linear holds its position between 0 and 1, unlike the quadratic below, where 1.5 * 1.5 * 10
    // = 22.5.
    EXPECT_EQ(VellEasingEquations::linear(0, 10, 1.5f), 10.0f);
    EXPECT_EQ(VellEasingEquations::linear(0, 10, -0.5f), 0.0f);
    EXPECT_FLOAT_EQ(VellEasingEquations::easeInQuad(0, 10, 1.5f), 22.5f);
    // Dips below the start before rising: 0.16 * (2.70158 * 0.4 - 1.70158) is about -0.099.
    EXPECT_NEAR(VellEasingEquations::easeInBack(0, 1, 0.4f), -0.1f, 0.01f);
    EXPECT_FLOAT_EQ(VellEasingEquations::spring(0, 1, 1), 1.0f);
    EXPECT_FLOAT_EQ(VellEasingEquations::spring(0, 1, 2), 1.0f);
    // A punch takes a size and a position, with no start or end, and is back at 0 on both sides.
    EXPECT_EQ(VellEasingEquations::punch(1, 0), 0.0f);
    EXPECT_EQ(VellEasingEquations::punch(1, 1), 0.0f);
    // The angle is a third of pi, so this is about 2 * 0.7071 * 0.8660 = 1.2247.
    EXPECT_NEAR(VellEasingEquations::punch(2, 0.05f), 2.0f * std::pow(2.0f, -0.5f) * std::sin(0.05f * 2.0f * 3.14159265f / 0.3f), 1e-6f);
}

TEST(EasingEquations, NearestResolutionToResult) {
    // Has to exist before the calls, as it collects the warnings they write.
    engine::LogCapture log;
    // The answer is a position, not a result. Ten samples lie at 0, 0.1 and so on up to 0.9, and
    // 0.3 comes closest to 0.34.
    EXPECT_FLOAT_EQ(VellEasingEquations::NearestResolutionToResult(E::linear, 10, 0.34f), 0.3f);
    EXPECT_FLOAT_EQ(VellEasingEquations::NearestResolutionToResult(E::linear, 10, 0.36f), 0.4f);
    EXPECT_EQ(log.Lines().size(), 0u);
    // The request is clamped to 1, but the samples stop one step before the end, so the last one,
    // 0.9, is the nearest.
    EXPECT_FLOAT_EQ(VellEasingEquations::NearestResolutionToResult(E::linear, 10, 1.2f), 0.9f);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "WARNING: desiredResult > 1f passed in. Clamping to 1.0f . . ."));
    EXPECT_EQ(VellEasingEquations::NearestResolutionToResult(E::linear, 10, -3.0f), 0.0f);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "WARNING: desiredResult < 0f passed in. Clamping to 0f . . ."));
    // With no samples there is nothing to compare, and the answer is 0.
    EXPECT_EQ(VellEasingEquations::NearestResolutionToResult(E::linear, 0, 0.5f), 0.0f);
    // A tie goes to the later sample: 0.375 lies halfway between 0.25 and 0.5.
    EXPECT_FLOAT_EQ(VellEasingEquations::NearestResolutionToResult(E::linear, 4, 0.375f), 0.5f);
}

TEST(EasingEquations, OlderTableHasTheSameFunctionsAndItsOwnType) {
    // Separate types keep an ease of one generation from being passed to the other by mistake.
    static_assert(!std::is_same_v<VellEasingEquations::EaseType, Vell_EasingEquations::EaseType>);
    using OE = Vell_EasingEquations::EaseType;
    // Runs one step past the valid numbers on both sides, so the fallbacks are compared too. The
    // casts pair the enums by number, so their order has to stay the same.
    for (int i = -1; i <= int(E::easeCount); ++i) {
        const auto mine = Vell_EasingEquations::GetTweeningFunction(static_cast<OE>(i));
        const auto current = VellEasingEquations::GetTweeningFunction(static_cast<E>(i));
        for (float v : kPositions) {
            const float a = mine(-1, 3, v), b = current(-1, 3, v);
            if (std::isnan(b)) EXPECT_TRUE(std::isnan(a));
            else EXPECT_EQ(a, b) << i << " at " << v;
        }
    }
    // The fallback is the older class's own function, not the one of the current class.
    EXPECT_EQ(Vell_EasingEquations::GetTweeningFunction(OE::easeCount), &Vell_EasingEquations::easeInQuad);
}

} // namespace
