#include "engine/prefs/StoredPrefs.h"

#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/prefs/SetAside.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The type of a row, kept beside its value so a read of another type answers the default.
constexpr int kInt = 1;
constexpr int kFloat = 2;
constexpr int kText = 3;

enum class Opened { Ok, Damaged, Failed };

// Codes that say the file itself is bad or unusable, as opposed to busy or out of memory.
bool IsDamage(int rc) {
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_READONLY:
        return true;
    default:
        return false;
    }
}

void BindText(sqlite3_stmt* s, int index, std::string_view text) {
    // An empty view may carry a null pointer, which SQLite would bind as NULL instead of "".
    sqlite3_bind_text64(s, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Readies a cached statement for its next use however the caller leaves the scope.
struct ResetOnExit {
    sqlite3_stmt* s;
    ~ResetOnExit() {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
};

// One error line: could not <what> "<key>": <why>. The key is named, never the value.
void LogFailure(std::string_view what, std::string_view key, std::string_view why) {
    std::string line("ERROR: (StoredPrefs) could not ");
    line.append(what);
    if (!key.empty()) line.append(" \"").append(key).append("\"");
    line.append(": ").append(why);
    LogError(line);
}

std::string Message(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// Runs a fixed statement to its end; `first` receives the first column of the first row.
int Run(sqlite3* db, const char* sql, std::string* first = nullptr) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    if (rc != SQLITE_OK) return rc;
    bool got = false;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        if (first && !got) {
            const unsigned char* t = sqlite3_column_text(s, 0);
            *first = t ? reinterpret_cast<const char*>(t) : "";
            got = true;
        }
    }
    sqlite3_reset(s); // keeps the error message for Message()
    sqlite3_finalize(s);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Checks an existing file through a read-only connection, which never writes, checkpoints or
// deletes anything: a file found wanting is set aside exactly as it was, log included.
Opened Examine(const char* path, std::string& reason) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path, &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr);
    std::string check, tables;
    Opened result = Opened::Ok;
    if (rc != SQLITE_OK || (rc = Run(db, "PRAGMA quick_check", &check)) != SQLITE_OK ||
        (rc = Run(db, "SELECT count(*) FROM sqlite_schema WHERE name = 'prefs'", &tables)) != SQLITE_OK) {
        reason = Message(db);
        result = IsDamage(rc) ? Opened::Damaged : Opened::Failed;
    } else if (check != "ok") {
        reason = check;
        result = Opened::Damaged;
    } else if (tables != "0" && Run(db, "SELECT key, kind, value FROM prefs LIMIT 0") != SQLITE_OK) {
        reason = "not a preferences store (" + Message(db) + ")";
        result = Opened::Damaged;
    }
    sqlite3_close(db);
    return result;
}

} // namespace

struct StoredPrefs::Db {
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* has = nullptr;
    sqlite3_stmt* del = nullptr;
    sqlite3_stmt* delAll = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;

    Db() = default;
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;
    ~Db() {
        for (sqlite3_stmt* s : {get, put, has, del, delAll, begin, commit, rollback}) sqlite3_finalize(s);
        sqlite3_close(db);
    }

    bool Ready() const { return put != nullptr; }
    std::string Error() const { return Message(db); }
    int Run(const char* sql, std::string* first = nullptr) { return ::engine::Run(db, sql, first); }

    bool Prepare(const char* sql, sqlite3_stmt** out) {
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK;
    }

    Opened Open(const char* path, std::string& reason) {
        int rc = sqlite3_open_v2(path, &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                                 nullptr);
        auto fail = [&](int code) {
            reason = Error();
            return IsDamage(code) ? Opened::Damaged : Opened::Failed;
        };
        if (rc != SQLITE_OK) return fail(rc);
        // SQLite quietly falls back to read-only; every later set would then fail one by one.
        if (sqlite3_db_readonly(db, "main") == 1) {
            reason = "the file cannot be written";
            return Opened::Damaged;
        }
        sqlite3_busy_timeout(db, 2000);
        // WAL with NORMAL sync: a commit is in the log when the call returns, which a killed
        // process cannot undo; only a power cut can lose the newest sets (Save() covers that).
        std::string mode;
        if ((rc = Run("PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return fail(rc);
        if ((rc = Run("PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail(rc);
        if ((rc = Run("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, "
                      "kind INTEGER NOT NULL, value) WITHOUT ROWID")) != SQLITE_OK)
            return fail(rc);
        const bool prepared =
            Prepare("SELECT kind, value FROM prefs WHERE key = ?1", &get) &&
            Prepare("INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) ON CONFLICT(key) "
                    "DO UPDATE SET kind = excluded.kind, value = excluded.value",
                    &put) &&
            Prepare("SELECT 1 FROM prefs WHERE key = ?1", &has) &&
            Prepare("DELETE FROM prefs WHERE key = ?1", &del) && Prepare("DELETE FROM prefs", &delAll) &&
            Prepare("BEGIN IMMEDIATE", &begin) && Prepare("COMMIT", &commit) &&
            Prepare("ROLLBACK", &rollback);
        if (!prepared) {
            reason = Error();
            sqlite3_finalize(put); // Ready() must not answer true for a half-made store
            put = nullptr;
            return Opened::Failed;
        }
        return Opened::Ok;
    }

    // `what` and `key` name the failed operation in the error line ("store \"Zip\"").
    bool Step(sqlite3_stmt* s, const char* what, std::string_view key = {}) {
        const int rc = sqlite3_step(s);
        if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
        LogFailure(what, key, Error());
        return false;
    }

    bool Put(std::string_view key, int kind, auto bindValue) {
        ResetOnExit r{put};
        BindText(put, 1, key);
        sqlite3_bind_int(put, 2, kind);
        bindValue(put);
        return Step(put, "store", key);
    }

    template <class T>
    T Read(std::string_view key, int kind, T def, auto take) {
        if (!Ready()) return def;
        ResetOnExit r{get};
        BindText(get, 1, key);
        const int rc = sqlite3_step(get);
        if (rc == SQLITE_ROW) return sqlite3_column_int(get, 0) == kind ? take(get) : def;
        if (rc != SQLITE_DONE) LogFailure("read", key, Error());
        return def;
    }

    // Runs `body` between BEGIN and COMMIT; anything failing rolls the whole batch back.
    void Batch(const char* what, auto body) {
        if (!Ready()) return;
        {
            ResetOnExit r{begin};
            if (!Step(begin, what)) return;
        }
        bool ok = body();
        if (ok) {
            ResetOnExit r{commit};
            ok = Step(commit, what);
        }
        if (!ok) {
            ResetOnExit r{rollback};
            sqlite3_step(rollback);
        }
    }
};

namespace {

// Problems SQLite would not report itself: it opens an empty file as a new database.
Opened CheckFile(const fs::path& path, std::string& reason) {
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(path, ec);
    if (st.type() == fs::file_type::not_found) return Opened::Ok;
    if (ec) {
        reason = ec.message();
        return Opened::Damaged;
    }
    if (st.type() != fs::file_type::regular) {
        reason = "not a regular file";
        return Opened::Damaged;
    }
    // Ours always holds at least its header page once made. SQLite would take an empty file for
    // a new database and delete any log beside it, so it is set aside instead, log and all.
    if (fs::file_size(path, ec) == 0 && !ec) {
        reason = "empty file";
        return Opened::Damaged;
    }
    return Opened::Ok;
}

// Moves the store and its log aside together so the copy stays readable by hand.
std::string SetAsideStore(const fs::path& path, std::error_code& ec) {
    const fs::path to = SetAside(path, ec);
    if (ec) return {};
    for (const char* side : {"-wal", "-journal"}) {
        fs::path from = path, dest = to;
        from += side;
        dest += side;
        std::error_code sideEc;
        if (fs::exists(fs::symlink_status(from, sideEc))) {
            fs::rename(from, dest, sideEc);
            if (sideEc) fs::remove(from, sideEc); // a stale log must not meet the fresh store
        }
    }
    fs::path shm = path;
    shm += "-shm";
    std::error_code shmEc;
    fs::remove(shm, shmEc);
    return to.filename().string();
}

} // namespace

StoredPrefs::StoredPrefs(std::string folder) : m_folder(std::move(folder)) {
    std::string reason;
    Opened result = Opened::Failed;
    std::error_code ec;
    if (m_folder.empty()) {
        reason = "no data folder given";
    } else if (fs::create_directories(m_folder, ec); ec) {
        reason = ec.message();
    } else {
        const fs::path path = fs::path(m_folder) / FileName;
        result = CheckFile(path, reason);
        if (result == Opened::Ok && fs::exists(path, ec)) result = Examine(path.c_str(), reason);
        if (result == Opened::Ok) {
            m_db = std::make_unique<Db>();
            result = m_db->Open(path.c_str(), reason);
        }
        if (result == Opened::Damaged) {
            m_db.reset(); // the connection must be closed before its file moves
            const std::string asideName = SetAsideStore(path, ec);
            if (ec) {
                reason = "damaged (" + reason + ") and could not be set aside: " + ec.message();
                result = Opened::Failed;
            } else {
                LogError("ERROR: (StoredPrefs) store damaged, set aside as " + asideName + ": " + reason);
                m_db = std::make_unique<Db>();
                result = m_db->Open(path.c_str(), reason);
            }
        }
    }
    m_persistent = result == Opened::Ok;
    if (m_persistent) return;
    LogError("ERROR: (StoredPrefs) could not open the store: " + reason +
             "; values are kept for this run only");
    m_db = std::make_unique<Db>();
    if (m_db->Open(":memory:", reason) != Opened::Ok)
        LogError("ERROR: (StoredPrefs) no store at all: " + reason);
}

StoredPrefs::~StoredPrefs() = default;

int StoredPrefs::GetInt(std::string_view key, int def) const {
    return m_db->Read(key, kInt, def, [](sqlite3_stmt* s) { return sqlite3_column_int(s, 1); });
}

void StoredPrefs::SetInt(std::string_view key, int value) {
    if (!m_db->Ready()) return;
    m_db->Put(key, kInt, [value](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, value); });
}

float StoredPrefs::GetFloat(std::string_view key, float def) const {
    return m_db->Read(key, kFloat, def, [](sqlite3_stmt* s) {
        // SQLite keeps NaN as NULL.
        if (sqlite3_column_type(s, 1) == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
        return static_cast<float>(sqlite3_column_double(s, 1));
    });
}

void StoredPrefs::SetFloat(std::string_view key, float value) {
    if (!m_db->Ready()) return;
    m_db->Put(key, kFloat, [value](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, value); });
}

std::string StoredPrefs::GetString(std::string_view key, std::string_view def) const {
    return m_db->Read(key, kText, std::string(def), [](sqlite3_stmt* s) {
        const unsigned char* t = sqlite3_column_text(s, 1);
        return std::string(t ? reinterpret_cast<const char*>(t) : "", size_t(sqlite3_column_bytes(s, 1)));
    });
}

void StoredPrefs::SetString(std::string_view key, std::string_view value) {
    if (!m_db->Ready()) return;
    m_db->Put(key, kText, [value](sqlite3_stmt* s) { BindText(s, 3, value); });
}

bool StoredPrefs::HasKey(std::string_view key) const {
    if (!m_db->Ready()) return false;
    ResetOnExit r{m_db->has};
    BindText(m_db->has, 1, key);
    const int rc = sqlite3_step(m_db->has);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) LogFailure("read", key, m_db->Error());
    return rc == SQLITE_ROW;
}

void StoredPrefs::DeleteKey(std::string_view key) {
    if (!m_db->Ready()) return;
    ResetOnExit r{m_db->del};
    BindText(m_db->del, 1, key);
    m_db->Step(m_db->del, "delete", key);
}

void StoredPrefs::DeleteAll() {
    if (!m_db->Ready()) return;
    ResetOnExit r{m_db->delAll};
    m_db->Step(m_db->delAll, "delete every key");
}

void StoredPrefs::Save() {
    if (!m_persistent || !m_db->Ready()) return;
    const int rc = sqlite3_wal_checkpoint_v2(m_db->db, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) LogError("ERROR: (StoredPrefs) could not save: " + m_db->Error());
}

void StoredPrefs::SetStrings(std::initializer_list<std::pair<std::string_view, std::string_view>> entries) {
    m_db->Batch("store a batch", [&] {
        for (const auto& [key, value] : entries)
            if (!m_db->Put(key, kText, [&value](sqlite3_stmt* s) { BindText(s, 3, value); })) return false;
        return true;
    });
}

void StoredPrefs::DeleteKeys(std::initializer_list<std::string_view> keys) {
    m_db->Batch("delete a batch", [&] {
        for (std::string_view key : keys) {
            ResetOnExit r{m_db->del};
            BindText(m_db->del, 1, key);
            if (!m_db->Step(m_db->del, "delete", key)) return false;
        }
        return true;
    });
}

} // namespace engine
