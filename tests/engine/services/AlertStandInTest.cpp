/*
 * Checks two service doubles that keep what is asked of them: alerts, which queue until the front
 * one is answered, and analytics calls, which are recorded in order. An accepted answer takes its
 * alert off the queue at once, but Answered fires only in a later world step. The tests therefore
 * answer first, step the world, and then compare the collected strings. In the headless case
 * nobody answers, and the system has to do it by itself.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/services/AlertStandIn.h"
#include "engine/services/RecordingAnalytics.h"
#include "engine/testing/WorldFixture.h"

using namespace engine;

namespace {

class AlertTest : public test::WorldFixture {
protected:
    AlertTest() : alerts(world().AddSystem<AlertStandIn>()) {
        // Each answer becomes one string, so a single comparison covers id, kind, content and
        // order. Retry pressed on an alert gives "<id>:button Retry"; the texts brunn and secret
        // on login give "login: [brunn] [secret]".
        alerts.Answered.Subscribe([this](const AlertAnswer& a) {
            std::string line = a.alertId + ":";
            switch (a.kind) {
            case AlertAnswer::Kind::Button: line += "button " + a.button; break;
            case AlertAnswer::Kind::Text: for (const auto& t : a.texts) line += " [" + t + "]"; break;
            case AlertAnswer::Kind::Cancelled: line += "cancelled"; break;
            }
            answers.push_back(line);
        });
    }
    static AlertRequest Alert(std::string id, std::vector<std::string> buttons) {
        AlertRequest r;
        r.id = std::move(id);
        r.title = "No Internet Connection!";
        r.buttons = std::move(buttons);
        return r;
    }
    AlertStandIn& alerts;
    std::vector<std::string> answers;
};

TEST_F(AlertTest, AnswersTheAlertOnScreenInOrderAFrameLater) {
    alerts.Show(Alert("VellUserAccountManagerNoInternet", {"Retry", "Exit"}));
    AlertRequest prompt;
    prompt.kind = AlertKind::TwoFieldPrompt;
    prompt.id = "login";
    prompt.placeholders = {"name", "password"};
    alerts.Show(prompt);
    ASSERT_NE(alerts.GetCurrent(), nullptr);
    EXPECT_EQ(alerts.GetCurrent()->id, "VellUserAccountManagerNoInternet");
    // The count includes the alert on screen: two shown and none answered gives 2.
    EXPECT_EQ(alerts.GetWaitingCount(), 2);

    // A refused answer must leave the front alert in place: after a wrong label and a text that a
    // button alert cannot take, Retry still works.
    EXPECT_FALSE(alerts.PressButton("Okay"));
    EXPECT_TRUE(log().Has(LogLevel::Warning, "AlertStandIn: alert VellUserAccountManagerNoInternet has no button \"Okay\""));
    EXPECT_FALSE(alerts.EnterText("x"));
    EXPECT_TRUE(alerts.PressButton("Retry"));
    // The prompt comes forward as soon as the first alert is answered, with no step between.
    EXPECT_EQ(alerts.GetCurrent()->id, "login");
    EXPECT_FALSE(alerts.PressButton("Retry")) << "a prompt has no buttons";
    EXPECT_TRUE(alerts.EnterText("brunn", "secret"));
    EXPECT_EQ(alerts.GetCurrent(), nullptr);
    // The queue is already empty here, yet no subscriber has been called; both answers wait for
    // the step.
    EXPECT_TRUE(answers.empty());

    Step();
    EXPECT_EQ(answers, (std::vector<std::string>{"VellUserAccountManagerNoInternet:button Retry", "login: [brunn] [secret]"}));
    // The three refused answers above add nothing to the history.
    EXPECT_EQ(alerts.GetHistory().size(), 2u);
    EXPECT_FALSE(alerts.Cancel());
    EXPECT_TRUE(log().Has(LogLevel::Warning, "AlertStandIn: no alert to answer"));
}

TEST_F(AlertTest, OneFieldPromptAndCancel) {
    AlertRequest p;
    p.kind = AlertKind::OneFieldPrompt;
    p.id = "name";
    p.placeholders = {"Your name"};
    alerts.Show(p);
    // The same request twice, with the same id, makes two entries that are answered separately;
    // duplicates are not merged.
    alerts.Show(p);
    // A one-field prompt reports only the first text, so the second must not show up in the
    // answer.
    alerts.EnterText("Brunn", "ignored");
    alerts.Cancel();
    Step();
    EXPECT_EQ(answers, (std::vector<std::string>{"name: [Brunn]", "name:cancelled"}));
}

TEST(AlertStandInHeadless, AnswersByItselfWithTheFirstButtonOrACancel) {
    World world;
    auto& alerts = world.AddSystem<AlertStandIn>(true);
    std::vector<std::string> got;
    alerts.Answered.Subscribe([&](const AlertAnswer& a) { got.push_back(a.alertId + (a.kind == AlertAnswer::Kind::Button ? " " + a.button : " cancel")); });
    AlertRequest a;
    a.id = "VellUserAccountManagerCurrentUser";
    a.buttons = {"OK"};
    AlertRequest p;
    p.kind = AlertKind::OneFieldPrompt;
    p.id = "prompt";
    alerts.Show(a);
    alerts.Show(p);
    // The first step delivers nothing and the second delivers both answers in the order shown. The
    // alert gets its first button; the prompt has none and is cancelled.
    world.Step(1 / 60.0f);
    EXPECT_TRUE(got.empty());
    world.Step(1 / 60.0f);
    EXPECT_EQ(got, (std::vector<std::string>{"VellUserAccountManagerCurrentUser OK", "prompt cancel"}));
}

TEST(RecordingAnalyticsTest, RecordsEveryCallAndOpenTimedEvents) {
    RecordingAnalytics a;
    AnalyticsBackend& backend = a;
    backend.Init();
    backend.LogEventWithParameters("iap_Zip_Menu", {{"Location", "Stats Menu"}, {"PlayerLevel", "3"}});
    backend.LogTimedEvent("gp_Round");
    backend.LogEvent("iap_Zip_Menu");
    EXPECT_EQ(a.GetOpenTimedEvents().count("gp_Round"), 1u);
    backend.EndTimedEventWithParameters("gp_Round", {{"Score", "10"}});
    EXPECT_TRUE(a.GetOpenTimedEvents().empty());
    // Init, two menu events, the timed start and its end make five records, in call order, so
    // index 1 is the menu event with parameters.
    EXPECT_EQ(a.GetRecords().size(), 5u);
    EXPECT_EQ(a.GetRecords()[0].call, RecordingAnalytics::Call::Init);
    EXPECT_EQ(a.CountEvents("iap_Zip_Menu"), 2);
    EXPECT_EQ(a.CountEvents("gp_Round"), 1) << "an end is not an event";
    ASSERT_NE(a.FindLast("iap_Zip_Menu"), nullptr);
    EXPECT_TRUE(a.FindLast("iap_Zip_Menu")->parameters.empty()) << "the last one had none";
    EXPECT_EQ(a.GetRecords()[1].parameters.at("Location"), "Stats Menu");
    EXPECT_EQ(a.FindLast("never"), nullptr);
}

} // namespace
