#pragma once
/// Drives the character-assembly service for the customiser: shows one character at a time
/// (spawned, switched to another base character, or rebuilt for a changed part), saves the one
/// shown to the roster and deletes it again. It hears the panel only through the panel's static
/// events and tells the panel only through its own, so either works without the other.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/services/CharacterAssembler.h"
#include "samples/characters/VellCharacterData.h"

namespace samples {

using Assembler = std::shared_ptr<engine::CharacterAssembler>;

class VellCharacterCustomizerManager : public engine::Behaviour {
public:
    /// After a new character object was built (a spawn or a change of base character).
    static engine::Event<Assembler> CharacterGenerated;
    /// After the character was rebuilt for a changed element.
    static engine::Event<Assembler> CharacterElementChanged;
    /// At start, with the shown character's name.
    static engine::Event<std::string> CurrentCharacterNameChanged;

    static constexpr const char* prefCurrentCharacterName = "CurrentCharacterName";

    /// Where a spawned character stands; set on the scene object.
    engine::Vector3 SpawnLocation{0, 0, 0};
    /// Read by nothing.
    std::string anim = "idle";

    virtual void SpawnRandomCharacter();
    virtual void SpawnCharacterWithRandomConfig(const std::string& baseCharacterName);
    virtual void SpawnCharacterWithConfig(const std::string& config);
    void OnEnable() override;
    void OnDisable() override;
    /// The stored "CurrentCharacterName"; none when it is not stored (or stored empty, which no
    /// character can be called).
    virtual std::optional<std::string> GetCurrentCharacterNamePrefs();
    virtual void SetCurrentCharacterNamePrefs(const std::string& characterName);
    virtual void ResetCurrentCharacterPrefs();
    /// The first-person configuration of a configuration: the model + "_fp", then each category
    /// that model has with its element renamed "<model>_fp__<part>" (all lower case).
    virtual std::string ConvertToFirstPersonConfig(const std::string& config);
    virtual void ChangeElementListener(const std::string& category, bool next);
    virtual void ChangeCharacterListener(bool next);
    /// Saves the shown character under a default name ("VellCharacterData" + seconds).
    virtual void SaveCurrentCharacter();
    virtual void SaveCurrentCharacter(const std::string& characterName);
    virtual void DeleteCurrentCharacter();
    /// "Character_" + the seconds since start-up.
    virtual std::string GetRandomCharacterName();

    void Start() override;

    const CharacterRecord& CurrentCharacterData() const { return currentCharacterData; }
    engine::GameObject* CharacterObject() const { return characterObj.Get(); }
    const Assembler& Generator() const { return generator; }

private:
    engine::Routine StartRoutine();
    engine::Routine SpawnCharacter(std::string config);
    engine::Routine ChangeCharacter(bool next);
    engine::Routine ChangeElement(std::string category, bool next);
    /// Stands a freshly built character where it belongs, facing the camera.
    void Place(engine::GameObject* character, const engine::Vector3& position);

    CharacterRecord currentCharacterData;
    engine::Ref<engine::GameObject> characterObj;
    Assembler generator;
    engine::EventToken m_saveToken = 0, m_deleteToken = 0, m_elementToken = 0, m_characterToken = 0;
};

} // namespace samples
