/*
 * Static drawing calls passed on to the GuiSystem of the current world. They fetch it through
 * GuiSystem::InPass, which logs and gives null outside the interface pass, so they then draw
 * nothing and return a neutral value. Absolute and laid-out controls share the same GuiSystem
 * methods: a pointer to the rectangle means absolute, null means placed by the layout.
 * HasHotControl alone asks the world directly, since it is called outside the pass too.
 */
#include "engine/gui/Gui.h"

#include "engine/core/World.h"
#include "engine/gui/GuiSystem.h"

namespace engine {

bool Gui::Button(const Rect& rect, std::string_view text) {
    GuiSystem* g = GuiSystem::InPass("Button");
    return g && g->Button(&rect, text, {});
}
void Gui::Box(const Rect& rect, std::string_view text) {
    if (GuiSystem* g = GuiSystem::InPass("Box")) g->Box(&rect, text, {});
}
void Gui::Label(const Rect& rect, std::string_view text) {
    if (GuiSystem* g = GuiSystem::InPass("Label")) g->Label(&rect, text, {});
}
std::string Gui::TextField(const Rect& rect, const std::string& text) {
    GuiSystem* g = GuiSystem::InPass("TextField");
    // Outside the pass the caller's text comes back unchanged, so assigning the result to the
    // edited string loses nothing.
    return g ? g->TextField(&rect, text, {}) : text;
}
void Gui::SetEnabled(bool enabled) {
    if (GuiSystem* g = GuiSystem::InPass("SetEnabled")) g->SetEnabled(enabled);
}
bool Gui::IsEnabled() {
    GuiSystem* g = GuiSystem::InPass("IsEnabled");
    // Answers true without a system, so code that greys itself by this does not do so merely for
    // asking outside the pass.
    return !g || g->IsEnabled();
}
bool Gui::HasHotControl() {
    // Asked by the gesture layers every frame: a world without a debug interface has no hot
    // control, which is no error.
    World* w = World::Current();
    const GuiSystem* g = w ? w->GetSystem<GuiSystem>() : nullptr;
    return g && g->HasHotControl();
}

bool GuiLayout::Button(std::string_view text, GuiOptions options) {
    GuiSystem* g = GuiSystem::InPass("Button");
    return g && g->Button(nullptr, text, options);
}
void GuiLayout::Box(std::string_view text, GuiOptions options) {
    if (GuiSystem* g = GuiSystem::InPass("Box")) g->Box(nullptr, text, options);
}
void GuiLayout::Label(std::string_view text, GuiOptions options) {
    if (GuiSystem* g = GuiSystem::InPass("Label")) g->Label(nullptr, text, options);
}
std::string GuiLayout::TextField(const std::string& text, GuiOptions options) {
    GuiSystem* g = GuiSystem::InPass("TextField");
    return g ? g->TextField(nullptr, text, options) : text;
}
void GuiLayout::BeginArea(const Rect& rect) {
    if (GuiSystem* g = GuiSystem::InPass("BeginArea")) g->BeginArea(rect);
}
void GuiLayout::EndArea() {
    if (GuiSystem* g = GuiSystem::InPass("EndArea")) g->EndArea();
}
void GuiLayout::BeginHorizontal(GuiOptions) {
    if (GuiSystem* g = GuiSystem::InPass("BeginHorizontal")) g->BeginHorizontal();
}
void GuiLayout::EndHorizontal() {
    if (GuiSystem* g = GuiSystem::InPass("EndHorizontal")) g->EndHorizontal();
}
Vector2 GuiLayout::BeginScrollView(Vector2 scrollPosition, GuiOptions options) {
    GuiSystem* g = GuiSystem::InPass("BeginScrollView");
    // The caller's own offset is handed back outside the pass, so a stored scroll position
    // survives.
    return g ? g->BeginScrollView(scrollPosition, options) : scrollPosition;
}
void GuiLayout::EndScrollView() {
    if (GuiSystem* g = GuiSystem::InPass("EndScrollView")) g->EndScrollView();
}

} // namespace engine
