/*
 * Polls the static switches of OptionsMenu, so a changed option takes effect at the next Update
 * without notification, and a volume set elsewhere on this source is overwritten.
 */
#include "game/frontend/AudioSourceOptionControl.h"

#include "game/frontend/OptionsMenu.h"

namespace game {

void AudioSourceOptionControl::Update() {
    engine::AudioSource* source = mySource.Get();
    if (!source) return;
    switch (myType) {
    case SourceType::MUSIC: source->SetVolume(OptionsMenu::musicOn ? 1.0f : 0.0f); break;
    case SourceType::SOUND: source->SetVolume(OptionsMenu::soundOn ? 1.0f : 0.0f); break;
    case SourceType::VOICE: source->SetVolume(OptionsMenu::voiceOn ? 1.0f : 0.0f); break;
    }
}

} // namespace game
