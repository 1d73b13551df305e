/*
 * Tests the plain preferences store against a real SQLite file: exact round trips, defaults for
 * missing or mistyped keys, recovery after a kill, and replacement of a damaged file. A store
 * opens or builds its file when constructed, so many tests prepare the folder first, then start a
 * LogCapture, then construct a StoredPrefs and check both values and log lines. Tests that need a
 * second process fork a child, which works on the same folder and leaves by SIGKILL or _exit, so
 * that no destructor closes its store; the parent waits for it before opening the folder itself.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <vector>
#include <sys/stat.h>

#include "engine/core/Log.h"
#include "engine/prefs/StoredPrefs.h"
#include "engine/testing/TempFolder.h"

using namespace engine;
using engine::test::ReadFile;
using engine::test::TempFolder;
using engine::test::WriteFile;
namespace fs = std::filesystem;

namespace {


// The length 10 counts the NUL in the middle; without it the text would end after "nul".
const std::string kAwkwardText = std::string("nul\0inside", 10);
// Pasted into SQL text, this would close the quoted literal and delete all rows. It serves as both
// key and value, so neither may be treated as SQL.
const std::string kInjection = "x'); DELETE FROM prefs; --";

// Every value a store must give back exactly, written by one instance and read by another.
void FillEveryType(StoredPrefs& p) {
    p.SetInt("zero", 0);
    p.SetInt("neg", -1);
    p.SetInt("max", INT_MAX);
    p.SetInt("min", INT_MIN);
    p.SetFloat("tenth", 0.1f);
    p.SetFloat("negzero", -0.0f);
    p.SetFloat("denorm", std::numeric_limits<float>::denorm_min());
    p.SetFloat("big", FLT_MAX);
    p.SetFloat("inf", -INFINITY);
    p.SetFloat("nan", NAN);
    p.SetString("empty", "");
    p.SetString("unicode", "h\xC3\xA9llo \xE2\x9A\xBE");
    p.SetString("nul", kAwkwardText);
    p.SetString("long", std::string(100000, 'q'));
    p.SetString(kInjection, kInjection);
    p.SetString("", "empty key");
}

void ExpectEveryType(const StoredPrefs& p) {
    // The default 7 tells a stored 0 from a missing key.
    EXPECT_EQ(p.GetInt("zero", 7), 0);
    EXPECT_EQ(p.GetInt("neg"), -1);
    EXPECT_EQ(p.GetInt("max"), INT_MAX);
    EXPECT_EQ(p.GetInt("min"), INT_MIN);
    EXPECT_EQ(p.GetFloat("tenth"), 0.1f);
    EXPECT_EQ(p.GetFloat("negzero", 1), 0.0f);
    EXPECT_TRUE(std::signbit(p.GetFloat("negzero", 1)));
    EXPECT_EQ(p.GetFloat("denorm"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(p.GetFloat("big"), FLT_MAX);
    EXPECT_EQ(p.GetFloat("inf"), -INFINITY);
    EXPECT_TRUE(std::isnan(p.GetFloat("nan", 1)));
    EXPECT_EQ(p.GetString("empty", "def"), "");
    EXPECT_EQ(p.GetString("unicode"), "h\xC3\xA9llo \xE2\x9A\xBE");
    EXPECT_EQ(p.GetString("nul"), kAwkwardText);
    EXPECT_EQ(p.GetString("long"), std::string(100000, 'q'));
    EXPECT_EQ(p.GetString(kInjection), kInjection);
    EXPECT_EQ(p.GetString(""), "empty key");
    EXPECT_TRUE(p.HasKey("zero")); // the injected text deleted nothing
}

} // namespace

TEST(StoredPrefs, RoundTripsEveryTypeAcrossInstances) {
    TempFolder dir;
    LogCapture log;
    {
        // Closed at the end of the block, so the second instance reads from disk and not from
        // anything the first one held.
        StoredPrefs p(dir.Path());
        EXPECT_TRUE(p.IsPersistent());
        FillEveryType(p);
        ExpectEveryType(p);
    }
    StoredPrefs again(dir.Path());
    ExpectEveryType(again);
    EXPECT_TRUE(fs::exists(dir / std::string(StoredPrefs::FileName)));
    EXPECT_TRUE(log.Lines().empty());
}

TEST(StoredPrefs, MissingOrOtherTypeAnswersTheDefault) {
    TempFolder dir;
    LogCapture log;
    StoredPrefs p(dir.Path());
    p.SetInt("i", 5);
    p.SetFloat("f", 2.5f);
    p.SetString("s", "12");

    EXPECT_EQ(p.GetInt("absent", 7), 7);
    EXPECT_EQ(p.GetFloat("absent", 1.5f), 1.5f);
    EXPECT_EQ(p.GetString("absent", "d"), "d");

    // The stored kind decides, not the value: 5 would convert to 5.0f without loss and is still
    // refused.
    EXPECT_EQ(p.GetFloat("i", -1), -1.0f);
    EXPECT_EQ(p.GetString("i", "d"), "d");
    EXPECT_EQ(p.GetInt("f", -1), -1);
    EXPECT_EQ(p.GetString("f", "d"), "d");
    EXPECT_EQ(p.GetInt("s", -1), -1); // text is never parsed as a number
    EXPECT_EQ(p.GetFloat("s", -1), -1.0f);

    // A set of another type replaces both the value and its type.
    p.SetString("i", "now text");
    EXPECT_EQ(p.GetInt("i", -1), -1);
    EXPECT_EQ(p.GetString("i"), "now text");
    EXPECT_TRUE(log.Lines().empty());
}

TEST(StoredPrefs, HasDeleteAndDeleteAllLast) {
    TempFolder dir;
    LogCapture log;
    {
        StoredPrefs p(dir.Path());
        p.SetInt("a", 1);
        p.SetFloat("b", 2);
        p.SetString("c", "3");
        p.SetString("d", "4");
        EXPECT_TRUE(p.HasKey("a"));
        EXPECT_FALSE(p.HasKey("A"));

        p.DeleteKey("b");
        // Deleting an absent key is no error; the log has to stay empty.
        p.DeleteKey("never there");
        EXPECT_FALSE(p.HasKey("b"));
        EXPECT_EQ(p.GetFloat("b", 9), 9.0f);
        EXPECT_TRUE(p.HasKey("a") && p.HasKey("c"));

        p.DeleteKeys({"c", "d"});
        EXPECT_FALSE(p.HasKey("c") || p.HasKey("d"));
        EXPECT_TRUE(p.HasKey("a"));
    }
    {
        StoredPrefs p(dir.Path());
        EXPECT_FALSE(p.HasKey("b"));
        EXPECT_EQ(p.GetInt("a"), 1);
        p.DeleteAll();
        EXPECT_FALSE(p.HasKey("a"));
    }
    StoredPrefs p(dir.Path());
    EXPECT_FALSE(p.HasKey("a"));
    p.SetStrings({{"x", "1"}, {"y", "2"}});
    EXPECT_EQ(p.GetString("x") + p.GetString("y"), "12");
    EXPECT_TRUE(log.Lines().empty());
}

TEST(StoredPrefs, SaveMovesSetsIntoTheMainFile) {
    TempFolder dir;
    TempFolder copy;
    LogCapture log;
    StoredPrefs p(dir.Path());
    p.SetInt("early", 1);
    p.SetString("late", "kept");
    const fs::path main = dir / std::string(StoredPrefs::FileName);
    const fs::path copied = copy / std::string(StoredPrefs::FileName);

    // Before Save the newest sets live only in the write-ahead log beside the file.
    fs::copy_file(main, copied);
    // The copy has no -wal file beside it, so it shows what the main file holds by itself.
    EXPECT_FALSE(StoredPrefs(copy.Path()).HasKey("late"));

    p.Save();
    // copy_file without options fails when the target exists.
    fs::remove(copied);
    fs::copy_file(main, copied);
    StoredPrefs fromCopy(copy.Path());
    EXPECT_EQ(fromCopy.GetString("late"), "kept");
    EXPECT_EQ(fromCopy.GetInt("early"), 1);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(StoredPrefs, ValuesSetRightBeforeTheProcessIsKilledSurvive) {
    TempFolder dir;
    // Forked before this test opens a store, so the child shares no open database with the parent;
    // SQLite connections must not be carried across a fork.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        StoredPrefs p(dir.Path());
        // A set and its delete, so that recovery has to replay the delete too.
        p.SetInt("gone", 1);
        p.DeleteKey("gone");
        p.SetFloat("f", 0.25f);
        p.SetString("s", "kept");
        p.SetInt("last", 42);
        ::kill(::getpid(), SIGKILL);
        ::_exit(3); // not reached
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Confirms death by signal; an exit code of 3 would mean the child ran past the kill.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    // Nothing closed the store: its sets are only in the log.
    fs::path wal = dir / std::string(StoredPrefs::FileName);
    // += extends the file name itself, while / would add a path component.
    wal += "-wal";
    EXPECT_GT(fs::file_size(wal), 0u);

    LogCapture log;
    StoredPrefs p(dir.Path());
    EXPECT_EQ(p.GetInt("last"), 42);
    EXPECT_EQ(p.GetString("s"), "kept");
    EXPECT_EQ(p.GetFloat("f"), 0.25f);
    EXPECT_FALSE(p.HasKey("gone"));
    EXPECT_TRUE(log.Lines().empty());
}

namespace {

// Writes a real store with enough rows to span several pages, then closes it.
std::string MakeFullStore(const TempFolder& dir) {
    {
        // 200 rows of 200 bytes make 40,000 bytes of text, about ten pages of 4096.
        StoredPrefs p(dir.Path());
        for (int i = 0; i < 200; ++i)
            p.SetString("key" + std::to_string(i), std::string(200, char('a' + i % 26)));
    }
    // Read after the block has closed the store, when SQLite has moved the log into the main file,
    // so these bytes are complete on their own.
    return ReadFile(dir / std::string(StoredPrefs::FileName));
}

struct Damage {
    const char* name;
    const char* reason; // the end of the error line
    // Runs before the LogCapture starts, since several cases open a real store of their own.
    void (*make)(const TempFolder&, const fs::path& store);
};

// The cases differ in how far SQLite gets before it notices. The first two fail at the signature;
// 50 bytes keep the signature but not the whole 100-byte header; half a file has fewer pages than
// its header states. The folder and the foreign table are not corrupt databases at all and are
// refused for what they are.
const Damage kDamages[] = {
    {"garbage", "file is not a database",
     [](const TempFolder&, const fs::path& f) {
         WriteFile(f, std::string(8192, '\x5a') + "not a database");
     }},
    {"random bytes", "file is not a database",
     [](const TempFolder&, const fs::path& f) {
         std::mt19937 random(7);
         std::string bytes(16384, '\0');
         for (char& c : bytes) c = char(random());
         WriteFile(f, bytes);
     }},
    {"header cut short", "database disk image is malformed",
     [](const TempFolder& d, const fs::path& f) { WriteFile(f, MakeFullStore(d).substr(0, 50)); }},
    {"truncated to half", "database disk image is malformed",
     [](const TempFolder& d, const fs::path& f) {
         const std::string full = MakeFullStore(d);
         WriteFile(f, full.substr(0, full.size() / 2));
     }},
    {"pages overwritten", "database disk image is malformed",
     [](const TempFolder& d, const fs::path& f) {
         std::string full = MakeFullStore(d);
         // Starting at 4096 leaves the beginning of the file intact, so it still looks like SQLite
         // and the damage lies in later pages. From there one byte in seven becomes 0xff: 4096,
         // 4103, 4110 and so on.
         for (size_t i = 4096; i < full.size(); i += 7) full[i] = '\xff';
         WriteFile(f, full);
     }},
    {"a folder in its place", "not a regular file",
     [](const TempFolder&, const fs::path& f) { fs::create_directory(f); }},
    {"a table of another layout", "not a preferences store (no such column: key)",
     [](const TempFolder&, const fs::path& f) {
         // Somebody else's valid database under our name.
         sqlite3* db = nullptr;
         sqlite3_open(f.c_str(), &db);
         // A sound database whose prefs table lacks the key column, so it must be recognised by
         // its layout and not by corruption.
         sqlite3_exec(db, "CREATE TABLE prefs(a, b); INSERT INTO prefs VALUES('key1', 1);", nullptr, nullptr,
                      nullptr);
         sqlite3_close(db);
     }},
};

} // namespace

TEST(StoredPrefs, DamagedStoreIsSetAsideAndAFreshOneStarted) {
    for (const Damage& d : kDamages) {
        SCOPED_TRACE(d.name);
        TempFolder dir;
        const fs::path store = dir / std::string(StoredPrefs::FileName);
        d.make(dir, store);
        const bool wasFile = fs::is_regular_file(store);
        const std::string before = wasFile ? ReadFile(store) : "";

        LogCapture log;
        {
            StoredPrefs p(dir.Path());
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
            EXPECT_EQ(
                log.Lines()[0].text,
                std::string("ERROR: (StoredPrefs) store damaged, set aside as prefs.sqlite3.damaged-1: ") +
                    d.reason);
            EXPECT_TRUE(p.IsPersistent());
            // MakeFullStore wrote key1, and the foreign table holds that text too: nothing is
            // carried over from the old file.
            EXPECT_FALSE(p.HasKey("key1"));
            p.SetInt("fresh", 5);
            EXPECT_EQ(p.GetInt("fresh"), 5);
        }
        // Kept, not deleted, byte for byte.
        const fs::path aside = dir / "prefs.sqlite3.damaged-1";
        ASSERT_TRUE(fs::exists(fs::symlink_status(aside)));
        if (wasFile) {
            EXPECT_TRUE(ReadFile(aside) == before); // not EXPECT_EQ: binary diffs flood the log
        }

        log.Clear();
        // The next start finds the new store sound and says nothing, so one damage is reported
        // once.
        StoredPrefs again(dir.Path());
        EXPECT_EQ(again.GetInt("fresh"), 5);
        EXPECT_TRUE(log.Lines().empty());
    }
}

TEST(StoredPrefs, EachDamageGetsItsOwnSetAsideName) {
    TempFolder dir;
    const fs::path store = dir / std::string(StoredPrefs::FileName);
    fs::path wal = store;
    wal += "-wal";
    WriteFile(store, "first damage, padded to look like a file of some size");
    WriteFile(wal, "its log");
    LogCapture log;
    {
        StoredPrefs p(dir.Path());
        p.SetInt("x", 1);
    }
    // Overwrites the good store that the block above closed, so the second damage meets a -1 name
    // already taken.
    WriteFile(store, "second damage, padded to look like a file of some size");
    fs::path journal = store;
    journal += "-journal";
    WriteFile(journal, "its journal");
    StoredPrefs p(dir.Path());
    EXPECT_TRUE(p.IsPersistent());
    EXPECT_FALSE(p.HasKey("x"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("set aside as prefs.sqlite3.damaged-2: "));
    EXPECT_EQ(ReadFile(dir / "prefs.sqlite3.damaged-1"),
              "first damage, padded to look like a file of some size");
    EXPECT_EQ(ReadFile(dir / "prefs.sqlite3.damaged-1-wal"), "its log"); // the log travels with its file
    EXPECT_EQ(ReadFile(dir / "prefs.sqlite3.damaged-2"),
              "second damage, padded to look like a file of some size");
    EXPECT_EQ(ReadFile(dir / "prefs.sqlite3.damaged-2-journal"), "its journal"); // though SQLite dropped it
    // SQLite would take a journal left at the old name as belonging to the new store.
    EXPECT_FALSE(fs::exists(journal));
}

TEST(StoredPrefs, WithoutAUsableFolderValuesLastThisRun) {
    TempFolder dir;
    const fs::path notAFolder = dir / "file";
    WriteFile(notAFolder, "x");
    // No folder given at all: the caller has said why (the data folder's own error line).
    for (const std::string& folder : {notAFolder.string(), std::string()}) {
        SCOPED_TRACE(folder);
        // A path that is a regular file brings one error line; an empty path brings none.
        const size_t lines = folder.empty() ? 0 : 1;
        LogCapture log;
        StoredPrefs p(folder);
        EXPECT_FALSE(p.IsPersistent());
        ASSERT_EQ(log.Lines().size(), lines);
        if (lines) {
            EXPECT_EQ(log.Lines()[0].text.rfind("ERROR: (StoredPrefs) could not open the store: ", 0), 0u);
            EXPECT_NE(log.Lines()[0].text.find("; values are kept for this run only"), std::string::npos);
        }
        p.SetInt("a", 3);
        p.SetStrings({{"b", "4"}});
        // Save has nowhere to write and must stay quiet about it.
        p.Save();
        EXPECT_EQ(p.GetInt("a"), 3);
        EXPECT_EQ(p.GetString("b"), "4");
        EXPECT_EQ(log.Lines().size(), lines);
    }
    EXPECT_EQ(ReadFile(notAFolder), "x");
}

namespace {

const fs::path StoreIn(const TempFolder& dir) { return dir / std::string(StoredPrefs::FileName); }

fs::path Side(const fs::path& store, const char* suffix) {
    fs::path p = store;
    p += suffix;
    return p;
}

unsigned ModeOf(const fs::path& p) {
    struct stat st {};
    // A missing file gives 0, which equals none of the modes expected below, so the mode checks
    // also prove that the file exists.
    return ::stat(p.c_str(), &st) == 0 ? unsigned(st.st_mode & 0777) : 0u;
}

} // namespace

TEST(StoredPrefs, AnEmptyFileOrWhatAKilledStartLeftIsANewStore) {
    struct Leftover {
        const char* name;
        void (*make)(const fs::path& store);
    };
    // These are traces of a start that died early, not damage: SQLite creates the file before it
    // writes to it, so an empty one holds nothing to lose. In the last case the store's own name
    // does not exist yet, and just the .new files hold rubbish.
    const Leftover cases[] = {
        {"zero-length file", [](const fs::path& f) { WriteFile(f, ""); }},
        {"zero-length file with a journal", [](const fs::path& f) {
             WriteFile(f, "");
             WriteFile(Side(f, "-journal"), std::string(512, '\x07'));
         }},
        {"a half-built store beside", [](const fs::path& f) {
             WriteFile(Side(f, ".new"), std::string(4096, '\x01'));
             WriteFile(Side(f, ".new-journal"), "x");
         }},
    };
    for (const Leftover& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        c.make(StoreIn(dir));
        LogCapture log;
        {
            StoredPrefs p(dir.Path());
            EXPECT_TRUE(p.IsPersistent());
            p.SetInt("fresh", 5);
        }
        // A second start must find the value, so the fresh store really ended up under its final
        // name.
        EXPECT_EQ(StoredPrefs(dir.Path()).GetInt("fresh"), 5);
        EXPECT_TRUE(log.Lines().empty());
        for (const auto& e : fs::directory_iterator(dir.Path()))
            EXPECT_EQ(e.path().filename().string().rfind("prefs.sqlite3", 0), 0u) << e.path();
        EXPECT_FALSE(fs::exists(Side(StoreIn(dir), ".new")));
        EXPECT_FALSE(fs::exists(Side(StoreIn(dir), ".damaged-1")));
    }
}

TEST(StoredPrefs, AFirstStartKilledAtAnyMomentKeepsEveryAcknowledgedValue) {
    // Moments after the child starts, in microseconds: inside the first open, then the first sets.
    const int kMoments[] = {0, 150, 400, 800, 1500, 3000, 6000};
    // The fixed seed repeats the jitter from run to run, but not the exact point the child has
    // reached when it dies.
    std::mt19937 random(31);
    for (int moment : kMoments) {
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(std::to_string(moment) + " us, round " + std::to_string(round));
            TempFolder dir;
            // The child writes each number to acks[1], and the parent reads them from acks[0]
            // after the kill. The parent closes its own write end first, or read would wait for
            // ever instead of meeting end of file.
            int acks[2];
            ASSERT_EQ(::pipe(acks), 0);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::close(acks[0]);
                StoredPrefs p(dir.Path());
                for (int i = 0;; ++i) { // until killed; a full pipe only makes it wait
                    // Set first, then acknowledged: a number in the pipe proves that its set had
                    // returned.
                    p.SetInt("k" + std::to_string(i), i);
                    // Writes this small are atomic on a pipe, so a kill cannot leave half a
                    // number.
                    if (::write(acks[1], &i, sizeof i) != ssize_t(sizeof i)) ::_exit(3);
                }
            }
            ::close(acks[1]);
            ::usleep(useconds_t(moment + int(random() % 150)));
            ::kill(child, SIGKILL);
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFSIGNALED(status));
            // Numbers arrive in order from 0, so the last one plus one is the count: after 41,
            // keys k0 to k41 must be there. With none read the count stays 0 and just a clean open
            // is required.
            int acknowledged = 0, i = 0;
            while (::read(acks[0], &i, sizeof i) == ssize_t(sizeof i)) acknowledged = i + 1;
            ::close(acks[0]);

            LogCapture log;
            StoredPrefs p(dir.Path());
            EXPECT_TRUE(p.IsPersistent());
            // A key beyond the count may exist, set but not yet acknowledged; it is not checked
            // either way.
            for (int k = 0; k < acknowledged; ++k) ASSERT_EQ(p.GetInt("k" + std::to_string(k), -1), k);
            // The part after << is evaluated only on failure, so Lines()[0] is not touched when
            // the log is empty.
            EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].text;
            EXPECT_FALSE(fs::exists(Side(StoreIn(dir), ".damaged-1")));
        }
    }
}

TEST(StoredPrefs, FirstStartsAtOnceShareOneStore) {
    TempFolder dir;
    std::vector<pid_t> children;
    for (int i = 0; i < 4; ++i) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Four processes may find no store and start building one at the same time.
            StoredPrefs p(dir.Path());
            // The child answers through its exit code, as a failed EXPECT in it would be lost to
            // the parent. _exit also skips the destructor, so its store is left unclosed.
            p.SetInt("child" + std::to_string(i), i);
            ::_exit(p.IsPersistent() ? 0 : 1);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    LogCapture log;
    StoredPrefs p(dir.Path());
    // If one process had replaced another's store, that child's value would be missing here and
    // read as -1.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(p.GetInt("child" + std::to_string(i), -1), i);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(fs::exists(Side(StoreIn(dir), ".new")));
}

TEST(StoredPrefs, AHotJournalIsRolledBackAndTheCommittedValueKept) {
    TempFolder dir;
    const fs::path store = StoreIn(dir);
    // A store of an earlier run still without its write-ahead log, holding one committed value.
    sqlite3* db = nullptr;
    // Built with SQLite directly so that it stays in rollback-journal mode. The row has kind 1 and
    // the integer 7, which GetInt reads back below.
    ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode=DELETE; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind "
                           "INTEGER NOT NULL, value) WITHOUT ROWID; INSERT INTO prefs VALUES('kept', 1, 7);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    // A child dies inside a transaction big enough to have written pages into the file.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3* c = nullptr;
        sqlite3_open(store.c_str(), &c);
        // A cache of 2 pages cannot hold 400 rows of 500 bytes, 200,000 bytes in all, so SQLite
        // has to write changed pages to the file before any commit. No commit follows: the journal
        // keeps the old pages for whoever opens the file next.
        sqlite3_exec(c,
                     "PRAGMA cache_size=2; BEGIN; UPDATE prefs SET value = 99 WHERE key = 'kept'; "
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                     "INSERT INTO prefs SELECT 'filler' || i, 3, randomblob(500) FROM n;",
                     nullptr, nullptr, nullptr);
        ::kill(::getpid(), SIGKILL);
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GT(fs::file_size(Side(store, "-journal")), 0u); // hot: the file holds uncommitted pages

    LogCapture log;
    StoredPrefs p(dir.Path());
    EXPECT_TRUE(p.IsPersistent());
    // 99 was never committed, so opening has to play the journal back to 7 and drop the filler
    // rows. Setting the store aside as damaged would lose the 7.
    EXPECT_EQ(p.GetInt("kept"), 7);
    EXPECT_FALSE(p.HasKey("filler1"));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(fs::exists(Side(store, ".damaged-1")));
}

TEST(StoredPrefs, TheFolderAndEveryFileInItAreForTheOwnerOnly) {
    TempFolder dir;
    // Neither level exists yet, so the store has to create both and give each the private mode.
    const fs::path folder = dir / "share" / "fruit-derby";
    const fs::path store = folder / std::string(StoredPrefs::FileName);
    LogCapture log;
    // Process-wide, so it must be restored; the block below uses EXPECT and not ASSERT, so a
    // failed check does not skip that.
    const mode_t old = ::umask(0); // even with a careless umask
    {
        StoredPrefs p(folder.string());
        p.SetInt("a", 1); // the log and its index are open beside the file now
        EXPECT_EQ(ModeOf(dir / "share"), 0700u);
        EXPECT_EQ(ModeOf(folder), 0700u);
        for (const char* f : {"", "-wal", "-shm"}) EXPECT_EQ(ModeOf(Side(store, f)), 0600u) << f;
    }
    ::umask(old);

    // What an earlier version made open to everyone is narrowed on the next start.
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    ASSERT_EQ(::chmod(store.c_str(), 0644), 0);
    StoredPrefs p(folder.string());
    // The value survives: a store open to others is narrowed and kept, not set aside.
    EXPECT_EQ(p.GetInt("a"), 1);
    EXPECT_EQ(ModeOf(folder), 0700u);
    EXPECT_EQ(ModeOf(store), 0600u);
    // Narrowing is silent here, whereas the encrypted layer warns when it narrows its key file.
    EXPECT_TRUE(log.Lines().empty());
}

TEST(StoredPrefs, AStoreOwnedByAnotherUserIsSetAside) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    TempFolder dir;
    MakeFullStore(dir);
    // The content is sound, so the owner is the one thing wrong with it.
    ASSERT_EQ(::chown(StoreIn(dir).c_str(), 65534, 65534), 0);
    LogCapture log;
    StoredPrefs p(dir.Path());
    EXPECT_TRUE(p.IsPersistent());
    EXPECT_FALSE(p.HasKey("key1"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text,
              "ERROR: (StoredPrefs) store damaged, set aside as prefs.sqlite3.damaged-1: owned by another user");
}
