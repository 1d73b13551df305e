// Ease evaluations per second for every ease type, and sampling of a 10-curve cubic path.
#include <vector>

#include <benchmark/benchmark.h>

#include "framework/animation/VellCubicBezierPath.h"
#include "framework/animation/VellEasingEquations.h"

using namespace Vellora;

namespace {

void BM_Ease(benchmark::State& state) {
    const auto type = static_cast<VellEasingEquations::EaseType>(state.range(0));
    // The function is looked up once, before the loop, so the timed part holds the call through it
    // and not the lookup.
    const auto f = VellEasingEquations::GetTweeningFunction(type);
    float v = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f(0.0f, 1.0f, v));
        // The step is exactly 1/1024, so the sums carry no rounding and v lands on 1.0 itself; the
        // strict test below lets that end value be evaluated before the restart at 0.
        v += 0.0009765625f; // walks 0..1 repeatedly
        if (v > 1.0f) v = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Ease)->DenseRange(0, int(VellEasingEquations::EaseType::easeCount) - 1);

void BM_CubicPathInterpolate(benchmark::State& state) {
    std::vector<engine::Vector3> points;
    // Neighbouring curves share an end point, so 10 cubics need 3 * 10 + 1 = 31 points.
    for (int i = 0; i <= 30; ++i) points.emplace_back(float(i), float((i * 7) % 5), float((i * 3) % 4)); // 10 curves
    VellCubicBezierPath path(points);
    int listened = 0;
    path.endpointReached.Subscribe([&](engine::Vector3, int) { ++listened; });
    float t = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(path.Interpolate(t));
        t += 0.0013f; // crosses every join, forwards, then starts again
        if (t > 1.0f) t = 0;
    }
    // Using the count here keeps the handler's increments from being optimized away.
    benchmark::DoNotOptimize(listened);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CubicPathInterpolate);

} // namespace
