/*
 * Resolves anchors, pivot and sizeDelta against a parent rectangle. The anchored position is not
 * stored here: it is the x and y of the Transform's local position.
 */
#include "engine/canvas/RectTransform.h"

#include "engine/core/Transform.h"

namespace engine {

Vector2 RectTransform::GetAnchoredPosition() const { return Vector2(GetTransform().GetLocalPosition()); }

void RectTransform::SetAnchoredPosition(Vector2 p) {
    const Vector3 lp = GetTransform().GetLocalPosition();
    GetTransform().SetLocalPosition({p.x, p.y, lp.z});
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const int i = axis == RectAxis::Horizontal ? 0 : 1;
    // The span the anchors give, known from the last layout (0 before it, as anchors that meet).
    const float span = (anchorMax[i] - anchorMin[i]) * m_parentSize[i];
    // With anchors 0 and 1 in a parent 300 wide, a size of 200 stores -100.
    sizeDelta[i] = size - span;
    // Keeps GetSize current without waiting for the next layout.
    if (m_laidOut) m_size[i] = size;
}

Rect RectTransform::ComputeLocalRect(const Rect& parent) const {
    const Vector2 span = (anchorMax - anchorMin) * Vector2(parent.width, parent.height);
    const Vector2 size = span + sizeDelta;
    return Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
}

Vector2 RectTransform::ComputePivotPosition(const Rect& parent) const {
    const Vector2 pmin(parent.x, parent.y), psize(parent.width, parent.height);
    const Vector2 lo = pmin + anchorMin * psize, hi = pmin + anchorMax * psize;
    // For a parent from -400 to 400, anchors 0 and 1 and pivot 0.25, the reference point is -200.
    return lo + (hi - lo) * pivot + GetAnchoredPosition();
}

} // namespace engine
