#pragma once
/// An analytics back end as the analytics facade reaches it. This platform has none; a platform
/// that has one (or a test that records events) installs it with
/// `VellAnalyticsManager::SetImplementation`.
#include <map>
#include <string>

namespace vellora {

using AnalyticsParameters = std::map<std::string, std::string>;

class VellAnalyticsImplementor {
public:
    virtual ~VellAnalyticsImplementor() = default;
    virtual void Init() = 0;
    virtual void LogEvent(const std::string& eventName) = 0;
    virtual void LogTimedEvent(const std::string& eventName) = 0;
    virtual void LogEventWithParameters(const std::string& eventName, const AnalyticsParameters& parameters) = 0;
    virtual void LogTimedEventWithParameters(const std::string& eventName, const AnalyticsParameters& parameters) = 0;
    virtual void EndTimedEvent(const std::string& eventName) = 0;
    virtual void EndTimedEventWithParameters(const std::string& eventName, const AnalyticsParameters& parameters) = 0;
};

} // namespace vellora
