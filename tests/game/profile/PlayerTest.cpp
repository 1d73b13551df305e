/*
 * Exercises the player profile: experience and levels, skill points and ratings, consumables,
 * purchase grants, lifetime totals, and how they are stored. The profile's values are static and
 * shared by the whole program, while a live component supplies the tuning and the achievement
 * identifiers. Tests therefore reset the statics, seed SecurePrefs where needed, and only then
 * create the component, since creating it loads the store. Results are read back from the static
 * getters, the store, the analytics recorder and the scripted services. A restart is imitated by
 * dropping the component and the statics but keeping the store.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/ScriptedGameServices.h"
#include "engine/testing/WorldFixture.h"
#include "framework/core/AnalyticsRecorder.h"
#include "game/profile/GameCenterOptions.h"
#include "game/profile/Player.h"

using namespace engine;
using game::Player;

namespace {

// Resets the profile's statics on both sides of a test, because they outlive the world and would
// otherwise carry one test's levels and items into the next.
class PlayerTest : public test::WorldFixture {
protected:
    PlayerTest() : analytics(true), services(world().AddSystem<ScriptedGameServices>()) { Player::ResetStatics(); }
    ~PlayerTest() override { Player::ResetStatics(); }
    std::vector<std::pair<std::string, double>> Achievements() const {
        std::vector<std::pair<std::string, double>> out;
        for (const auto& r : services.GetAchievementReports()) out.emplace_back(r.achievementId, r.fraction);
        return out;
    }
    Player* MakeProfile() { return Make("Player")->AddComponent<Player>(); }
    /// Ends this program's profile and starts another over the same data folder.
    Player* Restart() {
        // The old object goes first, so that the new one finds no existing profile and does not
        // end up as an idle copy. Pointers returned earlier by MakeProfile are invalid from here
        // on. The stored preferences are left alone, which is what lets the new profile read them
        // back.
        if (Player* p = Player::Instance()) world().DestroyImmediate(&p->GetGameObject());
        Player::ResetStatics();
        second = std::make_unique<World>();
        return second->CreateGameObject("Player")->AddComponent<Player>();
    }
    std::vector<std::string> LevelUpEvents() const {
        std::vector<std::string> levels;
        for (const auto& c : analytics.recorder.calls) {
            if (c.name != "m_Stats_LevelUp") continue;
            EXPECT_EQ(c.parameters.size(), 1u);
            // A missing parameter becomes "?" so that the comparison in the test fails with a
            // readable list; calling at() without the check would throw instead.
            levels.push_back(c.parameters.count("Level") ? c.parameters.at("Level") : "?");
        }
        return levels;
    }

    testkit::ScopedAnalytics analytics;
    ScriptedGameServices& services;
    std::unique_ptr<World> second;
};

// Creating the component is enough to load the profile: no frame is run before the values are
// checked. The object also moves to the persistent scene.
TEST_F(PlayerTest, FreshInstallationReadsTheDefaults) {
    EXPECT_FALSE(Player::IsLoaded());
    Player* p = MakeProfile();
    EXPECT_EQ(Player::Instance(), p);
    EXPECT_TRUE(Player::IsLoaded());
    EXPECT_EQ(p->GetGameObject().GetScene(), World::kPersistentScene);
    EXPECT_EQ(Player::CurrentLevel(), 0);
    EXPECT_EQ(Player::CurrentExperience(), 0);
    EXPECT_EQ(Player::SkillPoints(), 1);
    EXPECT_EQ(Player::ContactRating(), 0);
    EXPECT_EQ(Player::Power(), 0);
    EXPECT_EQ(Player::Vision(), 0);
    EXPECT_EQ(Player::MinVision(), 0);
    EXPECT_EQ(Player::MaxVision(), 10);
    EXPECT_EQ(Player::Zip(), 10);
    EXPECT_EQ(Player::Zoom(), 10);
    EXPECT_EQ(Player::Zoop(), 10);
    for (int64_t v : {Player::LifetimeDistance(), Player::LifetimeScore(), Player::ZoomDistance(), Player::ZipDistance()})
        EXPECT_EQ(v, 0);
    for (int v : {Player::ZoomUsed(), Player::ZipUsed(), Player::ZoomCollected(), Player::ZipCollected(),
                  Player::NumPurchases()})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(Player::ExperienceToNextLevel(), 1000);
    EXPECT_EQ(Player::SkillPointsPerLevel(), 1);
    // Loading stores nothing.
    EXPECT_FALSE(SecurePrefs::HasKey("Zip"));
    EXPECT_FALSE(SecurePrefs::HasKey("CurrentLevel"));
}

TEST_F(PlayerTest, RequirementPerLevelInSinglePrecisionAndNoneAtTheTop) {
    MakeProfile();
    // Each entry is 1000 times a power of 1.25 with the fraction dropped: level 2 needs 1562.5,
    // which becomes 1562, and level 18 needs 55511. Levels count from 0 to 19, so there are 19
    // requirements, and level 19 answers -1 because nothing follows it.
    const int64_t expected[] = {1000, 1250, 1562, 1953, 2441, 3051, 3814, 4768, 5960, 7450,
                                9313, 11641, 14551, 18189, 22737, 28421, 35527, 44408, 55511};
    int64_t total = 0;
    for (int level = 0; level < 19; ++level) {
        Player::SetCurrentLevel(level);
        EXPECT_EQ(Player::ExperienceToNextLevel(), expected[level]) << "level " << level;
        total += Player::ExperienceToNextLevel();
    }
    EXPECT_EQ(total, 273547);
    Player::SetCurrentLevel(19);
    EXPECT_EQ(Player::ExperienceToNextLevel(), -1);
    Player::SetCurrentLevel(40); // kept at the top
    EXPECT_EQ(Player::CurrentLevel(), 19);
    EXPECT_EQ(SecurePrefs::GetInt("CurrentLevel"), 19);
}

TEST_F(PlayerTest, AllTheExperienceToTheTopGainsNineteenLevelsOneEventEach) {
    MakeProfile();
    // Exactly the sum of the 19 requirements, so one call climbs from level 0 to 19 and leaves no
    // experience over. The starting skill point plus one for each level makes 20.
    Player::AddXp(273547);
    EXPECT_EQ(Player::CurrentLevel(), 19);
    EXPECT_EQ(Player::CurrentExperience(), 0);
    EXPECT_EQ(Player::SkillPoints(), 20);
    std::vector<std::string> want;
    // Events carry the level counted from 1, so reaching level 1 reports "2" and reaching level 19
    // reports "20".
    for (int l = 2; l <= 20; ++l) want.push_back(std::to_string(l));
    EXPECT_EQ(LevelUpEvents(), want);
    EXPECT_EQ(SecurePrefs::GetInt("CurrentLevel"), 19);
    // Experience is kept as decimal text, unlike the level and the skill points, which are stored
    // as integers.
    EXPECT_EQ(SecurePrefs::GetString("CurrentExperience"), "0");
    EXPECT_EQ(SecurePrefs::GetInt("SkillPoints"), 20);
}

TEST_F(PlayerTest, ExperienceArithmeticAcrossLevels) {
    struct Case {
        int level;
        int64_t xp;
        int64_t add;
        int endLevel;
        int64_t endXp;
        std::vector<std::string> events;
    };
    // What remains after a level is paid for counts toward the next: 1249 - 1000 leaves 249 at
    // level 1. Experience already held counts too: at level 3, 100 + 4294 = 4394 pays for 1953 +
    // 2441 and ends at level 5 with 0. From level 18, 60000 - 55511 leaves 4489 at the top.
    const Case cases[] = {
        {0, 0, 999, 0, 999, {}},
        {0, 0, 1249, 1, 249, {"2"}},       // 249 < 1250
        {0, 0, 2250, 2, 0, {"2", "3"}},    // exactly two requirements
        {0, 500, 500, 1, 0, {"2"}},
        {3, 100, 4294, 5, 0, {"5", "6"}}, // 1953 + 2441 - 100
        {18, 0, 60000, 19, 4489, {"20"}},
        {19, 5, 100000, 19, 100005, {}},   // the top: experience only accumulates
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " + " + std::to_string(c.add));
        // The statics must be cleared before the store is seeded and the profile made, or values
        // from the previous case could stay in place of the seeded ones.
        Player::ResetStatics();
        SecurePrefs::SetInt("CurrentLevel", c.level);
        SecurePrefs::SetLong("CurrentExperience", c.xp);
        SecurePrefs::SetInt("SkillPoints", 0);
        Player* p = MakeProfile();
        analytics.recorder.calls.clear();
        Player::AddXp(c.add);
        EXPECT_EQ(Player::CurrentLevel(), c.endLevel);
        EXPECT_EQ(Player::CurrentExperience(), c.endXp);
        // Skill points were seeded with 0 and the default tuning gives one per level, so the total
        // equals the number of levels gained.
        EXPECT_EQ(Player::SkillPoints(), c.endLevel - c.level);
        EXPECT_EQ(LevelUpEvents(), c.events);
        EXPECT_EQ(SecurePrefs::GetLong("CurrentExperience", -1), c.endXp);
        // Without this the next MakeProfile would find a live profile and produce an idle second
        // copy.
        world().DestroyImmediate(&p->GetGameObject());
    }
}

TEST_F(PlayerTest, TuningOfTheLiveProfileSetsRequirementAndSkillPoints) {
    Player* p = MakeProfile();
    p->ExperienceBase = 10;
    p->ExperienceRatio = 2.0f;
    p->skillPointsPerLevel = 3;
    // The requirements are 10, 20 and 40 under this tuning. Two levels at 3 points each add 6 to
    // the starting skill point.
    Player::AddXp(35); // 10 + 20, 5 left toward 40
    EXPECT_EQ(Player::CurrentLevel(), 2);
    EXPECT_EQ(Player::CurrentExperience(), 5);
    EXPECT_EQ(Player::SkillPoints(), 1 + 6);
    EXPECT_EQ(Player::ExperienceToNextLevel(), 40);
    p->ExperienceBase = 0; // a bad tuning gains nothing rather than looping
    Player::AddXp(1000);
    EXPECT_EQ(Player::CurrentLevel(), 2);
}

// Loading clamps a stored level into 0 to 19. A level of 25 then behaves like the real top, where
// added experience accumulates without a level-up event.
TEST_F(PlayerTest, StoredLevelOutsideTheRangeIsClamped) {
    SecurePrefs::SetInt("CurrentLevel", 25);
    MakeProfile();
    EXPECT_EQ(Player::CurrentLevel(), 19);
    EXPECT_EQ(Player::ExperienceToNextLevel(), -1);
    Player::AddXp(10);
    EXPECT_EQ(Player::CurrentLevel(), 19);
    EXPECT_EQ(Player::CurrentExperience(), 10);
    EXPECT_TRUE(LevelUpEvents().empty());

    SecurePrefs::SetInt("CurrentLevel", -4);
    Restart();
    EXPECT_EQ(Player::CurrentLevel(), 0);
    EXPECT_EQ(Player::ExperienceToNextLevel(), 1000);
}

// The whole text has to be a number that fits 64 bits: a trailing letter or an overflow gives 0,
// not a partial or wrapped value. 9000000000 does not fit 32 bits but reads back intact.
TEST_F(PlayerTest, DecimalTextThatDoesNotParseReadsAsTheDefault) {
    SecurePrefs::SetString("CurrentExperience", "12x");
    SecurePrefs::SetString("LifetimeScore", "");
    SecurePrefs::SetString("LifetimeDistance", "99999999999999999999"); // beyond 64 bits
    SecurePrefs::SetString("ZipDistance", "9000000000");
    MakeProfile();
    EXPECT_EQ(Player::CurrentExperience(), 0);
    EXPECT_EQ(Player::LifetimeScore(), 0);
    EXPECT_EQ(Player::LifetimeDistance(), 0);
    EXPECT_EQ(Player::ZipDistance(), 9000000000LL);
}

TEST_F(PlayerTest, RatingsSpendSkillPointsUpToTheirCapsAndReportTheMaximum) {
    Player* p = MakeProfile();
    p->maxPowerAchievementID = "QXBLFRACH07";
    p->maxContactAchievementID = "QXBLFRACH08";
    Player::AddPower(); // the one skill point of a new profile
    EXPECT_EQ(Player::Power(), 1);
    EXPECT_EQ(Player::SkillPoints(), 0);
    Player::AddPower(); // none left
    Player::AddContactRating();
    Player::AddVision();
    EXPECT_EQ(Player::Power(), 1);
    EXPECT_EQ(Player::ContactRating(), 0);
    EXPECT_EQ(Player::Vision(), 0);

    // Zero and negative amounts are ignored, so this call cannot be used to take points away.
    Player::AddSkillPoints(0);
    Player::AddSkillPoints(-3);
    EXPECT_EQ(Player::SkillPoints(), 0);
    Player::AddSkillPoints(32);
    EXPECT_EQ(SecurePrefs::GetInt("SkillPoints"), 32);
    // Twelve rounds overshoot the cap of 10 on purpose. Power needs 9 more raises, the other two
    // ratings 10 each, which costs 29 of the 32 points; attempts at the cap cost nothing.
    for (int i = 0; i < 12; ++i) {
        Player::AddPower();
        Player::AddContactRating();
        Player::AddVision();
    }
    EXPECT_EQ(Player::Power(), 10);
    EXPECT_EQ(Player::ContactRating(), 10);
    EXPECT_EQ(Player::Vision(), 10);
    EXPECT_EQ(Player::SkillPoints(), 32 - 9 - 10 - 10);
    EXPECT_EQ(SecurePrefs::GetInt("Power"), 10);
    EXPECT_EQ(SecurePrefs::GetInt("ContactRating"), 10);
    EXPECT_EQ(SecurePrefs::GetInt("Vision"), 10);
    EXPECT_EQ(SecurePrefs::GetInt("SkillPoints"), 3);
    // Power reaches 10 first; each contact raise after it reports power again, the last both.
    using Sub = std::vector<std::pair<std::string, double>>;
    // In the ninth round power reaches 10 and reports, then contact rises to 9 and reports power
    // again. In the tenth, contact reaches 10 and reports both, which makes four. Vision raises
    // and attempts at the cap add no report.
    EXPECT_EQ(Achievements(), (Sub{{"QXBLFRACH07", 1.0}, {"QXBLFRACH07", 1.0}, {"QXBLFRACH07", 1.0}, {"QXBLFRACH08", 1.0}}));
    Step(); // the service answers a frame later
    EXPECT_EQ(log().CountContaining("Successfully reported achievement progress"), 4);
}

// Reporting needs both a live component and an identifier. The raise itself needs neither: it
// takes the seeded 9 and the single skill point from the store and saves 10.
TEST_F(PlayerTest, RatingRaisesWithoutAProfileObjectOrIdentifierReportNothing) {
    SecurePrefs::SetInt("SkillPoints", 1);
    SecurePrefs::SetInt("Power", 9);
    Player::AddPower(); // no live object: stored, nothing reported
    EXPECT_EQ(Player::Power(), 10);
    EXPECT_EQ(SecurePrefs::GetInt("Power"), 10);
    EXPECT_TRUE(Achievements().empty());
    Player* p = MakeProfile();
    p->CheckAchievements();
    EXPECT_TRUE(Achievements().empty());
    EXPECT_TRUE(log().Has(LogLevel::Warning, "Player: no achievement identifier is set for maximum power"));
}

TEST_F(PlayerTest, ConsumablesByExactTypeNeverBelowZero) {
    MakeProfile();
    struct Case {
        const char* type;
        int amount;
        bool save;
        int zip, zoom;
        int storedZip, storedZoom; // -1: not stored
    };
    // Rows build on each other, starting from 10 of each. Taking 20 from 10 Zoom stops at 0. With
    // save false only the held Zip drops to 12, and the later Zoom save leaves the stored Zip at
    // 13, so saving writes just the item that changed.
    const Case cases[] = {
        {"zip", 5, true, 10, 10, -1, -1}, // letter case counts
        {"ZIP", 5, true, 10, 10, -1, -1},
        {"Zoop", 5, true, 10, 10, -1, -1},
        {"Zoom", -20, true, 10, 0, -1, 0},
        {"Zip", 3, true, 13, 0, 13, 0},
        {"Zip", -1, false, 12, 0, 13, 0}, // held only
        {"Zoom", 1, true, 12, 1, 13, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.amount));
        Player::AddConsumable(c.type, c.amount, c.save);
        EXPECT_EQ(Player::Zip(), c.zip);
        EXPECT_EQ(Player::Zoom(), c.zoom);
        EXPECT_EQ(SecurePrefs::GetInt("Zip", -1), c.storedZip);
        EXPECT_EQ(SecurePrefs::GetInt("Zoom", -1), c.storedZoom);
    }
    // 12 + 2147483647 would overflow an int, so the count has to stop at the largest value instead
    // of wrapping to a negative one.
    Player::AddConsumable("Zip", 2147483647);
    EXPECT_EQ(Player::Zip(), 2147483647);
}

TEST_F(PlayerTest, GrantsByItemIndex) {
    struct Case {
        int index;
        int zoom, zip;
        const char* event;
        const char* pack;
    };
    // Packs add 6, 24 or 112 to the default 10: indexes 0 to 2 go to Zoom and 3 to 5 to Zip.
    // Indexes 6 and 7 add two of one item without an event. Outside 0 to 7 nothing is granted,
    // though the purchase is still counted.
    const Case cases[] = {
        {0, 16, 10, "iap_ZoomSuccess", "Six Pack"}, {1, 34, 10, "iap_ZoomSuccess", "Case"},
        {2, 122, 10, "iap_ZoomSuccess", "Keg"},     {3, 10, 16, "iap_ZipSuccess", "Six Pack"},
        {4, 10, 34, "iap_ZipSuccess", "Case"},      {5, 10, 122, "iap_ZipSuccess", "Keg"},
        {6, 12, 10, nullptr, nullptr},              {7, 10, 12, nullptr, nullptr},
        {-1, 10, 10, nullptr, nullptr},             {8, 10, 10, nullptr, nullptr},
    };
    int purchases = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("index " + std::to_string(c.index));
        Player::ResetStatics();
        // Removing both keys brings each case back to the default of 10. NumPurchases is left
        // stored, so the count keeps growing from case to case, as the purchase number in the
        // events shows.
        SecurePrefs::DeleteKey("Zip");
        SecurePrefs::DeleteKey("Zoom");
        SecurePrefs::SetInt("SelectedItemIndex", c.index);
        SecurePrefs::SetInt("CurrentLevel", 4);
        Player* p = MakeProfile();
        analytics.recorder.calls.clear();
        // The item comes from the stored SelectedItemIndex; the product text passed here has no
        // influence on the grant.
        p->PurchaseSucceeded("ignored.product");
        ++purchases;
        EXPECT_EQ(Player::NumPurchases(), purchases);
        EXPECT_EQ(SecurePrefs::GetInt("NumPurchases"), purchases);
        EXPECT_EQ(Player::Zoom(), c.zoom);
        EXPECT_EQ(Player::Zip(), c.zip);
        // A default of 10 covers the item that was not granted, whose key may be absent after the
        // deletion above.
        EXPECT_EQ(SecurePrefs::GetInt("Zoom", 10), c.zoom);
        EXPECT_EQ(SecurePrefs::GetInt("Zip", 10), c.zip);
        // Reading with 99 as the default tells a stored -1 apart from a missing key. The pick is
        // cleared even when the index granted nothing.
        EXPECT_EQ(SecurePrefs::GetInt("SelectedItemIndex", 99), -1);
        if (c.event) {
            // PlayerLevel counts from 1, so the stored level 4 is sent as "5".
            const testkit::AnalyticsCall want{"event", c.event,
                                              {{"Amount", c.pack},
                                               {"Purchase#", std::to_string(purchases)},
                                               {"PlayerLevel", "5"}}};
            EXPECT_EQ(analytics.recorder.calls, std::vector<testkit::AnalyticsCall>{want});
        } else {
            EXPECT_TRUE(analytics.recorder.calls.empty());
        }
        world().DestroyImmediate(&p->GetGameObject());
    }
}

// The grant and the level gain must not depend on analytics: Zoom still goes from 10 to 122 and
// the level to 1, while the recorder receives no event.
TEST_F(PlayerTest, PackEventsWaitForAnalyticsToBeInitialised) {
    Vellora::VellAnalyticsManager::SetImplementation(&analytics.recorder); // installed, not initialised
    SecurePrefs::SetInt("SelectedItemIndex", 2);
    Player* p = MakeProfile();
    p->PurchaseSucceeded("");
    Player::AddXp(1000);
    EXPECT_EQ(Player::Zoom(), 122);
    EXPECT_EQ(Player::CurrentLevel(), 1);
    EXPECT_TRUE(analytics.recorder.calls.empty());
}

TEST_F(PlayerTest, SpecificPurchaseAddsWhatItNamesAndClearsThePick) {
    Player* p = MakeProfile();
    SecurePrefs::SetInt("SelectedItemIndex", 3);
    // Each flag decides whether the amount after it counts, so the 7 for Zip is ignored here. The
    // stored pick of 3 grants nothing either; it is only set to -1.
    p->SpecificPurchaseSucceeded(true, 5, false, 7);
    EXPECT_EQ(Player::Zoom(), 15);
    EXPECT_EQ(Player::Zip(), 10);
    EXPECT_EQ(SecurePrefs::GetInt("Zoom"), 15);
    EXPECT_EQ(SecurePrefs::GetInt("SelectedItemIndex", 99), -1);
    p->SpecificPurchaseSucceeded(true, 1, true, 2);
    EXPECT_EQ(Player::Zoom(), 16);
    EXPECT_EQ(Player::Zip(), 12);
    EXPECT_EQ(Player::NumPurchases(), 0); // only item-index grants count
}

// The 64-bit totals are stored as decimal text and the smaller counts as integers, so the two
// kinds are read back with different getters.
TEST_F(PlayerTest, LifetimeTotalsStoreNegativeInputAsZero) {
    MakeProfile();
    Player::SetLifetimeScore(9000000000LL);
    EXPECT_EQ(SecurePrefs::GetString("LifetimeScore"), "9000000000");
    Player::SetLifetimeScore(-5);
    EXPECT_EQ(Player::LifetimeScore(), 0);
    EXPECT_EQ(SecurePrefs::GetString("LifetimeScore"), "0");
    Player::SetLifetimeDistance(-1);
    Player::SetZoomDistance(-100);
    Player::SetZipDistance(-7);
    Player::SetZoop(-2);
    for (const char* key : {"LifetimeDistance", "ZoomDistance", "ZipDistance"})
        EXPECT_EQ(SecurePrefs::GetString(key), "0") << key;
    EXPECT_EQ(SecurePrefs::GetInt("Zoop", -1), 0);
    // Adding to a total means reading it and setting the sum. The earlier -1 was held as 0, so the
    // result is 412, not 411.
    Player::SetLifetimeDistance(Player::LifetimeDistance() + 412);
    Player::SetZipUsed(3);
    Player::SetZoomCollected(2);
    EXPECT_EQ(SecurePrefs::GetString("LifetimeDistance"), "412");
    EXPECT_EQ(SecurePrefs::GetInt("ZipUsed"), 3);
    EXPECT_EQ(SecurePrefs::GetInt("ZoomCollected"), 2);
}

// The neighbouring counters get different values so that two swapped keys would show up after the
// restart.
TEST_F(PlayerTest, ProfileSurvivesARestart) {
    Player* p = MakeProfile();
    p->ExperienceBase = 1000;
    // 1300 pays the first 1000 and leaves 300 at level 1. The gained skill point makes 2, and
    // AddPower then spends one, hence the single point expected after the restart.
    Player::AddXp(1300);
    Player::AddPower();
    // The save argument is left out in both calls, and the amounts still survive the restart, so
    // saving is the default.
    Player::AddConsumable("Zip", -4);
    Player::AddConsumable("Zoom", 5);
    Player::SetZoop(3);
    Player::SetLifetimeScore(9000000000LL);
    Player::SetLifetimeDistance(321);
    Player::SetZoomDistance(11);
    Player::SetZipDistance(12);
    Player::SetZoomUsed(1);
    Player::SetZipUsed(2);
    Player::SetZoomCollected(3);
    Player::SetZipCollected(4);
    Player::SetNumPurchases(5);

    Restart();
    EXPECT_EQ(Player::CurrentLevel(), 1);
    EXPECT_EQ(Player::CurrentExperience(), 300);
    EXPECT_EQ(Player::Power(), 1);
    EXPECT_EQ(Player::SkillPoints(), 1);
    EXPECT_EQ(Player::Zip(), 6);
    EXPECT_EQ(Player::Zoom(), 15);
    EXPECT_EQ(Player::Zoop(), 3);
    EXPECT_EQ(Player::LifetimeScore(), 9000000000LL);
    EXPECT_EQ(Player::LifetimeDistance(), 321);
    EXPECT_EQ(Player::ZoomDistance(), 11);
    EXPECT_EQ(Player::ZipDistance(), 12);
    EXPECT_EQ(Player::ZoomUsed(), 1);
    EXPECT_EQ(Player::ZipUsed(), 2);
    EXPECT_EQ(Player::ZoomCollected(), 3);
    EXPECT_EQ(Player::ZipCollected(), 4);
    EXPECT_EQ(Player::NumPurchases(), 5);
}

// A setter that worked from unloaded statics would write class defaults over a stored profile.
// Getters do not load, so a value read this early can differ from the stored one; the first
// storing call loads everything, not just the item it changes.
TEST_F(PlayerTest, AWriteBeforeTheProfileLoadsReadsTheStoreFirst) {
    SecurePrefs::SetInt("Zip", 3);
    SecurePrefs::SetInt("Zoom", 7);
    SecurePrefs::SetInt("CurrentLevel", 4);
    SecurePrefs::SetInt("SkillPoints", 0);
    ASSERT_FALSE(Player::IsLoaded());
    EXPECT_EQ(Player::Zip(), 10); // a read before the boot sees the class default
    Player::AddConsumable("Zip", 1);
    EXPECT_TRUE(Player::IsLoaded());
    EXPECT_EQ(SecurePrefs::GetInt("Zip"), 4); // not 11
    EXPECT_EQ(Player::Zoom(), 7);
    EXPECT_EQ(Player::CurrentLevel(), 4);
    Player::AddSkillPoints(2);
    EXPECT_EQ(SecurePrefs::GetInt("SkillPoints"), 2);
    EXPECT_EQ(SecurePrefs::GetInt("Zoom"), 7);

    // Clearing the statics makes the profile unloaded again while the store keeps its Zip of 4,
    // which a setter for an unrelated value must bring back.
    Player::ResetStatics();
    Player::SetLifetimeScore(5); // any storing setter loads first
    EXPECT_EQ(Player::Zip(), 4);
}

TEST_F(PlayerTest, DebugResetsStoreWhatTheyZero) {
    MakeProfile();
    Player::AddSkillPoints(5);
    Player::AddPower();
    Player::AddContactRating();
    Player::AddVision();
    // 2500 pays 1000 and 1250, so the profile stands at level 2 with 250 left, and the resets have
    // something to undo in each group.
    Player::AddXp(2500);
    Player::ResetSkills();
    Player::ResetConsumables();
    EXPECT_EQ(Player::CurrentLevel(), 0);
    EXPECT_EQ(Player::CurrentExperience(), 0);
    // ResetSkills goes back to the one point of a new profile, not to zero.
    EXPECT_EQ(Player::SkillPoints(), 1);
    EXPECT_EQ(Player::Zip() + Player::Zoop() + Player::Zoom(), 0);

    Restart();
    EXPECT_EQ(Player::CurrentLevel(), 0);
    EXPECT_EQ(Player::CurrentExperience(), 0);
    EXPECT_EQ(Player::SkillPoints(), 1);
    EXPECT_EQ(Player::Power(), 0);
    EXPECT_EQ(Player::ContactRating(), 0);
    EXPECT_EQ(Player::Vision(), 0);
    // A zero here proves the reset was stored, since a missing key would read as the default of
    // 10.
    EXPECT_EQ(Player::Zip(), 0);
    EXPECT_EQ(Player::Zoop(), 0);
    EXPECT_EQ(Player::Zoom(), 0);
}

TEST_F(PlayerTest, ASecondProfileObjectStaysIdle) {
    Player* first = MakeProfile();
    Player* copy = MakeProfile();
    EXPECT_EQ(Player::Instance(), first);
    EXPECT_TRUE(log().Has(LogLevel::Warning, "Player: a profile already exists; this copy stays idle"));
    // Destroying the idle copy must not clear the instance, which still belongs to the first
    // object. Only destroying that one leaves no profile.
    world().DestroyImmediate(&copy->GetGameObject());
    EXPECT_EQ(Player::Instance(), first);
    copy = nullptr;
    world().DestroyImmediate(&first->GetGameObject());
    EXPECT_EQ(Player::Instance(), nullptr);
    // With no live component to supply the tuning, the getter falls back to 1.
    EXPECT_EQ(Player::SkillPointsPerLevel(), 1);
}

} // namespace
