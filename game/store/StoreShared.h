#pragma once
/// Small steps that every grant path of the store, the ads and the Stitchy special shares.
#include <string>

namespace engine {
class AudioSource;
}

namespace game {

/// Sets or lifts the sprite kit's global input block; nothing when the kit has no manager.
void SetKitInputBlocked(bool blocked);

/// "Zoom Gain" or "Zip Gain" through the sound manager, else on the fallback source when set.
void PlayGainSound(bool zip, engine::AudioSource* zoomSource, engine::AudioSource* zipSource);

/// After a grant to the profile: the derby's counters when a derby runs, the input block lifted,
/// and the stats screens refreshed (the kit panel through its flag when the live store pop-up
/// belongs to it, the canvas screen when it is up).
void RefreshAfterGrant();

/// The stats-screen refreshes of RefreshAfterGrant on their own.
void RefreshStatsScreens();

} // namespace game
