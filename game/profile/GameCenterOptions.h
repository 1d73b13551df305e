#pragma once
/// The front through which the game reports achievement progress and opens the game-services
/// screens. Requests go to the live world's engine::GameServices when it has one; without it
/// every request is accepted and nothing is sent. The operations are static so callers need no
/// live object (the instance is set when the component starts, and may well be none).
#include <array>
#include <string>

#include "engine/core/Component.h"

namespace game {

class GameCenterOptions : public engine::Behaviour {
public:
    static constexpr bool useAndroid = false;
    // Game-service configuration; no operation reads them.
    static const std::array<std::string, 6> LeaderboardIDs;
    static const std::array<std::string, 30> AchievementIDs;

    static GameCenterOptions* instance() { return s_instance.Get(); }

    static void SubmitAchievement(const std::string& achievementId, float completionPercentage);
    static void OpenGameCenterToDefault();
    static void OpenGameCenterToLeaderboardID(const std::string& id);
    /// The completion of an achievement report, logged.
    static void ReportResult(bool success);

    void Start() override;
    void OnDestroy() override;

private:
    static engine::Ref<GameCenterOptions> s_instance;
};

} // namespace game
