#pragma once
/// A canvas menu button's screen switch: shows a splat, plays its sound and makes the whole menu
/// non-interactive for `changeWait` seconds, then swaps the old screen for the new one (with the
/// objects that go and come with them) and makes the menu interactive again.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class SwitchMenu : public engine::Behaviour {
    FD_MESSAGES(SwitchMenu)
public:
    engine::Ref<engine::GameObject> oldMenu;
    engine::Ref<engine::GameObject> splat;
    engine::Ref<engine::GameObject> newMenu;
    std::vector<engine::Ref<engine::GameObject>> otherMenuOnObjects;
    std::vector<engine::Ref<engine::GameObject>> otherMenuOffObjects;
    engine::Ref<engine::AudioSource> splatSound;
    engine::Ref<engine::CanvasGroup> masterGroup;
    float changeWait = 0.5f;

    void ChangeMenu();
    engine::Routine WaitToChange();
};

} // namespace game
