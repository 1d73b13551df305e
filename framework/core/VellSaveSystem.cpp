/*
 * Keeps serialised values as Base64 text in the live world's encrypted preferences, beside an
 * index of the names saved. A save passes CanStore, then writes the value, adds its name to the
 * index and flushes; a load undoes the encoding and returns false for a missing or unreadable
 * value. The index is not cached: it is read and decoded afresh at each use, so a change to it
 * counts from the next call.
 */
#include "framework/core/VellSaveSystem.h"

#include <algorithm>

#include "engine/core/Check.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"

namespace Vellora {

namespace {

engine::EncryptedPrefs* Encrypted() {
    engine::World* world = engine::World::Current();
    FAIL_IF_V(!world, nullptr, "ERROR: VellSaveSystem: no world is running");
    return &engine::PrefsSystem::Of(*world).Encrypted();
}

// The index as stored; empty when there is none. A damaged index is reported, because the names
// it held can no longer be deleted together.
std::vector<std::string> LoadIndex() {
    engine::EncryptedPrefs* prefs = Encrypted();
    if (!prefs || !prefs->HasKey(VellSaveSystem::FileNamesPrefKey)) return {};
    std::vector<std::uint8_t> bytes;
    engine::BinarySerializer::TextList names;
    const std::string text = prefs->GetString(VellSaveSystem::FileNamesPrefKey);
    // The tests run left to right, so bytes reach the deserialiser only after the Base64 has
    // decoded.
    if (text.empty() || !engine::Base64::Decode(text, bytes) || !engine::BinarySerializer::Deserialize(bytes, names)) {
        engine::LogError("ERROR: VellSaveSystem: the index of saved names is damaged; it starts again empty");
        return {};
    }
    return names;
}

} // namespace

bool VellSaveSystem::CanStore(std::string_view fileName) {
    // Saving under the index's name would overwrite the index with a value of another type.
    FAIL_IF_V(fileName == FileNamesPrefKey, false,
              "ERROR: VellSaveSystem: the name \"VellSaveSystemFileNames\" is kept for the index of saved names");
    engine::EncryptedPrefs* prefs = Encrypted();
    if (!prefs) return false;
    // Tested before anything is written, so a refused save changes neither the value nor the
    // index.
    FAIL_IF_V(!prefs->HasEncryptionKey(), false,
              "ERROR: VellSaveSystem: the encrypted preferences have no key; nothing is saved");
    return true;
}

void VellSaveSystem::StoreBytes(std::string_view key, const std::vector<std::uint8_t>& bytes) {
    if (engine::EncryptedPrefs* prefs = Encrypted()) prefs->SetString(key, engine::Base64::Encode(bytes));
}

bool VellSaveSystem::LoadBytes(std::string_view key, std::vector<std::uint8_t>& bytes) {
    engine::EncryptedPrefs* prefs = Encrypted();
    if (!prefs || !prefs->HasKey(key)) return false;
    // A value that fails its check reads as empty text (the layer has said so already).
    const std::string text = prefs->GetString(key);
    return !text.empty() && engine::Base64::Decode(text, bytes);
}

void VellSaveSystem::Flush() { engine::PlayerPrefs::Save(); }

bool VellSaveSystem::HasSavedFile(std::string_view fileName) {
    const std::vector<std::string> names = LoadIndex();
    return std::find(names.begin(), names.end(), fileName) != names.end();
}

std::vector<std::string> VellSaveSystem::SavedFileNames() { return LoadIndex(); }

void VellSaveSystem::SaveFileNames(std::string_view fileName) {
    std::vector<std::string> names = LoadIndex();
    // Saving A, B and then A again leaves the index as A, B, and the third save does not rewrite
    // it.
    if (std::find(names.begin(), names.end(), fileName) != names.end()) return;
    names.emplace_back(fileName);
    StoreBytes(FileNamesPrefKey, engine::BinarySerializer::Serialize(names));
}

bool VellSaveSystem::DeleteData(std::string_view fileName) {
    FAIL_IF_V(fileName == FileNamesPrefKey, false,
              "ERROR: VellSaveSystem: the index of saved names is deleted only with DeleteAllSaveFilesData");
    engine::EncryptedPrefs* prefs = Encrypted();
    if (!prefs) return false;
    // No flush follows here, unlike a save, and since the name stays indexed HasSavedFile still
    // answers true for it.
    prefs->DeleteKey(fileName);
    return true;
}

void VellSaveSystem::DeleteAllSaveFilesData() {
    engine::EncryptedPrefs* prefs = Encrypted();
    if (!prefs || !prefs->HasKey(FileNamesPrefKey)) return;
    // The loop walks a decoded copy, so deleting keys cannot disturb it. A damaged index gives an
    // empty list, and then only the index itself is deleted.
    for (const std::string& name : LoadIndex()) prefs->DeleteKey(name);
    prefs->DeleteKey(FileNamesPrefKey);
}

void VellSaveSystem::DeleteAllPreferencesData() { engine::PlayerPrefs::DeleteAll(); }

} // namespace Vellora
