#pragma once
/// Native alert dialogs and text prompts, stood in for: this platform shows none, so alerts
/// queue here, the first one counts as on screen, and tests (or the debug GUI) answer it. The
/// answer is raised through Answered at the frame begin of a later frame, as a native dialog's
/// would be. A headless run can have every alert answered by itself (first button, or cancel).
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/World.h"

namespace engine {

enum class AlertKind { Alert, OneFieldPrompt, TwoFieldPrompt };

struct AlertRequest {
    AlertKind kind = AlertKind::Alert;
    std::string id;
    std::string title;
    std::string message;
    std::vector<std::string> buttons;      // alerts
    std::vector<std::string> placeholders; // prompts: one or two
    bool autocomplete = false;
};

struct AlertAnswer {
    enum class Kind { Button, Text, Cancelled };
    Kind kind;
    std::string alertId;
    std::string button;             // Button
    std::vector<std::string> texts; // Text: one per field
};

class AlertStandIn : public WorldSystem {
public:
    explicit AlertStandIn(bool answerByItself = false) : m_answerByItself(answerByItself) {}

    void Show(AlertRequest request);
    /// The alert on screen (the oldest unanswered one); none when nothing waits.
    const AlertRequest* GetCurrent() const { return m_queue.empty() ? nullptr : &m_queue.front(); }
    int GetWaitingCount() const { return int(m_queue.size()); }
    /// Everything ever shown, in order.
    const std::vector<AlertRequest>& GetHistory() const { return m_history; }

    /// Answers the alert on screen; false (with a warning) when nothing fits.
    bool PressButton(const std::string& button);
    bool EnterText(std::string first, std::string second = "");
    bool Cancel();

    Event<const AlertAnswer&> Answered;

    void OnFrameBegin(World& world) override;

private:
    bool m_answerByItself;
    std::deque<AlertRequest> m_queue;
    std::vector<AlertRequest> m_history;
    std::vector<AlertAnswer> m_answers;
};

} // namespace engine
