#pragma once
/// One call bound in content: a method sent by name to a target object, through the message
/// tables of its components. A gone target or an empty method makes no call.
#include <any>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {

struct MessageCall {
    Ref<GameObject> target;
    std::string method;

    void Send(const std::any& arg = {}) const {
        if (GameObject* go = target.Get(); go && !method.empty()) go->SendMessage(method, arg);
    }
};

/// Makes each call in order, from a copy: a call may change the list or destroy its owner.
inline void SendAll(const std::vector<MessageCall>& calls, const std::any& arg = {}) {
    const std::vector<MessageCall> bound = calls;
    for (const MessageCall& c : bound) c.Send(arg);
}

} // namespace engine
