// The customiser: its three starts, saves, deletes, the arrows' changes with the panel disabled
// meanwhile, the panel's progress texts and clicks, and the first-person conversion.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CustomizerFixture.h"
#include "engine/gui/GuiSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Screen.h"

namespace customizertest {
namespace {

// These tests call the panel's handlers directly, so they need neither an input system nor a GUI
// system. CustomizerPanelTest reaches the same handlers through clicks.
class CustomizerTest : public CustomizerFixture {
protected:
    /// The scene ends: the roster, manager, panel and the character shown go.
    void Close() {
        // The manager is asked for the character it shows, so this has to come before the manager
        // is destroyed. The result may be null when nothing could be shown.
        if (GameObject* shown = manager->CharacterObject()) world().DestroyImmediate(shown);
        // The whole object behind each component is destroyed, while the preferences stay as they
        // are. That is what lets a later Open() act as the next start of the program.
        for (Component* c : std::vector<Component*>{roster, manager, panel}) world().DestroyImmediate(&c->GetGameObject());
        Step();
    }
    Names LogTexts() {
        Names out;
        for (const LogLine& l : log().Lines()) out.push_back(l.text);
        return out;
    }
};

TEST_F(CustomizerTest, AFirstRunShowsARandomCharacterAndHasNothingToDelete) {
    Open();
    EXPECT_TRUE(log().Contains("VellCharacterCustomizerManager: Player has no saved characters; spawning random config"));
    ExpectShownAt({1, 0, 2});
    EXPECT_TRUE(panel->ControlsEnabled());
    EXPECT_EQ(panel->generator, manager->Generator());
    // The prefix is ten characters long, so substr(10) is the number after it. The check is fatal
    // because stof throws when no number follows.
    ASSERT_EQ(panel->currentCharacterName.rfind("Character_", 0), 0u) << panel->currentCharacterName;
    EXPECT_GT(std::stof(panel->currentCharacterName.substr(10)), 0.0f);

    GameObject* shown = manager->CharacterObject();
    // The lines logged while opening are dropped, so that the comparison below sees just the two
    // that the delete writes.
    log().Clear();
    panel->OnDeleteConfiguration();
    StepFrames(5);
    EXPECT_EQ(LogTexts(), (Names{"Deleting Current Character", "Trying to delete a character that does not exist!"}));
    EXPECT_EQ(log().Lines()[1].level, LogLevel::Warning);
    // A delete with nothing saved must not write a count either, and the character on show stays
    // the same object.
    EXPECT_FALSE(PlayerPrefs::HasKey("numCharacters"));
    EXPECT_EQ(manager->CharacterObject(), shown);
}

TEST_F(CustomizerTest, SavesJoinTheRosterAndTheNextStartShowsTheLastOne) {
    Open();
    const std::string shown = ShownConfig();
    panel->OnSaveConfiguration();
    ASSERT_EQ(roster->GetAllCharacters().size(), 1u);
    const auto first = roster->GetAllCharacters()[0];
    // A record saved without a chosen name gets this prefix followed by the clock's seconds, which
    // is why the timing of the saves below matters.
    EXPECT_EQ(first->Name().rfind("VellCharacterData", 0), 0u);
    EXPECT_EQ(first->Configuration(), shown);
    EXPECT_EQ(first->CharacterModel(), manager->Generator()->GetBaseCharacter());
    EXPECT_EQ(manager->CurrentCharacterData(), first);
    EXPECT_EQ(PlayerPrefs::GetInt("numCharacters"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("CurrentCharacterName"), first->Name());

    // Unchanged and saved again later: a second record of the same character.
    StepFrames(3);
    // The frames stepped just before move the clock on, so the default name differs from the
    // first. At an unchanged clock reading the name would repeat and the roster would keep the
    // earlier record, as the last save below shows.
    panel->OnSaveConfiguration();
    ASSERT_EQ(roster->GetAllCharacters().size(), 2u);
    const auto second = roster->GetAllCharacters()[1];
    EXPECT_NE(second->Name(), first->Name());
    EXPECT_EQ(second->Configuration(), shown);

    // Twice within one clock reading: the default names are equal and the first keeps it.
    StepFrames(3);
    panel->OnSaveConfiguration();
    const auto third = roster->GetAllCharacters()[2];
    // A marker text: if the refused save did not write the roster again, the list would still read
    // "stale" when it is checked below.
    PlayerPrefs::SetString("AllCharacterNames", "stale");
    log().Clear();
    panel->OnSaveConfiguration();
    EXPECT_EQ(roster->GetAllCharacters().size(), 3u);
    EXPECT_TRUE(log().Has(LogLevel::Warning, "WARNING: (Manager) a character named (" + third->Name() +
                                                 ") is saved already; the roster keeps that one"));
    // The manager ends up on the record the roster kept, not on a new one that the roster does not
    // hold.
    EXPECT_EQ(manager->CurrentCharacterData(), third);
    // Names are written in the order they were added and each is followed by a bar, the last one
    // included.
    EXPECT_EQ(PlayerPrefs::GetString("AllCharacterNames"), first->Name() + "|" + second->Name() + "|" + third->Name() + "|");
    EXPECT_EQ(PlayerPrefs::GetString("CurrentCharacterName"), third->Name());

    // The objects go but the preferences remain, so the Open() that follows must find the third
    // character by its stored name alone.
    Close();
    log().Clear();
    Open();
    EXPECT_TRUE(log().Contains("VellCharacterCustomizerManager: current character, " + third->Name() + " found in prefs"));
    EXPECT_EQ(log().Count(LogLevel::Warning) + log().Count(LogLevel::Error), 0);
    EXPECT_EQ(ShownConfig(), shown);
    EXPECT_EQ(panel->currentCharacterName, third->Name());
    ExpectShownAt({1, 0, 2});
}

TEST_F(CustomizerTest, DeletingShowsTheNextSavedCharacterOrARandomOne) {
    // Each row saves some characters, deletes the current one and states which names stay and who
    // is shown next.
    struct Row {
        const char* what;
        std::vector<std::pair<std::string, std::string>> saved;
        std::string current;
        Names left;
        std::string next; // empty: none left, a random character
    };
    const std::vector<std::pair<std::string, std::string>> three{{"Ada", kAda}, {"Bo", kBo}, {"Cy", kCy}};
    // The character that followed the deleted one takes over, and the end wraps round to the
    // start. With Ada, Bo and Cy saved, deleting Bo shows Cy, and deleting Cy shows Ada.
    const Row rows[] = {
        {"the only one", {{"Ada", kAda}}, "Ada", {}, ""},
        {"one of three", three, "Bo", {"Ada", "Cy"}, "Cy"},
        {"the last of three", three, "Cy", {"Ada", "Bo"}, "Ada"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Must come before SavedEarlier, or the characters left by the previous row would still be
        // stored.
        PlayerPrefs::DeleteAll();
        SavedEarlier(r.saved, r.current);
        Open();
        ASSERT_EQ(panel->currentCharacterName, r.current);
        log().Clear();
        panel->OnDeleteConfiguration();
        StepFrames(8);
        EXPECT_EQ(log().Lines().front().text, "Deleting Current Character");
        EXPECT_EQ(RosterNames(*roster), r.left);
        // The default of -1 tells a missing key from a stored 0. When the only character is
        // deleted the count must be written as 0, not removed.
        EXPECT_EQ(PlayerPrefs::GetInt("numCharacters", -1), int(r.left.size()));
        EXPECT_EQ(panel->currentCharacterName, r.current); // deleting names nobody
        if (r.next.empty()) {
            EXPECT_TRUE(log().Contains("No more saved characters exists; spawning random character"));
            // With nobody left the current name is removed, but the name list stays as an empty
            // text; the "-" default would show up if that key were missing too. The manager's
            // record still carries the deleted character's name.
            EXPECT_FALSE(PlayerPrefs::HasKey("CurrentCharacterName"));
            EXPECT_EQ(PlayerPrefs::GetString("AllCharacterNames", "-"), "");
            EXPECT_EQ(manager->CurrentCharacterData()->Name(), r.current);
        } else {
            std::string config;
            // Finds the configuration the expected successor was saved with, to compare it with
            // the log and with the character on show.
            for (const auto& [name, c] : r.saved)
                if (name == r.next) config = c;
            EXPECT_TRUE(log().Contains("newCurrentCharacterData config is: " + config));
            EXPECT_EQ(PlayerPrefs::GetString("CurrentCharacterName"), r.next);
            EXPECT_EQ(manager->CurrentCharacterData()->Name(), r.next);
            EXPECT_EQ(ShownConfig(), config);
        }
        ExpectShownAt({1, 0, 2});
        EXPECT_EQ(log().Count(LogLevel::Warning) + log().Count(LogLevel::Error), 0);
        Close();
    }
}

TEST_F(CustomizerTest, SavedCharactersWithoutACurrentNameShowTheFirstWithAWarning) {
    // The text "none" is not stored anywhere. It only labels the round in which the current name
    // is left as SavedEarlier leaves it when given none.
    for (const char* stored : {"", "none"}) {
        SCOPED_TRACE(stored);
        PlayerPrefs::DeleteAll();
        SavedEarlier({{"Ada", kAda}, {"Bo", kBo}});
        if (std::string(stored).empty()) PlayerPrefs::SetString("CurrentCharacterName", ""); // no one is called that
        log().Clear();
        Open();
        EXPECT_TRUE(log().Has(LogLevel::Warning,
                              "WARNING: (Manager): Player has 1 or more saved charactersbut no current character saved "
                              "in Prefs (How did you get this?); spawning the first character"));
        EXPECT_TRUE(log().Contains("Name: Ada CharacterModel: female Configuration: " + std::string(kAda)));
        EXPECT_TRUE(log().Contains("Name: Bo CharacterModel: male Configuration: " + std::string(kBo)));
        // Without a usable current name the first saved character is taken, so it must be Ada with
        // her own configuration and not a random one.
        EXPECT_EQ(ShownConfig(), kAda);
        EXPECT_EQ(panel->currentCharacterName, "Ada");
        ExpectShownAt({1, 0, 2});
        Close();
    }
}

TEST_F(CustomizerTest, AStoredNameTheRosterLacksShowsNothing) {
    SavedEarlier({{"Ada", kAda}}, "Zed");
    Open(30);
    EXPECT_TRUE(log().Contains("VellCharacterCustomizerManager: current character, Zed found in prefs"));
    // The failed lookup is logged twice: the roster reports the name it was asked for, then the
    // manager reports that it got no character back.
    EXPECT_TRUE(log().Has(LogLevel::Error, "ERROR: (Player) requested character: (Zed) is not in the player characters array"));
    EXPECT_TRUE(log().Has(LogLevel::Error, "ERROR: (Manager) current character: (Zed) is not in the player characters array"));
    EXPECT_EQ(manager->CharacterObject(), nullptr);
    EXPECT_EQ(CharacterCount(), 0);
    // The panel stays disabled, as there is no character for its controls to act on.
    EXPECT_FALSE(panel->ControlsEnabled());
    EXPECT_EQ(panel->currentCharacterName, "Glass-jaw Brunn");
    // Arrows before any assembler exists change nothing.
    panel->ChangeElementEvent("hair", true);
    panel->ChangeCharacterEvent(true);
    StepFrames(5);
    EXPECT_EQ(CharacterCount(), 0);
    EXPECT_EQ(RosterNames(*roster), (Names{"Ada"}));
}

TEST_F(CustomizerTest, ArrowsRebuildInPlaceOrSwapTheCharacterWithThePanelDisabledMeanwhile) {
    SavedEarlier({{"Ada", kAda}}, "Ada");
    Open();
    // A Ref turns false once its object is destroyed. The same handle therefore shows that an
    // element change keeps the object and that a character change replaces it.
    Ref<GameObject> shown(manager->CharacterObject());
    ASSERT_TRUE(shown);
    int elementChanges = 0;
    // The event belongs to the class, not to one manager, and the handler refers to a local
    // variable. It has to be unsubscribed by its token before the test ends, or a later event
    // would call into a dead variable.
    const EventToken t = VellCharacterCustomizerManager::CharacterElementChanged.Subscribe([&](const samples::Assembler&) { ++elementChanges; });

    panel->ChangeElementEvent("Hair", true); // the manager lower-cases the category
    EXPECT_FALSE(panel->ControlsEnabled());
    // Read before any frame is stepped. The base and three elements make four things to load, and
    // just the new hair is still to come, so 3 / 4 = 0.75.
    EXPECT_EQ(CharacterCustomizerGUI::ProgressText(panel->generator->GetConfigProgress()), "Downloading 75%");
    Settle();
    EXPECT_EQ(elementChanges, 1);
    // Changing an element rebuilds the existing object, so the address must not change. Only the
    // hair differs in the configuration; gloves and shorts keep Ada's choices.
    EXPECT_EQ(manager->CharacterObject(), shown.Get());
    EXPECT_EQ(ShownConfig(), "female|hair|female__long|gloves|female__blue|shorts|female__denim");
    // Looking up the child as "hair" also proves the lower-casing, since the request was made with
    // "Hair".
    EXPECT_EQ(shown->GetTransform().Find("hair")->GetGameObject().GetComponent<CharacterPart>()->element, "female__long");

    // False steps to the previous base character. The old one is kept until its successor is
    // ready, and the panel is disabled during the wait.
    panel->ChangeCharacterEvent(false);
    EXPECT_FALSE(panel->ControlsEnabled());
    Settle();
    EXPECT_FALSE(shown); // replaced once the new one was ready
    EXPECT_EQ(manager->Generator()->GetBaseCharacter(), "male");
    ExpectShownAt({1, 0, 2});
    // Still 1 from the hair: swapping the whole character does not raise the element event.
    EXPECT_EQ(elementChanges, 1);
    VellCharacterCustomizerManager::CharacterElementChanged.Unsubscribe(t);
    EXPECT_EQ(log().Count(LogLevel::Warning) + log().Count(LogLevel::Error), 0);
}

TEST_F(CustomizerTest, ProgressTextsAndTheFirstPersonConversion) {
    struct Progress {
        float value;
        const char* text;
    };
    // The percentage is cut off, not rounded: 0.999 gives 99.9 and is shown as 99%. The text
    // changes to "Loading" at 1, so 100% does not appear.
    for (const Progress& p : {Progress{0, "Downloading 0%"}, Progress{0.5f, "Downloading 50%"},
                              Progress{0.999f, "Downloading 99%"}, Progress{1, "Loading"}})
        EXPECT_EQ(CharacterCustomizerGUI::ProgressText(p.value), p.text) << p.value;

    // The conversion is a member of the manager, so a manager has to exist. The character it
    // happens to show does not matter to the rows below.
    Open();
    struct Conversion {
        const char* config;
        const char* firstPerson;
    };
    // Only the base and the gloves are carried over. For "female|...|gloves|female__red" the base
    // becomes "female_fp", the part after "__" is "red", and the two join as "female_fp__red".
    // Upper-case input comes out in lower case, and gloves that cannot be converted are dropped,
    // leaving the base alone.
    const Conversion rows[] = {
        {"female|hair|female__long|gloves|female__red|shorts|female__denim", "female_fp|gloves|female_fp__red"},
        {"Female|GLOVES|Female__Blue", "female_fp|gloves|female_fp__blue"},
        {"male|hair|male__crop|gloves|male__grey", "male_fp"}, // no first-person model
        {"female|gloves", "female_fp"},                        // a category without its element
        {"female|gloves|red", "female_fp"},                    // an element without "__"
        {"female|gloves|female__", "female_fp"},               // nor a name after it
        {"female|gloves|__red", "female_fp"},
        {"female", "female_fp"},
    };
    for (const Conversion& c : rows) EXPECT_EQ(manager->ConvertToFirstPersonConfig(c.config), c.firstPerson) << c.config;
}

// Adds real input and interface systems, so that a click has to pass through them and hit a
// control before the manager hears of it.
class CustomizerPanelTest : public CustomizerFixture {
protected:
    CustomizerPanelTest() {
        Screen::SetResolution(640, 480);
        // The interface size matches the screen set above. Click() and the row positions below
        // rely on the height of 480.
        input = &world().AddSystem<InputSystem>(640, 480);
        world().AddSystem<GuiSystem>(false);
        script = std::make_unique<ScriptedInput>(*input);
    }
    /// A click at a point of the interface (pixels from the top left).
    void Click(float x, float y) {
        // The input system counts from the bottom while the positions here count from the top, so
        // y is flipped: the save row at 128 is pressed at 480 - 128 = 352.
        script->Press(1, {x, 480 - y});
        // Press and release each get a frame of their own, so one click costs two frames. Loading
        // goes on during those frames, which matters when a test checks a disabled panel.
        Step();
        script->Release(1);
        Step();
    }
    // Where the panel's controls stand: rows of the default interface font below the name.
    static constexpr float kPreviousArrow = 20, kNextArrow = 128;
    // Heights from the top, with rows 23 pixels apart: 36, then 59, then 128 = 36 + 4 * 23, then
    // 151. A change to the font or to the number of rows moves these.
    static constexpr float kCharacterRow = 36, kHairRow = 59, kSaveRow = 128, kDeleteRow = 151;

    InputSystem* input = nullptr;
    std::unique_ptr<ScriptedInput> script;
};

TEST_F(CustomizerPanelTest, ClicksDriveTheManagerAndADisabledPanelTakesNone) {
    SavedEarlier({{"Ada", kAda}}, "Ada");
    Open();
    ASSERT_TRUE(panel->ControlsEnabled());
    Click(kPreviousArrow, kCharacterRow); // four parts to load: two frames
    // The click itself has used up two frames and the change must still be loading here. If
    // loading became faster, the next click would land on an enabled panel and save.
    EXPECT_FALSE(panel->ControlsEnabled());
    Click(40, kSaveRow); // pressed while the change loads
    EXPECT_EQ(RosterNames(*roster), (Names{"Ada"}));
    // Waiting here is needed before the next arrow is clicked, because the panel takes no clicks
    // until the change is complete.
    Settle();
    EXPECT_EQ(ShownConfig(), "male|hair|male__crop|gloves|male__grey|shorts|male__cargo");
    Click(kNextArrow, kHairRow);
    Settle();
    EXPECT_EQ(ShownConfig(), "male|hair|male__spikes|gloves|male__grey|shorts|male__cargo");

    // The same click that was ignored during loading now saves, which shows that the position is
    // right and that it was the disabled state that stopped it.
    Click(40, kSaveRow);
    ASSERT_EQ(roster->GetAllCharacters().size(), 2u);
    EXPECT_EQ(roster->GetAllCharacters()[1]->Configuration(), ShownConfig());
    // Saving made the new record the current one, so the delete removes that record and not Ada.
    Click(40, kDeleteRow);
    EXPECT_EQ(RosterNames(*roster), (Names{"Ada"}));
    // Her name is the only one left at once, but her character still has to load before her
    // configuration can be compared.
    StepFrames(4);
    EXPECT_EQ(ShownConfig(), kAda);
    EXPECT_EQ(log().Count(LogLevel::Warning) + log().Count(LogLevel::Error), 0);
}

} // namespace
} // namespace customizertest
