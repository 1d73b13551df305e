#pragma once
/// The front through which the game reports achievement progress and opens the game-services
/// screens. This platform has no game services: without an installed back end every request is
/// accepted and nothing is sent. The operations are static so callers need no live object
/// (the instance is set when the component starts, and may well be none).
#include <array>
#include <string>

#include "engine/core/Component.h"

namespace game {

/// A game-services back end; a platform that has one (or a test) installs it.
class GameServicesBackend {
public:
    virtual ~GameServicesBackend() = default;
    /// `completion` is a fraction: 1 complete, below 1 partial progress.
    virtual void SubmitAchievement(const std::string& achievementId, float completion) = 0;
    virtual void OpenDefault() = 0;
    virtual void OpenLeaderboard(const std::string& leaderboardId) = 0;
};

class GameCenterOptions : public engine::Behaviour {
public:
    static constexpr bool useAndroid = false;
    // Game-service configuration; no operation reads them.
    static const std::array<std::string, 6> LeaderboardIDs;
    static const std::array<std::string, 30> AchievementIDs;

    static GameCenterOptions* instance() { return s_instance; }

    static void SubmitAchievement(const std::string& achievementId, float completionPercentage);
    static void OpenGameCenterToDefault();
    static void OpenGameCenterToLeaderboardID(const std::string& id);
    /// The completion of an achievement report, logged.
    static void ReportResult(bool success);

    /// Borrows the back end; none (the default) drops every request.
    static void SetBackend(GameServicesBackend* backend) { s_backend = backend; }

    void Start() override;
    void OnDestroy() override;

private:
    static GameCenterOptions* s_instance;
    static GameServicesBackend* s_backend;
};

} // namespace game
