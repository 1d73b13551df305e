/*
 * At start, makes an object from a template and sets the text of the field found on it.
 */
#include "samples/demos/VellJGUI2TestTextField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"
#include "framework/ui/VellTextField.h"

namespace samples {

void VellJGUI2TestTextField::Start() {
    engine::GameObject* made = pTextfield ? engine::Instantiate(pTextfield, spawnLocation, {1, 0, 0, 0}) : nullptr;
    auto* field = made ? made->GetComponent<Vellora::VellTextField>() : nullptr;
    // Covers an unset template, no object made and an object without the component.
    if (!field) {
        engine::LogError("ERROR: (" + GetName() + ") pTextfield has no VellTextField", this);
        return;
    }
    field->SetText(kText);
}

} // namespace samples
