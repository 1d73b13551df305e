/*
 * Fits the view on its own object to the screen at start, and offers two logging handlers through
 * a message table, where they are found by name.
 */
#include "samples/demos/TestViewController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "framework/ui/VellView.h"

namespace samples {

const engine::MessageTable& TestViewController::Messages() {
    static const auto table = engine::MessageTable::For<TestViewController>()
                                  .On("OnCubePressed", &TestViewController::OnCubePressed)
                                  .On("OnButtonPressed", &TestViewController::OnButtonPressed)
                                  .Build();
    return table;
}

void TestViewController::Start() {
    auto* view = GetComponent<Vellora::VellView>();
    if (!view) return;
    const float w = float(engine::Screen::Width()), h = float(engine::Screen::Height());
    // The bounds take centre and size: a 1024 by 768 screen gives centre 512,384, so the frame
    // runs from 0,0 to 1024,768.
    view->SetFrame(engine::Bounds({w * 0.5f, h * 0.5f, 0}, {w, h, 0}));
    // Follows SetFrame so that the layout works from the new frame.
    view->Layout();
}

void TestViewController::OnCubePressed() { engine::Log("Cube Pressed As Button", this); }

void TestViewController::OnButtonPressed() { engine::Log("Button Pressed", this); }

} // namespace samples
