/*
 * Answers placement queries from the test's maps and ends a show either at once through EndShow or
 * from the result queue in Poll.
 */
#include "engine/services/ScriptedAds.h"

namespace engine {

void ScriptedAds::EndShow(ShowResult result) { ReportShowResult(result); }

bool ScriptedAds::PlacementReady(std::string_view placement) const {
    auto it = m_ready.find(placement);
    return it != m_ready.end() && it->second;
}

AdContentKind ScriptedAds::PlacementContent(std::string_view placement) const {
    // A ready placement without scripted content holds an ordinary ad.
    auto it = m_content.find(placement);
    if (it != m_content.end()) return it->second;
    return PlacementReady(placement) ? AdContentKind::Ad : AdContentKind::None;
}

void ScriptedAds::Poll(World&) {
    // At most one result is used per poll, and none while no show runs, so results queued early
    // wait.
    if (IsShowing() && !m_queued.empty()) {
        ShowResult r = m_queued.front();
        m_queued.pop_front();
        ReportShowResult(r);
    }
}

} // namespace engine
