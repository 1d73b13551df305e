/*
 * Holds the saved characters in a map that reuses freed places, beside a list of names for
 * stepping forwards and backwards, and copies them to and from the preferences. Awake loads them;
 * adding changes memory only, while removing also writes the whole roster. Map and list hold the
 * same names but can differ in order: after a removal, a new name fills the freed place in the map
 * yet goes to the end of the list. A load sets the list back to map order.
 */
#include "samples/characters/VellPlayer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"

namespace samples {

using engine::PlayerPrefs;

engine::Ref<VellPlayer> VellPlayer::s_Instance;

// ---- map ----------------------------------------------------------------------------------------

CharacterRecord CharacterMap::Find(std::string_view name) const {
    auto it = m_index.find(std::string(name));
    return it == m_index.end() ? nullptr : m_places[size_t(it->second)].record;
}

bool CharacterMap::Add(const std::string& name, CharacterRecord record) {
    if (m_index.count(name)) return false;
    int at;
    // With A, B and C in places 0, 1 and 2, removing B and then A leaves 1 and 0 free. D then
    // takes place 0 and E place 1, so the order is D, E, C.
    if (!m_free.empty()) {
        at = m_free.back();
        m_free.pop_back();
    } else {
        at = int(m_places.size());
        m_places.emplace_back();
    }
    m_places[size_t(at)] = {name, std::move(record)};
    m_index.emplace(name, at);
    return true;
}

bool CharacterMap::Remove(std::string_view name) {
    auto it = m_index.find(std::string(name));
    if (it == m_index.end()) return false;
    // The place is emptied, not erased, because erasing it would shift the later places away from
    // the numbers kept in m_index.
    m_places[size_t(it->second)] = {};
    m_free.push_back(it->second);
    // The erase comes last because it invalidates the iterator, which the lines above still read.
    m_index.erase(it);
    return true;
}

std::vector<std::string> CharacterMap::Keys() const {
    std::vector<std::string> out;
    // A place without a record counts as free here and in the two methods below. A null record
    // would be in the index yet missing from these lists; AddCharacter refuses one.
    for (const Place& p : m_places)
        if (p.record) out.push_back(p.name);
    return out;
}

std::vector<CharacterRecord> CharacterMap::Values() const {
    std::vector<CharacterRecord> out;
    for (const Place& p : m_places)
        if (p.record) out.push_back(p.record);
    return out;
}

std::vector<std::pair<std::string, CharacterRecord>> CharacterMap::Entries() const {
    std::vector<std::pair<std::string, CharacterRecord>> out;
    for (const Place& p : m_places)
        if (p.record) out.emplace_back(p.name, p.record);
    return out;
}

// ---- roster -------------------------------------------------------------------------------------

VellPlayer* VellPlayer::instance() {
    if (VellPlayer* p = s_Instance.Get()) return p;
    engine::World* world = engine::World::Current();
    // A failed search leaves the cache null, so the next call searches again.
    s_Instance = world ? world->FindObjectOfType<VellPlayer>() : nullptr;
    if (!s_Instance) engine::Log("Could not locate an Player object. You have to have exactly one Player in the scene.");
    return s_Instance.Get();
}

bool VellPlayer::IsRosterKey(std::string_view name) {
    if (name == prefNumCharacters || name == prefAllCharacterNames || name == prefCurrentCharacterName) return true;
    const std::string_view prefix = prefCharacterNamePrefix;
    // The bare prefix is not a roster key, and it must be turned away here because all_of is true
    // for an empty range. So "character12" is reserved, while "character" and "characterA" are
    // free.
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return false;
    const std::string_view digits = name.substr(prefix.size());
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void VellPlayer::AddCharacter(const std::string& charactersName, CharacterRecord vellCharacterData) {
    // The name is a preference key beside the roster's own and a piece of "AllCharacterNames":
    // these would overwrite the roster or split apart when it is read back.
    const char* refusal = nullptr;
    if (charactersName.empty()) refusal = "a character needs a name";
    else if (charactersName.find(stringSeparators) != std::string::npos) refusal = "\"|\" separates the stored names";
    else if (IsRosterKey(charactersName)) refusal = "the roster keeps its own value under that key";
    else if (!vellCharacterData) refusal = "there is no record to add";
    if (refusal) {
        engine::LogWarning("WARNING: (" + GetName() + ") refused the character (" + charactersName + "): " + refusal, this);
        return;
    }
    // A name already in the map is dropped without a warning and is not listed twice, which keeps
    // map and list holding the same names.
    if (characters.Add(charactersName, std::move(vellCharacterData))) characterNameList.push_back(charactersName);
}

// The name is read again after the map has released its record, so a caller that passes a record's
// own Name() must hold that record during the call.
void VellPlayer::RemoveCharacter(const std::string& charactersName) {
    if (characters.Remove(charactersName)) {
        auto it = std::find(characterNameList.begin(), characterNameList.end(), charactersName);
        if (it != characterNameList.end()) characterNameList.erase(it);
    }
    SaveCharacters();
}

void VellPlayer::SaveCharacters() {
    std::string names;
    int i = 0;
    // Free places are skipped, so the numbers have no gaps. Elf and Orc give "character0" = "Elf",
    // "character1" = "Orc", a count of 2 and the names text "Elf|Orc|".
    for (const auto& [name, record] : characters.Entries()) {
        PlayerPrefs::SetString(prefCharacterNamePrefix + std::to_string(i), name);
        // Replacing what cannot be text keeps a stray byte from stopping the save.
        PlayerPrefs::SetString(name, record->VellCharacterDataHash().dump(-1, ' ', false, engine::Json::error_handler_t::replace));
        names += name + stringSeparators;
        ++i;
    }
    _numCharacters = i;
    PlayerPrefs::SetInt(prefNumCharacters, i);
    PlayerPrefs::SetString(prefAllCharacterNames, names);
}

void VellPlayer::RenameCharacter(const std::string&, const std::string&) {}

CharacterRecord VellPlayer::GetCharacter(const std::string& charactersName) const {
    if (CharacterRecord r = characters.Find(charactersName)) return r;
    engine::LogWarning("Player character array contains: ", this);
    engine::Log(std::string("prefAllCharacterNames is: ") + PlayerPrefs::GetString(prefAllCharacterNames), this);
    for (const std::string& name : characters.Keys()) engine::Log(name, this);
    engine::LogError("ERROR: (" + GetName() + ") requested character: (" + charactersName +
                         ") is not in the player characters array",
                     this);
    return nullptr;
}

CharacterRecord VellPlayer::Neighbour(const std::string& name, int step) const {
    // This also protects the code below, which reads the front of the list and divides by its
    // size.
    if (characters.Empty() || characterNameList.empty()) return nullptr;
    auto it = std::find(characterNameList.begin(), characterNameList.end(), name);
    if (it == characterNameList.end()) {
        engine::LogWarning("WARNING: (" + GetName() + ") GetNext for a character not in character array", this);
        return characters.Find(characterNameList.front());
    }
    const int n = int(characterNameList.size());
    const int at = int(it - characterNameList.begin());
    // In C++ the remainder of a negative number is not positive, so n is added before the second
    // remainder. With three names, stepping back from 0 gives (-1 + 3) % 3 = 2, and stepping on
    // from 2 gives 0.
    return characters.Find(characterNameList[size_t(((at + step) % n + n) % n)]);
}

CharacterRecord VellPlayer::GetNextCharacter(const std::string& currentCharacterName) const {
    return Neighbour(currentCharacterName, 1);
}

CharacterRecord VellPlayer::GetPreviousCharacter(const std::string& currentCharacterName) const {
    return Neighbour(currentCharacterName, -1);
}

void VellPlayer::Awake() {
    GetWorld().DontDestroyOnLoad(&GetGameObject());
    LoadCharacters();
}

void VellPlayer::LoadCharacters() {
    if (!PlayerPrefs::HasKey(prefNumCharacters) || !PlayerPrefs::HasKey(prefAllCharacterNames)) return;
    // The count does not steer the loop below, which follows the names text, and it is not lowered
    // for records that are skipped.
    _numCharacters = PlayerPrefs::GetInt(prefNumCharacters);
    const std::string all = PlayerPrefs::GetString(prefAllCharacterNames);
    size_t start = 0;
    // For "Elf|Orc|" the pieces start at 0, 4 and 8. The last is the empty one after the final
    // separator, which is skipped; start then becomes 9, past the size of 8, and the loop ends.
    while (start <= all.size()) {
        size_t end = all.find(stringSeparators, start);
        if (end == std::string::npos) end = all.size();
        const std::string name = all.substr(start, end - start);
        start = end + 1;
        if (name.empty()) continue;
        // One broken record costs that character, not the roster.
        const engine::Json ht = engine::Json::parse(PlayerPrefs::GetString(name), nullptr, false);
        // Parsing runs with exceptions off, so broken text gives a discarded value that fails this
        // test, just as valid JSON of another kind does.
        if (!ht.is_object()) {
            engine::LogWarning("WARNING: (" + GetName() + ") the stored record of character (" + name +
                                   (PlayerPrefs::HasKey(name) ? ") is not a JSON object" : ") is missing") +
                                   "; skipped",
                               this);
            continue;
        }
        auto record = std::make_shared<VellCharacterData>(ht);
        // The key is the name inside the record, not the one it was stored under. A record without
        // a name is refused as empty, and of two with the same name the first stays.
        AddCharacter(record->Name(), record);
    }
    if (!characters.Empty()) characterNameList = characters.Keys();
}

// Drops the cached pointer, so a later instance() has to search the world again.
void VellPlayer::OnApplicationQuit() { s_Instance.Reset(); }

} // namespace samples
