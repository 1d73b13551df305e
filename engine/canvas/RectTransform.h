#pragma once
/// The rectangle of a canvas element, laid out inside its parent's rectangle (the canvas itself
/// at the root): anchors (fractions of the parent), a pivot (fraction of this rectangle) and a
/// size added to the anchors' span. The pivot sits at the anchors' reference point plus the
/// object's local position (x, y); rotation about z and scale come from the object's Transform,
/// so moving, turning and scaling an element is done on its Transform as with any object.
#include "engine/core/Component.h"
#include "engine/core/Geometry.h"
#include "engine/core/Math.h"

namespace engine {

enum class RectAxis { Horizontal, Vertical };

class RectTransform final : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100.0f, 100.0f};

    /// The object's local position (x, y) from the anchors' reference point.
    Vector2 GetAnchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);
    /// Makes the rectangle `size` long along the axis, whatever its anchors' span.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    /// The size of the last layout (anchors resolved); sizeDelta until the canvas has laid it out.
    Vector2 GetSize() const { return m_laidOut ? m_size : sizeDelta; }

    /// Its rectangle in its own space (origin at the pivot), given the parent's.
    Rect ComputeLocalRect(const Rect& parent) const;
    /// Where the pivot lands in the parent's space.
    Vector2 ComputePivotPosition(const Rect& parent) const;

private:
    friend class Canvas;
    Vector2 m_size{0};
    Vector2 m_parentSize{0};
    bool m_laidOut = false;
};

} // namespace engine
