#pragma once
/// A clickable canvas element: a click is a touch (or the left mouse button) that goes down on
/// it and comes up on it while it and every group above it are interactable. A click raises
/// `onClick` and then makes the calls bound in content: a method sent by name to a target
/// object, with no argument, an integer or a text.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace engine {

enum class CallArgument { None, Int, Text };

/// One call bound to a button in content.
struct CanvasCall {
    Ref<GameObject> target;
    std::string method;
    CallArgument argument = CallArgument::None;
    int intArgument = 0;
    std::string textArgument;
};

class CanvasButton final : public Behaviour {
public:
    bool interactable = true;
    Event<> onClick;
    std::vector<CanvasCall> calls;

    /// Runs the click as a touch would (whatever the interactable flags say).
    void Click();
};

} // namespace engine
