#pragma once
/// Base of everything that lives in a world (game objects and components), and the handle that
/// refers to one. A `Ref<T>` reads as none once its target is destroyed: the target's anchor is
/// cleared at destruction, so a stale handle is caught at the door rather than three calls later.
#include <cstdint>
#include <memory>
#include <type_traits>

namespace engine {

class Object;

namespace detail {
struct Anchor {
    Object* object;
};
} // namespace detail

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// False once destroyed (immediately, or at the end of the frame for a deferred destroy).
    bool IsAlive() const { return m_anchor->object != nullptr; }
    const std::shared_ptr<detail::Anchor>& GetAnchor() const { return m_anchor; }
    /// A number unique to this object for the life of the process (for logs and ordering).
    std::uint64_t GetInstanceId() const { return m_instanceId; }

protected:
    Object();

private:
    friend class World;
    void ClearAnchor() { m_anchor->object = nullptr; }

    std::shared_ptr<detail::Anchor> m_anchor;
    std::uint64_t m_instanceId;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {
        if (p) m_anchor = p->GetAnchor();
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& o) : m_anchor(o.GetAnchor()) {}

    T* Get() const { return m_anchor && m_anchor->object ? static_cast<T*>(m_anchor->object) : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { m_anchor.reset(); }
    /// True when this handle once pointed at something that has since been destroyed.
    bool IsStale() const { return m_anchor && !m_anchor->object; }
    const std::shared_ptr<detail::Anchor>& GetAnchor() const { return m_anchor; }

    template <class U>
    bool operator==(const Ref<U>& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    std::shared_ptr<detail::Anchor> m_anchor;
};

} // namespace engine
