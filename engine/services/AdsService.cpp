/*
 * Runs the show state machine shared by the ad networks. Show() either starts the network or
 * queues a Failed answer, and ReportShowResult() queues the outcome of a running show. Both kinds
 * of answer wait in one list until OnFrameBegin hands them to their callbacks.
 */
#include "engine/services/AdsService.h"

#include "engine/core/Check.h"

namespace engine {

const char* ToString(ShowResult result) {
    switch (result) {
    case ShowResult::Finished: return "Finished";
    case ShowResult::Skipped: return "Skipped";
    case ShowResult::Failed: break;
    }
    return "Failed";
}

void AdsService::Initialize(std::string gameId, bool testMode) {
    m_gameId = std::move(gameId);
    m_testMode = testMode;
    m_initialized = true;
    OnInitialize(m_gameId, m_testMode);
}

bool AdsService::IsReady(std::string_view placement) const {
    return m_initialized && !m_showing && PlacementReady(placement);
}

// Unlike IsReady, this keeps answering while an ad is showing.
AdContentKind AdsService::GetPlacementContent(std::string_view placement) const {
    return m_initialized ? PlacementContent(placement) : AdContentKind::None;
}

void AdsService::Show(const std::string& placement, std::function<void(ShowResult)> finished) {
    // Every refusal is still answered in a later frame, so a caller's flow has one path.
    const char* refusal = !m_initialized                              ? "the service is not initialised"
                          : m_showing                                 ? "another ad is showing"
                          : !PlacementReady(placement)                ? "the placement is not ready"
                          : !IsShowableAd(PlacementContent(placement)) ? "the placement holds no ad"
                                                                       : nullptr;
    if (refusal) {
        LogWarning("Ads: cannot show \"" + placement + "\": " + refusal);
        m_answers.push_back({std::move(finished), ShowResult::Failed});
        return;
    }
    // Set before StartShow, so a network that reports its result inside that call still finds a
    // show to end.
    m_showing = true;
    m_placement = placement;
    m_callback = std::move(finished);
    StartShow(placement);
}

void AdsService::ReportShowResult(ShowResult result) {
    WARN_FAIL_IF(!m_showing, "Ads: a show result with no ad showing was dropped");
    m_showing = false;
    m_placement.clear();
    m_answers.push_back({std::move(m_callback), result});
    // A moved-from std::function has an unspecified value, so it is cleared explicitly.
    m_callback = nullptr;
}

void AdsService::OnFrameBegin(World& world) {
    // Polled first, so a result the network reports here is delivered in this same call.
    Poll(world);
    std::vector<Answer> answers;
    // Callbacks run from a local list: one that calls Show() again may append to m_answers without
    // disturbing the loop, and that answer waits for the next frame begin.
    answers.swap(m_answers);
    for (Answer& a : answers)
        if (a.callback) a.callback(a.result);
}

} // namespace engine
