/*
 * Gathers the achievement ids from the two id functions, the power-up constant and the first
 * component of the player template into a set, counting each one it takes. A set drops duplicates,
 * so its size matches the count just when no two ids are equal.
 */
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "game/derby/HRD_Manager_HomeRunDerby.h"
#include "game/derby/ScoreManager.h"
#include "game/derby/targets/TargetAchievements.h"

namespace {

using namespace game;

// Each achievement the game reports has its own id: two reports on one id would overwrite each
// other's progress.
TEST(AchievementIds, EveryAchievementHasItsOwnId) {
    std::set<std::string> ids;
    int used = 0;
    const auto take = [&](const std::string& id) {
        ++used;
        EXPECT_FALSE(id.empty());
        ids.insert(id);
    };
    for (int i = 0; i < int(ScoreManager::Achievement::Count); ++i) take(ScoreManager::AchievementId(ScoreManager::Achievement(i)));
    for (int i = 0; i < int(kTargetAchievementIndex.size()); ++i) take(AchievementId(TargetAchievement(i)));
    take(HRD_Manager_HomeRunDerby::kPowerUpAchievementId);
    std::ifstream in(engine::Application::ContentPath() + "/templates/Player.json");
    ASSERT_TRUE(in) << "the profile's template";
    const auto player = nlohmann::json::parse(in)["components"][0];
    // A missing key falls back to "", which take then fails as an empty id.
    take(player.value("maxPowerAchievementID", ""));
    take(player.value("maxContactAchievementID", ""));
    EXPECT_EQ(int(ids.size()), used);
}

} // namespace
