#pragma once
/// The ad placements of the derby and the menu: an interstitial at the end of a derby game and
/// once a game when the strike count reaches 5 (never to a player who bought anything), and the
/// rewarded ads whose completion grants power-ups (free Zip or Zoom, two softballs, the slugger
/// offer's rewards). One object per scene that shows ads; it lives and dies with its scene.
/// Result handlers hold a handle, so a result arriving after the scene has gone reaches nothing.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/services/AdsService.h"

namespace engine {
class AudioSource;
}

namespace game {

class AdsManager : public engine::Behaviour {
    FD_MESSAGES(AdsManager)
public:
    // The ads service's placements.
    static constexpr const char* kInterstitial = "QXBL_ANDROID_GAME_INTERSTITIAL";
    static constexpr const char* kMenuConsumable = "QXBL_ANDROID_MENU_CONSUMABLE";
    static constexpr const char* kGameConsumable = "QXBL_ANDROID_GAME_CONSUMABLE";
    static constexpr const char* kSlugger = "QXBL_SLUGGER_INCENT_AND";
    static constexpr int kStrikesForInterstitial = 5;

    static AdsManager* instance() { return s_instance.Get(); }

    /// The ads service's game identifier (a setting of the scene object).
    std::string gameId = "fruit-derby";
    /// The pending consumable ad grants Zip (true) or Zoom (false).
    bool zipAd = false;
    /// This object's one chance of the strike-count interstitial is used.
    bool playedFive = false;
    engine::Ref<engine::AudioSource> zipSource, zoomSource;
    // The pending slugger ad's rewards; only Zoom and Zip are granted here.
    int numNewStitchy = 0, numNewStarfruit = 0, numNewZoom = 0, numNewZip = 0;
    /// No interstitial for the rest of the game.
    bool tempBlock = false;

    void GameOver();
    void HitHappened(int hitsRemaining);
    void ShowRewardedAdMenu(bool forZip);
    void ShowRewardedAd(bool forZip);
    void ShowRewardedAdStitchy();
    bool SluggerAdReady() const;
    void ShowRewardedAdSlugger(int numStitchy, int numStarfruit, int numZoom, int numZip);

    void HandleShowResult(engine::ShowResult result);
    void HandleShowStitchyResult(engine::ShowResult result);
    void HandleShowResultSlugger(engine::ShowResult result);
    engine::Routine HandleResultSounds();

    void Awake() override { s_instance = this; }
    void Start() override;

private:
    // Bindable from content: the two power-up ads by kind.
    void ShowRewardedAdMenuZip() { ShowRewardedAdMenu(true); }
    void ShowRewardedAdMenuZoom() { ShowRewardedAdMenu(false); }
    void ShowRewardedAdZip() { ShowRewardedAd(true); }
    void ShowRewardedAdZoom() { ShowRewardedAd(false); }

    static engine::AdsService* Service();
    /// Ready, a showable ad, "BoughtAnything" 0 and no `tempBlock`.
    bool InterstitialGatePasses() const;
    /// Shows `placement` with `handler` when it is ready and showable; false when it is not ready.
    bool ShowRewarded(const char* placement, void (AdsManager::*handler)(engine::ShowResult));

    static inline engine::Ref<AdsManager> s_instance;
};

} // namespace game
