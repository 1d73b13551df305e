#pragma once
/// Game services: leaderboard score reports, achievement reports, the player's sign-in and the
/// game-services screen. Every report is recorded here (tests read them back) and its completion
/// callback runs at the frame begin of a later frame. DesktopGameServices and
/// ScriptedGameServices decide the answers; the world owns whichever is added.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace engine {

enum class SignInState { SignedOut, SigningIn, SignedIn };

struct ScoreReport {
    std::string leaderboardId;
    std::int64_t score;
};
struct AchievementReport {
    std::string achievementId;
    double fraction; // 0..1, 1 meaning complete
};

class GameServices : public WorldSystem {
public:
    using Done = std::function<void(bool ok)>;
    using SignInDone = std::function<void(bool ok, const std::string& error)>;

    void SignIn(SignInDone done);
    SignInState GetSignInState() const { return m_state; }
    const std::string& GetPlayerId() const { return m_playerId; }
    const std::string& GetPlayerAlias() const { return m_playerAlias; }

    void ReportScore(const std::string& leaderboardId, std::int64_t score, Done done = nullptr);
    /// `fraction` is clamped to 0..1; a value that is not a number is refused.
    void ReportAchievement(const std::string& achievementId, double fraction, Done done = nullptr);
    /// The service's own screen; an empty id opens its default view.
    void ShowScreen(const std::string& leaderboardId = "");

    const std::vector<ScoreReport>& GetScoreReports() const { return m_scores; }
    const std::vector<AchievementReport>& GetAchievementReports() const { return m_achievements; }
    const std::vector<std::string>& GetScreensShown() const { return m_screens; }

    void OnFrameBegin(World& world) override;

protected:
    /// Whether the service took the report (the answer reaches the caller a frame later).
    virtual bool SubmitScore(const ScoreReport& report) = 0;
    virtual bool SubmitAchievement(const AchievementReport& report) = 0;
    virtual void OpenScreen(const std::string& leaderboardId) = 0;
    /// Begins signing in; the answer comes through ReportSignIn().
    virtual void StartSignIn() = 0;
    virtual void Poll(World&) {}
    void ReportSignIn(bool ok, std::string playerId, std::string alias, std::string error);
    /// Queues a callback for the next frame begin.
    void Later(std::function<void()> call) { m_later.push_back(std::move(call)); }

private:
    SignInState m_state = SignInState::SignedOut;
    std::string m_playerId, m_playerAlias;
    std::vector<SignInDone> m_signInWaiting;
    std::vector<ScoreReport> m_scores;
    std::vector<AchievementReport> m_achievements;
    std::vector<std::string> m_screens;
    std::vector<std::function<void()>> m_later;
};

} // namespace engine
