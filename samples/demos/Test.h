#pragma once
/// Counts the layouts of a view: its handler is joined to the view's did-layout callback three
/// times, the callback cleared, and the handler joined once more, so that each layout is counted
/// once ("OnViewDidLayout: " and the count).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/ui/VellView.h"

namespace samples {

class Test : public engine::Behaviour {
public:
    engine::Ref<Vellora::VellView> view;
    int triggerCount = 0;

    void OnViewDidLayout(Vellora::VellView& sender);

    void Start() override;
};

} // namespace samples
