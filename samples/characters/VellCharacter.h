#pragma once
/// Builds one character from the record given with its scene object, under its own object, and
/// loops an animation clip on it: a random character when the record names no base character,
/// random parts for its base character when it has no configuration, else its configuration.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/services/CharacterAssembler.h"
#include "samples/characters/VellCharacterData.h"

namespace samples {

class VellCharacter : public engine::Behaviour {
public:
    /// The clip looped on the built character.
    std::string Anim = "idle";
    /// Given with the scene object; none builds nothing.
    std::optional<VellCharacterData> _characterData;

    void Start() override;
    /// Starts building again; nothing calls it.
    void SpawnCharacter();

    const std::shared_ptr<engine::CharacterAssembler>& Generator() const { return _generator; }

private:
    engine::Routine CreateCharacter();

    std::shared_ptr<engine::CharacterAssembler> _generator;
};

} // namespace samples
