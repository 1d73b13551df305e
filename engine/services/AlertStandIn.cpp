/*
 * Keeps requested alerts in a queue and turns each response to the front one into a stored answer.
 * The answering methods check that the response fits the alert's kind, store the answer and remove
 * the alert. OnFrameBegin later raises the stored answers in the order they were given.
 */
#include "engine/services/AlertStandIn.h"

#include <algorithm>

#include "engine/core/Check.h"

namespace engine {

void AlertStandIn::Show(AlertRequest request) {
    m_history.push_back(request);
    m_queue.push_back(std::move(request));
}

bool AlertStandIn::PressButton(const std::string& button) {
    WARN_FAIL_IF_V(m_queue.empty(), false, "AlertStandIn: no alert to answer");
    const AlertRequest& a = m_queue.front();
    WARN_FAIL_IF_V(a.kind != AlertKind::Alert, false, "AlertStandIn: alert " + a.id + " is a prompt");
    WARN_FAIL_IF_V(std::find(a.buttons.begin(), a.buttons.end(), button) == a.buttons.end(), false,
                   "AlertStandIn: alert " + a.id + " has no button \"" + button + "\"");
    // The answer is built before the pop, because `a` refers into the queue; `button` may too,
    // when OnFrameBegin passes it, so neither may be used afterwards.
    m_answers.push_back({AlertAnswer::Kind::Button, a.id, button, {}});
    m_queue.pop_front();
    return true;
}

bool AlertStandIn::EnterText(std::string first, std::string second) {
    WARN_FAIL_IF_V(m_queue.empty(), false, "AlertStandIn: no alert to answer");
    const AlertRequest& a = m_queue.front();
    WARN_FAIL_IF_V(a.kind == AlertKind::Alert, false, "AlertStandIn: alert " + a.id + " has no text field");
    std::vector<std::string> texts{std::move(first)};
    // For a one-field prompt `second` is dropped, so the answer holds one text per field.
    if (a.kind == AlertKind::TwoFieldPrompt) texts.push_back(std::move(second));
    m_answers.push_back({AlertAnswer::Kind::Text, a.id, "", std::move(texts)});
    m_queue.pop_front();
    return true;
}

bool AlertStandIn::Cancel() {
    WARN_FAIL_IF_V(m_queue.empty(), false, "AlertStandIn: no alert to answer");
    m_answers.push_back({AlertAnswer::Kind::Cancelled, m_queue.front().id, "", {}});
    m_queue.pop_front();
    return true;
}

void AlertStandIn::OnFrameBegin(World&) {
    std::vector<AlertAnswer> answers;
    answers.swap(m_answers);
    for (const AlertAnswer& a : answers) Answered.Raise(a);
    // Answered by itself only now, so its answer too arrives a frame after the show.
    if (m_answerByItself)
        while (!m_queue.empty()) {
            const AlertRequest& a = m_queue.front();
            if (a.kind == AlertKind::Alert && !a.buttons.empty()) PressButton(a.buttons.front());
            else Cancel();
        }
}

} // namespace engine
