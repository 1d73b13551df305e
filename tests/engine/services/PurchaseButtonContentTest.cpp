// A purchase button set up in a content file: a kit button's further calls press it, and its
// answers reach a handler's message table with the product or the failure.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/EngineSetup.h"
#include "engine/kit/KitButton.h"
#include "engine/scene/SceneSystem.h"
#include "engine/scene/Template.h"
#include "engine/services/PurchaseButton.h"
#include "engine/services/ScriptedPurchasing.h"
#include "engine/testing/WorldFixture.h"

using namespace engine;

namespace {

/// Stands in for the game's purchase handlers: records what reaches it, in order.
class Till : public Behaviour {
    FD_MESSAGES(Till)
public:
    std::vector<std::string> seen;
    void Pick() { seen.push_back("pick"); }
    void Completed(Product p) { seen.push_back("completed " + p.id); }
    // The entry reads as the word failed, the product id and the reason, which lets a test check
    // what the failure carried by comparing one string.
    void Failed(PurchaseFailure f) { seen.push_back("failed " + f.product.id + " " + ToString(f.reason)); }
    void Canceled() { seen.push_back("canceled"); }
};

// Ties the method names used in content to the member functions. A call in the content finds its
// handler by this text, so renaming an entry means changing the content too. The table is built on
// the first call and then shared by all tills.
const MessageTable& Till::Messages() {
    static const auto table = MessageTable::For<Till>()
                                  .On("Pick", &Till::Pick)
                                  .On("Completed", &Till::Completed)
                                  .On("Failed", &Till::Failed)
                                  .On("Canceled", &Till::Canceled)
                                  .Build();
    return table;
}

class PurchaseButtonContentTest : public test::WorldFixture {
protected:
    // Till is registered before any template is instantiated, because the content names its
    // component type as text. The store sells only PACK, so any other id is refused.
    PurchaseButtonContentTest() : scenes(AddSceneSystem(world())), store(world().AddSystem<ScriptedPurchasing>()) {
        scenes.GetRegistry().Register<Till>("Till");
        store.SetCatalogue({"PACK"});
    }

    /// A till and one pack button: tap picks, then presses the purchase button on the same object.
    GameObject* Build(const std::string& productId) {
        // The components refer to each other by id. KitButton calls Pick on the till first and
        // then its further call, Press, which reaches the PurchaseButton on the same object. A
        // failure has two calls in order, Failed with an argument and Canceled without.
        const Json root = {
            {"name", "Shop"},
            {"components", Json::array({{{"type", "Till"}, {"id", "till"}}})},
            {"children",
             Json::array({{{"name", "Pack"},
                           {"id", "pack"},
                           {"components",
                            Json::array({{{"type", "KitButton"},
                                          {"target", {{"ref", "till"}}},
                                          {"method", "Pick"},
                                          {"calls", Json::array({{{"target", {{"ref", "pack"}}}, {"method", "Press"}}})}},
                                         {{"type", "PurchaseButton"},
                                          {"productId", productId},
                                          {"completeCalls", Json::array({{{"target", {{"ref", "till"}}}, {"method", "Completed"}}})},
                                          {"failureCalls", Json::array({{{"target", {{"ref", "till"}}}, {"method", "Failed"}},
                                                                        {{"target", {{"ref", "till"}}}, {"method", "Canceled"}}})}}})}}})}};
        GameObject* shop = scenes.Instantiate(Template("tests/shop", root));
        till = shop->GetComponent<Till>();
        // Pack is the shop's only child, hence index 0. The lookup gives the kit button, from
        // which the purchase button can be reached.
        pack = shop->GetTransform().GetChild(0)->GetGameObject().GetComponent<KitButton>();
        return shop;
    }
    // Sends the tap straight to the button, so no pointer position or hit test is involved. Build
    // must have run first, since pack is null until then.
    void Tap() { pack->Dispatch(KitInputEvent{KitEventType::Tap, pack}); }

    SceneSystem& scenes;
    ScriptedPurchasing& store;
    Till* till = nullptr;
    KitButton* pack = nullptr;
};

TEST_F(PurchaseButtonContentTest, OneTapPicksThenBuysAndTheAnswerCarriesTheProduct) {
    Build("PACK");
    ASSERT_TRUE(till && pack);
    Tap();
    ASSERT_EQ(store.GetRequests().size(), 1u);
    EXPECT_EQ(store.GetRequests()[0].productId, "PACK");
    // The press has only placed a request, so the till has seen nothing but the pick. The result
    // follows once the store answers and the world steps.
    EXPECT_EQ(till->seen, (std::vector<std::string>{"pick"}));
    store.Complete(store.GetRequests()[0].requestId, "tx-1");
    Step();
    EXPECT_EQ(till->seen, (std::vector<std::string>{"pick", "completed PACK"}));

    Tap();
    // The second tap added a request behind the first, so its id is at index 1.
    store.Fail(store.GetRequests()[1].requestId, PurchaseFailureReason::UserCancelled);
    Step();
    // A handler without an argument takes the failure too.
    EXPECT_EQ(till->seen, (std::vector<std::string>{"pick", "completed PACK", "pick", "failed PACK UserCancelled", "canceled"}));
}

// Covers two refusals that differ in timing. A button with no product id makes no request and
// answers within the tap itself, so no step is needed before the till is checked.
TEST_F(PurchaseButtonContentTest, APressThatCannotStartIsAnsweredAtOnce) {
    Build("");
    Tap();
    EXPECT_TRUE(store.GetRequests().empty());
    // The two spaces in the failed entry surround the missing product id.
    EXPECT_EQ(till->seen, (std::vector<std::string>{"pick", "failed  ProductUnavailable", "canceled"}));
    EXPECT_TRUE(log().Has(LogLevel::Warning, "PurchaseButton: no product id"));

    // Not in the catalogue: the store refuses it in a later frame, through the same path.
    till->seen.clear();
    // Changed on the live component, which shows that the id is read at the press and not fixed
    // when the button was built.
    pack->GetComponent<PurchaseButton>()->productId = "NOT_SOLD";
    Tap();
    // This time the store gives the refusal, so just after the tap only the pick has been seen;
    // the failure arrives with the next step.
    EXPECT_EQ(till->seen, (std::vector<std::string>{"pick"}));
    Step();
    EXPECT_EQ(till->seen, (std::vector<std::string>{"pick", "failed NOT_SOLD ProductUnavailable", "canceled"}));
}

} // namespace
