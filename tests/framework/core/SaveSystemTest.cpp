// The save system over the encrypted preferences, the saving facade and the older file saver.
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/Base64.h"
#include "engine/services/BinarySerializer.h"
#include "engine/testing/WorldFixture.h"
#include "framework/core/VellSaveSystem.h"
#include "framework/core/VellUniversalSavingManager.h"
#include "framework/core/Vell_SaveSystem.h"

using namespace engine;
using Vellora::Vell_SaveSystem;
using Vellora::VellSaveSystem;
using Vellora::VellUniversalSavingManager;
namespace fs = std::filesystem;

namespace {

// Gives each test a world with its own preferences and data folder helpers, plus raw file access
// for checking or forging what the file saver writes.
class SaveSystemTest : public test::WorldFixture {
protected:
    // The saving manager keeps its state in statics that outlive a test, so they are reset on both
    // sides: before, against whatever ran earlier, and after, for whatever runs next.
    SaveSystemTest() { VellUniversalSavingManager::ResetStatics(); }
    ~SaveSystemTest() override { VellUniversalSavingManager::ResetStatics(); }
    std::vector<std::uint8_t> FileBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        // Stream buffer iterators copy every byte, whitespace included. A file that cannot be
        // opened gives an empty vector.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        // Opening truncates the file, so nothing of an earlier case remains, and the temporary
        // stream is closed before the next statement reads the file.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
};

// A type the serialiser does not know, used to provoke a refusal.
struct NotSaveable {
    int x = 1;
};

TEST_F(SaveSystemTest, ValuesRoundTripAndTheIndexKeepsEachNameOnceInFirstSavedOrder) {
    EXPECT_TRUE(VellSaveSystem::SaveData(true, "AdsEnabled"));
    EXPECT_TRUE(VellSaveSystem::SaveData(2.5f, "Volume"));
    EXPECT_TRUE(VellSaveSystem::SaveData(std::string("Kiwi"), "Name"));
    EXPECT_TRUE(VellSaveSystem::SaveData(BinarySerializer::TextList{"a", "b"}, "Roster"));
    EXPECT_TRUE(VellSaveSystem::SaveData(false, "AdsEnabled")); // saved again: index unchanged

    EXPECT_FALSE(VellSaveSystem::LoadData<bool>("AdsEnabled"));
    EXPECT_FLOAT_EQ(VellSaveSystem::LoadData<float>("Volume"), 2.5f);
    EXPECT_EQ(VellSaveSystem::LoadData<std::string>("Name"), "Kiwi");
    EXPECT_EQ(VellSaveSystem::LoadData<BinarySerializer::TextList>("Roster"), (BinarySerializer::TextList{"a", "b"}));
    EXPECT_TRUE(VellSaveSystem::HasSavedFile("AdsEnabled"));
    EXPECT_FALSE(VellSaveSystem::HasSavedFile("Never"));
    // AdsEnabled was saved twice but appears once, still in first place: a repeated save replaces
    // the value and leaves the index alone.
    EXPECT_EQ(VellSaveSystem::SavedFileNames(), (std::vector<std::string>{"AdsEnabled", "Volume", "Name", "Roster"}));
    EXPECT_TRUE(log().Lines().empty());
}

// Pins the stored format, since a change to it would make values saved earlier unreadable. The
// index is itself an entry in the same form, a serialised list of names.
TEST_F(SaveSystemTest, StoredFormIsBase64OfTheSerialisedBytesUnderTheNameItselfInTheEncryptedLayer) {
    VellSaveSystem::SaveData(true, "AdsEnabled");
    EXPECT_EQ(SecurePrefs::GetString("AdsEnabled"), Base64::Encode(BinarySerializer::Serialize(true)));
    EXPECT_EQ(SecurePrefs::GetString("VellSaveSystemFileNames"),
              Base64::Encode(BinarySerializer::Serialize(BinarySerializer::TextList{"AdsEnabled"})));
    EXPECT_FALSE(PlayerPrefs::HasKey("AdsEnabled")) << "never in the clear";
}

// A missing value is an ordinary case and logs nothing, so a caller who must tell it from a stored
// 0 or false has to ask HasSavedFile.
TEST_F(SaveSystemTest, NothingStoredReadsAsTheDefaultOfTheType) {
    EXPECT_EQ(VellSaveSystem::LoadData<float>("Never"), 0.0f);
    EXPECT_FALSE(VellSaveSystem::LoadData<bool>("Never"));
    EXPECT_EQ(VellSaveSystem::LoadData<std::string>("Never"), "");
    EXPECT_TRUE(VellSaveSystem::LoadData<BinarySerializer::TextList>("Never").empty());
    EXPECT_TRUE(log().Lines().empty());
}

TEST_F(SaveSystemTest, AnotherTypeOrDamagedTextReadsAsTheDefaultWithAWarning) {
    VellSaveSystem::SaveData(std::string("Kiwi"), "Name");
    // The stored bytes are sound but hold text, so the type is checked on loading and the bytes
    // are not reinterpreted as a float.
    EXPECT_EQ(VellSaveSystem::LoadData<float>("Name"), 0.0f);
    EXPECT_GE(log().Count(LogLevel::Warning), 1);
    log().Clear();
    // Written past SaveData so that the text fails at the Base64 step, before any type can be
    // looked at.
    SecurePrefs::SetString("Hand", "not base64!");
    EXPECT_EQ(VellSaveSystem::LoadData<std::int32_t>("Hand"), 0);
    EXPECT_GE(log().Count(LogLevel::Warning), 1);
}

// The refusal comes before anything is written: neither the value nor the index entry exists
// afterwards, and not even an empty index is created.
TEST_F(SaveSystemTest, AnUnserialisableTypeIsRefusedAndNothingIsStored) {
    EXPECT_FALSE(VellSaveSystem::SaveData(NotSaveable{}, "Thing"));
    EXPECT_FALSE(VellSaveSystem::SaveData(1.0, "Double")) << "a double would silently narrow";
    EXPECT_EQ(log().CountContaining("ERROR: VellSaveSystem can only save Types that are Serializable!"), 2);
    EXPECT_FALSE(SecurePrefs::HasKey("Thing"));
    EXPECT_FALSE(VellSaveSystem::HasSavedFile("Thing"));
    EXPECT_FALSE(SecurePrefs::HasKey(VellSaveSystem::FileNamesPrefKey));
}

// The index shares its key space with the saved values, so its name is reserved. Replacing or
// deleting it alone would leave the values stored but no longer listed.
TEST_F(SaveSystemTest, TheIndexNameCannotBeOverwrittenOrDeletedOnItsOwn) {
    VellSaveSystem::SaveData(true, "AdsEnabled");
    EXPECT_FALSE(VellSaveSystem::SaveData(std::string("x"), "VellSaveSystemFileNames"));
    EXPECT_FALSE(VellSaveSystem::DeleteData("VellSaveSystemFileNames"));
    EXPECT_EQ(log().Count(LogLevel::Error), 2);
    EXPECT_EQ(VellSaveSystem::SavedFileNames(), (std::vector<std::string>{"AdsEnabled"}));
}

TEST_F(SaveSystemTest, DeleteDataDropsTheValueButKeepsTheName) {
    VellSaveSystem::SaveData(3.0f, "Volume");
    EXPECT_TRUE(VellSaveSystem::DeleteData("Volume"));
    EXPECT_EQ(VellSaveSystem::LoadData<float>("Volume"), 0.0f);
    EXPECT_FALSE(SecurePrefs::HasKey("Volume"));
    // HasSavedFile answers from the index, not from the value. After DeleteData it still says true
    // while LoadData returns the default.
    EXPECT_TRUE(VellSaveSystem::HasSavedFile("Volume"));
}

// Deletion walks the index, so only names saved through VellSaveSystem are removed. PlayerLevel
// was written directly to SecurePrefs, is not listed, and survives.
TEST_F(SaveSystemTest, DeleteAllSaveFilesDataTakesEveryIndexedValueAndTheIndexButNothingElse) {
    VellSaveSystem::SaveData(true, "AdsEnabled");
    VellSaveSystem::SaveData(std::string("Kiwi"), "Name");
    SecurePrefs::SetInt("PlayerLevel", 7); // someone else's value
    VellSaveSystem::DeleteAllSaveFilesData();
    EXPECT_FALSE(SecurePrefs::HasKey("AdsEnabled"));
    EXPECT_FALSE(SecurePrefs::HasKey("Name"));
    EXPECT_FALSE(SecurePrefs::HasKey(VellSaveSystem::FileNamesPrefKey));
    EXPECT_FALSE(VellSaveSystem::HasSavedFile("AdsEnabled"));
    EXPECT_EQ(SecurePrefs::GetInt("PlayerLevel"), 7);
    VellSaveSystem::DeleteAllSaveFilesData(); // no index: nothing to do
    EXPECT_EQ(SecurePrefs::GetInt("PlayerLevel"), 7);
    EXPECT_TRUE(log().Lines().empty());

    // The wider call clears the preferences without consulting the index, so PlayerLevel goes as
    // well.
    VellSaveSystem::DeleteAllPreferencesData();
    EXPECT_FALSE(SecurePrefs::HasKey("PlayerLevel"));
}

TEST_F(SaveSystemTest, ADamagedIndexIsReportedAndStartsAgain) {
    VellSaveSystem::SaveData(true, "AdsEnabled");
    // Valid Base64 of a bool where a list of names is expected, so decoding succeeds and the
    // damage shows only when the type is checked.
    SecurePrefs::SetString(VellSaveSystem::FileNamesPrefKey, Base64::Encode(BinarySerializer::Serialize(true)));
    EXPECT_FALSE(VellSaveSystem::HasSavedFile("AdsEnabled"));
    EXPECT_TRUE(log().Has(LogLevel::Error, "the index of saved names is damaged"));
    // The next save begins a new index with just its own name; AdsEnabled is not recovered into
    // it.
    EXPECT_TRUE(VellSaveSystem::SaveData(1.0f, "Volume"));
    EXPECT_EQ(VellSaveSystem::SavedFileNames(), (std::vector<std::string>{"Volume"}));
}

TEST_F(SaveSystemTest, ValuesOutliveTheWorldThatSavedThem) {
    VellSaveSystem::SaveData(std::string("Kiwi"), "Name");
    {
        World next; // a fresh run over the same data folder
        EXPECT_EQ(VellSaveSystem::LoadData<std::string>("Name"), "Kiwi");
        EXPECT_TRUE(VellSaveSystem::HasSavedFile("Name"));
    }
}

TEST_F(SaveSystemTest, InitStoresTheHasRunFlagOnceAndReadsAgreeWithWrites) {
    // The flag is static for the process; the fixture starts every test without it.
    EXPECT_FALSE(VellUniversalSavingManager::IsInit());
    // Has to be asked before Init to learn whether this is a first run, because Init stores the
    // flag and the answer is true from then on.
    EXPECT_FALSE(VellUniversalSavingManager::HasRunBefore());
    VellUniversalSavingManager::Init();
    EXPECT_TRUE(VellUniversalSavingManager::IsInit());
    EXPECT_TRUE(VellUniversalSavingManager::HasRunBefore());
    EXPECT_EQ(SecurePrefs::GetString("VellUniversalSavingManagerHasRun"), "True");
    VellUniversalSavingManager::SetHasRunBefore(false);
    EXPECT_EQ(SecurePrefs::GetString("VellUniversalSavingManagerHasRun"), "False");
    // Init has already run, so it returns without storing True again, and the False set just above
    // remains.
    VellUniversalSavingManager::Init(); // does nothing now
    EXPECT_FALSE(VellUniversalSavingManager::HasRunBefore());
    // The flag goes straight to SecurePrefs, so DeleteAllSaveFilesData, which follows the index,
    // does not reach it.
    EXPECT_FALSE(VellSaveSystem::HasSavedFile("VellUniversalSavingManagerHasRun")) << "not indexed";
}

TEST_F(SaveSystemTest, TheFacadeSurvivesSceneLoadsAndItsStorageCallsAreInert) {
    GameObject* go = Make("Saving");
    go->AddComponent<VellUniversalSavingManager>();
    // Adding the component is enough to move its object to the persistent scene; the test makes no
    // further call for it.
    EXPECT_EQ(go->GetScene(), World::kPersistentScene);
    EXPECT_EQ(VellUniversalSavingManager::Implementation(), nullptr);
    EXPECT_FALSE(VellUniversalSavingManager::IsConnectedToStorage());
    // No value at all, which callers can tell apart from an empty list of files.
    EXPECT_FALSE(VellUniversalSavingManager::ListAllSyncedFiles().has_value());
    EXPECT_EQ(VellUniversalSavingManager::GetSyncedFilePath("save.bin"), "");
}

TEST_F(SaveSystemTest, TheFileSaverWritesTheCountThenTheRecordAndReadsItBack) {
    EXPECT_TRUE(Vell_SaveSystem::saveData({}, "slot"));
    const std::string path = dataPath() + "/slot.bin";
    EXPECT_EQ(Vell_SaveSystem::GetPath("slot"), path);
    // An exact comparison: any permission for group or others fails it, as does an execute bit.
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    const auto bytes = FileBytes(path);
    // Four bytes of count and one byte of record. The count is little-endian, so 1, 0, 0, 0 reads
    // as 1 and agrees with the single byte after it.
    ASSERT_EQ(bytes.size(), 5u);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 4), (std::vector<std::uint8_t>{1, 0, 0, 0}));
    Vellora::DataToBeSaved data;
    EXPECT_TRUE(Vell_SaveSystem::loadData(data, "slot"));
    EXPECT_TRUE(log().Lines().empty());

    EXPECT_TRUE(Vell_SaveSystem::deleteData("slot"));
    EXPECT_FALSE(fs::exists(path));
    // False covers both a missing and a damaged file; only the damaged one logs, so the log is
    // what separates them.
    EXPECT_FALSE(Vell_SaveSystem::loadData(data, "slot"));
    EXPECT_TRUE(log().Lines().empty()) << "a missing file is no error";
    EXPECT_TRUE(Vell_SaveSystem::deleteData("slot")) << "already gone";
}

TEST_F(SaveSystemTest, DamagedFilesReadAsCorrupt) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // The first four bytes are a signed little-endian count: four ff bytes give -1, and ff ff ff
    // 7f gives 2147483647, far more than the one byte that follows. The count must be checked
    // against the file's size before it is used to reserve or read anything.
    const Case cases[] = {
        {"zero count", {0, 0, 0, 0, 9}},
        {"negative count", {0xff, 0xff, 0xff, 0xff, 9}},
        {"count beyond the file", {0xff, 0xff, 0xff, 0x7f, 9}},
        {"count without its bytes", {1, 0, 0, 0}},
        {"cut count", {1, 0}},
    };
    for (const Case& c : cases) {
        log().Clear();
        WriteFile(dataPath() + "/bad.bin", c.bytes);
        Vellora::DataToBeSaved data;
        EXPECT_FALSE(Vell_SaveSystem::loadData(data, "bad")) << c.what;
        EXPECT_EQ(log().CountContaining("Corrupt Data"), 1) << c.what;
    }
}

TEST_F(SaveSystemTest, FileNamesThatLeaveTheDataFolderAreRefused) {
    const fs::path outside = fs::path(dataPath()).parent_path() / "escaped.bin";
    // Covers a climb out of the folder, a subfolder, the parent itself, an empty name and a
    // backslash, which is refused even where the platform allows it in file names.
    for (const char* name : {"../escaped", "a/b", "..", "", "a\\b"}) {
        log().Clear();
        EXPECT_FALSE(Vell_SaveSystem::saveData({}, name)) << name;
        Vellora::DataToBeSaved data;
        EXPECT_FALSE(Vell_SaveSystem::loadData(data, name)) << name;
        EXPECT_FALSE(Vell_SaveSystem::deleteData(name)) << name;
        // One message each from saving, loading and deleting, so all three check the name for
        // themselves.
        EXPECT_EQ(log().CountContaining("a save name must be a plain file name"), 3) << name;
    }
    // This is where ../escaped would have landed once .bin was added.
    EXPECT_FALSE(fs::exists(outside));
}

TEST_F(SaveSystemTest, DeleteAllDataTakesTheSavesButLeavesThePreferencesAndTheirKey) {
    SecurePrefs::SetInt("PlayerLevel", 7);
    // Puts the preferences on disk before the deletion, so the checks below concern real files
    // beside the saves.
    PlayerPrefs::Save();
    Vell_SaveSystem::saveData({}, "one");
    Vell_SaveSystem::saveData({}, "two");
    Vell_SaveSystem::deleteAllData();
    EXPECT_FALSE(fs::exists(dataPath() + "/one.bin"));
    EXPECT_FALSE(fs::exists(dataPath() + "/two.bin"));
    // The key lies in the same folder as the saves, so the deletion has to pick out save files and
    // cannot simply empty the folder. Without the key the encrypted values could not be read
    // again.
    EXPECT_TRUE(fs::exists(dataPath() + "/prefs.key"));
    EXPECT_EQ(SecurePrefs::GetInt("PlayerLevel"), 7);
    World next; // the next run still reads it
    EXPECT_EQ(SecurePrefs::GetInt("PlayerLevel"), 7);
}

} // namespace
