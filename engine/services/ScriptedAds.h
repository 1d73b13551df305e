#pragma once
/// Ads test double: the test sets each placement's readiness and content, and ends each show
/// with the result it wants (or queues results that end the next shows on their own).
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/services/AdsService.h"

namespace engine {

class ScriptedAds : public AdsService {
public:
    void SetReady(const std::string& placement, bool ready) { m_ready[placement] = ready; }
    void SetContent(const std::string& placement, AdContentKind kind) { m_content[placement] = kind; }
    /// Ends the running show now (its callback still waits for the next frame begin).
    void EndShow(ShowResult result);
    /// Results that end the coming shows, one each, at the frame begin after each starts.
    void QueueResult(ShowResult result) { m_queued.push_back(result); }

    const std::vector<std::string>& GetShows() const { return m_shows; }
    int GetInitializeCount() const { return m_initializeCount; }

protected:
    void OnInitialize(const std::string&, bool) override { ++m_initializeCount; }
    bool PlacementReady(std::string_view placement) const override;
    AdContentKind PlacementContent(std::string_view placement) const override;
    void StartShow(const std::string& placement) override { m_shows.push_back(placement); }
    void Poll(World&) override;

private:
    std::map<std::string, bool, std::less<>> m_ready;
    std::map<std::string, AdContentKind, std::less<>> m_content;
    std::deque<ShowResult> m_queued;
    std::vector<std::string> m_shows;
    int m_initializeCount = 0;
};

} // namespace engine
