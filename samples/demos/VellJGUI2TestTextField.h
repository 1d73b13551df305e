#pragma once
/// Makes a text field from its template at `spawnLocation` and gives it the text "Hurpity Derp".
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/Template.h"

namespace samples {

class VellJGUI2TestTextField : public engine::Behaviour {
public:
    static constexpr const char* kText = "Hurpity Derp";

    engine::TemplateRef pTextfield; ///< holds a VellTextField at its root
    engine::Vector3 spawnLocation{0};

    void Start() override;
};

} // namespace samples
