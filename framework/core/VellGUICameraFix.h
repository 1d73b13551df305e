#pragma once
/// Sets up the interface camera on its object so that one world unit is one screen pixel, with
/// the origin at the screen's bottom-left corner. The camera of the last fix that woke is kept
/// in `cam` (a handle: it reads none once that camera is destroyed).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

namespace Vellora {

class VellGUICameraFix : public engine::Behaviour {
public:
    static engine::Ref<engine::Camera> cam;

    void Awake() override;
    virtual void UpdateOrthographicSize() { StaticUpdateOrthographicSize(); }
    /// Nothing without a recorded camera.
    static void StaticUpdateOrthographicSize();
};

} // namespace Vellora
