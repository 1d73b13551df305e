/*
 * Four handlers each pass their own static flag, icon and sprite list to `Switch`, which flips the
 * flag and redraws the icon from it.
 */
#include "game/frontend/OptionsMenu.h"

namespace game {

const engine::MessageTable& OptionsMenu::Messages() {
    static const auto table = engine::MessageTable::For<OptionsMenu>()
                                  .On("SwitchMusic", &OptionsMenu::SwitchMusic)
                                  .On("SwitchSound", &OptionsMenu::SwitchSound)
                                  .On("SwitchVoice", &OptionsMenu::SwitchVoice)
                                  .On("SwitchTutorial", &OptionsMenu::SwitchTutorial)
                                  .Build();
    return table;
}

void OptionsMenu::Switch(bool& flag, engine::CanvasImage* image,
                         const std::vector<std::shared_ptr<engine::Sprite>>& sprites) {
    // The flip comes before the sprite is picked, so the icon shows the new state: a flag that was
    // true becomes false and selects element 1. It also happens when there is no icon to redraw.
    flag = !flag;
    // An icon without both pictures keeps the one it shows.
    if (image && sprites.size() >= 2) image->SetSprite(sprites[flag ? 0 : 1]);
}

void OptionsMenu::SwitchMusic() { Switch(musicOn, musicImage.Get(), musicSprites); }
void OptionsMenu::SwitchSound() { Switch(soundOn, soundImage.Get(), soundSprites); }
void OptionsMenu::SwitchVoice() { Switch(voiceOn, voiceImage.Get(), voiceSprites); }
void OptionsMenu::SwitchTutorial() { Switch(tutorialOn, tutorialImage.Get(), tutorialSprites); }

} // namespace game
