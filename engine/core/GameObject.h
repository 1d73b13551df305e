#pragma once
/// A game object: a name, one tag, a layer 0..31, an active flag and an ordered list of owned
/// components, the first of which is always its Transform. Objects are owned by their world;
/// hold them through Ref<GameObject>.
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Transform;
class World;

class GameObject final : public Object {
public:
    ~GameObject() override;

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& GetTag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    int GetLayer() const { return m_layer; }
    void SetLayer(int layer);

    bool IsActiveSelf() const { return m_activeSelf; }
    bool IsActiveInHierarchy() const;
    /// Activating wakes and enables what has not run yet; deactivating disables every enabled
    /// component beneath and ends every routine they host.
    void SetActive(bool active);

    Transform& GetTransform() const { return *m_transform; }
    World& GetWorld() const { return *m_world; }
    /// The scene this object belongs to (World::kPersistentScene once kept across loads).
    int GetScene() const { return m_scene; }

    /// Adds a component and runs its companion hook; on a live, active object it then wakes and
    /// enables inside this call. None when the object is being destroyed.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        return Attach(std::move(c), CallbackMaskOf<T>(), true) ? raw : nullptr;
    }
    /// Adds an already-made component (used by the scene loader's registry). The scene builder
    /// passes `addCompanions` false and runs the hooks itself once the object's list is built.
    Component* AddComponent(std::unique_ptr<Component> c, std::uint32_t callbackMask, bool addCompanions = true) {
        Component* raw = c.get();
        return Attach(std::move(c), callbackMask, addCompanions) ? raw : nullptr;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_destroying) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_destroying) out.push_back(t);
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    /// Depth first, this object first; inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& GetAllComponents() const { return m_components; }

    /// Calls the handler named `name` on every component of this object whose class lists it.
    /// A name no component lists does nothing; an inactive object receives nothing.
    void SendMessage(std::string_view name, const std::any& arg = {});
    /// The same for this object and every active object beneath it.
    void BroadcastMessage(std::string_view name, const std::any& arg = {});
    /// The same for this object and each of its parents.
    void SendMessageUpwards(std::string_view name, const std::any& arg = {});

private:
    friend class World;
    friend class Transform;
    friend class Behaviour;
    GameObject(World& world, std::string name);
    bool Attach(std::unique_ptr<Component> c, std::uint32_t callbackMask, bool addCompanions);

    World* m_world;
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_constructing = false; // built by a scene or template; wakes when the build ends
    bool m_destroying = false;
    int m_scene = 0;
    int m_worldIndex = -1;
    Transform* m_transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_components;
};

} // namespace engine

#include "engine/core/Transform.h"

namespace engine {

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !IsActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (int i = 0; i < m_transform->GetChildCount(); ++i)
        if (T* t = m_transform->GetChild(i)->GetGameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !IsActiveInHierarchy()) return;
    GetComponents(out);
    for (int i = 0; i < m_transform->GetChildCount(); ++i)
        m_transform->GetChild(i)->GetGameObject().GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = m_transform; t; t = t->GetParent())
        if (T* c = t->GetGameObject().GetComponent<T>()) return c;
    return nullptr;
}

template <class T> T* Component::GetComponent() const { return m_gameObject->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return m_gameObject->GetComponentInParent<T>(); }

} // namespace engine
