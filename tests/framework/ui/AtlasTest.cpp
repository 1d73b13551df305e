// The atlas manager's dictionary: full names, the UV rule, duplicates, and descriptions that are
// broken in the ways content can be.
#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "engine/core/Log.h"
#include "framework/ui/VellAtlasManager.h"

using namespace uitest;
using Vellora::VellAtlasItem;
using Vellora::VellAtlasManager;

namespace {

// GoogleTest constructs a new fixture object for each test, so a test starts with a manager of its
// own and no descriptions left over from the one before.
class AtlasTest : public test::WorldFixture {
protected:
    VellAtlasManager* manager = Make("Atlas")->AddComponent<VellAtlasManager>();
};

TEST_F(AtlasTest, AnEntryGivesItsSizeAndItsUvRectangle) {
    // The edges 0.25, 0.5, 1 and 0.75 come back as an origin and a size: x is 0.25, the width is
    // 0.5 - 0.25, y is the lower edge 0.75 and the height is 1 - 0.75.
    manager->SetAtlasData({Description("Buttons", Textures({Entry("Play", 64, 32, 0.25f, 0.5f, 1.0f, 0.75f)}))});
    const auto item = manager->GetAtlasItem("Buttons/Play");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->Size(), Vector2(64, 32));
    EXPECT_EQ(item->UVs(), Rect(0.25f, 0.75f, 0.25f, 0.25f));
    EXPECT_FALSE(manager->GetAtlasItem("Play")) << "only full names";
    EXPECT_FALSE(manager->GetAtlasItem("Buttons/Stop"));
    EXPECT_EQ(VellAtlasManager::Instance(), manager);
}

TEST_F(AtlasTest, WholeNumbersRoundHalvesToEvenAndMissingNumbersReadZero) {
    // Halves go to the even neighbour, so 20.5 gives 20 and 21.5 gives 22. In Big, 3e9 does not
    // fit a 32-bit whole number, 1e39 is beyond the largest float and "1" is text, while -7 is in
    // range and passes through unchanged.
    manager->SetAtlasData({Description("A", R"({"textures": [{"assetName": "Half", "w": 20.5, "h": 21.5, "r": 0.5},
                                                              {"assetName": "Big", "w": 3e9, "h": -7, "l": 1e39, "t": "1"}]})")});
    const auto half = manager->GetAtlasItem("A/Half");
    ASSERT_TRUE(half);
    EXPECT_EQ(half->Size(), Vector2(20, 22));
    EXPECT_EQ(half->UVs(), Rect(0, 0, 0.5f, 0));
    // Big alone has three unusable values, yet they share a single warning.
    EXPECT_EQ(log().Count(LogLevel::Warning), 1) << "one warning for the description's bad numbers";
    EXPECT_TRUE(log().Contains("atlas description A has a size or edge that is not a number in range"));
    const auto big = manager->GetAtlasItem("A/Big");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->Size(), Vector2(0, -7)) << "out of range reads as 0";
    EXPECT_EQ(big->UVs(), Rect(0, 0, 0, 0)) << "not finite as a float, and not a number: 0";
}

TEST_F(AtlasTest, DuplicatesKeepTheFirstAndEachAtlasHasItsOwnNames) {
    manager->SetAtlasData({Description("One", Textures({Entry("Icon", 10, 10), Entry("Icon", 20, 20), Entry("Icon", 30, 30)})),
                           Description("Two", Textures({Entry("Icon", 40, 40)}))});
    EXPECT_EQ(manager->GetAtlasItem("One/Icon")->Size(), Vector2(10, 10));
    EXPECT_EQ(manager->GetAtlasItem("Two/Icon")->Size(), Vector2(40, 40));
    // The first Icon is stored and the two after it are turned away, one line for each. Two/Icon
    // is a different full name and so no duplicate.
    EXPECT_EQ(log().CountContaining("Error - Duplicate key: One/Icon"), 2);
    EXPECT_TRUE(log().Has(LogLevel::Info, "Error - Duplicate key: One/Icon")) << "an ordinary line";
    const std::vector<std::string>* names = manager->AtlasNames();
    ASSERT_TRUE(names);
    // A refused duplicate adds no second name, and the order is part of the comparison.
    EXPECT_EQ(*names, (std::vector<std::string>{"One/Icon", "Two/Icon"}));
}

TEST_F(AtlasTest, BrokenDescriptionsAreSkippedAndTheOnesAfterThemStillRead) {
    manager->SetAtlasData({Description("Empty", R"({"textures": []})"), Description("NoList", R"({"frames": {}})"),
                           Description("Null", R"({"textures": null})"), Description("Garbled", "{\"textures\": ["),
                           nullptr,
                           Description("Entries", R"({"textures": [7, {"w": 1}, {"assetName": 3}, {"assetName": "Ok", "w": 5}]})"),
                           Description("Last", Textures({Entry("Fine", 8, 8)}))});
    EXPECT_TRUE(manager->GetAtlasItem("Last/Fine"));
    // The entry gives no height, so it reads 0; that does not make the entry broken.
    EXPECT_EQ(manager->GetAtlasItem("Entries/Ok")->Size(), Vector2(5, 0));
    // Entries/Ok and Last/Fine are all that survive from the seven slots.
    EXPECT_EQ(manager->AtlasDictionary().size(), 2u);
    EXPECT_TRUE(log().Has(LogLevel::Warning, "WARNING: (Atlas) atlas description NoList has no \"textures\" list and is skipped"));
    EXPECT_TRUE(log().Has(LogLevel::Warning, "atlas description Null has no \"textures\" list"));
    EXPECT_TRUE(log().Has(LogLevel::Warning, "atlas description Garbled is not a JSON object and is skipped"));
    EXPECT_EQ(log().CountContaining("an entry of atlas description Entries has no text \"assetName\" and is skipped"), 3);
    // NoList, Null and Garbled give one warning each, and the entries 7, {"w": 1} and
    // {"assetName": 3} give three more. The null slot is passed over as silently as the empty
    // list.
    EXPECT_EQ(log().Count(LogLevel::Warning), 6) << "an empty list says nothing";
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

TEST_F(AtlasTest, AddingAndRemovingAlwaysRebuild) {
    EXPECT_EQ(manager->AtlasNames(), nullptr) << "no descriptions: no names";
    EXPECT_FALSE(manager->GetAtlasItem("A/x"));
    auto a = Description("A", Textures({Entry("x", 1, 1)}));
    manager->AddAtlasData(a);
    manager->AddAtlasData(a);
    EXPECT_EQ(manager->AtlasData().size(), 1u) << "listed once";
    EXPECT_TRUE(manager->GetAtlasItem("A/x"));
    ASSERT_TRUE(manager->AtlasNames());
    // The text is changed in place behind the same pointer, so the list of descriptions looks no
    // different. A shortcut that skipped the rebuild for a known description would leave A/x in
    // the dictionary.
    a->text = Textures({Entry("y", 1, 1)}); // the resource changed: adding it again rebuilds
    manager->AddAtlasData(a);
    EXPECT_FALSE(manager->GetAtlasItem("A/x"));
    EXPECT_EQ(*manager->AtlasNames(), std::vector<std::string>{"A/y"});
    manager->RemoveAtlasData(a);
    EXPECT_FALSE(manager->GetAtlasItem("A/y"));
    EXPECT_TRUE(manager->AtlasDictionary().empty());
}

TEST_F(AtlasTest, InstanceFindsTheSceneManagerAndForgetsADestroyedOne) {
    EXPECT_EQ(VellAtlasManager::Instance(), manager);
    // The fixture's manager pointer must not be used after this line, since the component goes
    // with its object; Instance has to answer null rather than return the old address.
    world().DestroyImmediate(&manager->GetGameObject());
    EXPECT_EQ(VellAtlasManager::Instance(), nullptr);
    auto* next = Make("Next")->AddComponent<VellAtlasManager>();
    EXPECT_EQ(VellAtlasManager::Instance(), next);
}

} // namespace
