#pragma once
// An analytics back end that keeps every call, for tests of the facade and its callers.
#include <string>
#include <vector>

#include "framework/core/VellAnalyticsImplementor.h"
#include "framework/core/VellAnalyticsManager.h"

namespace testkit {

struct AnalyticsCall {
    std::string kind; // "event", "timed", "end"
    std::string name;
    Vellora::AnalyticsParameters parameters;
    bool operator==(const AnalyticsCall&) const = default;
};

class AnalyticsRecorder : public Vellora::VellAnalyticsImplementor {
public:
    int inits = 0;
    std::vector<AnalyticsCall> calls;

    void Init() override { ++inits; }
    void LogEvent(const std::string& n) override { calls.push_back({"event", n, {}}); }
    void LogTimedEvent(const std::string& n) override { calls.push_back({"timed", n, {}}); }
    void LogEventWithParameters(const std::string& n, const Vellora::AnalyticsParameters& p) override {
        calls.push_back({"event", n, p});
    }
    void LogTimedEventWithParameters(const std::string& n, const Vellora::AnalyticsParameters& p) override {
        calls.push_back({"timed", n, p});
    }
    void EndTimedEvent(const std::string& n) override { calls.push_back({"end", n, {}}); }
    void EndTimedEventWithParameters(const std::string& n, const Vellora::AnalyticsParameters& p) override {
        calls.push_back({"end", n, p});
    }
};

/// Installs a recorder for the life of a test and takes it out again.
class ScopedAnalytics {
public:
    explicit ScopedAnalytics(bool init) {
        Vellora::VellAnalyticsManager::SetImplementation(&recorder);
        if (init) Vellora::VellAnalyticsManager::Init();
    }
    ~ScopedAnalytics() { Vellora::VellAnalyticsManager::SetImplementation(nullptr); }
    ScopedAnalytics(const ScopedAnalytics&) = delete;
    ScopedAnalytics& operator=(const ScopedAnalytics&) = delete;
    AnalyticsRecorder recorder;
};

} // namespace testkit
