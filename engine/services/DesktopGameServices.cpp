/*
 * Implements the hooks that GameServices calls. Only the answers are decided here; keeping the
 * reports and delaying the callbacks stay in the base class.
 */
#include "engine/services/DesktopGameServices.h"

#include <cstdio>

#include "engine/core/Log.h"

namespace engine {

bool DesktopGameServices::SubmitScore(const ScoreReport& r) {
    Log("Game services: score " + std::to_string(r.score) + " to leaderboard " + r.leaderboardId);
    return true;
}

bool DesktopGameServices::SubmitAchievement(const AchievementReport& r) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", r.fraction);
    Log("Game services: achievement " + r.achievementId + " at " + buf);
    return true;
}

void DesktopGameServices::OpenScreen(const std::string& leaderboardId) {
    Log(leaderboardId.empty() ? std::string("Game services: screen opened")
                              : "Game services: screen opened at leaderboard " + leaderboardId);
}

void DesktopGameServices::StartSignIn() {
    // Answers before StartSignIn returns, which works because SignIn has already queued its
    // waiter. The state falls back to SignedOut, so a later SignIn tries again.
    ReportSignIn(false, "", "", "No game service on this platform");
}

} // namespace engine
