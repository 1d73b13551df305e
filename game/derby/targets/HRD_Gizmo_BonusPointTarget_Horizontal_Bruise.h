#pragma once
/// A horizontal surface of the field other than the floor (a counter, a shelf): it bruises like
/// the floor, with its own few differences (a "Pitch" face turns "TalkingBruised", a shorter
/// surprise, the small splat just above the contact), then applies the default contact rule.
#include <array>

#include "game/derby/targets/BruisingSurface.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget.h"

namespace game {

class HRD_Gizmo_BonusPointTarget_Horizontal_Bruise : public HRD_Gizmo_BonusPointTarget {
public:
    /// The face after a big bruise, by the face before.
    static constexpr std::array<LookChange, 6> kBruiseLooks = {{
        {"SlicedBurned", "SlicedBurnedBruised"},
        {"Scream", "SlicedBruised"},
        {"Burned", "BurnedBruised"},
        {"Talking", "TalkingBruised"},
        {"Pitch", "TalkingBruised"},
        {"", "Bruised"},
    }};
    static constexpr BruiseRule kRule = {kBruiseLooks, 1.0f, true};

    void OnCollisionEnter(const engine::Collision& collision) override;
    void StartPitch() override;

    int Hits() const { return m_state.hits; }
    bool BigBruise() const { return m_state.bigBruise; }
    bool SmallBruise() const { return m_state.smallBruise; }

protected:
    BruiseState m_state; // hits, _bigBruise, _smallBruise
};

} // namespace game
