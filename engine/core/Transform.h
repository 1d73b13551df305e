#pragma once
/// Position, rotation and scale of a game object, relative to its parent, and the ordered list of
/// its children. Every game object has exactly one, as its first component.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class Space { World, Self };

class Transform;

/// Told when the world pose of the transform it listens to may have changed: a write to it or to
/// one of its parents, a new parent, or its object's layer. The physics layer listens so that a
/// collider nothing moves costs nothing per step. The listener owns no transform: it stops
/// listening before either goes.
class TransformListener {
public:
    virtual void OnTransformChanged() = 0;

protected:
    TransformListener() = default;
    TransformListener(const TransformListener&) = delete;
    TransformListener& operator=(const TransformListener&) = delete;
    ~TransformListener() = default;

private:
    friend class Transform;
    TransformListener* m_nextListener = nullptr;
};

class Transform final : public Component {
public:
    Vector3 GetLocalPosition() const { return m_localPosition; }
    void SetLocalPosition(const Vector3& p);
    Quaternion GetLocalRotation() const { return m_localRotation; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 GetLocalScale() const { return m_localScale; }
    void SetLocalScale(const Vector3& s);
    Vector3 GetLocalEulerAngles() const { return math::EulerAngles(m_localRotation); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(math::Euler(degrees)); }

    Vector3 GetPosition() const;
    void SetPosition(const Vector3& p);
    Quaternion GetRotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 GetEulerAngles() const { return math::EulerAngles(GetRotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(math::Euler(degrees)); }
    /// World scale as far as a scale can describe it under rotated, non-uniformly scaled parents.
    Vector3 GetLossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 GetForward() const { return GetRotation() * math::Forward; }
    Vector3 GetUp() const { return GetRotation() * math::Up; }
    Vector3 GetRight() const { return GetRotation() * math::Right; }
    void SetForward(const Vector3& f) { SetRotation(math::LookRotation(f)); }

    Matrix4x4 GetLocalToWorldMatrix() const;
    Matrix4x4 GetWorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return GetRotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return math::Inverse(GetRotation()) * d; }
    Vector3 TransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& target, const Vector3& up = math::Up);
    void LookAt(const Transform& target, const Vector3& up = math::Up) { LookAt(target.GetPosition(), up); }

    Transform* GetParent() const { return m_parent; }
    /// Keeps the world pose by default; with `worldPositionStays` false the local pose is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& GetRoot();
    int GetChildCount() const { return int(m_children.size()); }
    Transform* GetChild(int index) const;
    /// A direct child by name, or a path of names separated by '/'; none when absent.
    Transform* Find(std::string_view name) const;
    bool IsChildOf(const Transform& parent) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(int(1u << 30)); }
    void DetachChildren();

    /// Listening stops before the listener or this transform goes.
    void AddListener(TransformListener& listener);
    void RemoveListener(TransformListener& listener);

private:
    friend class GameObject;
    friend class World;
    /// Tells the listeners of this transform and of every transform beneath it.
    void NotifyChanged();
    /// Tells only this transform's own listeners.
    void NotifyOwnListeners();
    void CountListenersBelow(int delta);
    Vector3 m_localPosition{0};
    Quaternion m_localRotation{1, 0, 0, 0};
    Vector3 m_localScale{1};
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    TransformListener* m_listeners = nullptr;
    int m_listenersBelow = 0; // listeners on this transform and beneath it: 0 skips the walk
};

} // namespace engine
