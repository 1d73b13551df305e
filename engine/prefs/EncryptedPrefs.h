#pragma once
/// Values kept encrypted (AES-256-GCM) in a StoredPrefs it borrows, each with its check digest
/// under a sibling key, so a value edited, swapped between keys or retyped outside the program
/// reads as the caller's default (with one warning naming the key, never the value).
///
/// Layout in the store, names in the clear (they are not secret; the values are):
///   ValueKey(name)  = "enc.v:" + name -> type letter ('i', 'f', 's') + Base64(nonce + ciphertext)
///   DigestKey(name) = "enc.d:" + name -> Base64(GCM tag)
/// The GCM additional data binds the name and the type letter. 64-bit values are decimal text
/// (type 's'), so GetLong reads what SetString wrote when it parses. An older value of the same
/// name copied back over a newer one still passes its check: there is no counter to tell them apart.
///
/// The key is 32 random bytes made once per installation, in KeyFileName inside the store's
/// folder, readable by its owner only. The world owns the instance and the StoredPrefs it uses;
/// the store must outlive it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class StoredPrefs;

class EncryptedPrefs {
public:
    static constexpr std::string_view KeyFileName = "prefs.key";
    static constexpr size_t KeySize = 32;

    /// Loads the installation key from the store's folder, or makes it on the first run. A key
    /// file of the wrong size or kind is set aside with an error and a new key made.
    explicit EncryptedPrefs(StoredPrefs& store);
    ~EncryptedPrefs();
    EncryptedPrefs(const EncryptedPrefs&) = delete;
    EncryptedPrefs& operator=(const EncryptedPrefs&) = delete;

    // A missing key, another type or a failed check reads as the default.
    int GetInt(std::string_view key, int def = 0) const;
    void SetInt(std::string_view key, int value);
    float GetFloat(std::string_view key, float def = 0) const;
    void SetFloat(std::string_view key, float value);
    std::string GetString(std::string_view key, std::string_view def = "") const;
    void SetString(std::string_view key, std::string_view value);
    int64_t GetLong(std::string_view key, int64_t def = 0) const;
    void SetLong(std::string_view key, int64_t value);

    bool HasKey(std::string_view key) const; // a value is stored (checked only when read)
    void DeleteKey(std::string_view key);    // the value and its digest, in one commit

    /// False when no key could be loaded or made: sets are refused and reads answer defaults.
    bool HasEncryptionKey() const { return m_hasKey; }

    static std::string ValueKey(std::string_view key);
    static std::string DigestKey(std::string_view key);

private:
    void Seal(std::string_view key, char type, std::string_view plain);
    std::optional<std::string> Open(std::string_view key, char type) const;
    void LoadOrMakeKey();

    StoredPrefs& m_store;
    std::array<unsigned char, KeySize> m_key{};
    bool m_hasKey = false;
};

} // namespace engine
