#pragma once
/// The floor of the field: it bruises the batted fruit as it lands (BruisingSurface.h) and then
/// applies the default contact rule. It is tagged "Ground" rather than as a target, for the
/// fruit's ground drag and the plate height, so the score manager never joins it.
#include <array>

#include "game/derby/targets/BruisingSurface.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget.h"

namespace game {

class HRD_Gizmo_BonusPointTarget_Ground : public HRD_Gizmo_BonusPointTarget {
public:
    /// The face after a big bruise, by the face before.
    static constexpr std::array<LookChange, 5> kBruiseLooks = {{
        {"SlicedBurned", "SlicedBurnedBruised"},
        {"Scream", "SlicedBruised"},
        {"Burned", "BurnedBruised"},
        {"Talking", "TalkingBruised"},
        {"", "Bruised"},
    }};
    static constexpr BruiseRule kRule = {kBruiseLooks, 1.5f, false};

    void OnCollisionEnter(const engine::Collision& collision) override;
    void StartPitch() override;

    int Hits() const { return m_state.hits; }
    bool BigBruise() const { return m_state.bigBruise; }
    bool SmallBruise() const { return m_state.smallBruise; }

protected:
    BruiseState m_state; // hits, _bigBruise, _smallBruise
};

} // namespace game
