/*
 * Forwards analytics events to a borrowed back end, but only between a successful Init and the
 * next SetImplementation. Each logging call asks Live() for the back end and drops the event
 * silently when it gets null. The back end and the initialised flag are static and outlast the
 * component, which itself only supplies the persistent object and its ids.
 */
#include "framework/core/VellAnalyticsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Vellora {

engine::Ref<VellAnalyticsManager> VellAnalyticsManager::s_Instance;
bool VellAnalyticsManager::s_isInit = false;
VellAnalyticsImplementor* VellAnalyticsManager::s_implementation = nullptr;

void VellAnalyticsManager::Awake() {
    if (s_Instance && s_Instance != this) {
        // Start-up runs again on every return to the boot scene: keep the first manager.
        engine::LogWarning("VellAnalyticsManager: one already exists; the new copy removes itself", this);
        // An object holding just the transform and this component is destroyed whole; with a third
        // component on it, only this component goes and the others stay.
        const bool alone = GetGameObject().GetAllComponents().size() <= 2; // the transform and this
        GetWorld().Destroy(alone ? static_cast<engine::Object*>(&GetGameObject()) : this);
        return;
    }
    s_Instance = this;
    GetWorld().DontDestroyOnLoad(&GetGameObject());
    AnalyticsID = androidAnalyticsID;
}

void VellAnalyticsManager::OnDestroy() {
    // The test keeps a removed duplicate from unregistering the manager that is still live.
    if (s_Instance == this) s_Instance = nullptr;
}

void VellAnalyticsManager::SetImplementation(VellAnalyticsImplementor* implementation) {
    s_implementation = implementation;
    // Makes Live() return null, so no event reaches a new back end before its own Init has run.
    s_isInit = false;
}

void VellAnalyticsManager::Init() {
    // With no back end the flag stays false, so IsInit() tells callers that nothing would be sent.
    if (!s_implementation) return;
    s_implementation->Init();
    s_isInit = true;
}

void VellAnalyticsManager::LogEvent(const std::string& eventName) {
    if (auto* a = Live()) a->LogEvent(eventName);
}
void VellAnalyticsManager::LogEventWithParameters(const std::string& eventName, const AnalyticsParameters& parameters) {
    if (auto* a = Live()) a->LogEventWithParameters(eventName, parameters);
}
void VellAnalyticsManager::LogTimedEvent(const std::string& eventName) {
    if (auto* a = Live()) a->LogTimedEvent(eventName);
}
void VellAnalyticsManager::LogTimedEventWithParameters(const std::string& eventName, const AnalyticsParameters& parameters) {
    if (auto* a = Live()) a->LogTimedEventWithParameters(eventName, parameters);
}
void VellAnalyticsManager::EndTimedEvent(const std::string& eventName) {
    if (auto* a = Live()) a->EndTimedEvent(eventName);
}
void VellAnalyticsManager::EndTimedEventWithParameters(const std::string& eventName, const AnalyticsParameters& parameters) {
    if (auto* a = Live()) a->EndTimedEventWithParameters(eventName, parameters);
}

void VellAnalyticsManager::InitializationWarning() {
    engine::LogWarning(
        "WARNING: Using VellAnalytics API without initialization! VellAnalytics will not track data until it is "
        "initialized. (Analytics is not supported inside the editor.)");
}

} // namespace Vellora
