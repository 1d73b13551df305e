/*
 * Converts a saved character to and from JSON and makes the seconds text that ends default names.
 * Reading and writing use the same three keys, so a key changed on one side only would load as an
 * empty field.
 */
#include "samples/characters/VellCharacterData.h"

#include <cstdio>

#include "engine/core/Time.h"

namespace samples {

namespace {
// The type is checked before the conversion because get would throw on a number or a null.
std::string TextMember(const engine::Json& ht, const char* key) {
    if (!ht.is_object()) return {};
    auto it = ht.find(key);
    return it != ht.end() && it->is_string() ? it->get<std::string>() : std::string();
}
} // namespace

std::string SecondsText(double seconds) {
    char buffer[32];
    // Seven digits limit how finely names differ: 123.456789 gives "123.4568", and from ten
    // million on the form changes, so 12345678 gives "1.234568e+07".
    std::snprintf(buffer, sizeof buffer, "%.7g", seconds);
    return buffer;
}

std::string RealtimeSinceStartupText() { return SecondsText(engine::Time::RealtimeSinceStartup()); }

VellCharacterData::VellCharacterData() : _name("VellCharacterData" + RealtimeSinceStartupText()) {}

VellCharacterData::VellCharacterData(std::string characterName) : _name(std::move(characterName)) {}

VellCharacterData::VellCharacterData(const engine::Json& ht)
    : _name(TextMember(ht, "_name")),
      _characterModel(TextMember(ht, "_characterModel")),
      _configuration(TextMember(ht, "_configuration")) {}

engine::Json VellCharacterData::VellCharacterDataHash() const {
    return engine::Json{{"_name", _name}, {"_characterModel", _characterModel}, {"_configuration", _configuration}};
}

std::string VellCharacterData::ToString() const {
    return "Name: " + _name + " CharacterModel: " + _characterModel + " Configuration: " + _configuration;
}

} // namespace samples
