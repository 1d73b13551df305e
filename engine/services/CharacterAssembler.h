#pragma once
/// One character being assembled: a base character and one element per category, whose parts
/// the character-assembly service loads over a few frames. Callers keep the assembler in a
/// shared pointer (it is handed around by events); it builds placeholder characters as object
/// trees: a root named after the base, a "body" part and one part object per category.
///
/// Configuration text: the base name, then "|" + category + "|" + element for each category,
/// e.g. "brawler|hair|brawler__buzz|gloves|brawler__red|shorts|brawler__plain".
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/CharacterAssemblyService.h"

namespace engine {

class GameObject;

class CharacterAssembler {
public:
    /// Whether assemblers can be created now (the service is up); shared by all of them.
    static bool ReadyToUse();
    /// None (with an error) when the service is missing or not ready.
    static std::shared_ptr<CharacterAssembler> Create(std::string_view config);
    static std::shared_ptr<CharacterAssembler> CreateRandom();
    static std::shared_ptr<CharacterAssembler> CreateRandom(std::string_view baseCharacter);
    static bool HasCategory(std::string_view baseCharacter, std::string_view category);

    std::string GetConfig() const;
    const std::string& GetBaseCharacter() const { return m_base; }
    /// The element chosen for a category; empty when the base has no such category.
    std::string GetElement(std::string_view category) const;

    /// Next (true) or previous base character, with its first elements; starts loading them.
    void ChangeCharacter(bool next);
    /// Next or previous element of a category (lower case); starts loading it.
    void ChangeElement(std::string_view category, bool next);

    /// Every part of the current configuration is loaded.
    bool ConfigReady() const;
    /// Fraction of the current configuration's parts loaded, 0 to 1.
    float GetConfigProgress() const;

    /// A new character object for the current configuration; none (with an error) before it is ready.
    GameObject* Generate() const;
    /// Replaces the parts of a character built earlier and answers the same object.
    GameObject* Generate(GameObject* existing) const;

    /// Use Create*: public only so that make_shared can build it.
    CharacterAssembler(std::shared_ptr<CharacterAssemblyState> state, const CharacterBase& base);

private:
    struct Choice {
        std::string category;
        std::string element;
    };
    void ChooseFirstElements(const CharacterBase& base);
    void RequestParts() const;
    std::vector<std::string> Parts() const;
    void BuildParts(GameObject& root) const;

    std::weak_ptr<CharacterAssemblyState> m_state;
    std::string m_base;
    std::vector<Choice> m_choices; // in the base's category order
};

} // namespace engine
