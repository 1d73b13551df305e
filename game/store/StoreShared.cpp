/*
 * Gives the grant paths their shared last steps: playing the gain sound, lifting the input block
 * and bringing the counters on screen up to date. The live objects are looked up at each call and
 * passed over when absent, so the same calls work in the derby and in the menu.
 */
#include "game/store/StoreShared.h"

#include "engine/audio/AudioSource.h"
#include "engine/kit/KitManager.h"
#include "framework/core/Vell_SoundManager.h"
#include "game/derby/HRD_Manager_HomeRunDerby.h"
#include "game/frontend/StatsScreenCanvasManager.h"
#include "game/frontend/StatsScreenManager.h"
#include "game/store/StorePopUpManager.h"

namespace game {

void SetKitInputBlocked(bool blocked) {
    if (engine::KitManager* kit = engine::KitManager::Instance()) kit->SetInputBlocked(blocked);
}

void PlayGainSound(bool zip, engine::AudioSource* zoomSource, engine::AudioSource* zipSource) {
    if (Vellora::Vell_SoundManager::instance()) {
        Vellora::Vell_SoundManager::PlayAudioClip(zip ? "Zip Gain" : "Zoom Gain");
        return;
    }
    // Reached only without a sound manager; a null source on the chosen side means no sound.
    if (engine::AudioSource* source = zip ? zipSource : zoomSource) source->Play();
}

void RefreshStatsScreens() {
    // A live pop-up with StatScreenStore false leaves the flag alone, but the canvas below is
    // still checked.
    if (const StorePopUpManager* store = StorePopUpManager::Live(); store && store->StatScreenStore)
        StatsScreenManager::SetRefreshStats(true);
    if (StatsScreenCanvasManager* canvas = StatsScreenCanvasManager::s_Instance.Get()) canvas->CheckStats();
}

void RefreshAfterGrant() {
    if (HRD_Manager_HomeRunDerby* derby = HRD_Manager_HomeRunDerby::Instance()) derby->RefreshPlayerConsumables();
    SetKitInputBlocked(false);
    RefreshStatsScreens();
}

} // namespace game
