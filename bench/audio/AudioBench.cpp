// CPU cost of mixing: 32 voices playing at once on a loopback device, one second of stereo
// output per iteration, so the time per iteration is the time per second of rendered sound.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

std::shared_ptr<AudioClip> Tone(double hz, int rate, int channels) {
    std::vector<float> data(size_t(rate) * size_t(channels));
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = float(0.02 * std::sin(2 * M_PI * hz * double(i / size_t(channels)) / rate));
    return AudioClip::Create("tone", rate, channels, std::move(data));
}

// Arg 0: how many voices hold an OpenAL source (the rest play silently); arg 1: spatial or not.
void BM_Render32Voices(benchmark::State& state) {
    const int sources = int(state.range(0));
    const bool spatial = state.range(1) != 0;
    auto device = AudioDevice::OpenLoopback({48000, sources});
    if (!device) {
        state.SkipWithError("no loopback device");
        return;
    }
    // A mix like the derby's: mono effects at 44.1 kHz (resampled) and a stereo music bed.
    std::vector<std::shared_ptr<AudioClip>> clips = {Tone(440, 44100, 1), Tone(660, 48000, 1),
                                                     Tone(220, 44100, 2)};
    std::vector<std::unique_ptr<AudioVoice>> voices;
    for (int i = 0; i < 32; ++i) {
        auto& v = voices.emplace_back(std::make_unique<AudioVoice>(*device));
        v->SetClip(clips[size_t(i) % clips.size()]);
        v->SetLoop(true);
        v->SetPitch(0.9f + 0.01f * float(i));
        v->SetSpatial(spatial);
        v->SetPosition({float(i % 8) - 4.0f, 0.0f, float(i / 8) + 1.0f});
        v->Play();
    }
    for (auto _ : state) {
        auto out = device->Render(1.0);
        benchmark::DoNotOptimize(out.data());
    }
    int playing = 0;
    for (auto& v : voices) playing += v->isPlaying();
    state.counters["playing"] = playing;
    state.counters["sourced"] = device->sourceCount();
}
BENCHMARK(BM_Render32Voices)->Args({32, 0})->Args({32, 1})->Args({8, 1})->Unit(benchmark::kMillisecond);

// Frame-sized steps, as the engine drives a silent device: one second in 60 updates.
void BM_Update32VoicesPerFrame(benchmark::State& state) {
    auto device = AudioDevice::OpenLoopback({48000, 32});
    if (!device) {
        state.SkipWithError("no loopback device");
        return;
    }
    auto clip = Tone(440, 44100, 1);
    std::vector<std::unique_ptr<AudioVoice>> voices;
    for (int i = 0; i < 32; ++i) {
        auto& v = voices.emplace_back(std::make_unique<AudioVoice>(*device));
        v->SetClip(clip);
        v->SetLoop(true);
        v->Play();
    }
    for (auto _ : state)
        for (int f = 0; f < 60; ++f) device->Update(1.0f / 60.0f);
}
BENCHMARK(BM_Update32VoicesPerFrame)->Unit(benchmark::kMillisecond);

} // namespace
