/*
 * Implements components as thin handles: identity, tags and messages come from the owning object,
 * while coroutines and enabling are handed to the world. Most calls therefore go through
 * m_gameObject and need it to be set.
 */
#include "engine/core/Component.h"

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

// Pairs the object's id with the attach order, which tells apart components on the same object.
CreationKey CreationKeyOf(const Component& c) { return {c.m_gameObject->GetInstanceId(), c.m_attachOrder}; }

Transform& Component::GetTransform() const { return m_gameObject->GetTransform(); }
World& Component::GetWorld() const { return m_gameObject->GetWorld(); }
const std::string& Component::GetName() const { return m_gameObject->GetName(); }
const std::string& Component::GetTag() const { return m_gameObject->GetTag(); }
bool Component::CompareTag(std::string_view tag) const { return m_gameObject->CompareTag(tag); }

bool Component::IsActiveAndEnabled() const {
    // Being enabled is not enough: m_enabledCalled must be set and the object active in its
    // hierarchy.
    return IsAlive() && !m_destroying && m_enabledCalled && m_gameObject->IsActiveInHierarchy();
}

Coroutine Component::StartCoroutine(Routine routine) { return GetWorld().StartRoutine(*this, std::move(routine), {}); }

Coroutine Component::StartCoroutine(std::string_view name, std::any arg) {
    const MessageTable::RoutineFactory* f = GetMessageTable().FindRoutine(name);
    // An unknown name is logged and answered with an empty handle.
    FAIL_IF_V(!f, {}, "ERROR: (" + GetName() + ") no routine named " + std::string(name) + " on this component", this);
    // The name is passed along here, while the overload taking a Routine passes an empty one.
    return GetWorld().StartRoutine(*this, (*f)(*this, arg), std::string(name));
}

void Component::StopCoroutine(std::string_view name) { GetWorld().StopRoutines(*this, name); }
void Component::StopCoroutine(const Coroutine& routine) { GetWorld().StopRoutine(routine); }
void Component::StopAllCoroutines() { GetWorld().StopAllRoutines(*this); }

void Component::SendMessage(std::string_view name, const std::any& arg) const { m_gameObject->SendMessage(name, arg); }

void Behaviour::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    // The flag is stored before the early return below, so a change made during construction or
    // before waking is kept even though the world is not told. Setting the same value again
    // returns above, so the world hears only of real changes.
    m_enabled = enabled;
    GameObject& go = GetGameObject();
    if (m_destroying || go.m_constructing || !HasAwoken()) return;
    if (enabled) GetWorld().EnableComponent(*this);
    else GetWorld().DisableComponent(*this);
}

} // namespace engine
