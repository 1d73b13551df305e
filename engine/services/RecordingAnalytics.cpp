/*
 * Each logging or ending call except Init goes through Add, which appends to one ordered list and
 * keeps the set of open timed names beside it; the queries scan that list.
 */
#include "engine/services/RecordingAnalytics.h"

namespace engine {

void RecordingAnalytics::Add(Call c, const std::string& e, const AnalyticsParameters& p) {
    m_records.push_back({c, e, p});
    if (c == Call::TimedEvent) m_open.insert(e);
    // A set holds a name once, so one end closes it however often it was started.
    if (c == Call::EndTimedEvent) m_open.erase(e);
}

int RecordingAnalytics::CountEvents(const std::string& eventName) const {
    int n = 0;
    for (const Record& r : m_records)
        if (r.eventName == eventName && (r.call == Call::Event || r.call == Call::TimedEvent)) ++n;
    return n;
}

const RecordingAnalytics::Record* RecordingAnalytics::FindLast(const std::string& eventName) const {
    for (auto it = m_records.rbegin(); it != m_records.rend(); ++it)
        if (it->eventName == eventName && (it->call == Call::Event || it->call == Call::TimedEvent)) return &*it;
    return nullptr;
}

} // namespace engine
