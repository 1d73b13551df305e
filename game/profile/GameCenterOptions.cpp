/*
 * Forwards achievement reports and screen requests to the game services of whichever world is
 * live, looked up afresh on each call, so a change of world needs no rebinding. A report's outcome
 * comes back through ReportResult, which logs it. The instance pointer is kept by Start and
 * OnDestroy and plays no part in the requests.
 */
#include "game/profile/GameCenterOptions.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/GameServices.h"

namespace game {

engine::Ref<GameCenterOptions> GameCenterOptions::s_instance;

const std::array<std::string, 6> GameCenterOptions::LeaderboardIDs = {
    "QXBLFRLB1", "QXBLFRLB2", "QXBLFRLB3", "QXBLFRLB4", "QXBLFRLB5", "QXBLFRLB6",
};

const std::array<std::string, 30> GameCenterOptions::AchievementIDs = [] {
    std::array<std::string, 30> ids;
    // Numbers are padded to two digits: i = 8 gives QXBLFRACH09 and i = 9 gives QXBLFRACH10.
    for (int i = 0; i < 30; ++i) ids[i] = std::string("QXBLFRACH") + (i < 9 ? "0" : "") + std::to_string(i + 1);
    return ids;
}();

void GameCenterOptions::Start() { s_instance = this; }

void GameCenterOptions::OnDestroy() {
    // A copy that started later has taken the pointer over, so an older one leaving must not clear
    // it.
    if (s_instance == this) s_instance = nullptr;
}

namespace {
engine::GameServices* Services() {
    engine::World* w = engine::World::Current();
    return w ? w->GetSystem<engine::GameServices>() : nullptr;
}
} // namespace

void GameCenterOptions::SubmitAchievement(const std::string& achievementId, float completionPercentage) {
    if (engine::GameServices* s = Services()) s->ReportAchievement(achievementId, completionPercentage, &ReportResult);
}

void GameCenterOptions::OpenGameCenterToDefault() {
    if (engine::GameServices* s = Services()) s->ShowScreen();
}

void GameCenterOptions::OpenGameCenterToLeaderboardID(const std::string& id) {
    if (engine::GameServices* s = Services()) s->ShowScreen(id);
}

void GameCenterOptions::ReportResult(bool success) {
    engine::Log(success ? "Successfully reported achievement progress" : "Failed to report achievement");
}

} // namespace game
