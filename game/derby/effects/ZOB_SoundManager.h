#pragma once
/// The effects framework's two-source sound manager: music and effect clips by index on the
/// sources of "p_Manager_Sound/pAudBackground" and "p_Manager_Sound/pAudSFX", and a music fade
/// stepped at every fixed step. The derby plays its sounds through `Vell_SoundManager`; this one
/// serves scenes that hold it.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class ZOB_SoundManager : public engine::Behaviour {
public:
    enum class Fade { None = 0, In = 1, Out = 2 };

    static constexpr const char* kBackgroundPath = "p_Manager_Sound/pAudBackground";
    static constexpr const char* kSFXPath = "p_Manager_Sound/pAudSFX";

    // Set on the scene object.
    std::vector<std::shared_ptr<engine::AudioClip>> pMusic;
    std::vector<std::shared_ptr<engine::AudioClip>> pSFX;
    float pFadeSpeed = 0.03f; // volume per fixed step

    engine::AudioSource* BackgroundAudio() const { return ptrBackgroundAudio.Get(); }
    float VolumeMusic() const { return volumeMusic; }
    float VolumeSFX() const { return volumeSFX; }
    Fade FadeDir() const { return pFadeDir; }

    void Awake() override;
    void FixedUpdate() override;

    /// An index outside the list, or a clip not set, plays nothing.
    void PlaySFX(int Index);
    void PlaySFX(int Index, float oneShotVolume);
    void PlayMusic(int Index);
    bool IsMusicPlaying() const;
    bool IsSFXPlaying() const;
    void StopMusic();
    void PauseMusic();
    void PauseSFX();
    void ResumeMusic();
    void ResumeSFX();
    /// Capped at 1, with no lower cap, stored and set on the source.
    void SetMusicVolume(float Vol);
    void SetSFXVolume(float Vol);
    void FadeMusic(Fade Dir) { pFadeDir = Dir; }

protected:
    /// The object at "<root>/<child>" and its audio source; an error naming the path when missing.
    void FindSource(const std::string& path, engine::Ref<engine::GameObject>& object,
                    engine::Ref<engine::AudioSource>& source);
    const engine::AudioClip* ClipAt(const std::vector<std::shared_ptr<engine::AudioClip>>& clips, int index) const;

    float volumeMusic = 0;
    float volumeSFX = 0;
    engine::Ref<engine::GameObject> ptrBackground, ptrSFX;
    engine::Ref<engine::AudioSource> ptrBackgroundAudio, ptrSFXAudio;
    Fade pFadeDir = Fade::None;
};

} // namespace game
