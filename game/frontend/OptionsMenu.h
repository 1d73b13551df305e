#pragma once
/// The canvas menu's options: four switches (music, sound, voice, tutorial) kept in memory only,
/// so every start of the program begins with all four on; each has an icon showing element 0 of
/// its two sprites while on and element 1 while off.
#include <memory>
#include <vector>

#include "engine/canvas/CanvasImage.h"
#include "engine/canvas/Sprite.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class OptionsMenu : public engine::Behaviour {
    FD_MESSAGES(OptionsMenu)
public:
    static inline bool musicOn = true;
    static inline bool soundOn = true;
    static inline bool voiceOn = true;
    static inline bool tutorialOn = true; // only shown

    engine::Ref<engine::CanvasImage> musicImage, soundImage, voiceImage, tutorialImage;
    std::vector<std::shared_ptr<engine::Sprite>> musicSprites, soundSprites, voiceSprites, tutorialSprites;

    void SwitchMusic();
    void SwitchSound();
    void SwitchVoice();
    void SwitchTutorial();

private:
    static void Switch(bool& flag, engine::CanvasImage* image,
                       const std::vector<std::shared_ptr<engine::Sprite>>& sprites);
};

} // namespace game
