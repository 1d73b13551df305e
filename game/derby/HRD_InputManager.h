#pragma once
/// The derby's swing input: forwards the swipe recognisers' states to the derby manager.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "framework/input/BasicGestureRecognizer.h"

namespace game {

class HRD_InputManager : public engine::Behaviour {
public:
    engine::Event<Vellora::Vell_GestureRecognizer*> SwingBatStart;
};

} // namespace game
