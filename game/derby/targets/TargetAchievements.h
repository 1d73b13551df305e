#pragma once
/// Which game-services achievements the bonus targets report, as places in the configured list
/// `GameCenterOptions::AchievementIDs`. The identifiers are configuration: this table is the one
/// place that ties a target's achievement to one of them.
#include <array>
#include <string>

#include "game/profile/GameCenterOptions.h"

namespace game {

enum class TargetAchievement {
    FateCollection, // every fruit with every fate (any target, as a fraction of 35)
    RapberryFan,    // a Rapberry through the ceiling fan
    AppleBoard,     // an Apple on the cutting board
    Slice,          // any fruit on the cutting board
    BananaPan,      // a Banana burned on a fire in a pan
    Burn,           // any fruit on a fire
    CantaloupeBlend, // a Cantaloupe in the blender
    CanCollector,    // ten power-up cans picked up (as a fraction)
};

inline constexpr std::array<int, 8> kTargetAchievementIndex = {20, 21, 22, 23, 24, 25, 26, 27};

inline const std::string& AchievementId(TargetAchievement a) {
    return GameCenterOptions::AchievementIDs[std::size_t(kTargetAchievementIndex[std::size_t(a)])];
}

} // namespace game
