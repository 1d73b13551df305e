/*
 * Draws one clip on waking and hands it to the audio source.
 */
#include "game/derby/RandomClip.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Check.h"
#include "engine/core/Random.h"

namespace game {

void RandomClip::Awake() {
    WARN_FAIL_IF(allClips.empty(), "WARNING: (" + GetName() + ") has no clips to choose from", this);
    WARN_FAIL_IF(!mySource, "WARNING: (" + GetName() + ") has no audio source to give a clip to", this);
    mySource->SetClip(allClips[std::size_t(engine::Random::Range(0, int(allClips.size())))]);
    // The source may have woken before it had this clip, so playback is started here.
    if (mySource->playOnAwake) mySource->Play();
}

} // namespace game
