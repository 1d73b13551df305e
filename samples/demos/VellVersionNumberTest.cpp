/*
 * Finds the text component on its own object at start and writes the prefix and version; without
 * one, nothing is written.
 */
#include "samples/demos/VellVersionNumberTest.h"

#include "engine/core/GameObject.h"
#include "framework/core/VellVersionNumber.h"

namespace samples {

void VellVersionNumberTest::Start() {
    interfaceText = GetComponent<Vellora::VellBitmapFontText>();
    if (Vellora::VellBitmapFontText* text = interfaceText.Get()) text->SetText(prefix + Vellora::VellVersionNumber::Version());
}

} // namespace samples
