#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/testing/WorldFixture.h"

using namespace engine;

namespace {

class PlayerPrefsTest : public test::WorldFixture {};

TEST_F(PlayerPrefsTest, FacadesKeepValuesInTheDataFolderAcrossWorlds) {
    PlayerPrefs::SetInt("Stitchies", 3);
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

} // namespace
