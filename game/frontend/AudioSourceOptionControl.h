#pragma once
/// Silences an audio source while its kind of sound is switched off in the canvas options:
/// every frame its volume is 1 while the switch is on and 0 while it is off.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

enum class SourceType { MUSIC = 0, SOUND = 1, VOICE = 2 };

class AudioSourceOptionControl : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> mySource;
    SourceType myType = SourceType::MUSIC;

    void Update() override;
};

} // namespace game
