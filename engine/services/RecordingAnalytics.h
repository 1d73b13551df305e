#pragma once
/// Analytics test double: records every call in order; timed events also track which are open.
#include <set>
#include <string>
#include <vector>

#include "engine/services/AnalyticsBackend.h"

namespace engine {

class RecordingAnalytics : public AnalyticsBackend {
public:
    enum class Call { Init, Event, TimedEvent, EndTimedEvent };
    struct Record {
        Call call;
        std::string eventName;
        AnalyticsParameters parameters;
    };

    void Init() override { m_records.push_back({Call::Init, "", {}}); }
    void LogEvent(const std::string& e) override { Add(Call::Event, e, {}); }
    void LogTimedEvent(const std::string& e) override { Add(Call::TimedEvent, e, {}); }
    void LogEventWithParameters(const std::string& e, const AnalyticsParameters& p) override { Add(Call::Event, e, p); }
    void LogTimedEventWithParameters(const std::string& e, const AnalyticsParameters& p) override {
        Add(Call::TimedEvent, e, p);
    }
    void EndTimedEvent(const std::string& e) override { Add(Call::EndTimedEvent, e, {}); }
    void EndTimedEventWithParameters(const std::string& e, const AnalyticsParameters& p) override {
        Add(Call::EndTimedEvent, e, p);
    }

    const std::vector<Record>& GetRecords() const { return m_records; }
    /// Events of that name logged (plain or timed), not counting ends.
    int CountEvents(const std::string& eventName) const;
    /// The last plain or timed event of that name; none when never logged.
    const Record* FindLast(const std::string& eventName) const;
    const std::set<std::string>& GetOpenTimedEvents() const { return m_open; }
    void Clear() { m_records.clear(); m_open.clear(); }

private:
    void Add(Call c, const std::string& e, const AnalyticsParameters& p);
    std::vector<Record> m_records;
    std::set<std::string> m_open;
};

} // namespace engine
