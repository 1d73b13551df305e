#pragma once
/// A component holding a list of control points (in the same local space as its node's position)
/// and building a path of its kind from them when it wakes and each time it is enabled. The built
/// path is shared: rebuilding replaces `path` with a new object and leaves the old one to whoever
/// still holds it. Also carries the editor's authoring operations (add or remove a curve's worth
/// of points, close the path, follow moves and turns of the node, draw).
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "framework/animation/VellPath.h"
#include "framework/animation/VellPathGizmos.h"

namespace Vellora {

class VellPathBuilder : public engine::Behaviour {
public:
    bool wrapPath = false; // close the path when the component wakes
    std::vector<engine::Vector3> points;
    std::shared_ptr<VellPath> path;
    bool enableGizmos = true;
    bool updatePathWithTransformPosition = true;  // points follow node moves in the editor
    bool updatePathWithTransformRotationZ = true; // points follow node turns about z in the editor
    engine::Vector3 startPosition{0}, startRotation{0}; // kept with the scene; nothing reads them
    engine::Vector3 lastPosition{0}, lastRotation{0};   // the node as the last editor drawing saw it

    void Awake() override;
    void OnEnable() override;
    virtual int MinimumPointsForValidPath() const = 0; // informational
    virtual int NewEndpointsPerNewCurve() const = 0;
    /// Whether the built path has enough curves to be closed.
    virtual bool PathWrapCandidate() const = 0;
    /// The editor's drawing: follows node moves and turns, then draws points and path. It samples
    /// the path without moving its tracking state or raising its events.
    virtual void OnDrawGizmos(VellPathGizmos& gizmos);
    virtual void AddCurve() = 0;
    virtual void RemoveCurve() = 0;
    virtual void UpdatePath() = 0;
    /// Closes the path back to its first endpoint and rebuilds it at once.
    virtual void WrapPath();

    /// The built path when it is a K, else none.
    template <class K>
    std::shared_ptr<K> GetPath() const { return std::dynamic_pointer_cast<K>(path); }
    void SetPath(std::shared_ptr<VellPath> p) { path = std::move(p); }

    /// Applies translation * rotation (Euler degrees) * scale to every point, in place.
    static void TransformPoints(std::vector<engine::Vector3>* list, const engine::Vector3& position,
                                const engine::Vector3& rotation, const engine::Vector3& scale);
    void OffsetPathPosition(const engine::Vector3& offset, bool createNewPath);
    /// sourcePoint turned about basePoint by degrees in the x-y plane (+x towards +y).
    static engine::Vector2 RotatePoint(const engine::Vector3& basePoint, const engine::Vector3& sourcePoint,
                                       float rotationAngle);
    void OffsetPathRotation(const engine::Vector3& origin, float degrees, bool createNewPath);

protected:
    static bool Same(const engine::Vector3& a, const engine::Vector3& b) {
        return engine::math::SqrMagnitude(a - b) < 1e-10f;
    }
    engine::Vector3 NodePosition() const;
    void AppendCopies(const engine::Vector3& p, int count) { points.insert(points.end(), std::size_t(count), p); }
    void RemoveLast(int count) { points.resize(points.size() > std::size_t(count) ? points.size() - std::size_t(count) : 0); }
    void LogNoWrap() const;

    /// Curves of the built path when it is of this builder's kind; -1 otherwise (or no path).
    virtual int BuiltCurveCount() const = 0;
    virtual bool OffsetMakesNewPath() const { return false; }
    virtual engine::Vector3 RotationCentre() const { return NodePosition(); }
    /// The path itself (after the points): lines between points, or the sampled curve.
    virtual void DrawPath(VellPathGizmos& gizmos) = 0;
    /// The path sampled at i / resolution as coloured pieces.
    void DrawSampled(VellPathGizmos& gizmos, int resolution) const;
    void DrawPointLines(VellPathGizmos& gizmos) const;
};

/// What builders of one path kind share: rebuilding and recognising their kind.
template <class K>
class PathBuilderOf : public VellPathBuilder {
public:
    using PathKind = K;
    void UpdatePath() override { SetPath(std::make_shared<K>(points)); }

protected:
    int BuiltCurveCount() const override {
        const auto p = GetPath<K>();
        return p ? p->GetCurveCount() : -1;
    }
};

} // namespace Vellora
