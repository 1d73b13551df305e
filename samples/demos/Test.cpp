/*
 * Puts a counting handler on a view's layout callback at start; without a view it does nothing.
 */
#include "samples/demos/Test.h"

#include <string>

#include "engine/core/Log.h"

namespace samples {

void Test::Start() {
    Vellora::VellView* v = view.Get();
    if (!v) return;
    auto handler = [this](Vellora::VellView& sender) { OnViewDidLayout(sender); };
    for (int i = 0; i < 3; ++i) v->viewDidLayout = handler;
    // Clearing first leaves one handler, so a layout adds 1.
    v->viewDidLayout = nullptr;
    v->viewDidLayout = handler;
}

void Test::OnViewDidLayout(Vellora::VellView&) {
    ++triggerCount;
    engine::Log("OnViewDidLayout: " + std::to_string(triggerCount), this);
}

} // namespace samples
