/*
 * Carries out a timed menu swap in one coroutine that ChangeMenu starts. References are looked up
 * again after the wait, so an object that was never set or has since gone is skipped.
 */
#include "game/frontend/SwitchMenu.h"

namespace game {

const engine::MessageTable& SwitchMenu::Messages() {
    static const auto table = engine::MessageTable::For<SwitchMenu>()
                                  .On("ChangeMenu", &SwitchMenu::ChangeMenu)
                                  .Routine("WaitToChange", &SwitchMenu::WaitToChange)
                                  .Build();
    return table;
}

void SwitchMenu::ChangeMenu() { StartCoroutine(WaitToChange()); }

engine::Routine SwitchMenu::WaitToChange() {
    if (engine::GameObject* s = splat.Get()) s->SetActive(true);
    if (engine::AudioSource* sound = splatSound.Get()) sound->Play();
    // Keeps the group's buttons from being pressed during the wait, which would start a second
    // swap over the first.
    if (engine::CanvasGroup* group = masterGroup.Get()) group->interactable = false;
    co_await engine::WaitForSeconds(changeWait);
    // This button may sit on the old screen: everything below runs in this step all the same.
    if (engine::GameObject* old = oldMenu.Get()) old->SetActive(false);
    if (engine::GameObject* next = newMenu.Get()) next->SetActive(true);
    // Switched off before the others are switched on, so an object in both lists ends up active.
    for (const auto& off : otherMenuOffObjects)
        if (off) off->SetActive(false);
    for (const auto& on : otherMenuOnObjects)
        if (on) on->SetActive(true);
    if (engine::GameObject* s = splat.Get()) s->SetActive(false);
    if (engine::CanvasGroup* group = masterGroup.Get()) group->interactable = true;
}

} // namespace game
