// The roster: what each sequence of operations leaves in the plain preferences, the order of the
// map against the name list's, loading (and what it skips), browsing, and refused names.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/testing/WorldFixture.h"
#include "samples/characters/VellPlayer.h"

using namespace engine;
using samples::CharacterRecord;
using samples::VellCharacterData;
using samples::VellPlayer;

namespace {

using Names = std::vector<std::string>;

class RosterTest : public test::WorldFixture {
protected:
    // The roster reads the preferences while the component is being added, without a frame being
    // stepped, so a test must store its keys before calling this. The object's name is what
    // appears as "(Roster)" in the warnings.
    VellPlayer* NewRoster() { return Make("Roster")->AddComponent<VellPlayer>(); }
    // Puts the name into the configuration, so that records can be told apart: Record("A") has
    // "brawler|hair|brawler__A".
    static CharacterRecord Record(const std::string& name, const std::string& model = "brawler") {
        auto r = std::make_shared<VellCharacterData>(name);
        r->SetCharacterModel(model);
        r->SetConfiguration(model + "|hair|" + model + "__" + name);
        return r;
    }
    // Uses the same text as key and as the record's own name; tests that need the two to differ
    // call AddCharacter themselves.
    static void Add(VellPlayer* roster, const std::string& name) { roster->AddCharacter(name, Record(name)); }
    // Reads the numbered keys from character0 up to count - 1, the order in which the roster saved
    // its map.
    static Names Stored(int count) {
        Names out;
        for (int i = 0; i < count; ++i) out.push_back(PlayerPrefs::GetString("character" + std::to_string(i)));
        return out;
    }
    static Names ListedNames(const std::vector<CharacterRecord>& records) {
        Names out;
        for (const CharacterRecord& r : records) out.push_back(r->Name());
        return out;
    }
};

TEST_F(RosterTest, SavesWriteTheWholeRosterAndLeaveOldKeys) {
    VellPlayer* roster = NewRoster();
    Add(roster, "A");
    Add(roster, "B");
    EXPECT_FALSE(PlayerPrefs::HasKey("numCharacters")); // adding stores nothing
    // This is the stored count, not the size of the map: it stays 0 after two additions and
    // becomes 2 with the save.
    EXPECT_EQ(roster->NumCharacters(), 0);
    roster->SaveCharacters();
    EXPECT_EQ(PlayerPrefs::GetInt("numCharacters"), 2);
    EXPECT_EQ(roster->NumCharacters(), 2);
    EXPECT_EQ(Stored(2), (Names{"A", "B"}));
    EXPECT_EQ(PlayerPrefs::GetString("AllCharacterNames"), "A|B|");
    const Json a = Json::parse(PlayerPrefs::GetString("A"));
    // Compared as parsed values, so the spacing of the stored text does not matter.
    EXPECT_EQ(a, (Json{{"_name", "A"}, {"_characterModel", "brawler"}, {"_configuration", "brawler|hair|brawler__A"}}));

    roster->RemoveCharacter("B"); // saves by itself
    EXPECT_EQ(PlayerPrefs::GetInt("numCharacters"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("AllCharacterNames"), "A|");
    // The removed character's numbered key and its record stay behind. They are no longer reached,
    // because the count and the name list leave them out.
    EXPECT_EQ(PlayerPrefs::GetString("character1"), "B");
    EXPECT_EQ(Json::parse(PlayerPrefs::GetString("B"))["_name"], "B");

    // A marker text, to show that removing an unknown name still writes the whole roster.
    PlayerPrefs::SetString("AllCharacterNames", "stale");
    roster->RemoveCharacter("nobody"); // still rewrites
    EXPECT_EQ(PlayerPrefs::GetString("AllCharacterNames"), "A|");
    roster->RenameCharacter("A", "Z");
    EXPECT_NE(roster->GetCharacter("A"), nullptr);

    // The map's name is the key, whatever the record calls itself.
    roster->AddCharacter("Alias", Record("Real"));
    // Numbered keys, name list and record key all use "Alias", while the record's text keeps
    // "Real". A later load goes by the name inside the record, as the row "listed under another
    // key" in the loading test shows.
    roster->SaveCharacters();
    EXPECT_EQ(Stored(2), (Names{"A", "Alias"}));
    EXPECT_EQ(Json::parse(PlayerPrefs::GetString("Alias"))["_name"], "Real");
    EXPECT_EQ(PlayerPrefs::GetString("AllCharacterNames"), "A|Alias|");
}

TEST_F(RosterTest, FreedPlacesAreReusedLastFreedFirstWhileTheNameListKeepsInsertionOrder) {
    // Each row plays its operations on an empty roster, then compares the map's order with the
    // name list's order, which may differ once something has been removed.
    struct Row {
        const char* what;
        std::vector<std::string> ops; // "+X" adds X, "-X" removes X
        Names mapOrder, listOrder;
    };
    // With "+A +B +C -A -B +D +E", A frees place 0 and B frees place 1. D takes place 1, the last
    // one freed, and E takes place 0, so the map reads E, D, C. The name list simply appends,
    // giving C, D, E. Adding a name again changes neither order.
    const Row rows[] = {
        {"additions only", {"+A", "+B", "+C"}, {"A", "B", "C"}, {"A", "B", "C"}},
        {"one place freed", {"+A", "+B", "+C", "-A", "+D"}, {"D", "B", "C"}, {"B", "C", "D"}},
        {"two freed, the last first", {"+A", "+B", "+C", "-A", "-B", "+D", "+E"}, {"E", "D", "C"}, {"C", "D", "E"}},
        {"a name added twice", {"+A", "+B", "+A"}, {"A", "B"}, {"A", "B"}},
        {"the last removed", {"+A", "+B", "-B", "+C"}, {"A", "C"}, {"A", "C"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        PlayerPrefs::DeleteAll();
        VellPlayer* roster = NewRoster();
        for (const std::string& op : r.ops) {
            // The first character is the operation and the rest is the name.
            if (op[0] == '+') Add(roster, op.substr(1));
            else roster->RemoveCharacter(op.substr(1));
        }
        roster->SaveCharacters();
        EXPECT_EQ(ListedNames(roster->GetAllCharacters()), r.mapOrder);
        EXPECT_EQ(roster->CharacterNameList(), r.listOrder);
        // The numbered keys follow the map's order, not the name list's.
        EXPECT_EQ(Stored(int(r.mapOrder.size())), r.mapOrder);

        // The next run reads the saved order back into both.
        world().DestroyImmediate(&roster->GetGameObject());
        // Both orders come from the stored text now, which was written in map order. A name list
        // that read C, D, E before the save therefore reads E, D, C afterwards, and from then on
        // browsing follows that order.
        VellPlayer* reloaded = NewRoster();
        EXPECT_EQ(ListedNames(reloaded->GetAllCharacters()), r.mapOrder);
        EXPECT_EQ(reloaded->CharacterNameList(), r.mapOrder);
        EXPECT_EQ(reloaded->NumCharacters(), int(r.mapOrder.size()));
        world().DestroyImmediate(&reloaded->GetGameObject());
    }
}

TEST_F(RosterTest, LoadsOnlyAWholeRosterAndSkipsBrokenRecords) {
    // Builds the stored text of a whole record. The name is the one inside the record, which a row
    // may file under a different key.
    auto record = [](const std::string& name) {
        return Json{{"_name", name}, {"_characterModel", "slugger"}, {"_configuration", "slugger|hair|slugger__cap"}}.dump();
    };
    struct Row {
        const char* what;
        std::map<std::string, std::string> texts; // preference text values
        // Whether "numCharacters" is stored at all; its value is the same in every row.
        bool storeCount;
        Names loaded;
        int warnings;
    };
    // Loading needs both the count and the name list; if either is missing, nothing is loaded and
    // nothing is logged. Empty pieces and repeats are passed over in silence. A record that is
    // missing, is not a JSON object, has no name or is named like a roster key costs one warning,
    // and the records after it are still read.
    const Row rows[] = {
        {"a whole roster", {{"AllCharacterNames", "A|B|"}, {"A", record("A")}, {"B", record("B")}}, true, {"A", "B"}, 0},
        {"no count", {{"AllCharacterNames", "A|"}, {"A", record("A")}}, false, {}, 0},
        {"no name list", {{"A", record("A")}}, true, {}, 0},
        {"empty pieces and a repeat", {{"AllCharacterNames", "|A||A|"}, {"A", record("A")}}, true, {"A"}, 0},
        {"listed under another key", {{"AllCharacterNames", "Old|"}, {"Old", record("New")}}, true, {"New"}, 0},
        {"a record missing", {{"AllCharacterNames", "A|Gone|B|"}, {"A", record("A")}, {"B", record("B")}}, true, {"A", "B"}, 1},
        {"records that are not JSON objects",
         {{"AllCharacterNames", "A|Bad|List|B|"}, {"A", record("A")}, {"Bad", "{\"_name\": "}, {"List", "[1, 2]"}, {"B", record("B")}},
         true, {"A", "B"}, 2},
        {"a record naming a roster key", {{"AllCharacterNames", "A|"}, {"A", record("numCharacters")}}, true, {}, 1},
        {"a record without a name", {{"AllCharacterNames", "A|"}, {"A", "{\"_characterModel\": \"x\"}"}}, true, {}, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        PlayerPrefs::DeleteAll();
        for (const auto& [key, text] : r.texts) PlayerPrefs::SetString(key, text);
        // No row has seven records. The number of characters loaded must come from the name list,
        // and this count must not limit or pad it.
        if (r.storeCount) PlayerPrefs::SetInt("numCharacters", 7);
        log().Clear();
        VellPlayer* roster = NewRoster();
        EXPECT_EQ(ListedNames(roster->GetAllCharacters()), r.loaded);
        EXPECT_EQ(roster->CharacterNameList(), r.loaded);
        // The condition groups as (count stored and list stored) ? 7 : 0. A stored count without a
        // name list is not taken over, so NumCharacters() stays 0.
        EXPECT_EQ(roster->NumCharacters(), r.storeCount && r.texts.count("AllCharacterNames") ? 7 : 0);
        EXPECT_EQ(log().Count(LogLevel::Warning), r.warnings);
        EXPECT_EQ(log().Count(LogLevel::Error), 0);
        world().DestroyImmediate(&roster->GetGameObject());
    }
    // The record's members are read by name; one of the wrong type reads as empty.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("numCharacters", 1);
    PlayerPrefs::SetString("AllCharacterNames", "A|");
    // The members are also in another order than the roster writes them, which must not matter.
    // The number 5 is not a text, so the configuration comes out empty while the record itself is
    // kept.
    PlayerPrefs::SetString("A", R"({"_configuration": 5, "_characterModel": "slugger", "_name": "A"})");
    VellPlayer* roster = NewRoster();
    ASSERT_NE(roster->GetCharacter("A"), nullptr);
    EXPECT_EQ(roster->GetCharacter("A")->ToString(), "Name: A CharacterModel: slugger Configuration: ");
    // A count stored as text reads as 0.
    world().DestroyImmediate(&roster->GetGameObject());
    PlayerPrefs::SetString("numCharacters", "1");
    EXPECT_EQ(NewRoster()->NumCharacters(), 0);
}

TEST_F(RosterTest, NextAndPreviousFollowTheNameListRoundTheEnds) {
    VellPlayer* roster = NewRoster();
    // An empty roster has no neighbour to offer: the answer is null and nothing is logged.
    EXPECT_EQ(roster->GetNextCharacter("A"), nullptr);
    EXPECT_EQ(roster->GetPreviousCharacter("A"), nullptr);
    EXPECT_TRUE(log().Lines().empty());

    Add(roster, "A");
    // A single character is its own neighbour in both directions.
    EXPECT_EQ(roster->GetNextCharacter("A")->Name(), "A");
    EXPECT_EQ(roster->GetPreviousCharacter("A")->Name(), "A");
    Add(roster, "B");
    Add(roster, "C");
    struct Row {
        const char* from;
        const char* next;
        const char* previous;
    };
    // Browsing wraps at both ends: after C comes A, and before A comes C.
    for (const Row& r : {Row{"A", "B", "C"}, Row{"B", "C", "A"}, Row{"C", "A", "B"}}) {
        EXPECT_EQ(roster->GetNextCharacter(r.from)->Name(), r.next) << r.from;
        EXPECT_EQ(roster->GetPreviousCharacter(r.from)->Name(), r.previous) << r.from;
    }
    EXPECT_TRUE(log().Lines().empty());
    // An unknown name gives the first character in either direction instead of null. Each call
    // logs the same warning, hence the count of 2 below.
    EXPECT_EQ(roster->GetNextCharacter("Z")->Name(), "A");
    EXPECT_EQ(roster->GetPreviousCharacter("Z")->Name(), "A");
    EXPECT_EQ(log().CountContaining("WARNING: (Roster) GetNext for a character not in character array"), 2);
    EXPECT_EQ(log().Count(LogLevel::Warning), 2);
}

TEST_F(RosterTest, NamesThatWouldClashWithTheRostersKeysAreRefused) {
    VellPlayer* roster = NewRoster();
    struct Row {
        std::string name;
        bool taken;
    };
    // Refused are the empty name, a name holding the list's separator, the three fixed keys, and
    // "character" followed by digits alone. Case counts, and so does everything after the digits:
    // "character12" is refused, while "Character0", "character1b" and the bare "character" are
    // taken.
    const Row rows[] = {
        {"", false},           {"Brunn|Pell", false},    {"numCharacters", false}, {"AllCharacterNames", false},
        {"CurrentCharacterName", false}, {"character0", false}, {"character12", false},
        {"character", true},   {"characterX", true},     {"Character0", true},     {"character1b", true},
        {"Glass-jaw Brunn", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        log().Clear();
        // For the empty name the record itself gets a filled one, so the refusal must come from
        // the key.
        roster->AddCharacter(r.name, Record(r.name.empty() ? "x" : r.name));
        EXPECT_EQ(roster->GetAllCharacters().size() > 0 && roster->Characters().Contains(r.name), r.taken);
        EXPECT_EQ(log().CountContaining("WARNING: (Roster) refused the character (" + r.name + ")"), r.taken ? 0 : 1);
    }
    roster->SaveCharacters();
    // Five of the twelve rows are taken. They fill character0 to character4 without gaps, so a
    // refused name uses up no number and character5 does not exist.
    EXPECT_EQ(PlayerPrefs::GetInt("numCharacters"), 5);
    EXPECT_EQ(PlayerPrefs::GetString("AllCharacterNames"), "character|characterX|Character0|character1b|Glass-jaw Brunn|");
    EXPECT_FALSE(PlayerPrefs::HasKey("character5"));
}

TEST_F(RosterTest, AnUnknownNameIsDiagnosedAndTheRosterFoundByLookup) {
    EXPECT_EQ(VellPlayer::instance(), nullptr);
    EXPECT_TRUE(log().Contains("Could not locate an Player object. You have to have exactly one Player in the scene."));
    VellPlayer* roster = NewRoster();
    // The failed lookup above is not remembered: once a roster exists, the next call finds it.
    EXPECT_EQ(VellPlayer::instance(), roster);
    Add(roster, "A");
    Add(roster, "B");
    // The diagnosis prints the stored name list, so it has to be written first to read "A|B|".
    roster->SaveCharacters();
    log().Clear();
    EXPECT_EQ(roster->GetCharacter("Z"), nullptr);
    std::vector<std::string> lines;
    for (const LogLine& l : log().Lines()) lines.push_back(l.text);
    // An unknown name logs the whole situation in order: a heading, the stored list, each name the
    // roster holds, then the error. The heading is a warning and only the last line is an error.
    EXPECT_EQ(lines, (Names{"Player character array contains: ", "prefAllCharacterNames is: A|B|", "A", "B",
                            "ERROR: (Roster) requested character: (Z) is not in the player characters array"}));
    EXPECT_EQ(log().Lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(log().Lines()[4].level, LogLevel::Error);
    EXPECT_EQ(roster->GetCharacter("B")->Name(), "B");
}

TEST(CharacterDataTest, DefaultNamesCarryTheSecondsInTheGeneralFormat) {
    test::TempFolder data;
    // This test has no fixture, so it points the data folder at a temporary one itself, before the
    // World is created.
    setenv("FRUIT_DERBY_DATA_DIR", data.Path().c_str(), 1);
    {
        // The inner block ends the world before the variable is unset and the temporary folder
        // goes.
        World world;
        world.Step(12.5f); // the real-time clock as the frame gives it
        EXPECT_EQ(VellCharacterData().Name(), "VellCharacterData12.5");
    }
    unsetenv("FRUIT_DERBY_DATA_DIR");
    struct Row {
        double seconds;
        const char* text;
    };
    // Seven significant digits, rounded, without trailing zeros: 1/3 gives 0.3333333, 98765.4321
    // gives 98765.43, and 1234567.8 has no digit left for a fraction and becomes 1234568.
    for (const Row& r : {Row{0, "0"}, Row{12.5, "12.5"}, Row{1.0 / 3, "0.3333333"}, Row{1234567.8, "1234568"},
                         Row{98765.4321, "98765.43"}})
        EXPECT_EQ(samples::SecondsText(r.seconds), r.text) << r.seconds;
    // A member missing from the JSON reads as empty, yet the record writes all three members back.
    const VellCharacterData copy(Json{{"_name", "N"}, {"_characterModel", "M"}});
    EXPECT_EQ(copy.ToString(), "Name: N CharacterModel: M Configuration: ");
    EXPECT_EQ(copy.VellCharacterDataHash(), (Json{{"_name", "N"}, {"_characterModel", "M"}, {"_configuration", ""}}));
}

} // namespace
