#pragma once
/// A development overlay: `DebugMessage` shows a line in the kit text on the same object for 2 s.
/// Each message starts its own display; the first display to end hides the text.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/kit/SpriteText.h"

namespace game {

class Debugger : public engine::Behaviour {
    FD_MESSAGES(Debugger)
public:
    static constexpr float kShowSeconds = 2.0f;

    engine::Ref<engine::SpriteText> myText;

    void DebugMessage(std::string msg);
    engine::Routine DisplayMessage();

    void Awake() override;
    void Start() override;
};

} // namespace game
