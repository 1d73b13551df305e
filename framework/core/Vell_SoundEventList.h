#pragma once
/// One sound event of a channel: its weighted clip variants, priority, volume and loop flag,
/// and the clip it drew last, so that the same clip is not drawn twice running. Configured with
/// the scene content; owned by its channel (`Vell_SoundPool`).
#include <memory>
#include <vector>

#include "framework/core/Vell_SoundEvent.h"

namespace Vellora {

class Vell_SoundEventList {
public:
    /// The variants, in order.
    std::vector<Vell_SoundEvent> soundEvents;
    /// Running sums of the variants' weights (the last is the total), rebuilt by `SetPercents`.
    std::vector<float> percents;
    /// A higher number wins when a full channel must give up a source.
    int priority = 0;
    float volume = 1;
    float pan = 0;          // configured, not applied
    bool canPause = false;  // configured, not used
    bool loop = false;

    void SetPercents();
    /// Draws a variant's clip from the live world's random source; none when no variant can
    /// be drawn. Always ends (see the .cpp for the bounded fallback).
    std::shared_ptr<engine::AudioClip> GetClip();
    const std::shared_ptr<engine::AudioClip>& previousClip() const { return m_previousClip; }

private:
    bool IsUsable(size_t i) const;

    std::shared_ptr<engine::AudioClip> m_previousClip;
};

} // namespace Vellora
