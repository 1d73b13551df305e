/*
 * Simulates an ad show as a countdown that each poll advances, reporting the outcome through the
 * base service. Starting a show resets the timer and flags; polling then ends it as skipped or
 * finished.
 */
#include "engine/services/DesktopAds.h"

#include <utility>

#include "engine/core/Check.h"

namespace engine {

std::optional<DesktopAds::Overlay> DesktopAds::GetOverlay() const {
    if (!IsShowing()) return std::nullopt;
    return Overlay{GetShowingPlacement(), m_left};
}

void DesktopAds::Skip() {
    WARN_FAIL_IF(!IsShowing(), "DesktopAds: Skip with no ad showing");
    ReportShowResult(ShowResult::Skipped);
}

bool DesktopAds::PlacementReady(std::string_view placement) const { return m_placements.count(placement) > 0; }

AdContentKind DesktopAds::PlacementContent(std::string_view placement) const {
    auto it = m_placements.find(placement);
    return it == m_placements.end() ? AdContentKind::None : it->second;
}

void DesktopAds::StartShow(const std::string&) {
    m_left = m_countdown;
    m_started = false;
    // Drops a skip requested while no ad was showing, which would otherwise end this show at its
    // first poll.
    m_skipRequested = false;
}

void DesktopAds::Poll(World& world) {
    if (!IsShowing()) return;
    // Checked first, so a skip wins over a countdown ending in the same poll.
    if (std::exchange(m_skipRequested, false)) {
        ReportShowResult(ShowResult::Skipped);
        return;
    }
    // The frame that started the show does not count: the overlay is seen for a full countdown.
    if (!m_started) {
        m_started = true;
        if (m_headless) ReportShowResult(ShowResult::Finished);
        return;
    }
    m_left -= world.GetTime().unscaledDeltaTime;
    if (m_left <= 0) {
        m_left = 0;
        ReportShowResult(ShowResult::Finished);
    }
}

} // namespace engine
