#include "framework/core/Vell_SoundEventList.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"

namespace Vellora {

namespace {
// Redraws allowed after a walk that runs off the end. Any usable variant is reached by a draw
// with probability of at least its running sum, so this only matters for weights near zero.
constexpr int kMaxDraws = 64;
} // namespace

void Vell_SoundEventList::SetPercents() {
    percents.clear();
    float sum = 0;
    for (const Vell_SoundEvent& e : soundEvents) {
        sum += e.percent;
        percents.push_back(sum);
    }
}

// Some draw can land on variant i: it has a clip, a running sum above 0, and (with more than one
// variant) is not the clip drawn last.
bool Vell_SoundEventList::IsUsable(size_t i) const {
    const auto& clip = soundEvents[i].audioClip;
    if (!clip || i >= percents.size() || !(percents[i] > 0)) return false;
    return soundEvents.size() == 1 || !m_previousClip || m_previousClip->name() != clip->name();
}

std::shared_ptr<engine::AudioClip> Vell_SoundEventList::GetClip() {
    const size_t n = soundEvents.size();
    // One bounded pass first: when nothing can ever be drawn, do not draw at all.
    bool anyUsable = false;
    for (size_t i = 0; i < n && !anyUsable; ++i) anyUsable = IsUsable(i);

    for (int draw = 0; anyUsable && draw < kMaxDraws; ++draw) {
        const float v = engine::Random::Value();
        for (size_t i = 0; i < n && i < percents.size(); ++i) {
            if (percents[i] < v) continue;
            const auto& clip = soundEvents[i].audioClip;
            if (!clip) continue;
            if (n == 1) return clip;
            // Landing on the clip drawn last moves on to the next variant under the same draw.
            if (m_previousClip && m_previousClip->name() == clip->name()) continue;
            m_previousClip = clip;
            return clip;
        }
    }
    if (anyUsable) {
        // Draws exhausted on tiny weights: take the first variant a draw could have reached.
        for (size_t i = 0; i < n; ++i)
            if (IsUsable(i)) {
                if (n > 1) m_previousClip = soundEvents[i].audioClip;
                return soundEvents[i].audioClip;
            }
    }
    // Nothing else can be drawn: repeat the previous clip if it is the only one present.
    if (!m_previousClip) return nullptr;
    bool previousPresent = false;
    for (const Vell_SoundEvent& e : soundEvents) {
        if (!e.audioClip) continue;
        if (e.audioClip->name() != m_previousClip->name()) return nullptr;
        previousPresent = true;
    }
    return previousPresent ? m_previousClip : nullptr;
}

} // namespace Vellora
