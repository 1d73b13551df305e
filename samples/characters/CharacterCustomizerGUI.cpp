/*
 * Draws the customiser panel and turns its buttons into static events, while events from the
 * manager travel back to update the name, the assembler and the flag that says the shown character
 * is current. An arrow press clears that flag and raises a request; the manager's report sets it
 * again. OnEnable and OnDisable bracket the subscriptions.
 */
#include "samples/characters/CharacterCustomizerGUI.h"

#include "engine/gui/Gui.h"

namespace samples {

using engine::GuiLayout;

engine::Event<> CharacterCustomizerGUI::SaveConfiguration;
engine::Event<> CharacterCustomizerGUI::DeleteConfiguration;
engine::Event<bool> CharacterCustomizerGUI::ChangeCharacter;
engine::Event<std::string, bool> CharacterCustomizerGUI::ChangeElement;

namespace {
struct CategoryRow {
    const char* category;
    const char* caption;
};
// The category is the key sent with ChangeElement; the caption is only drawn.
constexpr CategoryRow kCategories[] = {{"hair", "Hair"}, {"gloves", "Gloves"}, {"shorts", "Shorts"}};
} // namespace

void CharacterCustomizerGUI::OnEnable() {
    using Manager = VellCharacterCustomizerManager;
    // The handlers capture this, so OnDisable must remove them by token before the panel goes
    // away.
    m_generatedToken = Manager::CharacterGenerated.Subscribe([this](const Assembler& a) {
        generator = a;
        usingLatestConfig = true;
    });
    // A changed element keeps the assembler already held, so only the flag is set.
    m_changedToken = Manager::CharacterElementChanged.Subscribe([this](const Assembler&) { usingLatestConfig = true; });
    m_nameToken = Manager::CurrentCharacterNameChanged.Subscribe([this](const std::string& name) { currentCharacterName = name; });
}

void CharacterCustomizerGUI::OnDisable() {
    using Manager = VellCharacterCustomizerManager;
    Manager::CharacterGenerated.Unsubscribe(m_generatedToken);
    Manager::CharacterElementChanged.Unsubscribe(m_changedToken);
    Manager::CurrentCharacterNameChanged.Unsubscribe(m_nameToken);
}

void CharacterCustomizerGUI::OnChangeCharacter(bool next) {
    if (ChangeCharacter.HasHandlers()) ChangeCharacter.Raise(next);
}

void CharacterCustomizerGUI::OnChangeElement(const std::string& category, bool next) {
    if (ChangeElement.HasHandlers()) ChangeElement.Raise(category, next);
}

void CharacterCustomizerGUI::OnSaveConfiguration() {
    if (SaveConfiguration.HasHandlers()) SaveConfiguration.Raise();
}

void CharacterCustomizerGUI::OnDeleteConfiguration() {
    if (DeleteConfiguration.HasHandlers()) DeleteConfiguration.Raise();
}

void CharacterCustomizerGUI::ChangeCharacterEvent(bool next) {
    // Cleared before the event goes out: a handler that reports back at once sets the flag to
    // true, and clearing it afterwards would leave the panel disabled.
    usingLatestConfig = false;
    OnChangeCharacter(next);
}

void CharacterCustomizerGUI::ChangeElementEvent(const std::string& category, bool next) {
    usingLatestConfig = false;
    OnChangeElement(category, next);
}

std::string CharacterCustomizerGUI::ProgressText(float progress) {
    // Only exactly 1 counts as complete; 0.999 is cut down to "Downloading 99%".
    if (progress == 1.0f) return "Loading";
    return "Downloading " + std::to_string(int(progress * 100.0f)) + "%";
}

void CharacterCustomizerGUI::OnGUI() {
    const bool wasEnabled = engine::Gui::IsEnabled();
    // Combined with the incoming state, so a panel drawn inside a disabled GUI stays disabled; the
    // last line restores that state for whatever is drawn next.
    engine::Gui::SetEnabled(wasEnabled && ControlsEnabled());
    const auto arrow = GuiLayout::Width(float(buttonWidth));
    const auto caption = GuiLayout::Width(float(typeWidth));

    GuiLayout::BeginArea(engine::Rect(10, 10, 128, 500));
    GuiLayout::Label(currentCharacterName);

    GuiLayout::BeginHorizontal();
    if (GuiLayout::Button("<", {arrow})) ChangeCharacterEvent(false);
    GuiLayout::Box("Character", {caption});
    if (GuiLayout::Button(">", {arrow})) ChangeCharacterEvent(true);
    GuiLayout::EndHorizontal();

    for (const CategoryRow& row : kCategories) {
        GuiLayout::BeginHorizontal();
        if (GuiLayout::Button("<", {arrow})) ChangeElementEvent(row.category, false);
        GuiLayout::Box(row.caption, {caption});
        if (GuiLayout::Button(">", {arrow})) ChangeElementEvent(row.category, true);
        GuiLayout::EndHorizontal();
    }

    if (GuiLayout::Button("Save Configuration")) OnSaveConfiguration();
    if (GuiLayout::Button("Delete Configuration")) OnDeleteConfiguration();
    // Before the first CharacterGenerated there is no assembler to ask, so the controls are
    // disabled and no progress shows.
    if (!usingLatestConfig && generator) GuiLayout::Box(ProgressText(generator->GetConfigProgress()));
    GuiLayout::EndArea();
    engine::Gui::SetEnabled(wasEnabled);
}

} // namespace samples
