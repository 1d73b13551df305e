#pragma once
/// Native alert dialogs and text prompts, queued under an alert id; the platform reports the
/// button pressed, the text entered or a cancel through the entry points, which raise the static
/// callbacks with the id of the alert on screen. This platform has no dialogs: `VellAlertStandIn`
/// records the alert put on screen instead, one at a time, so a caller waiting on an answer can
/// still be answered. The component is persistent and created at boot; its state is static and
/// lasts while the woken manager lives. The queue is bounded: alerts beyond the bound are dropped.
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Vellora {

class VellAlertManager : public engine::Behaviour {
public:
    enum class AlertTypes { ALERT = 0, ONE_FIELD_PROMPT = 1, TWO_FIELD_PROMPT = 2 };

    /// ALERT: title, message, button texts. ONE_FIELD_PROMPT: title, message, placeholder,
    /// "true"/"false" (autocomplete). TWO_FIELD_PROMPT: title, message, two placeholders, autocomplete.
    struct Alert {
        Alert(AlertTypes type, std::string id, std::vector<std::string> params)
            : alertType(type), alertID(std::move(id)), parameters(std::move(params)) {}
        AlertTypes alertType;
        std::string alertID;
        std::vector<std::string> parameters;
    };

    static constexpr std::size_t kMaxQueuedAlerts = 16;

    // Raised with the id of the alert on screen. Cleared when the live manager is destroyed.
    static engine::Event<const std::string&, const std::string&> AlertButtonPressed;   // id, button
    static engine::Event<const std::string&> PromptCancelled;                           // id
    static engine::Event<const std::string&, const std::string&> SingleFieldPromptTextEntered; // id, text
    static engine::Event<const std::string&, const std::string&, const std::string&> TwoFieldPromptTextEntered;

    static bool IsInit() { return s_isInit; }
    static bool AllowAlerts() { return s_allowAlerts; }
    /// Allowing alerts again puts the next queued one on screen.
    static void SetAllowAlerts(bool allow);
    static bool AlertShowing() { return s_alertShowing; }
    static void SetAlertShowing(bool showing);
    /// Alerts waiting to be shown (the one on screen has left the queue).
    static const std::deque<Alert>& AlertQueue() { return s_queue; }
    /// The id of the alert on screen; empty when none.
    static const std::string& CurrentAlertID() { return s_currentAlertID; }

    static void ShowAlertWithTitleMessageAndButtons(const std::string& id, const std::string& title,
                                                    const std::string& message, const std::vector<std::string>& buttons);
    static void ShowPromptWithOneField(const std::string& id, const std::string& title, const std::string& message,
                                       const std::string& placeholder, bool autocomplete);
    static void ShowPromptWithTwoFields(const std::string& id, const std::string& title, const std::string& message,
                                        const std::string& placeholder1, const std::string& placeholder2,
                                        bool autocomplete);
    /// Puts the next queued alert on screen unless one shows or alerts are not allowed.
    static void FireAlert();

    // What the platform calls when a dialog ends. Each releases a scene-load hold, answers the
    // alert on screen, then shows the next queued one.
    static void AlertButtonClicked(const std::string& buttonName);
    static void SingleFieldPromptTextEnteredEvent(const std::string& fieldText);
    static void TwoFieldPromptTextEnteredEvent(const std::string& field1Text, const std::string& field2Text);
    static void PromptCancelledEvent();

    /// Listens to the world's alert stand-in, if it has one by now.
    void Awake() override;
    void OnDestroy() override;

private:
    static void Enqueue(Alert alert);
    static void ReleaseLoadHold();
    static void CloseCurrent();

    engine::EventToken m_answerToken = 0;

    static engine::Ref<VellAlertManager> s_Instance;
    static bool s_isInit;
    static bool s_allowAlerts;
    static bool s_alertShowing;
    static std::deque<Alert> s_queue;
    static std::string s_currentAlertID;
};

} // namespace Vellora
