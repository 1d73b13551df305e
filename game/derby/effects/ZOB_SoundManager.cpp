/*
 * Looks up two audio sources in `Awake`, one for music and one for effects, and routes every later
 * call to them. A source that was not found is logged once and stays null, which turns the calls
 * that need it into no-ops. `FadeMusic` only stores a direction; `FixedUpdate` does the fading,
 * moving the music source's volume a step at a time and clearing the direction at the end.
 * `volumeMusic` is the ceiling a fade in climbs to.
 */
#include "game/derby/effects/ZOB_SoundManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace game {

void ZOB_SoundManager::Awake() {
    pFadeDir = Fade::None;
    FindSource(kBackgroundPath, ptrBackground, ptrBackgroundAudio);
    FindSource(kSFXPath, ptrSFX, ptrSFXAudio);
}

void ZOB_SoundManager::FindSource(const std::string& path, engine::Ref<engine::GameObject>& object,
                                  engine::Ref<engine::AudioSource>& source) {
    // The world finds one name: the root first, then the child beneath it.
    const std::size_t slash = path.find('/');
    // For "p_Manager_Sound/pAudBackground" the slash is at 15, so the root is "p_Manager_Sound"
    // and the child "pAudBackground". A path without a slash yields no child and ends in the error
    // below.
    engine::GameObject* root = GetWorld().Find(path.substr(0, slash));
    engine::Transform* child = root && slash != std::string::npos ? root->GetTransform().Find(path.substr(slash + 1)) : nullptr;
    object = child ? &child->GetGameObject() : nullptr;
    source = child ? child->GetGameObject().GetComponent<engine::AudioSource>() : nullptr;
    if (!source) engine::LogError("ERROR: (" + GetName() + ") coudn't find + " + path, this);
}

const engine::AudioClip* ZOB_SoundManager::ClipAt(const std::vector<std::shared_ptr<engine::AudioClip>>& clips,
                                                  int index) const {
    // Null stands for both a bad index and an unset clip, so callers need a single test before
    // indexing the list themselves.
    return index >= 0 && std::size_t(index) < clips.size() ? clips[std::size_t(index)].get() : nullptr;
}

void ZOB_SoundManager::PlaySFX(int Index) {
    engine::AudioSource* sfx = ptrSFXAudio.Get();
    if (sfx && ClipAt(pSFX, Index)) sfx->PlayOneShot(pSFX[std::size_t(Index)]);
}

void ZOB_SoundManager::PlaySFX(int Index, float oneShotVolume) {
    engine::AudioSource* sfx = ptrSFXAudio.Get();
    if (sfx && ClipAt(pSFX, Index)) sfx->PlayOneShot(pSFX[std::size_t(Index)], oneShotVolume);
}

void ZOB_SoundManager::PlayMusic(int Index) {
    engine::AudioSource* music = ptrBackgroundAudio.Get();
    // Checked before `Stop`, so a bad index leaves the current track playing.
    if (!music || !ClipAt(pMusic, Index)) return;
    music->Stop();
    music->SetClip(pMusic[std::size_t(Index)]);
    music->Play();
}

bool ZOB_SoundManager::IsMusicPlaying() const { return ptrBackgroundAudio && ptrBackgroundAudio->isPlaying(); }
bool ZOB_SoundManager::IsSFXPlaying() const { return ptrSFXAudio && ptrSFXAudio->isPlaying(); }

void ZOB_SoundManager::StopMusic() {
    if (engine::AudioSource* s = ptrBackgroundAudio.Get()) s->Stop();
}
void ZOB_SoundManager::PauseMusic() {
    if (engine::AudioSource* s = ptrBackgroundAudio.Get()) s->Pause();
}
void ZOB_SoundManager::PauseSFX() {
    if (engine::AudioSource* s = ptrSFXAudio.Get()) s->Pause();
}
void ZOB_SoundManager::ResumeMusic() {
    if (engine::AudioSource* s = ptrBackgroundAudio.Get()) s->Play();
}
void ZOB_SoundManager::ResumeSFX() {
    if (engine::AudioSource* s = ptrSFXAudio.Get()) s->Play();
}

void ZOB_SoundManager::SetMusicVolume(float Vol) {
    // Starts at 0, so a volume has to be set before a fade in can raise the music. Setting it
    // during a fade moves the source at once, and the fade goes on from there.
    volumeMusic = std::min(Vol, 1.0f);
    if (engine::AudioSource* s = ptrBackgroundAudio.Get()) s->SetVolume(volumeMusic);
}

void ZOB_SoundManager::SetSFXVolume(float Vol) {
    volumeSFX = std::min(Vol, 1.0f);
    if (engine::AudioSource* s = ptrSFXAudio.Get()) s->SetVolume(volumeSFX);
}

void ZOB_SoundManager::FixedUpdate() {
    engine::AudioSource* music = ptrBackgroundAudio.Get();
    if (!music || pFadeDir == Fade::None) return;
    // The end test reads the computed value: the source clamps what it is given to 0..1, so its
    // read-back would never fall below 0.
    if (pFadeDir == Fade::Out) {
        // From 0.05 at a speed of 0.03, one step gives 0.02 and the next -0.01, which is set as 0
        // and ends the fade. The source keeps playing silently, and `volumeMusic` is untouched, so
        // a later fade in can return to it.
        const float v = music->volume() - pFadeSpeed;
        if (v < 0) {
            music->SetVolume(0);
            pFadeDir = Fade::None;
        } else {
            music->SetVolume(v);
        }
    } else {
        const float v = music->volume() + pFadeSpeed;
        // With a ceiling of 0.5, a step from 0.48 gives 0.51, so the volume is set to exactly 0.5
        // and the fade ends.
        if (v > volumeMusic) {
            music->SetVolume(volumeMusic);
            pFadeDir = Fade::None;
        } else {
            music->SetVolume(v);
        }
    }
}

} // namespace game
