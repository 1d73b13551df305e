#pragma once
/// Gives an audio source one clip drawn at random from a list when its object wakes, and plays
/// it then when the source plays on waking.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"

namespace game {

class RandomClip : public engine::Behaviour {
public:
    std::vector<std::shared_ptr<engine::AudioClip>> allClips;
    engine::Ref<engine::AudioSource> mySource;

    void Awake() override;
};

} // namespace game
