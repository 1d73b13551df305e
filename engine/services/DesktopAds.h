#pragma once
/// The desktop's ad network: configured placements are ready once initialised, and a show is a
/// short countdown overlay (real time, so a paused game still counts down) that the window layer
/// draws from GetOverlay() and may skip (DesktopSheets.h). In a headless run a show finishes at the next frame begin.
#include <map>
#include <optional>
#include <string>

#include "engine/services/AdsService.h"

namespace engine {

class DesktopAds : public AdsService {
public:
    explicit DesktopAds(bool headless, float countdownSeconds = 3.0f)
        : m_headless(headless), m_countdown(countdownSeconds) {}

    /// Declares a placement of the game's ad configuration and what it shows.
    void SetPlacement(std::string placement, AdContentKind kind) { m_placements[std::move(placement)] = kind; }

    struct Overlay {
        std::string placement;
        float secondsLeft;
    };
    std::optional<Overlay> GetOverlay() const;
    /// The player closes the overlay before the end.
    void Skip();
    /// The same, from the interface pass: the skip is reported at the next frame begin, where
    /// a show's other results are.
    void RequestSkip() { m_skipRequested = true; }

protected:
    bool PlacementReady(std::string_view placement) const override;
    AdContentKind PlacementContent(std::string_view placement) const override;
    void StartShow(const std::string& placement) override;
    void Poll(World& world) override;

private:
    bool m_headless;
    float m_countdown;
    float m_left = 0;
    bool m_started = false;
    bool m_skipRequested = false;
    std::map<std::string, AdContentKind, std::less<>> m_placements;
};

} // namespace engine
