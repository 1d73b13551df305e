#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SceneContent.h"
#include "framework/core/VellAlertManager.h"
#include "engine/services/AlertStandIn.h"
#include "framework/core/VellAsyncManager.h"

using namespace engine;
using Vellora::VellAlertManager;
using Type = VellAlertManager::AlertTypes;
using Texts = std::vector<std::string>;

namespace {

class VellAlertManagerTest : public testkit::SceneContentFixture {
protected:
    VellAlertManagerTest() {
        // The events are static, so subscribing works before any manager exists, and the handlers
        // still hear answers after Wake.
        VellAlertManager::AlertButtonPressed.Subscribe(
            [this](const std::string& id, const std::string& button) { answers.push_back("button " + id + " " + button); });
        VellAlertManager::SingleFieldPromptTextEntered.Subscribe(
            [this](const std::string& id, const std::string& text) { answers.push_back("text " + id + " " + text); });
        VellAlertManager::TwoFieldPromptTextEntered.Subscribe(
            [this](const std::string& id, const std::string& a, const std::string& b) {
                answers.push_back("texts " + id + " " + a + " " + b);
            });
        VellAlertManager::PromptCancelled.Subscribe([this](const std::string& id) { answers.push_back("cancel " + id); });
    }
    // Adding the component is enough: IsInit turns true without a frame being stepped.
    VellAlertManager* Wake() { return Make("AlertManager")->AddComponent<VellAlertManager>(); }
    // Words are joined by single spaces, so an empty id leaves two in a row: "button " + "" + " "
    // + "OK" gives "button  OK".
    Texts answers;
};

TEST_F(VellAlertManagerTest, QueuedParametersPerAlertType) {
    Wake();
    VellAlertManager::SetAllowAlerts(false); // keep them in the queue to read
    VellAlertManager::ShowAlertWithTitleMessageAndButtons("quit", "Quit?", "Leave the derby.", {"Yes", "No"});
    VellAlertManager::ShowPromptWithOneField("name", "Name", "Who bats?", "Slugger", true);
    VellAlertManager::ShowPromptWithOneField("nick", "Nick", "Short name", "", false);
    VellAlertManager::ShowPromptWithTwoFields("login", "Sign in", "Account", "user", "password", false);
    const auto& q = VellAlertManager::AlertQueue();
    // With alerts held, even the first request stays queued. Were they allowed, it would go
    // straight to the screen and leave three.
    ASSERT_EQ(q.size(), 4u);
    EXPECT_EQ(q[0].alertType, Type::ALERT);
    // Title and message come first, then the buttons in the order given, so an alert with n
    // buttons has 2 + n parameters.
    EXPECT_EQ(q[0].parameters, (Texts{"Quit?", "Leave the derby.", "Yes", "No"}));
    EXPECT_EQ(q[1].alertType, Type::ONE_FIELD_PROMPT);
    EXPECT_EQ(int(q[1].alertType), 1);
    // A prompt stores title, message, its placeholders and then the autocomplete flag as the text
    // "true" or "false".
    EXPECT_EQ(q[1].parameters, (Texts{"Name", "Who bats?", "Slugger", "true"}));
    // An empty placeholder keeps its slot, so the flag stays at index 3 for one field and index 4
    // for two.
    EXPECT_EQ(q[2].parameters, (Texts{"Nick", "Short name", "", "false"}));
    EXPECT_EQ(q[3].alertType, Type::TWO_FIELD_PROMPT);
    EXPECT_EQ(q[3].alertID, "login");
    EXPECT_EQ(q[3].parameters, (Texts{"Sign in", "Account", "user", "password", "false"}));
    EXPECT_FALSE(VellAlertManager::AlertShowing());
    EXPECT_EQ(VellAlertManager::CurrentAlertID(), "");
}

TEST_F(VellAlertManagerTest, AlertsShowOneAtATimeAndAnswersNameTheOneOnScreen) {
    Wake();
    EXPECT_TRUE(VellAlertManager::IsInit());
    VellAlertManager::ShowAlertWithTitleMessageAndButtons("first", "T", "M", {"OK"});
    VellAlertManager::ShowPromptWithOneField("second", "T", "M", "P", false);
    VellAlertManager::ShowPromptWithTwoFields("third", "T", "M", "A", "B", true);
    VellAlertManager::ShowPromptWithOneField("fourth", "T", "M", "P", false);
    EXPECT_TRUE(VellAlertManager::AlertShowing());
    EXPECT_EQ(VellAlertManager::CurrentAlertID(), "first");
    // The alert on screen has left the queue: four requests less one shown makes three.
    EXPECT_EQ(VellAlertManager::AlertQueue().size(), 3u);

    // An answer call takes no id; the manager supplies that of the alert on screen. The next alert
    // shows before the call returns, so four answers in a row empty the queue with no frame
    // between them.
    VellAlertManager::AlertButtonClicked("OK");
    EXPECT_EQ(VellAlertManager::CurrentAlertID(), "second");
    VellAlertManager::SingleFieldPromptTextEnteredEvent("Kiwi");
    VellAlertManager::TwoFieldPromptTextEnteredEvent("me", "secret");
    VellAlertManager::PromptCancelledEvent();
    EXPECT_EQ(answers, (Texts{"button first OK", "text second Kiwi", "texts third me secret", "cancel fourth"}));
    EXPECT_FALSE(VellAlertManager::AlertShowing());
    EXPECT_EQ(VellAlertManager::CurrentAlertID(), "");
    EXPECT_TRUE(VellAlertManager::AlertQueue().empty());

    // With nothing on screen an answer carries the empty id.
    VellAlertManager::PromptCancelledEvent();
    EXPECT_EQ(answers.back(), "cancel ");
}

TEST_F(VellAlertManagerTest, TheAlertStandInShowsEachInTurnAndItsAnswersComeBack) {
    auto& standIn = world().AddSystem<AlertStandIn>();
    Wake();
    VellAlertManager::ShowAlertWithTitleMessageAndButtons("quit", "Quit?", "Leave.", {"Yes", "No"});
    VellAlertManager::ShowPromptWithOneField("name", "Name", "Who?", "Slugger", true);
    VellAlertManager::ShowPromptWithTwoFields("login", "Sign in", "Account", "user", "password", false);
    ASSERT_EQ(standIn.GetWaitingCount(), 1); // only the alert on screen
    // This reference is read only before the button is pressed, because the current request
    // changes once the answer has been delivered.
    const AlertRequest& quit = *standIn.GetCurrent();
    EXPECT_EQ(quit.kind, AlertKind::Alert);
    EXPECT_EQ(quit.title, "Quit?");
    EXPECT_EQ(quit.message, "Leave.");
    EXPECT_EQ(quit.buttons, (Texts{"Yes", "No"}));

    ASSERT_TRUE(standIn.PressButton("No"));
    EXPECT_TRUE(answers.empty()) << "a dialog answers a frame later";
    Step();
    EXPECT_EQ(answers, (Texts{"button quit No"}));
    // This has to be an assertion that stops the test, as the lines below dereference the pointer.
    ASSERT_NE(standIn.GetCurrent(), nullptr);
    EXPECT_EQ(standIn.GetCurrent()->kind, AlertKind::OneFieldPrompt);
    // The flat parameters {"Name", "Who?", "Slugger", "true"} are taken apart again here: the
    // placeholder lands in its own list and the flag becomes a bool.
    EXPECT_EQ(standIn.GetCurrent()->placeholders, (Texts{"Slugger"}));
    EXPECT_TRUE(standIn.GetCurrent()->autocomplete);
    ASSERT_TRUE(standIn.EnterText("Kiwi"));
    Step();
    EXPECT_EQ(standIn.GetCurrent()->placeholders, (Texts{"user", "password"}));
    EXPECT_FALSE(standIn.GetCurrent()->autocomplete);
    ASSERT_TRUE(standIn.EnterText("me", "secret"));
    Step();
    // Nothing is waiting by now, so this prompt shows at once and Cancel has something to act on.
    VellAlertManager::ShowPromptWithOneField("last", "T", "M", "P", false);
    ASSERT_TRUE(standIn.Cancel());
    Step();
    EXPECT_EQ(answers, (Texts{"button quit No", "text name Kiwi", "texts login me secret", "cancel last"}));
    Texts shown;
    // The history keeps requests that were already answered, in the order they were shown.
    for (const AlertRequest& a : standIn.GetHistory()) shown.push_back(a.id);
    EXPECT_EQ(shown, (Texts{"quit", "name", "login", "last"}));
    EXPECT_FALSE(VellAlertManager::AlertShowing());
}

TEST_F(VellAlertManagerTest, AStaleAnswerFromTheStandInIsIgnored) {
    auto& standIn = world().AddSystem<AlertStandIn>();
    Wake();
    VellAlertManager::ShowAlertWithTitleMessageAndButtons("a", "T", "M", {"OK"});
    ASSERT_TRUE(standIn.PressButton("OK"));
    // The press above is still pending when this call answers "a", and "b" then takes the screen.
    // Step delivers the late press with id "a", which does not match "b", so it is dropped with a
    // warning. Without that comparison, a press meant for "a" would answer "b".
    VellAlertManager::AlertButtonClicked("OK"); // answered another way first
    VellAlertManager::ShowAlertWithTitleMessageAndButtons("b", "T", "M", {"OK"});
    Step();
    EXPECT_EQ(answers, (Texts{"button a OK"}));
    EXPECT_EQ(VellAlertManager::CurrentAlertID(), "b");
    EXPECT_TRUE(log().Has(LogLevel::Warning, "VellAlertManager: answer to alert \"a\" is not for the alert on screen"));
}

TEST_F(VellAlertManagerTest, AnAlertShownFromAnAnswerWaitsItsTurn) {
    Wake();
    // The request is made while the answer to "first" is still being reported, so it must neither
    // be lost nor need another call to appear: it is on screen when AlertButtonClicked returns.
    VellAlertManager::AlertButtonPressed.Subscribe([](const std::string& id, const std::string&) {
        if (id == "first") VellAlertManager::ShowAlertWithTitleMessageAndButtons("follow-up", "T", "M", {"OK"});
    });
    VellAlertManager::ShowAlertWithTitleMessageAndButtons("first", "T", "M", {"OK"});
    VellAlertManager::AlertButtonClicked("OK");
    EXPECT_EQ(answers, (Texts{"button first OK"}));
    EXPECT_EQ(VellAlertManager::CurrentAlertID(), "follow-up");
    EXPECT_TRUE(VellAlertManager::AlertShowing());
}

TEST_F(VellAlertManagerTest, HeldAlertsWaitAndFlagsStoreOnlyChanges) {
    Wake();
    VellAlertManager::SetAllowAlerts(false);
    VellAlertManager::SetAllowAlerts(false);
    EXPECT_FALSE(VellAlertManager::AllowAlerts());
    VellAlertManager::ShowAlertWithTitleMessageAndButtons("a", "T", "M", {});
    // Firing by hand does not get past the hold; "a" stays queued.
    VellAlertManager::FireAlert();
    EXPECT_FALSE(VellAlertManager::AlertShowing());
    // Lifting the hold shows the waiting alert by itself, without a call to FireAlert.
    VellAlertManager::SetAllowAlerts(true);
    EXPECT_EQ(VellAlertManager::CurrentAlertID(), "a");
    VellAlertManager::SetAlertShowing(true); // unchanged: nothing happens
    EXPECT_EQ(VellAlertManager::CurrentAlertID(), "a");
}

TEST_F(VellAlertManagerTest, TheQueueIsBounded) {
    Wake();
    VellAlertManager::SetAllowAlerts(false);
    // The limit is 16, so this asks for 18: alert0 to alert15 fill the queue, and alert16 and
    // alert17 are turned away. Older requests are kept in favour of newer ones.
    for (size_t i = 0; i < VellAlertManager::kMaxQueuedAlerts + 2; ++i)
        VellAlertManager::ShowAlertWithTitleMessageAndButtons("alert" + std::to_string(i), "T", "M", {"OK"});
    EXPECT_EQ(VellAlertManager::AlertQueue().size(), VellAlertManager::kMaxQueuedAlerts);
    EXPECT_EQ(VellAlertManager::AlertQueue().back().alertID, "alert15");
    // The text stops after "alert1", so it matches the warnings for both alert16 and alert17.
    EXPECT_EQ(log().CountContaining("VellAlertManager: alert queue is full (16); alert \"alert1"), 2);
    EXPECT_TRUE(log().Has(LogLevel::Warning, "VellAlertManager: alert queue is full (16); alert \"alert17\" dropped"));
    // Answering makes room.
    VellAlertManager::SetAllowAlerts(true);
    // Lifting the hold put alert0 on screen and left 15 queued. This click shows alert1 and leaves
    // 14, so "late" fits as the fifteenth.
    VellAlertManager::AlertButtonClicked("OK");
    VellAlertManager::ShowAlertWithTitleMessageAndButtons("late", "T", "M", {"OK"});
    EXPECT_EQ(VellAlertManager::AlertQueue().back().alertID, "late");
}

TEST_F(VellAlertManagerTest, WithoutAWokenManagerAlertsAreDropped) {
    EXPECT_FALSE(VellAlertManager::IsInit());
    // A request made too early is thrown away, not saved for a manager that wakes later.
    VellAlertManager::ShowAlertWithTitleMessageAndButtons("early", "T", "M", {"OK"});
    EXPECT_TRUE(VellAlertManager::AlertQueue().empty());
    EXPECT_TRUE(log().Has(LogLevel::Warning, "VellAlertManager: no alert manager is awake; alert \"early\" dropped"));
    VellAlertManager* m = Wake();
    VellAlertManager::ShowAlertWithTitleMessageAndButtons("kept", "T", "M", {"OK"});
    // "kept" is on screen at this point, so the destruction has to clear the shown id as well. It
    // takes effect within the call, which lets the static state be read right after.
    world().DestroyImmediate(&m->GetGameObject());
    EXPECT_FALSE(VellAlertManager::IsInit());
    EXPECT_EQ(VellAlertManager::CurrentAlertID(), "");
    // Static events outlive the manager, and the fixture's handlers hold its this pointer, so they
    // have to go when the manager does.
    EXPECT_FALSE(VellAlertManager::AlertButtonPressed.HasHandlers());
}

TEST_F(VellAlertManagerTest, EveryAnswerReleasesASceneLoadHold) {
    auto* loader = Make("AsyncManager")->AddComponent<Vellora::VellAsyncManager>();
    Wake();
    using Answer = void (*)();
    // The lambdas capture nothing, which is what lets them convert to plain function pointers.
    const Answer answersToGive[] = {
        [] { VellAlertManager::AlertButtonClicked("OK"); },
        [] { VellAlertManager::SingleFieldPromptTextEnteredEvent("x"); },
        [] { VellAlertManager::TwoFieldPromptTextEnteredEvent("x", "y"); },
        [] { VellAlertManager::PromptCancelledEvent(); },
    };
    // These are the scenes in the order the loop loads them, not in index order: (index + 1) % 4
    // gives 1, 2, 3, 0, so Boot, at index 0, comes last.
    const char* scenes[] = {"Menu", "Game", "Park", "Boot"};
    int index = 0;
    for (Answer answer : answersToGive) {
        // The hold is set again on each pass because the answer of the pass before released it.
        loader->SetAllowLoadOperations(false);
        // The request goes by index because a load by index waits for the hold even when nothing
        // else is loading.
        loader->LoadLevelAsync((index + 1) % 4);
        StepFrames(3);
        EXPECT_EQ(loaded.size(), size_t(index));
        answer();
        EXPECT_TRUE(loader->AllowLoadOperations());
        StepFrames(3);
        ASSERT_EQ(loaded.size(), size_t(index + 1));
        EXPECT_EQ(loaded.back(), scenes[index]);
        ++index;
    }
    // No alert was ever shown, so the ids are empty; the hold is released all the same.
    EXPECT_EQ(answers, (Texts{"button  OK", "text  x", "texts  x y", "cancel "}));
    EXPECT_FALSE(VellAlertManager::AlertShowing());
}

} // namespace
