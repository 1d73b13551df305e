/*
 * Keeps an object's activity in step with its parents, attaches components and delivers named
 * messages. An activity change is first worked out down the tree, and only then is the world told
 * to activate or deactivate the branch. Handlers and hooks may destroy objects or components while
 * these methods run, so the methods hold Ref handles and test them before going on.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Check.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : m_world(&world), m_name(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    FAIL_IF(layer < 0 || layer > 31, "ERROR: (" + m_name + ") layer must be 0 to 31", this);
    if (layer == m_layer) return;
    m_layer = layer;
    m_transform->NotifyOwnListeners(); // the physics layer filters by layer
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = m_transform->GetParent();
    const bool now = m_activeSelf && (!parent || parent->GetGameObject().m_activeInHierarchy);
    // Descendants depend on this object only through this value, so the walk stops when it is
    // unchanged. It is stored before the recursion because each child reads it from its parent.
    if (now == m_activeInHierarchy) return;
    m_activeInHierarchy = now;
    for (Transform* child : m_transform->m_children) child->GetGameObject().RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active || m_destroying) return;
    const bool was = IsActiveInHierarchy();
    m_activeSelf = active;
    RefreshActiveInHierarchy();
    const bool now = IsActiveInHierarchy();
    // Switching on a child of an inactive parent leaves both values false: the flag is kept, but
    // the world is not called.
    if (m_constructing || was == now) return;
    if (now) m_world->ActivateTree(*this);
    else m_world->DeactivateTree(*this);
}

bool GameObject::Attach(std::unique_ptr<Component> c, std::uint32_t callbackMask, bool addCompanions) {
    FAIL_IF_V(m_destroying, false, "ERROR: (" + m_name + ") cannot add a component to an object being destroyed", this);
    c->m_gameObject = this;
    c->m_attachOrder = ++m_attachSerial;
    c->m_callbacks = callbackMask;
    Component& ref = *c;
    m_components.push_back(std::move(c));
    // The back pointer and the list entry are set before the hook runs, so it can reach the object
    // and look up companions.
    if (addCompanions) {
        Ref<Component> self(&ref);
        ref.AddCompanions();
        if (!self) return false; // the hook destroyed it
    }
    if (m_constructing || !IsActiveInHierarchy()) return true;
    m_world->WakeComponent(ref);
    if (ref.IsAlive() && !ref.m_destroying) m_world->EnableComponent(ref);
    return true;
}

namespace {
// Handlers may add or remove components, which would upset a walk over the live list. A component
// added during a message does not receive it.
std::vector<Ref<Component>> Snapshot(const std::vector<std::unique_ptr<Component>>& cs) {
    std::vector<Ref<Component>> out;
    out.reserve(cs.size());
    for (const auto& c : cs) out.emplace_back(c.get());
    return out;
}
} // namespace

void GameObject::SendMessage(std::string_view name, const std::any& arg) {
    if (!IsActiveInHierarchy() || m_destroying) return;
    // Two components may answer one name with different arguments: a mismatch is an error only
    // when no handler on the object took the argument.
    bool handled = false, taken = false;
    for (const Ref<Component>& r : Snapshot(m_components)) {
        Component* c = r.Get();
        if (!c || c->m_destroying) continue;
        if (const MessageTable::Handler* h = c->GetMessageTable().FindHandler(name)) {
            handled = true;
            // The call stands left of || so that it runs even when taken is already true; the
            // other way round, later handlers would be skipped.
            taken = (*h)(*c, arg) || taken;
        }
    }
    if (handled && !taken)
        LogError("ERROR: (SendMessage) message " + std::string(name) + " has no argument of the type its handler takes");
}

void GameObject::BroadcastMessage(std::string_view name, const std::any& arg) {
    if (!IsActiveInHierarchy() || m_destroying) return;
    Ref<GameObject> self(this);
    SendMessage(name, arg);
    if (!self) return;
    // Children are gathered after this object's own handlers ran, so changes made there count. An
    // inactive child returns at once, which cuts off its branch.
    std::vector<Ref<GameObject>> children;
    for (int i = 0; i < m_transform->GetChildCount(); ++i) children.emplace_back(&m_transform->GetChild(i)->GetGameObject());
    for (const Ref<GameObject>& child : children)
        if (child) child->BroadcastMessage(name, arg);
}

void GameObject::SendMessageUpwards(std::string_view name, const std::any& arg) {
    // The chain is fixed before the first handler runs, so reparenting midway does not alter who
    // is asked.
    std::vector<Ref<GameObject>> chain;
    for (Transform* t = m_transform; t; t = t->GetParent()) chain.emplace_back(&t->GetGameObject());
    for (const Ref<GameObject>& go : chain)
        if (go) go->SendMessage(name, arg);
}

} // namespace engine
