#pragma once
/// One saved character of the roster: its name (also its key in the roster and in the stored
/// preferences), the base character of the character-assembly service and that service's
/// configuration text. Records are shared (the roster, the customiser and events hold the same
/// one), so they live in shared pointers.
#include <memory>
#include <string>

#include "engine/scene/ContentFile.h"

namespace samples {

class VellCharacterData {
public:
    /// Named "VellCharacterData" + the seconds since the application started (see SecondsText).
    VellCharacterData();
    explicit VellCharacterData(std::string characterName);
    explicit VellCharacterData(const char* characterName) : VellCharacterData(std::string(characterName)) {}
    /// From the stored record: the texts under "_name", "_characterModel" and "_configuration";
    /// a missing member, or one that is not text, is left empty.
    explicit VellCharacterData(const engine::Json& ht);

    const std::string& Name() const { return _name; }
    void SetName(const std::string& name) { _name = name; }
    const std::string& CharacterModel() const { return _characterModel; }
    void SetCharacterModel(const std::string& model) { _characterModel = model; }
    const std::string& Configuration() const { return _configuration; }
    void SetConfiguration(const std::string& configuration) { _configuration = configuration; }

    /// A new object with exactly the members "_name", "_characterModel" and "_configuration".
    engine::Json VellCharacterDataHash() const;
    /// "Name: <name> CharacterModel: <model> Configuration: <configuration>".
    std::string ToString() const;

private:
    std::string _name;
    std::string _characterModel;
    std::string _configuration;
};

using CharacterRecord = std::shared_ptr<VellCharacterData>;

/// Seconds since the application started, in the general format with at most seven significant
/// digits (12.5 gives "12.5"): the tail of the generated character names.
std::string SecondsText(double seconds);
/// The same for the real time since start-up now.
std::string RealtimeSinceStartupText();

} // namespace samples
