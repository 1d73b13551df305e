#pragma once
/// Advertisements: initialise with a game id, ask whether a placement is ready and what it holds,
/// show it with or without a finish callback. One show runs at a time; its result (finished,
/// skipped or failed) reaches the callback at the frame begin of a later frame, never inside
/// Show(). Concrete networks (DesktopAds, ScriptedAds) derive from it; the world owns it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"

namespace engine {

enum class ShowResult { Finished, Skipped, Failed };
const char* ToString(ShowResult result);

/// What a placement would show. Only the ad kinds can be shown; a promotion is not an ad.
enum class AdContentKind { None, Ad, RewardedAd, Promo };
inline bool IsShowableAd(AdContentKind k) { return k == AdContentKind::Ad || k == AdContentKind::RewardedAd; }

class AdsService : public WorldSystem {
public:
    void Initialize(std::string gameId, bool testMode);
    bool IsInitialized() const { return m_initialized; }
    const std::string& GetGameId() const { return m_gameId; }
    bool IsTestMode() const { return m_testMode; }

    /// False before Initialize and while another ad is showing.
    bool IsReady(std::string_view placement) const;
    AdContentKind GetPlacementContent(std::string_view placement) const;

    void Show(const std::string& placement) { Show(placement, nullptr); }
    void Show(const std::string& placement, std::function<void(ShowResult)> finished);
    bool IsShowing() const { return m_showing; }

    void OnFrameBegin(World& world) override;

protected:
    virtual void OnInitialize(const std::string& /*gameId*/, bool /*testMode*/) {}
    virtual bool PlacementReady(std::string_view placement) const = 0;
    virtual AdContentKind PlacementContent(std::string_view placement) const = 0;
    /// The network starts showing; it ends the show later through ReportShowResult().
    virtual void StartShow(const std::string& placement) = 0;
    virtual void Poll(World&) {}
    /// Ends the running show; its callback runs at the next frame begin.
    void ReportShowResult(ShowResult result);
    const std::string& GetShowingPlacement() const { return m_placement; }

private:
    struct Answer {
        std::function<void(ShowResult)> callback;
        ShowResult result;
    };
    std::string m_gameId;
    bool m_testMode = false;
    bool m_initialized = false;
    bool m_showing = false;
    std::string m_placement;
    std::function<void(ShowResult)> m_callback;
    std::vector<Answer> m_answers;
};

} // namespace engine
