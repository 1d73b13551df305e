#pragma once
/// A wall of the field: a hard hit bruises a fruit not yet bruised (a new face, a splat on the
/// wall, the commentator's surprise), the default contact rule then marks and scores it, and
/// every later touch in the pitch only thuds, ever more quietly. A soft hit changes nothing.
#include <array>

#include "game/derby/targets/HRD_Gizmo_BonusPointTarget.h"

namespace game {

class HRD_Gizmo_BonusPointTarget_Vertical_Bruise : public HRD_Gizmo_BonusPointTarget {
public:
    static constexpr const char* kSplatEffect = "p_Effect_Vertical_Splat";
    /// The face after the bruise, by the face before.
    static constexpr std::array<LookChange, 5> kBruiseLooks = {{
        {"SlicedBurned", "SlicedBurnedBruised"},
        {"Scream", "SlicedBruised"},
        {"Burned", "BurnedBruised"},
        {"Talking", "Bruised"},
        {"", "Bruised"},
    }};

    void OnCollisionEnter(const engine::Collision& collision) override;
    void StartPitch() override;

    int Hits() const { return hits; }

protected:
    int hits = 0; // touches of the batted fruit since the wall fired in this pitch
};

} // namespace game
