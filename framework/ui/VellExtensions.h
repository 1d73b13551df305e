#pragma once
/// How every toolkit widget finds its collaborators: the object's component of a kind (a derived
/// kind counts), or a new one added to the object when it has none.
#include "engine/core/GameObject.h"

namespace Vellora {

struct VellExtensions {
    /// Always a component for a live object; none only for an object being destroyed.
    template <class T>
    static T* FindOrAddComponent(engine::GameObject& go) {
        if (T* t = go.GetComponent<T>()) return t;
        return go.AddComponent<T>();
    }
};

} // namespace Vellora
