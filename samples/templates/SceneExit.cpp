/*
 * Splits leaving into a check and a start, so that a screen can set its latch or save data between
 * them. StartSceneChange makes no checks itself and needs the fader that FaderForSceneChange
 * returned.
 */
#include "samples/templates/SceneExit.h"

#include "engine/core/Log.h"
#include "framework/core/VellAsyncManager.h"
#include "game/frontend/Vell_ScreenFader.h"

namespace samples {

game::Vell_ScreenFader* FaderForSceneChange(const engine::Component& caller, std::string_view scene) {
    game::Vell_ScreenFader* fader = game::Vell_ScreenFader::instance();
    // The null test comes first because the next one reads the fader. The first reason that holds
    // is the one logged.
    const char* reason = !fader                                       ? "there is no screen fader"
                         : fader->fading                              ? "the screen fader is still fading"
                         : !Vellora::VellAsyncManager::instance()     ? "there is no VellAsyncManager to load it"
                                                                      : nullptr;
    if (!reason) return fader;
    engine::LogWarning("WARNING: (" + caller.GetName() + ") cannot go to " + std::string(scene) + ": " + reason +
                           "; the press is dropped",
                       &caller);
    return nullptr;
}

void StartSceneChange(engine::Component& caller, game::Vell_ScreenFader& fader, std::string scene) {
    caller.StartCoroutine(fader.LevelTransitionFade(std::move(scene)));
}

} // namespace samples
