/*
 * Checks the static prefs facades against a real data folder: values outlive one World and are
 * seen by the next, and with no folder to be found they last for the run, with a single error
 * line. The fixture supplies a data path and a log; the tests build further worlds on the same
 * folder or with the environment stripped.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/testing/WorldFixture.h"

using namespace engine;

namespace {

class PlayerPrefsTest : public test::WorldFixture {};

TEST_F(PlayerPrefsTest, FacadesKeepValuesInTheDataFolderAcrossWorlds) {
    PlayerPrefs::SetInt("Stitchies", 3);
    // Above 4294967295, so it would not fit in 32 bits.
    SecurePrefs::SetLong("LifetimeScore", 9000000000LL);
    EXPECT_EQ(PlayerPrefs::GetInt("Stitchies"), 3);
    EXPECT_FALSE(SecurePrefs::HasKey("Stitchies")); // the two layers are apart
    {
        World second; // a restart of the program over the same folder
        EXPECT_EQ(PlayerPrefs::GetInt("Stitchies"), 3);
        EXPECT_EQ(SecurePrefs::GetLong("LifetimeScore"), 9000000000LL);
        SecurePrefs::DeleteKey("LifetimeScore");
    }
    EXPECT_EQ(SecurePrefs::GetLong("LifetimeScore", -1), -1);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dataPath()) / StoredPrefs::FileName));
}

// Unsets a variable for one scope and puts it back after.
struct Unset {
    explicit Unset(const char* name) : name(name) {
        // Copied before unsetenv, which may invalidate the pointer getenv returned. A variable
        // that was not set leaves old empty, so the destructor does not create it.
        if (const char* v = std::getenv(name)) old = v;
        unsetenv(name);
    }
    ~Unset() {
        if (old) setenv(name, old->c_str(), 1);
    }
    const char* name;
    std::optional<std::string> old;
};

TEST_F(PlayerPrefsTest, WithNoDataFolderToBeFoundOneErrorLineAndValuesLastThisRun) {
    // Declared before the world, so the variables come back after it is destroyed.
    Unset own("FRUIT_DERBY_DATA_DIR"), xdg("XDG_DATA_HOME"), home("HOME");
    log().Clear();
    World run;
    PlayerPrefs::SetInt("Stitchies", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("Stitchies"), 3);
    EXPECT_FALSE(PrefsSystem::Of(run).Stored().IsPersistent());
    ASSERT_EQ(log().Lines().size(), 1u); // not a shared temporary folder in its place
    EXPECT_EQ(log().Lines()[0].text,
              "ERROR: (Application) no data folder: none of FRUIT_DERBY_DATA_DIR, XDG_DATA_HOME and HOME is set; "
              "nothing is kept after this run");
}

} // namespace
