#pragma once
/// An analytics back end, as the framework's analytics facade reaches it: plain, parametered and
/// timed events by name. This platform has none (the facade's bodies are empty); RecordingAnalytics
/// records the calls for tests.
#include <map>
#include <string>

namespace engine {

using AnalyticsParameters = std::map<std::string, std::string>;

class AnalyticsBackend {
public:
    virtual ~AnalyticsBackend() = default;
    virtual void Init() = 0;
    virtual void LogEvent(const std::string& eventName) = 0;
    virtual void LogTimedEvent(const std::string& eventName) = 0;
    virtual void LogEventWithParameters(const std::string& eventName, const AnalyticsParameters& parameters) = 0;
    virtual void LogTimedEventWithParameters(const std::string& eventName, const AnalyticsParameters& parameters) = 0;
    virtual void EndTimedEvent(const std::string& eventName) = 0;
    virtual void EndTimedEventWithParameters(const std::string& eventName, const AnalyticsParameters& parameters) = 0;
};

} // namespace engine
