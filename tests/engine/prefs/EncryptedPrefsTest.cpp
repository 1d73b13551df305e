/*
 * Checks that values put through EncryptedPrefs come back unchanged, lie sealed in the StoredPrefs
 * beneath, and read as the caller's default once the stored text or the key file has been altered.
 * The encrypted layer keeps two strings per name in the plain store, a sealed value and a digest,
 * and the tests edit either one through ValueKey and DigestKey. The key is loaded or made when a
 * layer is constructed, so a second layer stands for a later run. Log lines are checked as closely
 * as values, so a LogCapture must exist before the step it judges.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/prefs/EncryptedPrefs.h"
#include "engine/prefs/StoredPrefs.h"
#include "engine/testing/TempFolder.h"

using namespace engine;
using engine::test::ReadFile;
using engine::test::TempFolder;
using engine::test::WriteFile;
namespace fs = std::filesystem;

namespace {


std::string CheckFailed(std::string_view key) {
    return "WARNING: (EncryptedPrefs) stored value failed its check: " + std::string(key);
}

// Base64 text with one character changed to another of the alphabet, so it still decodes.
std::string FlipOne(std::string text, size_t at) {
    // An 'A' turns into 'B' and anything else into 'A', so the result differs from the input
    // whatever stood there.
    text[at] = text[at] == 'A' ? 'B' : 'A';
    return text;
}

// The same bytes to a lenient decoder: the last letter before "==" carries four unused bits.
std::string SetUnusedBits(std::string text) {
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const size_t at = text.size() - 3;
    // Flipping the lowest bit of the letter's index changes just an unused bit: "QQ==" is the byte
    // 0x41, its second Q has index 16, and 16 ^ 1 = 17 gives "QR==", which a lenient decoder also
    // reads as 0x41.
    text[at] = alphabet[alphabet.find(text[at]) ^ 1];
    return text;
}

// A store, its encrypted layer and a log that hears everything, in a fresh folder.
struct EncryptedPrefsTest : ::testing::Test {
    // Built in this order and destroyed in reverse: the store needs the folder, the layer needs
    // the store, and the log must be listening before either of them is constructed.
    TempFolder dir;
    LogCapture log;
    StoredPrefs store{dir.Path()};
    EncryptedPrefs enc{store};

    fs::path KeyFile() const { return dir / std::string(EncryptedPrefs::KeyFileName); }
    int Warnings() const { return log.Count(LogLevel::Warning); }
};

// These secrets are long enough not to turn up by chance when the raw files and the log are
// searched for them, as a value such as 5 would.
const std::string kSecretText = "s3cret-Value-7731";
constexpr int kSecretInt = 918273645;
constexpr int64_t kSecretLong = 8070450532247928832;

// Covers values that a conversion on the way could spoil: extreme integers, the smallest denormal,
// the sign of zero, infinity, NaN, an empty string and one with a NUL inside.
void FillEveryType(EncryptedPrefs& e) {
    e.SetInt("Zip", kSecretInt);
    e.SetInt("IntMin", INT_MIN);
    e.SetFloat("Power", 0.1f);
    e.SetFloat("Big", FLT_MAX);
    e.SetFloat("Denorm", FLT_TRUE_MIN);
    e.SetFloat("NegZero", -0.0f);
    e.SetFloat("Inf", INFINITY);
    e.SetFloat("NaN", NAN);
    e.SetString("Name", kSecretText);
    e.SetString("Empty", "");
    // The length of 4 is needed: without it the string would end at the NUL and hold just "a".
    e.SetString("Binary", std::string("a\0b\xff", 4));
    e.SetString("Long", std::string(50000, 'z'));
    e.SetLong("BestHit", kSecretLong);
    e.SetLong("Min", INT64_MIN);
    e.SetLong("Max", INT64_MAX);
}

void ExpectEveryType(const EncryptedPrefs& e) {
    EXPECT_EQ(e.GetInt("Zip"), kSecretInt);
    EXPECT_EQ(e.GetInt("IntMin"), INT_MIN);
    EXPECT_EQ(e.GetFloat("Power"), 0.1f);
    EXPECT_EQ(e.GetFloat("Big"), FLT_MAX);
    EXPECT_EQ(e.GetFloat("Denorm"), FLT_TRUE_MIN);
    // -0.0f == 0.0f, so equality would miss a lost sign. The default of 1 has its sign bit clear,
    // so a missing value fails too.
    EXPECT_TRUE(std::signbit(e.GetFloat("NegZero", 1)));
    EXPECT_EQ(e.GetFloat("Inf"), INFINITY);
    EXPECT_TRUE(std::isnan(e.GetFloat("NaN")));
    EXPECT_EQ(e.GetString("Name"), kSecretText);
    // A default other than "" tells a stored empty string from a missing one.
    EXPECT_EQ(e.GetString("Empty", "def"), "");
    EXPECT_EQ(e.GetString("Binary"), std::string("a\0b\xff", 4));
    EXPECT_EQ(e.GetString("Long"), std::string(50000, 'z'));
    EXPECT_EQ(e.GetLong("BestHit"), kSecretLong);
    EXPECT_EQ(e.GetLong("Min"), INT64_MIN);
    EXPECT_EQ(e.GetLong("Max"), INT64_MAX);
}

} // namespace

TEST_F(EncryptedPrefsTest, RoundTripsEveryTypeAndASecondInstanceReadsThem) {
    EXPECT_TRUE(enc.HasEncryptionKey());
    FillEveryType(enc);
    ExpectEveryType(enc);
    EXPECT_TRUE(EncryptedPrefs(store).HasKey("Zip"));
    {
        // A later run: its own store and layer over the same folder.
        StoredPrefs store2(dir.Path());
        // Has to load the key file the first layer wrote; with a key of its own the values would
        // fail their check.
        EncryptedPrefs enc2(store2);
        ExpectEveryType(enc2);
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(EncryptedPrefsTest, ValuesAreNotInTheClearAndNeverSealedTheSameWayTwice) {
    enc.SetString("Name", kSecretText);
    const std::string first = store.GetString(EncryptedPrefs::ValueKey("Name"));
    enc.SetString("Name", kSecretText);
    const std::string second = store.GetString(EncryptedPrefs::ValueKey("Name"));
    EXPECT_NE(first, second); // a fresh nonce each time
    EXPECT_NE(store.GetString(EncryptedPrefs::DigestKey("Name")), "");
    enc.SetInt("Zip", kSecretInt);
    enc.SetLong("BestHit", kSecretLong);

    std::string onDisk;
    // The store is still open, so recent sets may sit only in the write-ahead log; searching the
    // main file alone could miss a leaked value.
    for (const char* f : {"prefs.sqlite3", "prefs.sqlite3-wal"}) onDisk += ReadFile(dir / f);
    // Empty input would pass the searches below without proving anything.
    ASSERT_GT(onDisk.size(), 0u);
    for (const std::string& secret : {kSecretText, std::to_string(kSecretInt), std::to_string(kSecretLong)})
        EXPECT_EQ(onDisk.find(secret), std::string::npos) << secret;
    EXPECT_EQ(onDisk.find(ReadFile(KeyFile())), std::string::npos);
    EXPECT_NE(onDisk.find("enc.v:Name"), std::string::npos); // names are kept in the clear
}

TEST_F(EncryptedPrefsTest, OtherTypesAndUnparsableTextReadAsTheDefault) {
    enc.SetInt("i", 5);
    enc.SetFloat("f", 1.5f);
    enc.SetString("s", "42");
    enc.SetLong("l", -77);

    EXPECT_EQ(enc.GetString("i", "d"), "d");
    EXPECT_EQ(enc.GetFloat("i", -1), -1.0f);
    EXPECT_EQ(enc.GetLong("i", -1), -1);
    EXPECT_EQ(enc.GetInt("f", -1), -1);
    EXPECT_EQ(enc.GetInt("s", -1), -1);
    EXPECT_EQ(enc.GetInt("absent", 7), 7);
    EXPECT_EQ(enc.GetString("absent", "d"), "d");
    EXPECT_FALSE(enc.HasKey("absent"));
    // 64-bit values are decimal text: the two views agree.
    EXPECT_EQ(enc.GetLong("s"), 42);
    EXPECT_EQ(enc.GetString("l"), "-77");

    // The whole text must be a decimal number in range: "12x" has a tail, " 12" and "+12" are
    // forms strtoll would accept, and the last two lie one above INT64_MAX and one below
    // INT64_MIN.
    for (const char* text :
         {"", "abc", "12x", " 12", "+12", "0x10", "1.5", "9223372036854775808", "-9223372036854775809"}) {
        enc.SetString("t", text);
        EXPECT_EQ(enc.GetLong("t", 99), 99) << text;
    }
    EXPECT_TRUE(log.Lines().empty()); // none of this is tampering
}

namespace {

// Each edit gets the sealed value and digest of "Zip" as stored, and changes the store.
struct Tamper {
    const char* name;
    // A plain function pointer, so the lambdas in the table may capture nothing; they reach the
    // two store keys through the globals below.
    void (*apply)(StoredPrefs& s, const std::string& value, const std::string& digest);
};

const std::string V = EncryptedPrefs::ValueKey("Zip");
const std::string D = EncryptedPrefs::DigestKey("Zip");
using Str = const std::string&;

// A sealed value is one type letter followed by Base64, which is why retyping swaps index 0 and
// edits of the body start later. Cutting to 9 characters leaves the letter and two whole groups, 8
// characters or 6 bytes, so the text still decodes and has to be refused for what it holds.
// "i!!!!" keeps the right letter and spoils just the first group.
const Tamper kTampers[] = {
    {"ciphertext byte changed", [](StoredPrefs& s, Str v, Str) { s.SetString(V, FlipOne(v, v.size() - 3)); }},
    {"nonce byte changed", [](StoredPrefs& s, Str v, Str) { s.SetString(V, FlipOne(v, 2)); }},
    {"digest byte changed", [](StoredPrefs& s, Str, Str d) { s.SetString(D, FlipOne(d, 5)); }},
    {"digest deleted", [](StoredPrefs& s, Str, Str) { s.DeleteKey(D); }},
    {"retyped as text", [](StoredPrefs& s, Str v, Str) { s.SetString(V, "s" + v.substr(1)); }},
    {"retyped as float", [](StoredPrefs& s, Str v, Str) { s.SetString(V, "f" + v.substr(1)); }},
    {"ciphertext cut short", [](StoredPrefs& s, Str v, Str) { s.SetString(V, v.substr(0, 9)); }},
    {"not Base64", [](StoredPrefs& s, Str v, Str) { s.SetString(V, "i!!!!" + v.substr(5)); }},
    // Edits that a lenient decoder would read back as the original bytes.
    {"digest with unused bits set", [](StoredPrefs& s, Str, Str d) { s.SetString(D, SetUnusedBits(d)); }},
    {"digest after white space", [](StoredPrefs& s, Str, Str d) { s.SetString(D, "    " + d); }},
    {"value with '=' for an 'A'",
     [](StoredPrefs& s, Str, Str) {
         // Sealed anew (a fresh nonce each time) until the text holds an 'A' to replace.
         EncryptedPrefs again(s);
         std::string v;
         size_t at = std::string::npos;
         for (int i = 0; i < 200 && at == std::string::npos; ++i) {
             // Rewrites the digest as well, so value and digest match and the '=' put in later is
             // the sole difference.
             again.SetInt("Zip", kSecretInt);
             v = s.GetString(V);
             at = v.find('A', 1);
             // An '=' within the last four characters could pass for ordinary padding, so a hit
             // there counts as none and the loop seals again.
             if (at != std::string::npos && at + 4 >= v.size()) at = std::string::npos; // not the padding group
         }
         ASSERT_NE(at, std::string::npos);
         // 'A' stands for six zero bits, which is also what a lenient decoder may take '=' to
         // mean.
         v[at] = '=';
         s.SetString(V, v);
     }},
    {"empty value", [](StoredPrefs& s, Str, Str) { s.SetString(V, ""); }},
    {"value stored as a number", [](StoredPrefs& s, Str, Str) { s.SetInt(V, 99); }},
    {"digest of another value",
     [](StoredPrefs& s, Str, Str) {
         // The borrowed digest is genuine, made with the same key; it just belongs to another name
         // and number.
         EncryptedPrefs other(s);
         other.SetInt("Other", 99);
         s.SetString(D, s.GetString(EncryptedPrefs::DigestKey("Other")));
     }},
};

} // namespace

TEST_F(EncryptedPrefsTest, TamperedValueReadsAsTheDefaultWithOneWarning) {
    for (const Tamper& t : kTampers) {
        SCOPED_TRACE(t.name);
        enc.SetInt("Zip", kSecretInt);
        t.apply(store, store.GetString(V), store.GetString(D));
        // Drops whatever the edit itself logged, so the count below covers a single read.
        log.Clear();
        EXPECT_EQ(enc.GetInt("Zip", -1), -1);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
        EXPECT_EQ(log.Lines()[0].text, CheckFailed("Zip"));
        // Whatever type it is read as, it never reads as a value.
        EXPECT_EQ(enc.GetString("Zip", "d"), "d");
        EXPECT_EQ(enc.GetFloat("Zip", -1), -1.0f);
        // A new set repairs it.
        enc.SetInt("Zip", 3);
        log.Clear();
        EXPECT_EQ(enc.GetInt("Zip"), 3);
        EXPECT_TRUE(log.Lines().empty());
    }
}

TEST_F(EncryptedPrefsTest, ValuesSwappedBetweenKeysReadAsDefaults) {
    enc.SetInt("Zip", 5);
    enc.SetInt("Zoom", 900);
    // Each value moves together with its own digest, so both pairs stay consistent in themselves.
    // The reads can fail just because the check also depends on the name a value is stored under.
    const std::string zipV = store.GetString(EncryptedPrefs::ValueKey("Zip"));
    const std::string zipD = store.GetString(EncryptedPrefs::DigestKey("Zip"));
    const std::string zoomV = store.GetString(EncryptedPrefs::ValueKey("Zoom"));
    const std::string zoomD = store.GetString(EncryptedPrefs::DigestKey("Zoom"));
    store.SetStrings({{EncryptedPrefs::ValueKey("Zip"), zoomV},
                      {EncryptedPrefs::DigestKey("Zip"), zoomD},
                      {EncryptedPrefs::ValueKey("Zoom"), zipV},
                      {EncryptedPrefs::DigestKey("Zoom"), zipD}});

    EXPECT_EQ(enc.GetInt("Zip", -1), -1);
    EXPECT_EQ(enc.GetInt("Zoom", -1), -1);
    EXPECT_EQ(Warnings(), 2);
    EXPECT_EQ(log.CountContaining(CheckFailed("Zip")), 1);
    EXPECT_EQ(log.CountContaining(CheckFailed("Zoom")), 1);
}

TEST_F(EncryptedPrefsTest, DeletingAValueDeletesItsDigest) {
    enc.SetInt("Zip", 5);
    enc.SetString("Keep", "k");
    ASSERT_TRUE(store.HasKey(EncryptedPrefs::ValueKey("Zip")));
    ASSERT_TRUE(store.HasKey(EncryptedPrefs::DigestKey("Zip")));
    EXPECT_TRUE(enc.HasKey("Zip"));

    enc.DeleteKey("Zip");
    // Both entries have to go: a value left without its digest is the "digest deleted" case of the
    // table above and would warn on the next read.
    EXPECT_FALSE(store.HasKey(EncryptedPrefs::ValueKey("Zip")));
    EXPECT_FALSE(store.HasKey(EncryptedPrefs::DigestKey("Zip")));
    EXPECT_FALSE(enc.HasKey("Zip"));
    EXPECT_EQ(enc.GetInt("Zip", -1), -1);
    EXPECT_EQ(enc.GetString("Keep"), "k");
    enc.DeleteKey("never there");
    EXPECT_TRUE(log.Lines().empty()); // an absent value is no mismatch
}

TEST_F(EncryptedPrefsTest, KeyFileIsMadeOnceForItsOwnerOnly) {
    struct stat st {};
    ASSERT_EQ(::stat(KeyFile().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, off_t(EncryptedPrefs::KeySize));
    const std::string key = ReadFile(KeyFile());
    // A second layer must load the existing key; a new one would make the values already stored
    // unreadable.
    EncryptedPrefs again(store);
    EXPECT_EQ(ReadFile(KeyFile()), key);
    // rfind with position 0 tests for a prefix. The final dot lets "prefs.key" itself through.
    for (const auto& e : fs::directory_iterator(dir.Path())) // no temporary file left behind
        EXPECT_EQ(e.path().filename().string().rfind("prefs.key.", 0), std::string::npos) << e.path();

    // Even with a careless umask the key stays private.
    TempFolder other;
    // With umask 0 the mode asked for at creation is the mode the file gets. The umask belongs to
    // the whole process, so it is put back before the ASSERT below, which could leave the test
    // early.
    const mode_t old = ::umask(0);
    {
        StoredPrefs s(other.Path());
        EncryptedPrefs e(s);
    }
    ::umask(old);
    ASSERT_EQ(::stat((other / std::string(EncryptedPrefs::KeyFileName)).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_NE(ReadFile(other / std::string(EncryptedPrefs::KeyFileName)), key); // one key per installation
}

TEST_F(EncryptedPrefsTest, KeyFileOpenToOthersIsNarrowed) {
    enc.SetInt("Zip", 5);
    ASSERT_EQ(::chmod(KeyFile().c_str(), 0644), 0);
    EncryptedPrefs again(store);
    // The value still opens, so the key is kept and just its mode changed, unlike a damaged key
    // file, which is replaced.
    EXPECT_EQ(again.GetInt("Zip"), 5);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text,
              "WARNING: (EncryptedPrefs) key file was open to other users; narrowed to its owner");
    struct stat st {};
    ASSERT_EQ(::stat(KeyFile().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(EncryptedPrefsKeyFile, DamagedKeyFileIsSetAsideAndANewKeyMade) {
    struct Case {
        const char* name;
        const char* reason;
        // The second argument holds the key's own bytes, so a case can be wrong in one respect
        // alone: the linked file has the right size and content and is refused for being a link.
        std::function<void(const fs::path& key, const std::string& good)> damage;
    };
    const Case cases[] = {
        {"empty", "wrong size", [](const fs::path& k, const std::string&) { WriteFile(k, ""); }},
        {"one byte short", "wrong size",
         [](const fs::path& k, const std::string& g) { WriteFile(k, g.substr(1)); }},
        {"one byte long", "wrong size",
         [](const fs::path& k, const std::string& g) { WriteFile(k, g + "x"); }},
        {"a folder", "not a regular file",
         [](const fs::path& k, const std::string&) {
             fs::remove(k);
             fs::create_directory(k);
         }},
        {"a link to a right-sized file", "a link",
         [](const fs::path& k, const std::string& g) {
             const fs::path elsewhere = k.parent_path() / "planted";
             WriteFile(elsewhere, g);
             fs::remove(k);
             fs::create_symlink(elsewhere, k);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const fs::path keyFile = dir / std::string(EncryptedPrefs::KeyFileName);
        StoredPrefs store(dir.Path());
        {
            EncryptedPrefs first(store);
            first.SetInt("Zip", 5);
        }
        const std::string oldKey = ReadFile(keyFile);
        c.damage(keyFile, oldKey);

        LogCapture log;
        EncryptedPrefs enc(store);
        EXPECT_TRUE(enc.HasEncryptionKey());
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_EQ(log.Lines()[0].text, std::string("ERROR: (EncryptedPrefs) key file damaged (") + c.reason +
                                           "), set aside as prefs.key.damaged-1; making a new key");
        // symlink_status looks at the entry itself, so a link moved aside counts without being
        // followed. The lstat below likewise would show a link left at the key's path.
        EXPECT_TRUE(fs::exists(fs::symlink_status(dir / "prefs.key.damaged-1")));

        struct stat st {};
        ASSERT_EQ(::lstat(keyFile.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_EQ(st.st_size, off_t(EncryptedPrefs::KeySize));
        EXPECT_NE(ReadFile(keyFile), oldKey);

        // Sealed under the old key: no longer vouched for.
        log.Clear();
        EXPECT_EQ(enc.GetInt("Zip", -1), -1);
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Has(LogLevel::Warning, CheckFailed("Zip")));
        enc.SetInt("Zip", 6);
        // A further layer reads the key from disk, so this fails unless the new key was saved and
        // not just held in memory.
        EXPECT_EQ(EncryptedPrefs(store).GetInt("Zip"), 6);
    }
}

TEST(EncryptedPrefsKeyFile, WithoutAKeyNothingIsStored) {
    TempFolder dir;
    const fs::path notAFolder = dir / "file";
    // No user, root included, can create a path below a regular file, so this fails the same way
    // whoever runs the tests.
    WriteFile(notAFolder, "x");
    LogCapture log;
    StoredPrefs store(notAFolder.string()); // values in memory only, no folder for a key
    // Drops the plain store's own error about the folder.
    log.Clear();
    EncryptedPrefs enc(store);
    EXPECT_FALSE(enc.HasEncryptionKey());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text.rfind("ERROR: (EncryptedPrefs) no key file could be read or made: ", 0),
              0u);

    log.Clear();
    enc.SetInt("Zip", 5);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Has(LogLevel::Error, "ERROR: (EncryptedPrefs) no key; value not stored: Zip"));
    EXPECT_FALSE(enc.HasKey("Zip"));
    EXPECT_EQ(enc.GetInt("Zip", -1), -1);
}

TEST(EncryptedPrefsLog, NoLineEverHoldsAValueOrTheKey) {
    TempFolder dir;
    LogCapture log;
    std::string key, sealed;
    {
        StoredPrefs store(dir.Path());
        EncryptedPrefs enc(store);
        FillEveryType(enc);
        key = ReadFile(dir / std::string(EncryptedPrefs::KeyFileName));
        // Every path that logs: tampering, a bad key file, refused reads.
        store.SetString(EncryptedPrefs::ValueKey("Name"),
                        FlipOne(store.GetString(EncryptedPrefs::ValueKey("Name")), 8));
        EXPECT_EQ(enc.GetString("Name", "d"), "d");
        ASSERT_EQ(::chmod((dir / std::string(EncryptedPrefs::KeyFileName)).c_str(), 0644), 0);
        EncryptedPrefs narrowed(store);
        // Twice the right size, so the next layer sets the file aside and makes a new key.
        WriteFile(dir / std::string(EncryptedPrefs::KeyFileName), key + key);
        EncryptedPrefs rekeyed(store);
        sealed = store.GetString(EncryptedPrefs::ValueKey("Zip"));
        // The key file was replaced: every read now fails its check and warns.
        EXPECT_EQ(rekeyed.GetInt("Zip"), 0);
        EXPECT_EQ(rekeyed.GetString("Name"), "");
        EXPECT_EQ(rekeyed.GetLong("BestHit"), 0);
        EXPECT_EQ(rekeyed.GetString("Long"), "");
    }
    // One for the edited Name, one for narrowing the key file and four for the reads after the key
    // was replaced: 1 + 1 + 4 = 6. The single error is the key file of the wrong size.
    EXPECT_EQ(log.Count(LogLevel::Warning), 6);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    for (const LogLine& line : log.Lines()) {
        // Sixteen z's would catch an excerpt of the long value as well as the whole, and substr(1,
        // 16) is the start of the sealed text after its type letter.
        for (const std::string& secret :
             {kSecretText, std::to_string(kSecretInt), std::to_string(kSecretLong), key, std::string(16, 'z'),
              sealed.substr(1, 16)})
            EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
    }
}
