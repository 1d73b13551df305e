/*
 * Drives purchases through a scripted store, a purchase button and a desktop store, and checks who
 * gets which answer and when. Tests start a purchase, let the store answer, then step the world,
 * because callbacks are held until a frame begins. Two ids matter throughout: the request id
 * returned by Purchase ties an answer to its purchase, while the transaction id marks a grant so
 * that a replay is dropped. A completion whose purchaser has gone, or that nobody asked for,
 * arrives at UnclaimedCompletion instead.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/services/DesktopPurchasing.h"
#include "engine/services/PurchaseButton.h"
#include "engine/services/ScriptedPurchasing.h"
#include "engine/testing/WorldFixture.h"

using namespace engine;

namespace {

// The world owns the purchasing system, so the fixture keeps a reference. The catalogue must be
// set before any test buys, since a product missing from it is refused.
class PurchasingTest : public test::WorldFixture {
protected:
    PurchasingTest() : store(world().AddSystem<ScriptedPurchasing>()) {
        store.SetCatalogue({"QXBLFR_IAP_ZIP_CASE", "QXBLFR_IAP_SOFTBALL_BOX"});
    }

    // Every answer as one line, so a test sees each one and its order.
    PurchaseCallbacks Recorder() {
        PurchaseCallbacks cb;
        cb.completed = [this](const Product& p, const std::string& tx) { answers.push_back("completed " + p.id + " " + tx); };
        cb.failed = [this](const Product& p, PurchaseFailureReason r) {
            answers.push_back(std::string("failed ") + p.id + " " + ToString(r));
        };
        return cb;
    }

    ScriptedPurchasing& store;
    std::vector<std::string> answers;
};

TEST_F(PurchasingTest, EachPurchaseGetsOneAnswerInALaterFrame) {
    const auto zip = store.Purchase("QXBLFR_IAP_ZIP_CASE", Recorder());
    const auto ball = store.Purchase("QXBLFR_IAP_SOFTBALL_BOX", Recorder());
    // Purchases of different products may run side by side, so both have reached the store before
    // either is answered.
    ASSERT_EQ(store.GetRequests().size(), 2u);

    store.Complete(zip, "tx-1");
    store.Fail(ball, PurchaseFailureReason::PaymentDeclined);
    EXPECT_TRUE(answers.empty()) << "answers wait for the frame";

    Step();
    EXPECT_EQ(answers, (std::vector<std::string>{"completed QXBLFR_IAP_ZIP_CASE tx-1",
                                                 "failed QXBLFR_IAP_SOFTBALL_BOX PaymentDeclined"}));
    EXPECT_EQ(store.PendingCount(), 0);

    // A store that answers the same purchase again reaches nobody.
    store.Complete(zip, "tx-9");
    store.Fail(ball, PurchaseFailureReason::Unknown);
    // Two frames give a wrongly queued second answer time to show up before the count is checked.
    StepFrames(2);
    EXPECT_EQ(answers.size(), 2u);
}

TEST_F(PurchasingTest, ReplayedCompletionOfAGrantedTransactionIsDropped) {
    int unclaimed = 0;
    // Counts completions that reach no purchaser. It must stay at zero here, which shows that a
    // replay is dropped rather than rerouted.
    store.UnclaimedCompletion.Subscribe([&](const Product&, const std::string&) { ++unclaimed; });
    const auto first = store.Purchase("QXBLFR_IAP_ZIP_CASE", Recorder());
    store.Complete(first, "tx-1");
    Step();
    ASSERT_EQ(answers.size(), 1u);

    // The same transaction replayed on its own, and as the answer to a new purchase.
    store.Replay("QXBLFR_IAP_ZIP_CASE", "tx-1");
    const auto second = store.Purchase("QXBLFR_IAP_ZIP_CASE", Recorder());
    // The granted-transaction check wins over the matching request id: tx-1 was already granted to
    // the first purchase, so this answer is discarded and the second purchase stays pending.
    store.Complete(second, "tx-1");
    Step();
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(unclaimed, 0);
    EXPECT_TRUE(store.IsPending(second)) << "the new purchase still waits for its own answer";

    // A transaction id not seen before settles the same request, so the dropped answer did not use
    // it up.
    store.Complete(second, "tx-2");
    Step();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1], "completed QXBLFR_IAP_ZIP_CASE tx-2");
}

// Three replays yield one unclaimed grant. The id tx-old was remembered beforehand and is dropped,
// the first tx-new goes through and is recorded as granted, and the second tx-new is then a
// duplicate even though both are delivered in the same frame.
TEST_F(PurchasingTest, ReplayOfANewTransactionIsUnclaimedOnce) {
    std::vector<std::string> unclaimed;
    store.UnclaimedCompletion.Subscribe([&](const Product& p, const std::string& tx) { unclaimed.push_back(p.id + " " + tx); });
    store.RememberGranted("tx-old"); // handed back by the save layer at start-up
    store.Replay("QXBLFR_IAP_SOFTBALL_BOX", "tx-old");
    store.Replay("QXBLFR_IAP_SOFTBALL_BOX", "tx-new");
    store.Replay("QXBLFR_IAP_SOFTBALL_BOX", "tx-new");
    Step();
    EXPECT_EQ(unclaimed, (std::vector<std::string>{"QXBLFR_IAP_SOFTBALL_BOX tx-new"}));
    EXPECT_EQ(store.GetGrantedTransactions().count("tx-new"), 1u);
}

// Of three Purchase calls, one becomes a store request. The unknown product and the second
// purchase of a product still pending are refused locally, yet their failures wait for the next
// frame like a store's answer, so callers never get a callback from inside Purchase.
TEST_F(PurchasingTest, RefusalsAreAnsweredLaterAndNeverReachTheStore) {
    store.Purchase("NOT_SOLD", Recorder());
    const auto first = store.Purchase("QXBLFR_IAP_ZIP_CASE", Recorder());
    store.Purchase("QXBLFR_IAP_ZIP_CASE", Recorder()); // a second tap while the first runs
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(store.GetRequests().size(), 1u);
    EXPECT_TRUE(log().Has(LogLevel::Warning, "Purchasing: \"NOT_SOLD\" is not in the catalogue"));

    Step();
    // Refusals arrive in the order of the calls. The purchase between them has no line because the
    // store has not answered it.
    EXPECT_EQ(answers, (std::vector<std::string>{"failed NOT_SOLD ProductUnavailable",
                                                 "failed QXBLFR_IAP_ZIP_CASE ExistingPurchasePending"}));
    // Refusing the duplicate must leave the original purchase untouched.
    EXPECT_TRUE(store.IsPending(first));
}

TEST_F(PurchasingTest, CompletionWithoutTransactionIdFails) {
    const auto id = store.Purchase("QXBLFR_IAP_ZIP_CASE", Recorder());
    store.Complete(id, "");
    Step();
    EXPECT_EQ(answers, (std::vector<std::string>{"failed QXBLFR_IAP_ZIP_CASE Unknown"}));
}

// Press returns true when a purchase starts and false when it is refused. The first half checks
// the button's own events, the second what happens to a grant once the button is destroyed.
TEST_F(PurchasingTest, ButtonRaisesItsEventsAndAGoneButtonLosesNoGrant) {
    auto* button = Make("Buy")->AddComponent<PurchaseButton>();
    button->productId = "QXBLFR_IAP_SOFTBALL_BOX";
    std::vector<std::string> seen;
    button->onPurchaseComplete.Subscribe([&](const Product& p) { seen.push_back("done " + p.id); });
    button->onPurchaseFailed.Subscribe([&](const Product& p, PurchaseFailureReason r) {
        seen.push_back(std::string("failed ") + p.id + " " + ToString(r));
    });

    ASSERT_TRUE(button->Press());
    EXPECT_FALSE(button->Press()) << "one purchase at a time per button";
    EXPECT_EQ(store.GetRequests().size(), 1u);
    // The newest request is the button's, because the refused press added none. Once this failure
    // is delivered the button is free to be pressed again.
    store.Fail(store.GetRequests().back().requestId, PurchaseFailureReason::UserCancelled);
    Step();
    ASSERT_TRUE(button->Press());
    store.Complete(store.GetRequests().back().requestId, "tx-5");
    Step();
    // The refused second press is answered at once, the first purchase's own answer later.
    EXPECT_EQ(seen, (std::vector<std::string>{"failed QXBLFR_IAP_SOFTBALL_BOX ExistingPurchasePending",
                                              "failed QXBLFR_IAP_SOFTBALL_BOX UserCancelled", "done QXBLFR_IAP_SOFTBALL_BOX"}));

    // The scene changes while the store works: the grant goes to whoever takes unclaimed ones.
    std::vector<std::string> unclaimed;
    // Subscribing only now keeps the earlier purchases out of this list.
    store.UnclaimedCompletion.Subscribe([&](const Product& p, const std::string& tx) { unclaimed.push_back(p.id + " " + tx); });
    ASSERT_TRUE(button->Press());
    const auto id = store.GetRequests().back().requestId;
    world().Destroy(&button->GetGameObject());
    // The frame lets the destruction take effect before the store answers, so the completion
    // really finds no button.
    Step();
    store.Complete(id, "tx-6");
    Step();
    // The three earlier events are all the button ever raised; tx-6 shows up in the unclaimed list
    // instead.
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(unclaimed, (std::vector<std::string>{"QXBLFR_IAP_SOFTBALL_BOX tx-6"}));
}

// Uses a bare World with no purchasing system. The refusal is raised inside Press, so no frame is
// stepped, and the event still carries the button's product id although no catalogue exists to
// look it up in.
TEST(PurchaseButtonAlone, WithoutAServicePressLogsAnError) {
    LogCapture log;
    World world;
    auto* button = world.CreateGameObject("Buy")->AddComponent<PurchaseButton>();
    button->productId = "X";
    std::vector<std::string> refused;
    button->onPurchaseFailed.Subscribe([&](const Product& p, PurchaseFailureReason r) {
        refused.push_back(p.id + " " + ToString(r));
    });
    EXPECT_FALSE(button->Press());
    EXPECT_TRUE(log.Has(LogLevel::Error, "PurchaseButton: no purchasing service"));
    EXPECT_EQ(refused, (std::vector<std::string>{"X PurchasingUnavailable"}));
}

// Adds no store of its own, because each test picks headless or windowed mode and its session
// name.
class DesktopPurchasingTest : public test::WorldFixture {};

TEST_F(DesktopPurchasingTest, HeadlessCompletesByItselfNextFrame) {
    // True selects the headless mode, which needs no confirmation. The session name prefixes the
    // transaction ids, and a counter starting at 1 follows it.
    auto& store = world().AddSystem<DesktopPurchasing>(true, "run");
    store.SetCatalogue({"P"});
    std::vector<std::string> txs;
    PurchaseCallbacks cb;
    cb.completed = [&](const Product&, const std::string& tx) { txs.push_back(tx); };
    store.Purchase("P", cb);
    EXPECT_TRUE(txs.empty());
    Step();
    store.Purchase("P", cb);
    Step();
    EXPECT_EQ(txs, (std::vector<std::string>{"run-1", "run-2"}));
}

// With a window, purchases queue for the player and the oldest is shown first. Confirm and Decline
// act on the one shown.
TEST_F(DesktopPurchasingTest, WindowedWaitsForTheConfirmation) {
    auto& store = world().AddSystem<DesktopPurchasing>(false, "run");
    store.SetCatalogue({"A", "B"});
    std::vector<std::string> answers;
    PurchaseCallbacks cb;
    cb.completed = [&](const Product& p, const std::string& tx) { answers.push_back(p.id + " " + tx); };
    cb.failed = [&](const Product& p, PurchaseFailureReason r) { answers.push_back(p.id + " " + ToString(r)); };
    store.Purchase("A", cb);
    store.Purchase("B", cb);
    StepFrames(5);
    EXPECT_TRUE(answers.empty());
    ASSERT_TRUE(store.GetConfirmation());
    EXPECT_EQ(store.GetConfirmation()->productId, "A");

    // The next purchase is shown at once, without a frame in between, though the answer for A is
    // still held until Step.
    store.Decline();
    EXPECT_EQ(store.GetConfirmation()->productId, "B");
    store.Confirm();
    EXPECT_FALSE(store.GetConfirmation());
    Step();
    // A declined purchase uses up no transaction number, so B gets run-1 although it was second in
    // the queue.
    EXPECT_EQ(answers, (std::vector<std::string>{"A UserCancelled", "B run-1"}));

    store.Confirm();
    EXPECT_TRUE(log().Has(LogLevel::Warning, "DesktopPurchasing: Confirm with no purchase waiting"));
}

TEST_F(DesktopPurchasingTest, TheWindowsAskerAnswersEachWaitingPurchaseAtTheFrameBegin) {
    auto& store = world().AddSystem<DesktopPurchasing>(false, "run");
    store.SetCatalogue({"A", "B", "C"});
    std::vector<std::string> answers;
    PurchaseCallbacks cb;
    cb.completed = [&](const Product& p, const std::string& tx) { answers.push_back(p.id + " " + tx); };
    cb.failed = [&](const Product& p, PurchaseFailureReason r) { answers.push_back(p.id + " " + ToString(r)); };
    // The player buys A, declines B, and has not answered C yet.
    std::vector<std::string> asked;
    // The asker's result has three meanings: true buys, false declines, and no value leaves the
    // purchase waiting.
    store.SetAsker([&](const DesktopPurchasing::Confirmation& c) -> std::optional<bool> {
        asked.push_back(c.productId);
        if (c.productId == "C") return std::nullopt;
        return c.productId == "A";
    });
    store.Purchase("A", cb);
    store.Purchase("B", cb);
    store.Purchase("C", cb);
    // One frame asks about all three purchases and also delivers the answers it obtained, so an
    // unanswered purchase does not hold up that delivery.
    Step();
    EXPECT_EQ(answers, (std::vector<std::string>{"A run-1", "B UserCancelled"}));
    ASSERT_TRUE(store.GetConfirmation());
    EXPECT_EQ(store.GetConfirmation()->productId, "C");
    Step();
    EXPECT_EQ(asked, (std::vector<std::string>{"A", "B", "C", "C"})) << "the one left waiting is asked again";
    EXPECT_EQ(answers.size(), 2u);
}

// Both stores sell their first item, so their counters agree and only the generated session part
// can tell the ids apart. If they matched, a grant from a later session could be mistaken for a
// replay.
TEST_F(DesktopPurchasingTest, SessionsWithoutANameDiffer) {
    DesktopPurchasing a(true), b(true);
    a.SetCatalogue({"P"});
    b.SetCatalogue({"P"});
    std::string ta, tb;
    a.Purchase("P", {[&](const Product&, const std::string& t) { ta = t; }, nullptr, {}});
    b.Purchase("P", {[&](const Product&, const std::string& t) { tb = t; }, nullptr, {}});
    // These stores were built outside the world, so the frame call that delivers their answers has
    // to be made by hand.
    a.OnFrameBegin(world());
    b.OnFrameBegin(world());
    ASSERT_FALSE(ta.empty());
    EXPECT_NE(ta, tb);
}

} // namespace
