#pragma once
/// Anchors an interface object to a screen edge, a corner or the screen centre through a camera,
/// so that panels and buttons sit at the same screen place on every screen size. Callers run
/// Place() each time they show the object. An axis set to NONE keeps the object's world
/// coordinate on that axis; the object's own z is always kept.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

namespace game {

enum class HorizontalAlign { NONE = 0, SCREEN_LEFT = 1, SCREEN_RIGHT = 2, SCREEN_CENTER = 3, OBJECT = 4 };
enum class VerticalAlign { NONE = 0, SCREEN_TOP = 1, SCREEN_BOTTOM = 2, SCREEN_CENTER = 3, OBJECT = 4 };

class PlacementManager : public engine::Behaviour {
public:
    HorizontalAlign HoizontalAlignment = HorizontalAlign::NONE; // the name is spelled so
    VerticalAlign VerticalAlignment = VerticalAlign::NONE;
    /// The camera whose screen the object is anchored to; none is a warning and no move.
    engine::Ref<engine::Camera> RenderCamera;

    void Place();
};

} // namespace game
