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
};

inline constexpr std::array<int, 6> kTargetAchievementIndex = {20, 21, 22, 23, 24, 25};

inline const std::string& AchievementId(TargetAchievement a) {
    return GameCenterOptions::AchievementIDs[std::size_t(kTargetAchievementIndex[std::size_t(a)])];
}

} // namespace game
