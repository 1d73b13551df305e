#pragma once
/// One clip variant of a sound event: the clip (may be absent) and its weight as a fraction of 1.
#include <memory>

namespace engine {
class AudioClip;
}

namespace Vellora {

struct Vell_SoundEvent {
    std::shared_ptr<engine::AudioClip> audioClip;
    float percent = 0;
};

} // namespace Vellora
