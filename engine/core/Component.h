#pragma once
/// A component: a piece of behaviour or data on a game object, which owns it. The world calls its
/// handlers at fixed moments of the frame (see World::Step); a class overrides only the ones it
/// needs, and only classes that override a per-frame handler are visited by that pass.
#include <any>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;

enum CallbackFlag : std::uint32_t {
    kCallUpdate = 1u << 0,
    kCallFixedUpdate = 1u << 1,
    kCallLateUpdate = 1u << 2,
    kCallOnGUI = 1u << 3,
};
inline constexpr int kCallbackListCount = 4;

class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *m_gameObject; }
    Transform& GetTransform() const;
    World& GetWorld() const;
    const std::string& GetName() const;
    const std::string& GetTag() const;
    bool CompareTag(std::string_view tag) const;

    /// Behaviours have an enabled flag; every other component counts as enabled.
    virtual bool IsEnabled() const { return true; }
    /// Enabled, awake and on an object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    /// Runs right after the component is attached to its object, before it wakes, also on an
    /// inactive object: a class adds here the companions it needs that the object lacks (a mesh
    /// generator its mesh holder). The scene builder runs it once every component an object lists
    /// exists, so a listed companion is not doubled.
    virtual void AddCompanions() {}

    // Moments the world calls. Public so the world can tell which ones a class overrides.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    // Physics moments, sent by the physics layer after each step.
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    /// This class's named messages and routines (see Messages.h).
    virtual const MessageTable& GetMessageTable() const { return MessageTable::Empty(); }

    /// Routines hosted by this component; they end when its object is deactivated or destroyed.
    Coroutine StartCoroutine(Routine routine);
    Coroutine StartCoroutine(std::string_view name, std::any arg = {});
    /// Stops the routines that were started by this name on this component, and only those.
    void StopCoroutine(std::string_view name);
    void StopCoroutine(const Coroutine& routine);
    void StopAllCoroutines();

    /// Calls `name` on this object's components (see GameObject::SendMessage).
    void SendMessage(std::string_view name, const std::any& arg = {}) const;

    bool HasAwoken() const { return m_awoken; }
    bool HasStarted() const { return m_started; }

protected:
    Component() = default;

private:
    friend class World;
    friend class GameObject;
    friend class Behaviour;
    GameObject* m_gameObject = nullptr;
    std::uint32_t m_callbacks = 0;
    int m_listIndex[kCallbackListCount] = {-1, -1, -1, -1};
    bool m_awoken = false;
    bool m_enabledCalled = false; // OnEnable ran and OnDisable has not yet
    bool m_started = false;
    bool m_startQueued = false;
    bool m_destroying = false;
};

/// A component with an enabled flag: disabling it calls OnDisable and takes it out of the
/// per-frame passes; its routines keep running.
class Behaviour : public Component {
public:
    bool IsEnabled() const override { return m_enabled; }
    void SetEnabled(bool enabled);

private:
    bool m_enabled = true;
};

/// Which per-frame moments a class overrides, found at compile time from its member pointers.
template <class T>
constexpr std::uint32_t CallbackMaskOf() {
    std::uint32_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>) m |= kCallUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>) m |= kCallFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>) m |= kCallLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnGUI), decltype(&Component::OnGUI)>) m |= kCallOnGUI;
    return m;
}

} // namespace engine
