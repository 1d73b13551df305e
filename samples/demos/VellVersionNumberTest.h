#pragma once
/// Shows the application's version in the bitmap-font text of its own object, after `prefix`.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/ui/VellBitmapFontText.h"

namespace samples {

class VellVersionNumberTest : public engine::Behaviour {
public:
    std::string prefix = "v: ";
    engine::Ref<Vellora::VellBitmapFontText> interfaceText;

    void Start() override;
};

} // namespace samples
