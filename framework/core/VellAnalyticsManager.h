#pragma once
/// The analytics facade: events by name, with text parameters, plain or timed. Callers test
/// `IsInit()` first and send only while it holds. The facade forwards to the installed back end
/// once `Init()` has initialised it; this platform installs none, so `IsInit()` stays false and
/// nothing is sent. The component is persistent and created at boot; its state is static.
#include <string>

#include "engine/core/Component.h"
#include "framework/core/VellAnalyticsImplementor.h"

namespace Vellora {

class VellAnalyticsManager : public engine::Behaviour {
public:
    std::string iOSAnalyticsID;
    std::string androidAnalyticsID;
    std::string AnalyticsID; // copied from androidAnalyticsID when the manager wakes

    /// The live manager; start-up creates one only when this is none.
    static VellAnalyticsManager* Instance() { return s_Instance.Get(); }
    static bool IsInit() { return s_isInit; }
    /// Initialises the installed back end; without one nothing happens and IsInit stays false.
    static void Init();

    static void LogEvent(const std::string& eventName);
    static void LogEventWithParameters(const std::string& eventName, const AnalyticsParameters& parameters);
    static void LogTimedEvent(const std::string& eventName);
    static void LogTimedEventWithParameters(const std::string& eventName, const AnalyticsParameters& parameters);
    static void EndTimedEvent(const std::string& eventName);
    static void EndTimedEventWithParameters(const std::string& eventName, const AnalyticsParameters& parameters);
    static void InitializationWarning();

    /// Borrows the back end (none: the platform has no analytics); installing one, or none,
    /// leaves the facade uninitialised until the next Init().
    static void SetImplementation(VellAnalyticsImplementor* implementation);

    void Awake() override;
    void OnDestroy() override;

private:
    static VellAnalyticsImplementor* Live() { return s_isInit ? s_implementation : nullptr; }

    static engine::Ref<VellAnalyticsManager> s_Instance;
    static bool s_isInit;
    static VellAnalyticsImplementor* s_implementation;
};

} // namespace Vellora
