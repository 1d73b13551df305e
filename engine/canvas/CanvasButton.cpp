#include "engine/canvas/CanvasButton.h"

#include <any>

namespace engine {

void CanvasButton::Click() {
    onClick.Raise();
    // A copy: a call may change this button's list (or destroy it).
    const std::vector<CanvasCall> bound = calls;
    for (const CanvasCall& c : bound) {
        GameObject* go = c.target.Get();
        if (!go || c.method.empty()) continue;
        if (c.argument == CallArgument::Int) go->SendMessage(c.method, std::any(c.intArgument));
        else if (c.argument == CallArgument::Text) go->SendMessage(c.method, std::any(c.textArgument));
        else go->SendMessage(c.method);
    }
}

} // namespace engine
