/*
 * Turns panel events into work on one shown character and keeps the roster and the stored current
 * name in step with it. OnEnable ties the events to listeners that start coroutines, or to the
 * save and delete methods. Each coroutine waits until its assembler's configuration is ready,
 * generates the object and then raises an event with that assembler. The field generator holds the
 * assembler that later changes and saves work on, while currentCharacterData holds the record that
 * a delete removes; switching character or element changes the first and leaves the second alone.
 */
#include "samples/characters/VellCharacterCustomizerManager.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "samples/characters/CharacterCustomizerGUI.h"
#include "samples/characters/VellPlayer.h"

namespace samples {

using engine::CharacterAssembler;
using engine::PlayerPrefs;

engine::Event<Assembler> VellCharacterCustomizerManager::CharacterGenerated;
engine::Event<Assembler> VellCharacterCustomizerManager::CharacterElementChanged;
engine::Event<std::string> VellCharacterCustomizerManager::CurrentCharacterNameChanged;

namespace {

// Cuts at each separator and also returns what follows the last one. With dropEmpty false the
// result has at least one piece, even for an empty text, so ConvertToFirstPersonConfig may read
// pieces[0] without a check.
std::vector<std::string> Split(const std::string& text, const std::string& sep, bool dropEmpty) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(sep, start);
        std::string piece = text.substr(start, at == std::string::npos ? std::string::npos : at - start);
        if (!dropEmpty || !piece.empty()) out.push_back(std::move(piece));
        if (at == std::string::npos) return out;
        start = at + sep.size();
    }
}

// Changes ASCII letters only, whatever the locale; other bytes, such as those of UTF-8 letters,
// pass through unchanged.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

} // namespace

// The handlers capture this and the events are static, so the tokens must be kept for OnDisable;
// otherwise the panel would go on calling this object.
void VellCharacterCustomizerManager::OnEnable() {
    m_saveToken = CharacterCustomizerGUI::SaveConfiguration.Subscribe([this] { SaveCurrentCharacter(); });
    m_deleteToken = CharacterCustomizerGUI::DeleteConfiguration.Subscribe([this] { DeleteCurrentCharacter(); });
    m_elementToken = CharacterCustomizerGUI::ChangeElement.Subscribe(
        [this](const std::string& category, bool next) { ChangeElementListener(category, next); });
    m_characterToken = CharacterCustomizerGUI::ChangeCharacter.Subscribe([this](bool next) { ChangeCharacterListener(next); });
}

void VellCharacterCustomizerManager::OnDisable() {
    CharacterCustomizerGUI::SaveConfiguration.Unsubscribe(m_saveToken);
    CharacterCustomizerGUI::DeleteConfiguration.Unsubscribe(m_deleteToken);
    CharacterCustomizerGUI::ChangeElement.Unsubscribe(m_elementToken);
    CharacterCustomizerGUI::ChangeCharacter.Unsubscribe(m_characterToken);
}

void VellCharacterCustomizerManager::Start() { StartCoroutine(StartRoutine()); }

engine::Routine VellCharacterCustomizerManager::StartRoutine() {
    VellPlayer* roster = VellPlayer::instance();
    if (std::optional<std::string> name = GetCurrentCharacterNamePrefs()) {
        engine::Log("VellCharacterCustomizerManager: current character, " + *name + " found in prefs", this);
        // A missing roster counts as an unknown name here. Both end the start with an error and no
        // character, without falling back to a random one.
        currentCharacterData = roster ? roster->GetCharacter(*name) : nullptr;
        if (!currentCharacterData) {
            engine::LogError("ERROR: (" + GetName() + ") current character: (" + *name +
                                 ") is not in the player characters array",
                             this);
            co_return;
        }
    } else {
        const std::vector<CharacterRecord> all = roster ? roster->GetAllCharacters() : std::vector<CharacterRecord>{};
        if (all.empty()) {
            engine::Log("VellCharacterCustomizerManager: Player has no saved characters; spawning random config", this);
            co_await engine::WaitUntil([] { return CharacterAssembler::ReadyToUse(); });
            SpawnRandomCharacter();
            // This name goes to the listeners only. No record or preference is made for it, so
            // currentCharacterData stays null until a save.
            if (CurrentCharacterNameChanged.HasHandlers()) CurrentCharacterNameChanged.Raise(GetRandomCharacterName());
            co_return;
        }
        engine::LogWarning("WARNING: (" + GetName() +
                               "): Player has 1 or more saved charactersbut no current character saved in Prefs (How "
                               "did you get this?); spawning the first character",
                           this);
        for (const CharacterRecord& r : all) engine::Log(r->ToString(), this);
        // This is the first record in map order. Its name is not stored here, so the next start
        // comes the same way unless a save or a delete stores one.
        currentCharacterData = all.front();
    }
    // The record cannot be null here: the stored-name branch returned on null, and the roster
    // lists only places that hold a record.
    SpawnCharacterWithConfig(currentCharacterData->Configuration());
    if (CurrentCharacterNameChanged.HasHandlers()) CurrentCharacterNameChanged.Raise(currentCharacterData->Name());
}

std::optional<std::string> VellCharacterCustomizerManager::GetCurrentCharacterNamePrefs() {
    if (!PlayerPrefs::HasKey(prefCurrentCharacterName)) return std::nullopt;
    std::string name = PlayerPrefs::GetString(prefCurrentCharacterName);
    if (name.empty()) return std::nullopt;
    return name;
}

void VellCharacterCustomizerManager::SetCurrentCharacterNamePrefs(const std::string& characterName) {
    PlayerPrefs::SetString(prefCurrentCharacterName, characterName);
}

void VellCharacterCustomizerManager::ResetCurrentCharacterPrefs() {
    if (PlayerPrefs::HasKey(prefCurrentCharacterName)) PlayerPrefs::DeleteKey(prefCurrentCharacterName);
}

void VellCharacterCustomizerManager::SpawnRandomCharacter() {
    // This assembler serves only to give a configuration text. SpawnCharacter creates its own from
    // that text, so random and saved characters are built along the same path.
    if (Assembler a = CharacterAssembler::CreateRandom()) SpawnCharacterWithConfig(a->GetConfig());
}

void VellCharacterCustomizerManager::SpawnCharacterWithRandomConfig(const std::string& baseCharacterName) {
    if (Assembler a = CharacterAssembler::CreateRandom(baseCharacterName)) SpawnCharacterWithConfig(a->GetConfig());
}

void VellCharacterCustomizerManager::SpawnCharacterWithConfig(const std::string& config) {
    StartCoroutine(SpawnCharacter(config));
}

void VellCharacterCustomizerManager::ChangeElementListener(const std::string& category, bool next) {
    StartCoroutine(ChangeElement(category, next));
}

void VellCharacterCustomizerManager::ChangeCharacterListener(bool next) { StartCoroutine(ChangeCharacter(next)); }

void VellCharacterCustomizerManager::Place(engine::GameObject* character, const engine::Vector3& position) {
    if (!character) return;
    character->GetTransform().SetPosition(position);
    character->GetTransform().SetEulerAngles({0, 180, 0});
}

// The text is taken by value because the coroutine goes on after its caller has returned, when a
// reference could be dangling.
engine::Routine VellCharacterCustomizerManager::SpawnCharacter(std::string config) {
    // The old character goes before the first wait, so the scene holds none while the new one is
    // prepared. Clearing the field makes CharacterObject() return null during that time.
    if (engine::GameObject* old = characterObj.Get()) GetWorld().DestroyImmediate(old);
    characterObj = nullptr;
    co_await engine::WaitUntil([] { return CharacterAssembler::ReadyToUse(); });
    generator = CharacterAssembler::Create(config);
    Assembler built = generator; // this spawn's assembler, whatever replaces the field meanwhile
    if (!built) co_return;
    auto ready = [built] { return built->ConfigReady(); };
    co_await engine::WaitUntil(ready);
    characterObj = built->Generate();
    // Handlers run before Place, so they must not rely on the final position, and they run even
    // when Generate returned null.
    if (CharacterGenerated.HasHandlers()) CharacterGenerated.Raise(built);
    Place(characterObj.Get(), SpawnLocation);
}

engine::Routine VellCharacterCustomizerManager::ChangeCharacter(bool next) {
    Assembler a = generator;
    if (!a) co_return;
    a->ChangeCharacter(next);
    auto ready = [a] { return a->ConfigReady(); };
    co_await engine::WaitUntil(ready);
    engine::Vector3 position = SpawnLocation;
    // Unlike a spawn, a switch keeps the old character until the new configuration is ready. Its
    // position must be read before it is destroyed, so that the new one stands in the same spot;
    // SpawnLocation serves when there is no old object.
    if (engine::GameObject* old = characterObj.Get()) {
        position = old->GetTransform().GetPosition();
        GetWorld().DestroyImmediate(old);
    }
    characterObj = a->Generate();
    if (CharacterGenerated.HasHandlers()) CharacterGenerated.Raise(a);
    Place(characterObj.Get(), position);
}

engine::Routine VellCharacterCustomizerManager::ChangeElement(std::string category, bool next) {
    Assembler a = generator;
    if (!a) co_return;
    a->ChangeElement(Lower(category), next);
    auto ready = [a] { return a->ConfigReady(); };
    co_await engine::WaitUntil(ready);
    // The shown object is handed to Generate instead of being destroyed first, and Place is not
    // called, so this method sets no position or rotation of its own.
    characterObj = a->Generate(characterObj.Get());
    if (CharacterElementChanged.HasHandlers()) CharacterElementChanged.Raise(a);
}

// A temporary record is made just for its default name, for example "VellCharacterData12.5" at
// 12.5 seconds.
void VellCharacterCustomizerManager::SaveCurrentCharacter() { SaveCurrentCharacter(VellCharacterData().Name()); }

void VellCharacterCustomizerManager::SaveCurrentCharacter(const std::string& characterName) {
    if (!generator) {
        engine::LogWarning("WARNING: (" + GetName() + ") no character is shown yet; nothing to save", this);
        return;
    }
    VellPlayer* roster = VellPlayer::instance();
    if (!roster) return; // said by the lookup
    auto record = std::make_shared<VellCharacterData>(characterName);
    record->SetCharacterModel(generator->GetBaseCharacter());
    record->SetConfiguration(generator->GetConfig());
    if (CharacterRecord held = roster->Characters().Find(characterName)) {
        // Two saves within one clock reading: the first keeps the name.
        engine::LogWarning("WARNING: (" + GetName() + ") a character named (" + characterName +
                               ") is saved already; the roster keeps that one",
                           this);
        record = held;
    } else {
        // AddCharacter can refuse a name without reporting it to the caller. The lookup after the
        // save therefore compares records before the preference is pointed at this name.
        roster->AddCharacter(characterName, record);
    }
    currentCharacterData = record;
    roster->SaveCharacters();
    // Without it every later start would take the roster for one saved by hand.
    if (roster->Characters().Find(characterName) == record) SetCurrentCharacterNamePrefs(characterName);
}

void VellCharacterCustomizerManager::DeleteCurrentCharacter() {
    engine::Log("Deleting Current Character", this);
    if (!currentCharacterData) {
        engine::LogWarning("Trying to delete a character that does not exist!", this);
        return;
    }
    VellPlayer* roster = VellPlayer::instance();
    if (!roster) return; // said by the lookup
    // The neighbour must be fetched before the removal, because it is found from the current
    // name's place in the list. The list wraps round, so with one character left the neighbour is
    // that same character, which the test below treats as having none.
    const CharacterRecord next = roster->GetNextCharacter(currentCharacterData->Name());
    // This also writes the roster, so no separate save follows. The name passed is a reference
    // into the record, which currentCharacterData keeps alive meanwhile.
    roster->RemoveCharacter(currentCharacterData->Name());
    if (next && next != currentCharacterData) {
        currentCharacterData = next;
        engine::Log("newCurrentCharacterData config is: " + next->Configuration(), this);
        SetCurrentCharacterNamePrefs(next->Name());
        SpawnCharacterWithConfig(next->Configuration());
    } else {
        engine::Log("No more saved characters exists; spawning random character", this);
        ResetCurrentCharacterPrefs();
        SpawnRandomCharacter();
    }
}

std::string VellCharacterCustomizerManager::GetRandomCharacterName() {
    return "Character_" + RealtimeSinceStartupText();
}

std::string VellCharacterCustomizerManager::ConvertToFirstPersonConfig(const std::string& config) {
    // For example, "Male|Hair|Male__Long" becomes "male", "hair" and "male__long". The model is
    // then "male_fp", and if it has the category "hair" the result is
    // "male_fp|hair|male_fp__long".
    const std::vector<std::string> pieces = Split(Lower(config), "|", false);
    const std::string model = pieces[0] + "_fp";
    std::string result = model;
    // After the model the pieces come in pairs, category then element, hence the step of two.
    // Empty pieces were kept in the split so that an empty element does not shift the pairs after
    // it.
    for (size_t i = 1; i < pieces.size(); i += 2) {
        if (i + 1 >= pieces.size()) break; // a category without its element
        const std::string& category = pieces[i];
        // A category the first-person model lacks is left out together with its element.
        if (!CharacterAssembler::HasCategory(model, category)) continue;
        const std::vector<std::string> parts = Split(pieces[i + 1], "__", true);
        if (parts.size() < 2) continue; // no "<model>__<part>" to rename
        result += "|" + category + "|" + model + "__" + parts[1];
    }
    return result;
}

} // namespace samples
