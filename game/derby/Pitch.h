#pragma once
/// One named pitch: the path built by the path builder on the same object, the ease the fruit
/// moves along it with and its base duration. At wake it keeps the builder's control points; at
/// start it samples `NumRenderPoints` points of the path at fractions i / N (the last sample lies
/// before the path's end). A pitch without a builder logs at wake and keeps no points.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/animation/VellEasingEquations.h"
#include "framework/animation/VellPathBuilder.h"

namespace game {

class Pitch : public engine::Behaviour {
public:
    using EaseKind = Vellora::VellEasingEquations::EaseType;

    std::string Name;
    EaseKind EaseType = EaseKind::linear;
    float BaseDuration = 2;
    int NumRenderPoints = 6;
    float ScaleFactor = 1; // carried with the pitch; nothing reads it

    const std::vector<engine::Vector3>& OriginalControlPoints() const { return _originalControlPoints; }
    void SetOriginalControlPoints(std::vector<engine::Vector3> points) { _originalControlPoints = std::move(points); }
    const std::vector<engine::Vector3>& ControlPoints() const { return _controlPoints; }
    void SetControlPoints(std::vector<engine::Vector3> points) { _controlPoints = std::move(points); }
    const std::vector<engine::Vector3>& RenderPoints() const { return _renderPoints; }
    void SetRenderPoints(std::vector<engine::Vector3> points) { _renderPoints = std::move(points); }
    Vellora::VellPathBuilder* PathBuilder() const { return _pathBuilder.Get(); }
    void SetPathBuilder(Vellora::VellPathBuilder* builder);

    /// Samples the builder's path at i / NumRenderPoints, eased by `easeType`, into RenderPoints
    /// (empty without a builder or with NumRenderPoints <= 0).
    virtual void CalculateRenderPoints(EaseKind easeType);
    /// ControlPoints becomes a new copy of the builder's current points.
    virtual void UpdatePitch();

    void Awake() override;
    void Start() override;

protected:
    std::vector<engine::Vector3> _originalControlPoints;
    std::vector<engine::Vector3> _controlPoints;
    std::vector<engine::Vector3> _renderPoints;
    engine::Ref<Vellora::VellPathBuilder> _pathBuilder;
    float _t = 0;
    engine::Vector3 _tempVector3{0};
    Vellora::VellEasingEquations::Function tweener = &Vellora::VellEasingEquations::linear;
};

} // namespace game
