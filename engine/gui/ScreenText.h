#pragma once
/// A line of text fixed to the screen, drawn by the debug interface each interface pass:
/// `position` is a fraction of the screen (0, 0 bottom left; 1, 1 top right) where the text's
/// anchor sits, moved by `pixelOffset`. Needs a GuiSystem in the world to be seen.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/TextMesh.h"

namespace engine {

class ScreenText final : public Behaviour {
public:
    std::string text;
    Vector2 position{0.0f, 1.0f};
    Vector2 pixelOffset{0.0f};
    float fontSize = 13.0f;
    Color color = Color::White();
    TextAnchor anchor = TextAnchor::UpperLeft;

    void SetText(std::string t) { text = std::move(t); }
    const std::string& GetText() const { return text; }

protected:
    void OnEnlist() override;
    void OnDelist() override;

private:
    int m_listSlot = -1; // place in the world's list of enabled screen texts
};

} // namespace engine
