#pragma once
/// The stored preferences as the game reaches them: `PlayerPrefs` (plain values) and
/// `SecurePrefs` (the encrypted layer with a check digest beside each value). Both read and
/// write the live world's `PrefsSystem`, which opens the store in the persistent data folder on
/// first use and keeps it for the world's life.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/World.h"
#include "engine/prefs/EncryptedPrefs.h"
#include "engine/prefs/StoredPrefs.h"

namespace engine {

class PrefsSystem : public WorldSystem {
public:
    /// Opens (or makes) the store in `folder`; empty means Application::PersistentDataPath().
    explicit PrefsSystem(std::string folder = {});
    StoredPrefs& Stored() { return *m_stored; }
    EncryptedPrefs& Encrypted() { return *m_encrypted; }
    /// The live world's system, added on first use.
    static PrefsSystem& Of(World& world);

private:
    std::unique_ptr<StoredPrefs> m_stored;
    std::unique_ptr<EncryptedPrefs> m_encrypted;
};

struct PlayerPrefs {
    static int GetInt(std::string_view key, int def = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float def = 0);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view def = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();
};

struct SecurePrefs {
    static int GetInt(std::string_view key, int def = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float def = 0);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view def = "");
    static void SetString(std::string_view key, std::string_view value);
    /// 64-bit values as decimal text; text that does not parse reads as the default.
    static int64_t GetLong(std::string_view key, int64_t def = 0);
    static void SetLong(std::string_view key, int64_t value);
    static bool HasKey(std::string_view key);
    /// Deletes the value and its digest.
    static void DeleteKey(std::string_view key);
};

} // namespace engine
