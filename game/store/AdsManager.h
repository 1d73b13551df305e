#pragma once
/// The ad placements of the derby and the menus: the interstitial between pitches and at the
/// end of a game, and the rewarded ads.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class AdsManager : public engine::Behaviour {
public:
    static AdsManager* instance() { return s_instance.Get(); }

    /// No interstitial for the rest of the game.
    bool tempBlock = false;

    void HitHappened(int numStrikes) { (void)numStrikes; }
    void GameOver() {}

    void Awake() override { s_instance = this; }

private:
    static inline engine::Ref<AdsManager> s_instance;
};

} // namespace game
