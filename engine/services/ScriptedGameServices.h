#pragma once
/// Game-services test double: reports are taken or refused as the test sets, and a sign-in waits
/// until the test answers it.
#include "engine/services/GameServices.h"

namespace engine {

class ScriptedGameServices : public GameServices {
public:
    void SetReportsTaken(bool taken) { m_taken = taken; }
    void AnswerSignIn(bool ok, std::string playerId = "", std::string alias = "", std::string error = "") {
        ReportSignIn(ok, std::move(playerId), std::move(alias), std::move(error));
    }
    int GetSignInStarts() const { return m_signInStarts; }

protected:
    bool SubmitScore(const ScoreReport&) override { return m_taken; }
    bool SubmitAchievement(const AchievementReport&) override { return m_taken; }
    void OpenScreen(const std::string&) override {}
    void StartSignIn() override { ++m_signInStarts; }

private:
    bool m_taken = true;
    int m_signInStarts = 0;
};

} // namespace engine
