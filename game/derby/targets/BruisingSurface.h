#pragma once
/// The bruising rule that the floor and the other horizontal surfaces share: a hard landing
/// gives the fruit its big bruise, a soft first one a small bruise, each once per surface and
/// pitch, and every later touch thuds ever more quietly. The two surfaces differ only in the
/// few points of `BruiseRule`.
#include <span>

#include "engine/physics/Collision.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget.h"

namespace game {

struct BruiseRule {
    /// The face after a big bruise, by the face before.
    std::span<const HRD_Gizmo_BonusPointTarget::LookChange> bigLooks;
    float surpriseSeconds;
    /// The small splat sits 0.25 above the contact instead of on the floor plane.
    bool smallSplatAtContactHeight;
};

/// Per surface and pitch.
struct BruiseState {
    int hits = 0; // 0 until the first bruise, then the touches counted since
    bool bigBruise = false;
    bool smallBruise = false;
};

/// The thud and bruise steps of one contact. False when the toucher is tagged as a batted fruit
/// but is none: the error is logged and the surface's handler ends there.
bool BruiseContact(const HRD_Gizmo_BonusPointTarget& surface, const BruiseRule& rule, BruiseState& state,
                   const engine::Collision& collision);

/// "Collide Normal" at the volume for the touches counted so far (1, then 0.66, then 0.33).
void PlayThud(int touchesBefore);

} // namespace game
