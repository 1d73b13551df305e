#pragma once
/// The customiser's immediate-mode panel: the shown name, arrows for the base character and for
/// each kind of part, and the save and delete buttons, all raising static events. While a
/// change loads (from an arrow press until the manager reports the new character) every control
/// is drawn disabled and the load progress is shown.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "samples/characters/VellCharacterCustomizerManager.h"

namespace samples {

class CharacterCustomizerGUI : public engine::Behaviour {
public:
    static engine::Event<> SaveConfiguration;
    static engine::Event<> DeleteConfiguration;
    /// (next)
    static engine::Event<bool> ChangeCharacter;
    /// (category, next)
    static engine::Event<std::string, bool> ChangeElement;

    static constexpr float fadeLength = 0.6f; // read by nothing
    static constexpr int typeWidth = 80;
    static constexpr int buttonWidth = 20;

    /// The assembler last reported by CharacterGenerated.
    Assembler generator;
    /// Read by nothing.
    engine::Ref<engine::GameObject> character;
    /// The character shown is the one last asked for.
    bool usingLatestConfig = false;
    std::string currentCharacterName = "Glass-jaw Brunn";

    virtual void OnChangeCharacter(bool next);
    virtual void OnChangeElement(const std::string& category, bool next);
    virtual void OnSaveConfiguration();
    virtual void OnDeleteConfiguration();

    /// As the arrows do: the shown character is no longer the latest, and the event goes out.
    void ChangeCharacterEvent(bool next);
    void ChangeElementEvent(const std::string& category, bool next);

    /// "Downloading " + whole percent + "%", or "Loading" once everything is there.
    static std::string ProgressText(float progress);
    bool ControlsEnabled() const { return usingLatestConfig && generator != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnGUI() override;

private:
    engine::EventToken m_generatedToken = 0, m_changedToken = 0, m_nameToken = 0;
};

} // namespace samples
