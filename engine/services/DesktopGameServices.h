#pragma once
/// The desktop has no game service: reports are recorded and logged and count as taken, the
/// screen is only logged, and signing in fails.
#include "engine/services/GameServices.h"

namespace engine {

class DesktopGameServices : public GameServices {
protected:
    bool SubmitScore(const ScoreReport& report) override;
    bool SubmitAchievement(const AchievementReport& report) override;
    void OpenScreen(const std::string& leaderboardId) override;
    void StartSignIn() override;
};

} // namespace engine
