#include "engine/prefs/StoredPrefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/PrivateFolder.h"
#include "engine/prefs/SetAside.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The type of a row, kept beside its value so a read of another type answers the default.
constexpr int kInt = 1;
constexpr int kFloat = 2;
constexpr int kText = 3;

enum class Opened { Ok, Damaged, Failed };

constexpr const char* kSideFiles[] = {"-wal", "-journal", "-shm"};
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";

// Only a file that is not a database, or one whose pages fail their check, is damage. A busy,
// locked, unreadable or read-only file is not: it is left where it is for a later run.
bool IsDamage(int rc) {
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return true;
    default:
        return false;
    }
}

fs::path WithSuffix(const fs::path& path, const char* suffix) {
    fs::path p = path;
    p += suffix;
    return p;
}

std::string Errno(int e) { return std::strerror(e); }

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

    /// Opens an existing store (or, with `memory`, one in memory) read-write, so that SQLite
    /// first recovers what a killed process left in its journal or log, then judges it.
    Opened Open(const char* path, std::string& reason, bool memory = false) {
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW | (memory ? SQLITE_OPEN_CREATE : 0);
        int rc = sqlite3_open_v2(path, &db, flags, nullptr);
        auto fail = [&](int code) {
            reason = Error();
            return IsDamage(code) ? Opened::Damaged : Opened::Failed;
        };
        if (rc != SQLITE_OK) return fail(rc);
        // Until it has passed its check, closing must not fold the log into a file that may be
        // set aside: it goes aside exactly as it was, log included.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // SQLite quietly falls back to read-only; every later set would then fail one by one.
        if (sqlite3_db_readonly(db, "main") == 1) {
            reason = "the file cannot be written";
            return Opened::Failed;
        }
        sqlite3_busy_timeout(db, 2000);
        std::string check, tables;
        if ((rc = Run("PRAGMA integrity_check", &check)) != SQLITE_OK) return fail(rc);
        if (check != "ok") {
            reason = check;
            return Opened::Damaged;
        }
        if ((rc = Run("SELECT count(*) FROM sqlite_schema WHERE name = 'prefs'", &tables)) != SQLITE_OK)
            return fail(rc);
        if (tables != "0" && Run("SELECT key, kind, value FROM prefs LIMIT 0") != SQLITE_OK) {
            reason = "not a preferences store (" + Error() + ")";
            return Opened::Damaged;
        }
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        // WAL with NORMAL sync: a commit is in the log when the call returns, which a killed
        // process cannot undo; only a power cut can lose the newest sets (Save() covers that).
        // A store made by this program is in WAL already; older ones switch here.
        if ((rc = Run("PRAGMA journal_mode=WAL")) != SQLITE_OK) return fail(rc);
        if ((rc = Run("PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail(rc);
        if ((rc = Run(kSchema)) != SQLITE_OK) return fail(rc);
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

// Closes a descriptor however the scope is left.
struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

// Looks at the file in the store's place without SQLite, through a descriptor that follows no
// link. None, or an empty file (a start killed before anything was written), is a new store.
// Another user's file is damage, as is anything but a plain file; whether it is a database is
// SQLite's to say, once it has recovered its journal. Our own file, and the journal and log
// beside it, are narrowed to their owner (earlier versions left them open to all).
Opened Inspect(const fs::path& path, bool& isNew, std::string& reason) {
    isNew = false;
    Fd f{::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
    if (f.fd < 0) {
        const int e = errno;
        if (e == ENOENT) {
            isNew = true;
            return Opened::Ok;
        }
        reason = e == ELOOP ? "a link" : Errno(e);
        return e == ELOOP ? Opened::Damaged : Opened::Failed;
    }
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) {
        reason = Errno(errno);
        return Opened::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        reason = "not a regular file";
        return Opened::Damaged;
    }
    if (st.st_uid != ::geteuid()) {
        reason = "owned by another user";
        return Opened::Damaged;
    }
    if (st.st_size == 0) {
        isNew = true;
        return Opened::Ok;
    }
    if ((st.st_mode & 077) != 0) ::fchmod(f.fd, 0600);
    for (const char* side : kSideFiles) {
        Fd s{::open(WithSuffix(path, side).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
        struct stat sst {};
        if (s.fd >= 0 && ::fstat(s.fd, &sst) == 0 && S_ISREG(sst.st_mode) && sst.st_uid == ::geteuid() &&
            (sst.st_mode & 077) != 0)
            ::fchmod(s.fd, 0600);
    }
    return Opened::Ok;
}

void RemoveWithSideFiles(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
    for (const char* side : kSideFiles) fs::remove(WithSuffix(path, side), ec);
}

// Waits for the folder's lock as SQLite waits for a busy store (two seconds), and no longer: a
// start that hangs holding it must not hang this one too.
void LockFolder(int dir) {
    for (int tries = 0; tries < 200; ++tries) {
        if (::flock(dir, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) return;
        ::usleep(10000);
    }
}

// Builds a new store whole under a passing name, in WAL mode with its table, and only then
// renames it into place: the store's own name never holds a file without both, wherever a
// start is killed. What a killed start left is removed by the next. A lock on the folder keeps
// two first starts from building over each other; the loser finds the winner's store.
Opened CreateStore(const fs::path& path, std::string& reason) {
    Fd dir{::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dir.fd >= 0) LockFolder(dir.fd); // released with the descriptor
    bool isNew = false;
    if (Opened seen = Inspect(path, isNew, reason); seen != Opened::Ok || !isNew) return seen;

    const fs::path temp = WithSuffix(path, ".new");
    RemoveWithSideFiles(temp);
    Fd file{::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600)};
    if (file.fd < 0 || ::fchmod(file.fd, 0600) != 0) { // 0600 whatever the umask; SQLite's side files copy it
        reason = Errno(errno);
        return Opened::Failed;
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
    std::string mode;
    if (rc == SQLITE_OK) rc = Run(db, "PRAGMA journal_mode=WAL", &mode);
    if (rc == SQLITE_OK && mode != "wal") rc = SQLITE_ERROR;
    if (rc == SQLITE_OK) rc = Run(db, kSchema);
    if (rc != SQLITE_OK) reason = mode.empty() || mode == "wal" ? Message(db) : "no write-ahead log: " + mode;
    if (sqlite3_close(db) != SQLITE_OK && rc == SQLITE_OK) { // folds the log into the file
        rc = SQLITE_ERROR;
        reason = "could not close the new store";
    }
    if (rc == SQLITE_OK && ::fsync(file.fd) != 0) {
        rc = SQLITE_IOERR;
        reason = Errno(errno);
    }
    if (rc != SQLITE_OK) {
        RemoveWithSideFiles(temp);
        return Opened::Failed;
    }
    // A journal or log beside a missing or empty store belongs to no store and must not meet
    // the new one.
    for (const char* side : kSideFiles) {
        std::error_code ec;
        fs::remove(WithSuffix(path, side), ec);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        reason = Errno(errno);
        RemoveWithSideFiles(temp);
        return Opened::Failed;
    }
    if (dir.fd >= 0) ::fsync(dir.fd);
    return Opened::Ok;
}

// Moves the store and its journal and log aside together so the copy stays readable by hand.
// `journalCopy` is the journal as the store was found with it, should SQLite have dropped it.
std::string SetAsideStore(const fs::path& path, const fs::path& journalCopy, std::error_code& ec) {
    const fs::path to = SetAside(path, ec);
    if (ec) return {};
    for (const char* side : {"-wal", "-journal"}) {
        const fs::path from = WithSuffix(path, side), dest = WithSuffix(to, side);
        std::error_code sideEc;
        if (fs::exists(fs::symlink_status(from, sideEc))) {
            fs::rename(from, dest, sideEc);
            if (sideEc) fs::remove(from, sideEc); // a stale log must not meet the fresh store
        }
    }
    std::error_code copyEc;
    if (!fs::exists(WithSuffix(to, "-journal"), copyEc) && fs::exists(journalCopy, copyEc))
        fs::rename(journalCopy, WithSuffix(to, "-journal"), copyEc);
    std::error_code shmEc;
    fs::remove(WithSuffix(path, "-shm"), shmEc);
    return to.filename().string();
}

} // namespace

StoredPrefs::StoredPrefs(std::string folder) : m_folder(std::move(folder)) {
    std::string reason;
    Opened result = Opened::Failed;
    std::error_code ec;
    if (m_folder.empty()) {
        // No data folder at all: whoever named none has said why (Application::PersistentDataPath).
        m_db = std::make_unique<Db>();
        if (m_db->Open(":memory:", reason, true) != Opened::Ok)
            LogError("ERROR: (StoredPrefs) no store at all: " + reason);
        return;
    }
    if (!MakePrivateFolder(m_folder, ec)) {
        reason = ec.message();
    } else {
        const fs::path path = fs::path(m_folder) / FileName;
        // SQLite plays back or drops a journal as it opens the store: a copy is kept until the
        // store has passed its check, so a store set aside keeps the journal it was found with.
        const fs::path journalCopy = WithSuffix(path, ".journal-copy");
        bool isNew = false;
        result = Inspect(path, isNew, reason);
        if (result == Opened::Ok && isNew) result = CreateStore(path, reason);
        if (result == Opened::Ok) {
            std::error_code copyEc;
            const fs::path journal = WithSuffix(path, "-journal");
            if (fs::is_regular_file(fs::symlink_status(journal, copyEc)))
                fs::copy_file(journal, journalCopy, fs::copy_options::overwrite_existing, copyEc);
            m_db = std::make_unique<Db>();
            result = m_db->Open(path.c_str(), reason);
        }
        if (result == Opened::Damaged) {
            m_db.reset(); // the connection must be closed before its file moves
            const std::string asideName = SetAsideStore(path, journalCopy, ec);
            if (ec) {
                reason = "damaged (" + reason + ") and could not be set aside: " + ec.message();
                result = Opened::Failed;
            } else {
                LogError("ERROR: (StoredPrefs) store damaged, set aside as " + asideName + ": " + reason);
                result = CreateStore(path, reason);
                if (result == Opened::Ok) {
                    m_db = std::make_unique<Db>();
                    result = m_db->Open(path.c_str(), reason);
                }
                if (result == Opened::Damaged) result = Opened::Failed; // set aside once per start
            }
        }
        std::error_code copyEc;
        fs::remove(journalCopy, copyEc);
    }
    m_persistent = result == Opened::Ok;
    if (m_persistent) return;
    LogError("ERROR: (StoredPrefs) could not open the store: " + reason +
             "; values are kept for this run only");
    m_db = std::make_unique<Db>();
    if (m_db->Open(":memory:", reason, true) != Opened::Ok)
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
        // A pair, not a structured binding: clang before 16 cannot capture a binding in a lambda.
        for (const auto& entry : entries)
            if (!m_db->Put(entry.first, kText, [&entry](sqlite3_stmt* s) { BindText(s, 3, entry.second); }))
                return false;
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
