/*
 * Derives a hittable fruit's names from its kind: Apple gets "p_Ball_Pitched_Apple" and
 * "p_Ball_Hit_Apple".
 */
#include "game/derby/fruit/HittableFruit.h"

namespace game {

void HittableFruit::Configure(FRUIT kind) {
    const std::string member = ToString(kind);
    _name = FruitId(kind);
    _fruitType = kind;
    _pitchedBallTemplateName = "p_Ball_Pitched_" + member;
    _hitBallTemplateName = "p_Ball_Hit_" + member;
    // Replaces the default table whole, so "Scream" now gives "Apple Scream".
    _sounds = Prefixed(member, {"Scream", "Survived", "Death_Evis", "Death_Slice", "Death_Bruise", "Death_Burn", "Pitch",
                                "Death_Explosion"});
}

} // namespace game
