#pragma once
/// The squash box: a bonus target whose show starts on a batted-fruit contact only while its
/// inner trigger (`Squash_Trigger`) has armed it. Its show comes with the squash and toaster
/// targets; what is here is the arming flag the trigger sets.
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget.h"

namespace game {

class HRD_Gizmo_BonusPointTarget_Squash : public HRD_Gizmo_BonusPointTarget {
public:
    /// Set by the inner trigger; the show clears it at its end.
    bool triggerHit = false;
};

} // namespace game
