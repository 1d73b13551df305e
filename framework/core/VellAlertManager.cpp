#include "framework/core/VellAlertManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/AlertStandIn.h"
#include "framework/core/VellAsyncManager.h"

namespace Vellora {

engine::Event<const std::string&, const std::string&> VellAlertManager::AlertButtonPressed;
engine::Event<const std::string&> VellAlertManager::PromptCancelled;
engine::Event<const std::string&, const std::string&> VellAlertManager::SingleFieldPromptTextEntered;
engine::Event<const std::string&, const std::string&, const std::string&> VellAlertManager::TwoFieldPromptTextEntered;

engine::Ref<VellAlertManager> VellAlertManager::s_Instance;
bool VellAlertManager::s_isInit = false;
bool VellAlertManager::s_allowAlerts = true;
bool VellAlertManager::s_alertShowing = false;
std::deque<VellAlertManager::Alert> VellAlertManager::s_queue;
std::string VellAlertManager::s_currentAlertID;

namespace {

// Looked up at each use; null when there is no current world or it has no such system, so callers
// test the result.
engine::AlertStandIn* StandIn() {
    engine::World* w = engine::World::Current();
    return w ? w->GetSystem<engine::AlertStandIn>() : nullptr;
}

// Parameters are read by position: 0 is the title, 1 the message, the rest depends on the type. A
// two-field prompt with "Name", "Who?", "first", "last", "true" gives the placeholders "first" and
// "last" from positions 2 and 3, and autocomplete from the last entry.
engine::AlertRequest ToRequest(const VellAlertManager::Alert& a) {
    using Types = VellAlertManager::AlertTypes;
    const std::vector<std::string>& p = a.parameters;
    engine::AlertRequest r;
    r.id = a.alertID;
    r.title = p.size() > 0 ? p[0] : "";
    r.message = p.size() > 1 ? p[1] : "";
    if (a.alertType == Types::ALERT) {
        r.kind = engine::AlertKind::Alert;
        if (p.size() > 2) r.buttons.assign(p.begin() + 2, p.end());
    } else {
        const size_t fields = a.alertType == Types::ONE_FIELD_PROMPT ? 1 : 2;
        r.kind = fields == 1 ? engine::AlertKind::OneFieldPrompt : engine::AlertKind::TwoFieldPrompt;
        for (size_t i = 0; i < fields && 2 + i < p.size(); ++i) r.placeholders.push_back(p[2 + i]);
        r.autocomplete = !p.empty() && p.back() == "true";
    }
    return r;
}

} // namespace

void VellAlertManager::Awake() {
    // A second copy returns before subscribing, so each answer is handled through one
    // subscription.
    if (s_Instance && s_Instance != this) {
        engine::LogWarning("VellAlertManager: one already exists; this copy stays idle", this);
        return;
    }
    s_Instance = this;
    GetWorld().DontDestroyOnLoad(&GetGameObject());
    s_queue.clear();
    s_isInit = true;
    if (engine::AlertStandIn* standIn = StandIn())
        m_answerToken = standIn->Answered.Subscribe([](const engine::AlertAnswer& a) {
            // An answer to an alert no longer on screen (answered another way meanwhile) is stale.
            if (a.alertId != s_currentAlertID) {
                engine::LogWarning("VellAlertManager: answer to alert \"" + a.alertId + "\" is not for the alert on screen");
                return;
            }
            switch (a.kind) {
            case engine::AlertAnswer::Kind::Button: AlertButtonClicked(a.button); break;
            case engine::AlertAnswer::Kind::Text:
                // The number of texts, not the type of the alert shown, picks the event; no text
                // at all counts as one empty field.
                if (a.texts.size() >= 2) TwoFieldPromptTextEnteredEvent(a.texts[0], a.texts[1]);
                else SingleFieldPromptTextEnteredEvent(a.texts.empty() ? "" : a.texts[0]);
                break;
            case engine::AlertAnswer::Kind::Cancelled: PromptCancelledEvent(); break;
            }
        });
}

void VellAlertManager::OnDestroy() {
    // An idle copy leaves here, since the static state and the subscription belong to the live
    // manager.
    if (s_Instance != this) return;
    // The state lives with the manager: a later manager starts from the defaults.
    s_Instance = nullptr;
    if (engine::AlertStandIn* standIn = StandIn()) standIn->Answered.Unsubscribe(m_answerToken);
    s_isInit = false;
    s_allowAlerts = true;
    s_alertShowing = false;
    s_queue.clear();
    s_currentAlertID.clear();
    AlertButtonPressed.Clear();
    PromptCancelled.Clear();
    SingleFieldPromptTextEntered.Clear();
    TwoFieldPromptTextEntered.Clear();
}

void VellAlertManager::SetAllowAlerts(bool allow) {
    // Withdrawing permission leaves the alert on screen alone and only holds back the queue.
    if (allow == s_allowAlerts) return;
    s_allowAlerts = allow;
    if (allow) FireAlert();
}

void VellAlertManager::SetAlertShowing(bool showing) {
    if (showing == s_alertShowing) return;
    s_alertShowing = showing;
    if (!showing) FireAlert();
}

void VellAlertManager::Enqueue(Alert alert) {
    if (!s_isInit) {
        engine::LogWarning("VellAlertManager: no alert manager is awake; alert \"" + alert.alertID + "\" dropped");
        return;
    }
    // Only waiting alerts count: with one on screen, 16 more can wait and the next is dropped.
    if (s_queue.size() >= kMaxQueuedAlerts) {
        engine::LogWarning("VellAlertManager: alert queue is full (" + std::to_string(kMaxQueuedAlerts) +
                           "); alert \"" + alert.alertID + "\" dropped");
        return;
    }
    s_queue.push_back(std::move(alert));
    FireAlert();
}

void VellAlertManager::ShowAlertWithTitleMessageAndButtons(const std::string& id, const std::string& title,
                                                           const std::string& message,
                                                           const std::vector<std::string>& buttons) {
    std::vector<std::string> params{title, message};
    params.insert(params.end(), buttons.begin(), buttons.end());
    Enqueue(Alert(AlertTypes::ALERT, id, std::move(params)));
}

void VellAlertManager::ShowPromptWithOneField(const std::string& id, const std::string& title,
                                              const std::string& message, const std::string& placeholder,
                                              bool autocomplete) {
    Enqueue(Alert(AlertTypes::ONE_FIELD_PROMPT, id, {title, message, placeholder, autocomplete ? "true" : "false"}));
}

void VellAlertManager::ShowPromptWithTwoFields(const std::string& id, const std::string& title,
                                               const std::string& message, const std::string& placeholder1,
                                               const std::string& placeholder2, bool autocomplete) {
    Enqueue(Alert(AlertTypes::TWO_FIELD_PROMPT, id,
                  {title, message, placeholder1, placeholder2, autocomplete ? "true" : "false"}));
}

void VellAlertManager::FireAlert() {
    if (!s_isInit || !s_allowAlerts || s_alertShowing || s_queue.empty()) return;
    Alert alert = std::move(s_queue.front());
    s_queue.pop_front();
    s_currentAlertID = alert.alertID;
    s_alertShowing = true;
    if (engine::AlertStandIn* standIn = StandIn()) standIn->Show(ToRequest(alert));
}

// Called before the event is raised, so a scene load requested by a handler does not meet the
// loader's hold.
void VellAlertManager::ReleaseLoadHold() {
    if (VellAsyncManager* loader = VellAsyncManager::instance()) loader->SetAllowLoadOperations(true);
}

void VellAlertManager::CloseCurrent() {
    // Cleared before the flag drops, because SetAlertShowing may fire the next alert at once and
    // set its id; clearing afterwards would erase that one.
    s_currentAlertID.clear();
    SetAlertShowing(false); // shows the next queued alert
}

// The alert still counts as showing while the handlers run, so one they request joins the queue.
// If B is waiting and a handler asks for C, CloseCurrent shows B, and C follows when B is
// answered. The other entry points keep the same order.
void VellAlertManager::AlertButtonClicked(const std::string& buttonName) {
    ReleaseLoadHold();
    const std::string id = s_currentAlertID; // a handler may show another alert
    AlertButtonPressed.Raise(id, buttonName);
    CloseCurrent();
}

void VellAlertManager::SingleFieldPromptTextEnteredEvent(const std::string& fieldText) {
    ReleaseLoadHold();
    const std::string id = s_currentAlertID;
    SingleFieldPromptTextEntered.Raise(id, fieldText);
    CloseCurrent();
}

void VellAlertManager::TwoFieldPromptTextEnteredEvent(const std::string& field1Text, const std::string& field2Text) {
    ReleaseLoadHold();
    const std::string id = s_currentAlertID;
    TwoFieldPromptTextEntered.Raise(id, field1Text, field2Text);
    CloseCurrent();
}

void VellAlertManager::PromptCancelledEvent() {
    ReleaseLoadHold();
    const std::string id = s_currentAlertID;
    PromptCancelled.Raise(id);
    CloseCurrent();
}

} // namespace Vellora
