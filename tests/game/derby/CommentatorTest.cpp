// The commentator's and the fruit's timed voice lines, the hint messages and the on-screen texts.
#include <cctype>
#include <string>
#include <vector>

#include "DerbySceneFixture.h"
#include "engine/kit/PackedSprite.h"
#include "engine/kit/SpriteText.h"
#include "engine/render/Renderer.h"
#include "game/derby/NumberFormat.h"

namespace derbytest {
namespace {

using Derby = HRD_Manager_HomeRunDerby;

// The voice tests give an event a clip of known length, start a line and look at the face just
// before and just after each change. The message and text tests call the derby manager and read
// the sprites and texts it changed.
class Commentator : public DerbySceneFixture {
protected:
    PackedSprite& Face() const { return *Find("Commentator")->GetComponent<PackedSprite>(); }
    // Tracks go by their full name, channel first: PlayZestleAudio takes "Strike", and the event
    // that plays is "Zestle Strike".
    bool Saying(const std::string& event) const { return Vellora::Vell_SoundManager::IsPlayingTrack(event); }
};

TEST_F(Commentator, EachAnimationRunsItsShareOfTheClipFromItsOwnStart) {
    Build();
    GiveClip("Zestle Strike", 2);
    // Shares of 0.5 and 0.5 of a 2 s clip give Talk the first second and Laugh the next. The looks
    // at 0.9, 1.1, 1.9 and 2.1 s stand on either side of the two changes.
    manager->PlayZestleAudio({"Talk", "Laugh"}, {0.5f, 0.5f}, "Strike");
    EXPECT_EQ(Face().GetCurrentAnimation(), "Talk");
    StepSeconds(0.9f);
    EXPECT_EQ(Face().GetCurrentAnimation(), "Talk");
    StepSeconds(0.2f);
    EXPECT_EQ(Face().GetCurrentAnimation(), "Laugh");
    StepSeconds(0.8f);
    EXPECT_EQ(Face().GetCurrentAnimation(), "Laugh");
    StepSeconds(0.2f);
    EXPECT_EQ(Face().GetCurrentAnimation(), ""); // stopped and cleared at the end
    EXPECT_FALSE(Face().IsAnimating());
}

TEST_F(Commentator, SkipStopsTheLineWithinAFrame) {
    Build();
    GiveClip("Zestle Strike", 2);
    manager->PlayZestleAudio("Talk", "Strike");
    StepSeconds(0.5f);
    ASSERT_TRUE(Saying("Zestle Strike"));
    // The skip flag is set directly, without a tap, so only the line's reaction to it is tested.
    Access::SkipPressed(*manager) = true;
    Step();
    EXPECT_EQ(Face().GetCurrentAnimation(), "");
    Step(); // the stopped source goes back to its channel
    EXPECT_FALSE(Saying("Zestle Strike"));
}

TEST_F(Commentator, AnUnknownEventClearsTheCommentatorAtOnce) {
    Build();
    Face().PlayAnim("Laugh");
    // No event has this name, so there is no clip length to time an animation by. The face is
    // checked without a step because the clearing happens inside the call.
    manager->PlayZestleAudio("Talk", "Strike2");
    EXPECT_EQ(Face().GetCurrentAnimation(), "");
}

TEST_F(Commentator, ADisabledChannelStillTimesItsAnimations) {
    Build();
    GiveClip("Zestle Strike", 1);
    // Nothing is heard on a disabled channel, but the 1 s clip must still set the timing, or the
    // face would stop at once or never.
    Vellora::Vell_SoundManager::DisableChannel("Zestle");
    manager->PlayZestleAudio("Talk", "Strike");
    StepSeconds(0.9f);
    EXPECT_EQ(Face().GetCurrentAnimation(), "Talk");
    StepSeconds(0.2f);
    EXPECT_EQ(Face().GetCurrentAnimation(), "");
}

TEST_F(Commentator, ReactionsStopOnlyTheirOwnAnimation) {
    Build();
    // A reaction that ends by its time stops moving but keeps its name, unlike a voice line, which
    // clears the animation at its end.
    manager->PlayZestleAnimation("Mortified1", 1);
    StepSeconds(1.1f);
    EXPECT_EQ(Face().GetCurrentAnimation(), "Mortified1");
    EXPECT_FALSE(Face().IsAnimating());
    manager->PlayZestleAnimation("Surprise", 1);
    StepSeconds(0.5f);
    // Surprise is due to stop at 1 s, and Laugh replaces it at 0.5 s. At 1.1 s that stop has come
    // due and must have left Laugh alone, since it was meant for another animation.
    manager->PlayZestleAnimation("Laugh"); // a newer one, left running
    StepSeconds(0.6f);
    EXPECT_EQ(Face().GetCurrentAnimation(), "Laugh");
    EXPECT_TRUE(Face().IsAnimating());
}

TEST_F(Commentator, TheBattedFruitEndsItsScreamOnThePoseOfItsFate) {
    using S = BALLSTATUS;
    struct Row {
        BALLSTATUS status;
        std::string pose;
    };
    // Statuses are bits that combine, and the pose follows the fullest match of sliced, burned and
    // bruised. Frozen or electrocuted adds nothing beside them: sliced and frozen ends like sliced
    // alone. With none of the three, the animation is cleared.
    const Row rows[] = {
        {S::NORMAL, ""},
        {S::SLICED | S::BURNED | S::BRUISED, "SlicedBurnedBruised"},
        {S::SLICED | S::BRUISED, "SlicedBruised"},
        {S::SLICED | S::BURNED, "SlicedBurned"},
        {S::BURNED | S::BRUISED, "BurnedBruised"},
        {S::SLICED, "Scream"},
        {S::SLICED | S::FROZEN, "Scream"},
        {S::BURNED, "Bruised"},
        {S::BRUISED | S::ELECTROCUTED, "Bruised"},
        {S::FROZEN, ""},
        {S::ELECTROCUTED, ""},
        {S::EVICERATED, ""},
    };
    Build();
    GiveClip("Apple Scream", 0.2);
    Derby::SelectedFruit = nullptr; // no scream of its own at spawn
    auto* fruit = dynamic_cast<Ball_Hit*>(Pool().SpawnEffect("p_Ball_Hit_Apple", {0, 50, 0}, kNoTurn));
    ASSERT_NE(fruit, nullptr);
    // Without gravity the fruit stays where it was spawned through all twelve rows, which take 12
    // x 0.3 = 3.6 s.
    fruit->Body()->SetUseGravity(false);
    // The pose applies only to the sprite of the fruit the manager holds as batted, so the fruit
    // has to be registered before the first line is played.
    Access::BattedRef(*manager) = fruit;
    PackedSprite* sprite = fruit->GetComponent<PackedSprite>();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pose + " " + std::to_string(int(r.status)));
        fruit->SetBallStatus(r.status);
        manager->PlaySpriteAudio(sprite, "Scream", "Apple Scream");
        EXPECT_EQ(sprite->GetCurrentAnimation(), "Scream");
        // The clip lasts 0.2 s, so after 0.3 s the scream is over and the final pose is set.
        StepSeconds(0.3f);
        EXPECT_EQ(sprite->GetCurrentAnimation(), r.pose);
    }
    // A sprite that is not the batted fruit's is cleared whatever the fruit's status.
    fruit->SetBallStatus(S::SLICED);
    manager->PlaySpriteAudio(&Face(), "Talk", "Apple Scream");
    StepSeconds(0.3f);
    EXPECT_EQ(Face().GetCurrentAnimation(), "");
}

// ---- hint messages ---------------------------------------------------------------------------------

TEST_F(Commentator, MessagesShowOneAtATimeAndCloseByTheirButton) {
    Build();
    // The text is shown in capitals, and the second argument picks the picture: "Power" enables
    // PowerHelpSprite and leaves AngleHelpSprite off.
    manager->ShowMessage("swipe faster!", "Power");
    GameObject* message = manager->MessageInstance();
    ASSERT_NE(message, nullptr);
    // The lookup stays inside the message's own children and reads the pointer above, so it may be
    // used only while that message is up.
    const auto child = [&](const std::string& name) { return FindIn(message->GetTransform(), name); };
    EXPECT_EQ(child("Text")->GetComponent<SpriteText>()->GetText(), "SWIPE FASTER!");
    EXPECT_TRUE(child("PowerHelpSprite")->GetComponent<Renderer>()->IsEnabled());
    EXPECT_FALSE(child("AngleHelpSprite")->GetComponent<Renderer>()->IsEnabled());
    EXPECT_TRUE(Derby::PopupShowing);
    EXPECT_FALSE(Find("PauseButton")->IsActiveSelf());

    manager->ShowMessage("hit the underside", "Angle"); // changes nothing
    EXPECT_EQ(manager->MessageInstance(), message);
    EXPECT_EQ(child("Text")->GetComponent<SpriteText>()->GetText(), "SWIPE FASTER!");
    EXPECT_FALSE(child("AngleHelpSprite")->GetComponent<Renderer>()->IsEnabled());

    // Counts of 2 and 1 sit at or under the limit, so closing by the button must leave both as
    // they are.
    Access::BadPower(*manager) = 2;
    Access::BadContact(*manager) = 1;
    Tap(*child("Close")->GetComponent<KitButton>());
    EXPECT_EQ(manager->MessageInstance(), nullptr);
    EXPECT_FALSE(Derby::PopupShowing);
    EXPECT_TRUE(Find("PauseButton")->IsActiveSelf());
    EXPECT_EQ(Access::BadPower(*manager), 2); // reset only above 2
    EXPECT_EQ(Access::BadContact(*manager), 1);
    Step();

    manager->ShowMessage("hit the underside", "Angle");
    ASSERT_NE(manager->MessageInstance(), nullptr);
    EXPECT_TRUE(FindIn(manager->MessageInstance()->GetTransform(), "AngleHelpSprite")->GetComponent<Renderer>()->IsEnabled());
    // One count above 2 resets both: the power count, still 2 from before, goes to 0 together with
    // the contact count.
    Access::BadContact(*manager) = 3;
    manager->HideMessage();
    EXPECT_EQ(Access::BadPower(*manager), 0);
    EXPECT_EQ(Access::BadContact(*manager), 0);
    manager->HideMessage(); // none up: nothing
    EXPECT_FALSE(Derby::PopupShowing);
}

// A message hides the pause button until it is closed, so one without a working close button would
// leave the player stuck. Both rows must therefore be refused before anything on the screen
// changes.
TEST_F(Commentator, AMessageThatCannotCloseIsNeverShown) {
    struct Row {
        const char* what;
        std::function<void(Json&)> edit;
        const char* warning;
    };
    // The first row removes the template from the manager's settings; the second points it at a
    // template that has no button in it.
    const Row rows[] = {
        {"no template",
         [](Json& scene) { ComponentJson(*FindJson(scene, "HRD_Manager_HomeRunDerby"), "HRD_Manager_HomeRunDerby")->erase("pMessageTemplate"); },
         "no message template"},
        {"no button",
         [](Json& scene) {
             (*ComponentJson(*FindJson(scene, "HRD_Manager_HomeRunDerby"), "HRD_Manager_HomeRunDerby"))["pMessageTemplate"] =
                 "tests/templates/derby/p_Test_Burst";
         },
         "the message template has no button"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Build(r.edit);
        // Warnings from building the scene are dropped, so the count of one below belongs to
        // ShowMessage.
        log().Clear();
        manager->ShowMessage("swipe faster", "Power");
        EXPECT_FALSE(Derby::PopupShowing);
        EXPECT_EQ(manager->MessageInstance(), nullptr);
        EXPECT_TRUE(Find("PauseButton")->IsActiveSelf());
        EXPECT_EQ(log().Count(LogLevel::Warning), 1);
        EXPECT_TRUE(log().Has(LogLevel::Warning, r.warning));
        // The scene is cleared within the loop because the next row builds a whole new one in the
        // same world.
        ClearScene();
    }
}

// ---- texts ---------------------------------------------------------------------------------------------

TEST_F(Commentator, NumberFormats) {
    struct Row {
        double value;
        const char *standard, *whole, *twoDecimals;
    };
    // The standard form keeps seven significant digits, so 1234567.8 becomes 1234568 and 12345678
    // turns to an exponent. The other two round halves away from zero, -2.5 to -3 and 0.125 to
    // 0.13, and drop the sign of a value that rounds to zero. Only the two-decimal form groups
    // thousands.
    const Row rows[] = {
        {5, "5", "5", "5.00"},
        {0.25, "0.25", "0", "0.25"},
        {2.5, "2.5", "3", "2.50"},
        {-2.5, "-2.5", "-3", "-2.50"},
        {1234.567, "1234.567", "1235", "1,234.57"},
        {1234567.8, "1234568", "1234568", "1,234,567.80"},
        {12345678, "1.234568E+07", "12345678", "12,345,678.00"},
        {0.0001, "0.0001", "0", "0.00"},
        {-0.001, "-0.001", "0", "0.00"},
        {0.125, "0.125", "0", "0.13"},
        {0, "0", "0", "0.00"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.value);
        EXPECT_EQ(FormatStandard(r.value), r.standard);
        EXPECT_EQ(FormatWhole(r.value), r.whole);
        EXPECT_EQ(FormatTwoDecimals(r.value), r.twoDecimals);
    }
    // As a double, 12.3f is about 12.30000019; seven significant digits cut that tail off.
    EXPECT_EQ(FormatStandard(double(12.3f)), "12.3"); // a float's own digits, not its binary tail
}

TEST_F(Commentator, OnScreenTexts) {
    const char* names[] = {"Text_BatSpeed", "Text_BatForce", "Text_HitAngle", "Text_BatPower", "Text_ContactRating",
                           "Text_PitchPath", "Text_PitchBehavior", "Text_PitchSpeed", "Text_Difficulty"};
    // Each text gets an object whose id is the name of the manager's field, and the field then
    // refers to that id, so one list of names serves both sides.
    Build([&](Json& scene) {
        Json* derby = ComponentJson(*FindJson(scene, "HRD_Manager_HomeRunDerby"), "HRD_Manager_HomeRunDerby");
        for (const char* n : names) {
            scene["children"].push_back({{"name", n}, {"components", {{{"type", "SpriteText"}, {"id", n}}}}});
            (*derby)[n] = {{"ref", n}};
        }
    });
    const auto text = [&](const std::string& n) { return Find(n)->GetComponent<SpriteText>()->GetText(); };
    // The three values show a different format each: speed is rounded to a whole number without
    // grouping, force uses the standard form, and the angle has two decimals with grouped
    // thousands.
    Access::BatSpeed(*manager) = 4567.5f;
    Access::BatForce(*manager) = 12.25f;
    Access::HitAngle(*manager) = 1234.5f;
    manager->RefreshBatSpeedText();
    manager->RefreshHitAngle();
    EXPECT_EQ(text("Text_BatSpeed"), "BATSPEED: 4568");
    EXPECT_EQ(text("Text_BatForce"), "BATFORCE: 12.25");
    EXPECT_EQ(text("Text_HitAngle"), "HITANGLE: 1,234.50");
    Access::BatOf(*manager)->SetBatPower(5);
    Access::BatOf(*manager)->SetContactRating(7.5f);
    manager->RefreshPlayerRatings();
    EXPECT_EQ(text("Text_BatPower"), "BAT POWER: 5 / 10");
    EXPECT_EQ(text("Text_ContactRating"), "CONTACT: 7.5 / 10");

    // Without a pitch the pitch texts stay as they are.
    manager->RefreshPitchDebug();
    EXPECT_EQ(text("Text_PitchPath"), "");
    // A pitch exists only after it has been offered, the button pressed and the delay passed. The
    // assert on the current pitch guards the read of its name further down.
    ASSERT_TRUE(WaitForPitchOffer());
    Press(Button("PitchButton"));
    StepSeconds(1.55f); // the pitch leaves after the vision delay
    ASSERT_NE(Access::CurrentPitch(*manager), nullptr);
    manager->RefreshPitchDebug();
    std::string path = Access::CurrentPitch(*manager)->Name;
    // toupper is defined only for unsigned char values and EOF, so a plain char that may be
    // negative is cast first.
    for (char& c : path) c = char(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(text("Text_PitchPath"), "P.PATH: " + path);
    // Only the label is checked, while path and time are compared with what the manager holds for
    // this pitch, so the test does not depend on which pitch was thrown.
    EXPECT_EQ(text("Text_PitchBehavior").rfind("P.BEHAV: ", 0), 0u);
    EXPECT_EQ(text("Text_PitchSpeed"), "P.TIME: " + FormatStandard(Access::PitchDuration(*manager)));
    EXPECT_EQ(text("Text_Difficulty"), "DIFFICULTY: 0");
}

} // namespace
} // namespace derbytest
