/*
 * Turns a path builder's data into control points and sampled render points. Awake copies the
 * builder's points twice, as an original and a working set; Start then samples the path, and
 * UpdatePitch refreshes only the working set.
 */
#include "game/derby/Pitch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/animation/VellPathBuilder.h"

namespace game {

void Pitch::SetPathBuilder(Vellora::VellPathBuilder* builder) { _pathBuilder = builder; }

void Pitch::Awake() {
    _pathBuilder = GetComponent<Vellora::VellPathBuilder>();
    if (!_pathBuilder) {
        engine::LogError("ERROR: (" + GetName() + ") path builder component not found on a pitch", this);
        return;
    }
    _originalControlPoints = _pathBuilder->points;
    _controlPoints = _originalControlPoints;
}

// Linear whatever EaseType holds, so the samples lie at even fractions.
void Pitch::Start() { CalculateRenderPoints(EaseKind::linear); }

void Pitch::CalculateRenderPoints(EaseKind easeType) {
    const int n = NumRenderPoints > 0 ? NumRenderPoints : 0;
    _renderPoints.assign(std::size_t(n), engine::Vector3(0));
    Vellora::VellPath* path = _pathBuilder ? _pathBuilder->path.get() : nullptr;
    if (!path) {
        _renderPoints.clear(); // nothing to sample: no points rather than points at the origin
        return;
    }
    for (int i = 0; i < n; ++i) {
        tweener = Vellora::VellEasingEquations::GetTweeningFunction(easeType);
        // With six points and a linear ease, _t runs 0, 1/6, up to 5/6. The float casts matter:
        // integer division would give 0 each time.
        _t = tweener(0, 1, float(i) / float(n));
        _tempVector3 = path->Interpolate(_t);
        _renderPoints[std::size_t(i)] = _tempVector3;
    }
}

void Pitch::UpdatePitch() {
    if (_pathBuilder) _controlPoints = _pathBuilder->points;
}

} // namespace game
