#pragma once
/// Frames the view on its own object to the screen at start and lays it out; two handlers for
/// objects of the scene log their presses.
#include "engine/core/Component.h"

namespace samples {

class TestViewController : public engine::Behaviour {
    FD_MESSAGES(TestViewController)
public:
    /// Logs "Cube Pressed As Button".
    void OnCubePressed();
    /// Logs "Button Pressed".
    void OnButtonPressed();

    void Start() override;
};

} // namespace samples
