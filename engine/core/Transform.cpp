/*
 * Stores a pose relative to the parent and works out world values on demand by walking up the
 * parent chain; no world value is cached. World setters convert into the parent's space, store the
 * local result and then tell listeners. Notification walks down the tree and is pruned by
 * m_listenersBelow, a count that has to be corrected on the whole chain of ancestors when a
 * listener or a subtree comes or goes. Reparenting keeps the links, those counts, the scene and
 * the active state in step, then lets the world run the activation handlers.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void Transform::SetLocalPosition(const Vector3& p) {
    m_localPosition = p;
    NotifyChanged();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    m_localRotation = glm::normalize(q);
    NotifyChanged();
}
void Transform::SetLocalScale(const Vector3& s) {
    m_localScale = s;
    NotifyChanged();
}

void Transform::AddListener(TransformListener& listener) {
    // Listeners are linked through their own next pointer, so adding one twice would corrupt the
    // chain and count it twice. For the same reason a listener can be in the list of one transform
    // at a time.
    for (TransformListener* l = m_listeners; l; l = l->m_nextListener)
        if (l == &listener) return;
    listener.m_nextListener = m_listeners;
    m_listeners = &listener;
    CountListenersBelow(1);
}

void Transform::RemoveListener(TransformListener& listener) {
    // Walks the links rather than the nodes, so removing the head needs no special case. A
    // listener that is not in the list leaves the counts untouched.
    for (TransformListener** l = &m_listeners; *l; l = &(*l)->m_nextListener)
        if (*l == &listener) {
            *l = listener.m_nextListener;
            listener.m_nextListener = nullptr;
            CountListenersBelow(-1);
            return;
        }
}

void Transform::CountListenersBelow(int delta) {
    // Includes this transform itself, so a count of zero means the whole subtree can be skipped.
    for (Transform* t = this; t; t = t->m_parent) t->m_listenersBelow += delta;
}

void Transform::NotifyOwnListeners() {
    for (TransformListener* l = m_listeners; l;) {
        TransformListener* next = l->m_nextListener; // a listener may stop listening when told
        l->OnTransformChanged();
        l = next;
    }
}

void Transform::NotifyChanged() {
    if (m_listenersBelow == 0) return;
    NotifyOwnListeners();
    for (Transform* c : m_children) c->NotifyChanged();
}

Matrix4x4 Transform::GetLocalToWorldMatrix() const {
    // The parent matrix goes on the left, so a point is taken through the local pose first and
    // then through the ancestors.
    Matrix4x4 local = math::TRS(m_localPosition, m_localRotation, m_localScale);
    return m_parent ? m_parent->GetLocalToWorldMatrix() * local : local;
}

Matrix4x4 Transform::GetWorldToLocalMatrix() const { return glm::inverse(GetLocalToWorldMatrix()); }

Vector3 Transform::GetPosition() const {
    // A transform's own rotation and scale do not move its own origin, so the parent's matrix is
    // enough.
    return m_parent ? math::MultiplyPoint(m_parent->GetLocalToWorldMatrix(), m_localPosition) : m_localPosition;
}

void Transform::SetPosition(const Vector3& p) {
    m_localPosition = m_parent ? math::MultiplyPoint(m_parent->GetWorldToLocalMatrix(), p) : p;
    NotifyChanged();
}

Quaternion Transform::GetRotation() const {
    return m_parent ? glm::normalize(m_parent->GetRotation() * m_localRotation) : m_localRotation;
}

void Transform::SetRotation(const Quaternion& q) {
    // Takes the parent's turn out first: a world yaw of 90 degrees under a parent at 30 is stored
    // as 60.
    m_localRotation = glm::normalize(m_parent ? math::Inverse(m_parent->GetRotation()) * q : q);
    NotifyChanged();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::GetLossyScale() const { return m_parent ? m_parent->GetLossyScale() * m_localScale : m_localScale; }

Vector3 Transform::TransformPoint(const Vector3& p) const { return math::MultiplyPoint(GetLocalToWorldMatrix(), p); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const { return math::MultiplyPoint(GetWorldToLocalMatrix(), p); }
Vector3 Transform::TransformVector(const Vector3& v) const { return math::MultiplyVector(GetLocalToWorldMatrix(), v); }

void Transform::Translate(const Vector3& d, Space relativeTo) {
    // A Self offset is rotated but not scaled, so a length of 1 moves the object 1 world unit
    // whatever its scale.
    SetPosition(GetPosition() + (relativeTo == Space::Self ? TransformDirection(d) : d));
}

void Transform::Rotate(const Vector3& e, Space relativeTo) {
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (relativeTo == Space::Self) SetLocalRotation(m_localRotation * math::Euler(e));
    else SetRotation(math::Euler(e) * GetRotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    if (relativeTo == Space::Self) SetLocalRotation(m_localRotation * math::AngleAxis(degrees, axis));
    else SetRotation(math::AngleAxis(degrees, axis) * GetRotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion q = math::AngleAxis(degrees, axis);
    // Rotates the offset from the pivot: at (3,0,0) around (1,0,0), half a turn about the up axis
    // ends at (-1,0,0). The rotation is then turned by the same amount, so the object keeps the
    // same side towards the pivot.
    SetPosition(point + q * (GetPosition() - point));
    SetRotation(q * GetRotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& up) {
    Vector3 d = target - GetPosition();
    // Closer than a millionth of a unit there is no usable direction, so the present rotation
    // stays.
    if (math::SqrMagnitude(d) < 1e-12f) return;
    SetRotation(math::LookRotation(d, up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    GameObject& go = GetGameObject();
    // IsChildOf counts a transform as its own child. A cycle would make the walks up the parents
    // endless.
    FAIL_IF(parent == this || (parent && parent->IsChildOf(*this)),
            "ERROR: (" + go.GetName() + ") cannot be parented under itself or its own child", &go);
    // World values, active state and scene are read before relinking, because afterwards they
    // would be worked out through the new parent.
    const Vector3 pos = GetPosition();
    const Quaternion rot = GetRotation();
    const Vector3 scale = GetLossyScale();
    const bool wasActive = go.IsActiveInHierarchy();
    const int scene = go.GetScene();

    if (m_parent) {
        // The subtree's listeners leave the old ancestors here and join the new ones below; a
        // missed half would make NotifyChanged skip listeners or walk for nothing.
        m_parent->CountListenersBelow(-m_listenersBelow);
        std::erase(m_parent->m_children, this);
    }
    m_parent = parent;
    if (parent) {
        parent->m_children.push_back(this);
        parent->CountListenersBelow(m_listenersBelow);
    } else {
        go.m_scene = scene; // a new root stays in the scene it was in
    }
    go.RefreshActiveInHierarchy();

    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        Vector3 ps = parent ? parent->GetLossyScale() : Vector3(1);
        // World scale 6 under a parent of 3 is stored as 2. On an axis where the parent's scale is
        // zero the world value is stored as it is, to avoid a division by zero.
        for (int i = 0; i < 3; ++i) m_localScale[i] = ps[i] != 0.0f ? scale[i] / ps[i] : scale[i];
    }
    // Covers the scale written directly above and the case where the local pose was kept but the
    // world pose moved with the new parent.
    NotifyChanged();
    const bool nowActive = go.IsActiveInHierarchy();
    // An object still under construction is woken by its build scope, so handlers do not run here.
    if (go.m_constructing || wasActive == nowActive) return;
    if (nowActive) go.GetWorld().ActivateTree(go);
    else go.GetWorld().DeactivateTree(go);
}

Transform& Transform::GetRoot() {
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    FAIL_IF_V(index < 0 || index >= int(m_children.size()), nullptr,
              "ERROR: (" + GetName() + ") child index out of bounds", &GetGameObject());
    return m_children[size_t(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        // The first child with a matching name is taken and the search does not back up: if two
        // children are called "arm", "arm/hand" looks in the first one even when the hand is under
        // the second.
        for (Transform* c : t->m_children)
            if (c->GetName() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        t = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    // An empty path finds nothing rather than this transform. A trailing slash is harmless: "arm/"
    // gives the arm.
    return t == this ? nullptr : const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform& parent) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == &parent) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!m_parent) return 0;
    auto it = std::find(m_parent->m_children.begin(), m_parent->m_children.end(), this);
    return int(it - m_parent->m_children.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!m_parent) return;
    auto& sib = m_parent->m_children;
    // The index counts places after removal: in A, B, C, moving A to 2 leaves B, C and then gives
    // B, C, A. The clamp is what lets SetAsLastSibling pass a huge index.
    std::erase(sib, this);
    index = std::clamp(index, 0, int(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::DetachChildren() {
    // Iterates over a copy, since SetParent erases from m_children.
    std::vector<Transform*> children = m_children;
    for (Transform* c : children) c->SetParent(nullptr, true);
}

} // namespace engine
