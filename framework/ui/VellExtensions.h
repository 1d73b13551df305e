#pragma once
/// How every toolkit widget finds its collaborators: the object's component of a kind (a derived
/// kind counts), or a new one added to the object when it has none; and its parts, child objects
/// found by name or made when missing.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Vellora {

struct VellExtensions {
    /// Always a component for a live object; none only for an object being destroyed.
    template <class T>
    static T* FindOrAddComponent(engine::GameObject& go) {
        if (T* t = go.GetComponent<T>()) return t;
        return go.AddComponent<T>();
    }

    /// The direct child of that name, else a new one at local (0, 0, 0) with no rotation and
    /// scale one, on the parent's layer (so whichever camera draws the parent draws it).
    static engine::GameObject& FindOrCreateChild(engine::Transform& parent, const std::string& name) {
        if (engine::Transform* child = parent.Find(name)) return child->GetGameObject();
        engine::GameObject* go = parent.GetGameObject().GetWorld().CreateGameObject(name);
        go->SetLayer(parent.GetGameObject().GetLayer());
        go->GetTransform().SetParent(&parent, false);
        go->GetTransform().SetLocalPosition({0, 0, 0});
        go->GetTransform().SetLocalRotation(engine::math::Identity());
        go->GetTransform().SetLocalScale({1, 1, 1});
        return *go;
    }
};

} // namespace Vellora
