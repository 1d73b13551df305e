#pragma once
/// The roster of saved characters: a persistent scene component holding a map from character
/// name to record and the list of names in browsing order, read from the plain stored
/// preferences when it wakes and written back whole on every save. Stored keys:
///     "numCharacters"        integer, characters written by the last save
///     "character" + i        text, the i-th name written (i = 0, 1, ...)
///     <the character's name> text, the record as a JSON object (VellCharacterDataHash)
///     "AllCharacterNames"    text, every name written, each followed by "|"
///     "CurrentCharacterName" text, the customiser's shown character (never written here)
/// Keys of removed characters, and "character" keys beyond the count, are left as they are.
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "samples/characters/VellCharacterData.h"

namespace samples {

/// Name to record, enumerated in the order the names were added, except that an entry added
/// after removals takes the place of the most recently removed one (freed places are reused
/// last freed first). Saving writes in this order and a load rebuilds the name list from it.
class CharacterMap {
public:
    bool Contains(std::string_view name) const { return m_index.count(std::string(name)) > 0; }
    /// None when absent.
    CharacterRecord Find(std::string_view name) const;
    /// False, changing nothing, when the name is already there.
    bool Add(const std::string& name, CharacterRecord record);
    bool Remove(std::string_view name);
    int Count() const { return int(m_index.size()); }
    bool Empty() const { return m_index.empty(); }
    /// Names and records in map order.
    std::vector<std::string> Keys() const;
    std::vector<CharacterRecord> Values() const;
    std::vector<std::pair<std::string, CharacterRecord>> Entries() const;

private:
    struct Place {
        std::string name;
        CharacterRecord record; // none while the place is free
    };
    std::vector<Place> m_places;
    std::vector<int> m_free; // freed places, the last freed at the back
    std::unordered_map<std::string, int> m_index;
};

class VellPlayer : public engine::Behaviour {
public:
    static constexpr const char* prefNumCharacters = "numCharacters";
    static constexpr const char* prefCharacterNamePrefix = "character";
    static constexpr const char* prefAllCharacterNames = "AllCharacterNames";
    /// Written and removed by the customiser; a roster key all the same.
    static constexpr const char* prefCurrentCharacterName = "CurrentCharacterName";
    static constexpr char stringSeparators[] = "|";

    /// The cached roster; with none cached, the first among the loaded objects (then cached);
    /// none, with a log line, when the scene holds none.
    static VellPlayer* instance();

    /// Adds the record under the name unless the name is there already. Nothing is stored until
    /// a save. Refused, with a warning, for a name that cannot be a preference key of its own:
    /// empty, holding "|", or one of the roster's keys (see IsRosterKey).
    void AddCharacter(const std::string& charactersName, CharacterRecord vellCharacterData);
    /// Removes the name (if there) and saves the roster in every case.
    void RemoveCharacter(const std::string& charactersName);
    void SaveCharacters();
    /// Does nothing.
    void RenameCharacter(const std::string& oldName, const std::string& newName);

    /// None, after the roster's diagnostics, when the name is not there.
    CharacterRecord GetCharacter(const std::string& charactersName) const;
    /// Every record in map order.
    std::vector<CharacterRecord> GetAllCharacters() const { return characters.Values(); }
    /// The record after (before) the name in the name list, wrapping round; the first record,
    /// with a warning, for a name not in the list; none for an empty roster.
    CharacterRecord GetNextCharacter(const std::string& currentCharacterName) const;
    CharacterRecord GetPreviousCharacter(const std::string& currentCharacterName) const;
    int NumCharacters() const { return _numCharacters; }

    const CharacterMap& Characters() const { return characters; }
    const std::vector<std::string>& CharacterNameList() const { return characterNameList; }

    /// "numCharacters", "AllCharacterNames", "CurrentCharacterName" or "character" + digits.
    static bool IsRosterKey(std::string_view name);

    void Awake() override;
    void OnApplicationQuit() override;

private:
    CharacterRecord Neighbour(const std::string& name, int step) const;
    void LoadCharacters();

    static engine::Ref<VellPlayer> s_Instance;
    CharacterMap characters;
    std::vector<std::string> characterNameList;
    int _numCharacters = 0;
};

} // namespace samples
