#pragma once
/// Where the world is heard from: while enabled, its object's world position and rotation feed
/// the device's listener each frame (the most recently enabled listener wins). The static face
/// sets the world's global volume and pause, on the live world's `AudioSystem`.
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

class AudioListener : public Behaviour {
public:
    /// Master gain in [0, 1] over every source; 0 without an `AudioSystem` (with an error).
    static float volume();
    static void SetVolume(float volume);
    /// Holds every source where it is; they still report playing, and go on when unpaused.
    static bool pause();
    static void SetPause(bool paused);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    AudioSystem* m_system = nullptr;
};

} // namespace engine
