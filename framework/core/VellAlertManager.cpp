#include "framework/core/VellAlertManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/core/VellAlertStandIn.h"
#include "framework/core/VellAsyncManager.h"

namespace vellora {

engine::Event<const std::string&, const std::string&> VellAlertManager::AlertButtonPressed;
engine::Event<const std::string&> VellAlertManager::PromptCancelled;
engine::Event<const std::string&, const std::string&> VellAlertManager::SingleFieldPromptTextEntered;
engine::Event<const std::string&, const std::string&, const std::string&> VellAlertManager::TwoFieldPromptTextEntered;

VellAlertManager* VellAlertManager::s_Instance = nullptr;
bool VellAlertManager::s_isInit = false;
bool VellAlertManager::s_allowAlerts = true;
bool VellAlertManager::s_alertShowing = false;
std::deque<VellAlertManager::Alert> VellAlertManager::s_queue;
std::string VellAlertManager::s_currentAlertID;

void VellAlertManager::Awake() {
    if (s_Instance && s_Instance != this) {
        engine::LogWarning("VellAlertManager: one already exists; this copy stays idle", this);
        return;
    }
    s_Instance = this;
    GetWorld().DontDestroyOnLoad(&GetGameObject());
    s_queue.clear();
    s_isInit = true;
}

void VellAlertManager::OnDestroy() {
    if (s_Instance != this) return;
    // The state lives with the manager: a later manager starts from the defaults.
    s_Instance = nullptr;
    s_isInit = false;
    s_allowAlerts = true;
    s_alertShowing = false;
    s_queue.clear();
    s_currentAlertID.clear();
    VellAlertStandIn::Clear();
    AlertButtonPressed.Clear();
    PromptCancelled.Clear();
    SingleFieldPromptTextEntered.Clear();
    TwoFieldPromptTextEntered.Clear();
}

void VellAlertManager::SetAllowAlerts(bool allow) {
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
    VellAlertStandIn::Show(alert);
}

void VellAlertManager::ReleaseLoadHold() {
    if (VellAsyncManager* loader = VellAsyncManager::instance()) loader->SetAllowLoadOperations(true);
}

void VellAlertManager::CloseCurrent() {
    s_currentAlertID.clear();
    SetAlertShowing(false); // shows the next queued alert
}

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

} // namespace vellora
