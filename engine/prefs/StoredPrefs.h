#pragma once
/// Small values (integers, floats, text) kept by key in one SQLite file in the persistent data
/// folder. Every set is its own commit, so a process killed right after a set returns loses
/// nothing. A store that is damaged or cannot be read is set aside (renamed, never deleted) and a
/// fresh one started. Used from one thread at a time (the frame loop's). The world owns the
/// instance; EncryptedPrefs borrows it.
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class StoredPrefs {
public:
    static constexpr std::string_view FileName = "prefs.sqlite3";

    /// Opens (or makes) the store in `folder`, creating the folder when it is missing. When no
    /// file can be used at all the values are kept in memory for this run, after an error line.
    explicit StoredPrefs(std::string folder);
    ~StoredPrefs();
    StoredPrefs(const StoredPrefs&) = delete;
    StoredPrefs& operator=(const StoredPrefs&) = delete;

    // A key stored as another type reads as the default.
    int GetInt(std::string_view key, int def = 0) const;
    void SetInt(std::string_view key, int value);
    float GetFloat(std::string_view key, float def = 0) const;
    void SetFloat(std::string_view key, float value);
    std::string GetString(std::string_view key, std::string_view def = "") const;
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Sets are already durable against a killed process; this also moves them from the
    /// write-ahead log into the main file, so they survive a power cut.
    void Save();

    /// Several text values set, or keys deleted, in one commit: after a crash either all of
    /// them took effect or none did (a value and its digest must never part).
    void SetStrings(std::initializer_list<std::pair<std::string_view, std::string_view>> entries);
    void DeleteKeys(std::initializer_list<std::string_view> keys);

    const std::string& Folder() const { return m_folder; }
    bool IsPersistent() const { return m_persistent; }

private:
    struct Db;
    std::string m_folder;
    std::unique_ptr<Db> m_db;
    bool m_persistent = false;
};

} // namespace engine
