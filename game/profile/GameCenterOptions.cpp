#include "game/profile/GameCenterOptions.h"

#include "engine/core/Log.h"

namespace game {

GameCenterOptions* GameCenterOptions::s_instance = nullptr;
GameServicesBackend* GameCenterOptions::s_backend = nullptr;

const std::array<std::string, 6> GameCenterOptions::LeaderboardIDs = {
    "QXBLFRLB1", "QXBLFRLB2", "QXBLFRLB3", "QXBLFRLB4", "QXBLFRLB5", "QXBLFRLB6",
};

const std::array<std::string, 30> GameCenterOptions::AchievementIDs = [] {
    std::array<std::string, 30> ids;
    for (int i = 0; i < 30; ++i) ids[i] = std::string("QXBLFRACH") + (i < 9 ? "0" : "") + std::to_string(i + 1);
    return ids;
}();

void GameCenterOptions::Start() { s_instance = this; }

void GameCenterOptions::OnDestroy() {
    if (s_instance == this) s_instance = nullptr;
}

void GameCenterOptions::SubmitAchievement(const std::string& achievementId, float completionPercentage) {
    if (s_backend) s_backend->SubmitAchievement(achievementId, completionPercentage);
}

void GameCenterOptions::OpenGameCenterToDefault() {
    if (s_backend) s_backend->OpenDefault();
}

void GameCenterOptions::OpenGameCenterToLeaderboardID(const std::string& id) {
    if (s_backend) s_backend->OpenLeaderboard(id);
}

void GameCenterOptions::ReportResult(bool success) {
    engine::Log(success ? "Successfully reported achievement progress" : "Failed to report achievement");
}

} // namespace game
