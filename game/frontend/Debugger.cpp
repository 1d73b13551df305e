/*
 * Shows a debug line for a limited time: DebugMessage sets the text, then starts DisplayMessage,
 * which reveals it, waits and hides it again.
 */
#include "game/frontend/Debugger.h"

#include "engine/core/GameObject.h"

namespace game {

const engine::MessageTable& Debugger::Messages() {
    static const auto table = engine::MessageTable::For<Debugger>()
                                  .On("DebugMessage", &Debugger::DebugMessage)
                                  .Routine("DisplayMessage", &Debugger::DisplayMessage)
                                  .Build();
    return table;
}

void Debugger::Awake() { myText = GetComponent<engine::SpriteText>(); }

void Debugger::Start() {
    if (engine::SpriteText* text = myText.Get()) text->Hide(true);
}

void Debugger::DebugMessage(std::string msg) {
    if (engine::SpriteText* text = myText.Get()) {
        text->SetText("");
        text->SetText(std::move(msg));
    }
    // Earlier displays are not stopped. With messages at 0 s and 1 s, the first display hides the
    // text at 2 s, after the second message has shown for 1 s.
    StartCoroutine(DisplayMessage());
}

engine::Routine Debugger::DisplayMessage() {
    if (engine::SpriteText* text = myText.Get()) text->Hide(false);
    co_await engine::WaitForSeconds(kShowSeconds);
    // The text is fetched again because it may have been destroyed during the wait.
    if (engine::SpriteText* text = myText.Get()) text->Hide(true);
}

} // namespace game
