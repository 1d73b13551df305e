#pragma once
// Shared by the sound tests: a world with a loopback audio system, clips made in memory, and
// a sound manager built from channels the way a scene builds it.
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/testing/WorldFixture.h"
#include "framework/core/Vell_SoundManager.h"

namespace soundtest {

// 1/16 s frames: exact in binary, so fade ends land exactly on a frame.
constexpr float kDt = 0.0625f;

// A sine of `seconds` at 8 kHz (small, and resampled like any clip).
inline std::shared_ptr<engine::AudioClip> Tone(const std::string& name, double seconds) {
    const int rate = 8000;
    std::vector<float> data(size_t(std::llround(seconds * rate)));
    for (size_t i = 0; i < data.size(); ++i) data[i] = 0.5f * float(std::sin(2 * M_PI * 440 * double(i) / rate));
    return engine::AudioClip::Create(name, rate, 1, std::move(data));
}

inline Vellora::Vell_SoundEventList Event(std::vector<Vellora::Vell_SoundEvent> variants, int priority = 0,
                                          float volume = 1, bool loop = false) {
    Vellora::Vell_SoundEventList e;
    e.soundEvents = std::move(variants);
    e.priority = priority;
    e.volume = volume;
    e.loop = loop;
    return e;
}

inline Vellora::Vell_SoundEventList OneClip(std::shared_ptr<engine::AudioClip> clip, int priority = 0, bool loop = false) {
    return Event({{std::move(clip), 1.0f}}, priority, 1, loop);
}

inline Vellora::Vell_SoundPool Channel(std::string groupName,
                                       std::vector<std::pair<std::string, Vellora::Vell_SoundEventList>> events,
                                       int maxAllowed = 7, int preallocated = 3) {
    Vellora::Vell_SoundPool p;
    p.groupName = std::move(groupName);
    p.maxAllowedClips = maxAllowed;
    p.preallocatedClips = preallocated;
    for (auto& [name, e] : events) {
        p.slugs.push_back(name);
        p.eventList.push_back(std::move(e));
    }
    return p;
}

class SoundFixture : public engine::test::WorldFixture {
protected:
    SoundFixture() { system = &world().AddSystem<engine::AudioSystem>(engine::AudioSystem::Output::Loopback); }

    Vellora::Vell_SoundManager* MakeManager(std::vector<Vellora::Vell_SoundPool> pools,
                                            std::vector<std::string> keys = {}) {
        engine::World::BuildScope scope(world());
        auto* m = Make("SoundManager")->AddComponent<Vellora::Vell_SoundManager>();
        m->pools(pools);
        m->keys(keys);
        return m; // wakes as the scope closes
    }
    Vellora::Vell_SoundPool& Pool(int i) { return Vellora::Vell_SoundManager::instance()->pools()[size_t(i)]; }

    engine::AudioSystem* system = nullptr;
};

} // namespace soundtest
