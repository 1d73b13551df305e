/*
 * Passes reports and sign-ins to the subclass hooks and queues the callers' callbacks, which
 * OnFrameBegin runs, so no callback runs inside the call that supplied it. Submit hooks answer by
 * return value, while sign-in answers through ReportSignIn.
 */
#include "engine/services/GameServices.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

void GameServices::SignIn(SignInDone done) {
    if (m_state == SignInState::SignedIn) {
        if (done) Later([done] { done(true, ""); });
        return;
    }
    if (done) m_signInWaiting.push_back(std::move(done));
    if (m_state == SignInState::SigningIn) return; // one sign-in answers every waiter
    // Set before the hook runs, because a subclass may call ReportSignIn from inside it and that
    // result must not be overwritten.
    m_state = SignInState::SigningIn;
    StartSignIn();
}

void GameServices::ReportSignIn(bool ok, std::string playerId, std::string alias, std::string error) {
    m_state = ok ? SignInState::SignedIn : SignInState::SignedOut;
    m_playerId = ok ? std::move(playerId) : "";
    m_playerAlias = ok ? std::move(alias) : "";
    std::vector<SignInDone> waiting;
    // Emptying the list means each waiter is answered once; a later sign-in starts with a fresh
    // one.
    waiting.swap(m_signInWaiting);
    for (SignInDone& d : waiting) Later([d = std::move(d), ok, error] { d(ok, error); });
}

void GameServices::ReportScore(const std::string& leaderboardId, std::int64_t score, Done done) {
    ScoreReport r{leaderboardId, score};
    // Recorded before submitting, so a report the service refuses is still listed.
    m_scores.push_back(r);
    const bool ok = SubmitScore(r);
    if (done) Later([done = std::move(done), ok] { done(ok); });
}

void GameServices::ReportAchievement(const std::string& achievementId, double fraction, Done done) {
    bool ok = false;
    // Clamping would let NaN through, so it is neither recorded nor submitted, and the callback
    // gets false.
    if (std::isnan(fraction)) {
        LogWarning("GameServices: achievement \"" + achievementId + "\" reported with no fraction");
    } else {
        AchievementReport r{achievementId, std::clamp(fraction, 0.0, 1.0)};
        m_achievements.push_back(r);
        ok = SubmitAchievement(r);
    }
    if (done) Later([done = std::move(done), ok] { done(ok); });
}

void GameServices::ShowScreen(const std::string& leaderboardId) {
    m_screens.push_back(leaderboardId);
    OpenScreen(leaderboardId);
}

void GameServices::OnFrameBegin(World& world) {
    Poll(world);
    std::vector<std::function<void()>> calls;
    // Callbacks may queue more while they run. Swapping keeps the loop's vector unchanged and
    // leaves the new ones for the next frame begin.
    calls.swap(m_later);
    for (auto& c : calls) c();
}

} // namespace engine
