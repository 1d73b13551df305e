#pragma once
/// A column of immediate-mode buttons that play the sound manager's events by name, and one
/// music button that fades "Music Background" in, to half volume and out again. At start the
/// voice channel "Tobbin" gets a source on the object `go`.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/core/Vell_SoundReference.h"

namespace samples {

class SoundManagerTester : public engine::Behaviour {
public:
    static constexpr const char* kSourceChannel = "Tobbin";
    static constexpr const char* kMusic = "Music Background";
    static constexpr const char* kSounds[] = {"SFX CardBoardBox Hit", "SFX Cloth Hit", "SFX Coffee Table Break Hit",
                                              "Tobbin Idle",          "Tobbin Screams", "Tobbin Hey Its Tobbin"};
    static constexpr float kFadeTime = 1;
    static constexpr float kHalfVolume = 0.5f;

    engine::Ref<engine::GameObject> go;
    /// The music, once faded in; none at first and after a fade out.
    std::optional<Vellora::Vell_SoundReference> sr;

    /// "Fade In Music", "Fade Volume to Half", "Fade Volume Out", or empty while the music is
    /// held but not playing (no button then).
    std::string MusicCaption() const;
    /// What the music button does in its present state.
    void PressMusicButton();

    void Start() override;
    void OnGUI() override;
};

} // namespace samples
