/*
 * Pins down the data of the fruit and the two ways to get one: by text id from the factory, which
 * hands out a separate object each time, and by kind from the catalogue, which shares one object
 * per kind. The parameterised rows compare each hittable fruit with tables derived from its name,
 * and the fixture tests cover Zestle, failed lookups and registration. The catalogue tests read
 * one live ManagerFruit through its static calls, editing its lists to reach the edge cases.
 */
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DerbyFixture.h"
#include "engine/core/Log.h"
#include "game/derby/fruit/Banana.h"
#include "game/derby/fruit/FruitFactory.h"
#include "game/derby/fruit/HittableFruit.h"
#include "game/derby/fruit/ManagerFruit.h"

namespace derbytest {
namespace {

// Two tests compare this as a vector, so its order counts there; the draw test turns it into a
// set, where only the names matter.
const std::vector<std::string> kPitchPaths = {"regular_linear",        "regular_slowdown",      "straight_linear",
                                              "straight_slowdown",     "knuckleball1_linear",   "knuckleball1_slowdown",
                                              "knuckleball2_linear",   "knuckleball2_slowdown", "sinker_linear",
                                              "sinker_slowdown"};
// Tables are compared whole, so an additional entry in a hittable fruit fails the rows just as a
// missing one does.
const Fruit::Table kHittableAnimations = {
    {"Bruised", "Bruised"},           {"Burned", "Burned"},
    {"Scream", "Scream"},             {"Talking", "Talking"},
    {"TalkingBruised", "TalkingBruised"}, {"BurnedBruised", "BurnedBruised"},
    {"BurnedBruisedTalking", "BurnedBruisedTalking"}, {"SlicedBruised", "SlicedBruised"},
    {"SlicedBurned", "SlicedBurned"}, {"SlicedBurnedBruised", "SlicedBurnedBruised"},
    {"Electrocuted", "Electrocuted"}};

// `value` fixes the number behind the enumerator, so a kind inserted mid-enum is caught; `id` is
// both the factory key and the expected Name().
struct Row {
    FRUIT kind;
    int value;
    const char* id;
    const char* member; // the capitalised name in templates and sounds
};

class FruitRows : public testing::TestWithParam<Row> {};

TEST_P(FruitRows, EachHittableRowIsConfiguredFromItsName) {
    const Row& r = GetParam();
    EXPECT_EQ(int(r.kind), r.value);
    std::shared_ptr<Fruit> f = FruitFactory::CreateFruit(r.id);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Name(), r.id);
    EXPECT_EQ(f->FruitType(), r.kind);
    auto* h = dynamic_cast<HittableFruit*>(f.get());
    ASSERT_NE(h, nullptr);
    const std::string m = r.member;
    EXPECT_EQ(h->PitchedBallTemplateName(), "p_Ball_Pitched_" + m);
    EXPECT_EQ(h->HitBallTemplateName(), "p_Ball_Hit_" + m);
    // Expected sounds are the capitalised name, a space and the key: for the banana row, key
    // Death_Slice gives "Banana Death_Slice".
    Fruit::Table sounds;
    for (const char* k : {"Scream", "Survived", "Death_Evis", "Death_Slice", "Death_Bruise", "Death_Burn", "Pitch",
                          "Death_Explosion"})
        sounds[k] = m + " " + k;
    EXPECT_EQ(f->Sounds(), sounds);
    EXPECT_EQ(f->Sound("Pitch"), m + " Pitch");
    EXPECT_EQ(f->Animations(), kHittableAnimations);
    EXPECT_EQ(f->PitchPath(), kPitchPaths);
}

// Zestle, number 0, is left out: it is no HittableFruit and would stop at the cast. The member
// becomes part of the test name, so it must stay unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Catalogue, FruitRows,
                         testing::Values(Row{FRUIT::Cantaloupe, 1, "cantaloupe", "Cantaloupe"},
                                         Row{FRUIT::Rapberry, 2, "rapberry", "Rapberry"},
                                         Row{FRUIT::Banana, 3, "banana", "Banana"}, Row{FRUIT::Apple, 4, "apple", "Apple"},
                                         Row{FRUIT::Pineapple, 5, "pineapple", "Pineapple"},
                                         Row{FRUIT::Strawberry, 6, "strawberry", "Strawberry"},
                                         Row{FRUIT::Tomato, 7, "tomato", "Tomato"},
                                         Row{FRUIT::Stitchy, 8, "stitchy", "Stitchy"}),
                         [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.member); });

class FruitTest : public DerbyFixture {};

TEST_F(FruitTest, ZestleIsTheCommentatorWithItsOwnTablesAndNoTemplates) {
    std::shared_ptr<Fruit> z = FruitFactory::CreateFruit("zestle");
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(int(FRUIT::Zestle), 0);
    EXPECT_EQ(z->Name(), "zestle");
    EXPECT_EQ(z->FruitType(), FRUIT::Zestle);
    EXPECT_EQ(dynamic_cast<HittableFruit*>(z.get()), nullptr);
    Fruit::Table sounds;
    for (const char* k : {"Ready", "CommentsBruised", "CommentsBurned", "CommentsSliced", "CommentsEvicerated",
                          "CommentsElectrocuted", "CommentsNormal", "HitOutfield", "Strike", "Idle", "VeryHighHit"})
        sounds[k] = std::string("Zestle ") + k;
    EXPECT_EQ(z->Sounds(), sounds);
    EXPECT_EQ(z->Animations(), (Fruit::Table{{"Talk", "Talk"},
                                             {"Laugh", "Laugh"},
                                             {"Surprise", "Surprise"},
                                             {"Mortified1", "Mortified1"},
                                             {"Mortified2", "Mortified2"},
                                             {"Mortified3", "Mortified3"}}));
    EXPECT_EQ(z->PitchPath(), kPitchPaths);
}

TEST_F(FruitTest, AMissingKeyIsOneErrorNamingFruitAndKeyAndAnswersTheEmptyText) {
    std::shared_ptr<Fruit> z = FruitFactory::CreateFruit("zestle");
    // Both keys exist for hittable fruit but not for Zestle. Each miss logs one error, making two,
    // and the successful Strike lookup afterwards must leave the count there.
    EXPECT_EQ(z->Sound("Pitch"), "");
    EXPECT_EQ(z->Animation("Bruised"), "");
    EXPECT_EQ(log().Count(LogLevel::Error), 2);
    EXPECT_TRUE(log().Has(LogLevel::Error, "ERROR: (zestle) no sound under the key, Pitch, in this fruit's table"));
    EXPECT_TRUE(log().Has(LogLevel::Error, "ERROR: (zestle) no animation under the key, Bruised, in this fruit's table"));
    EXPECT_EQ(z->Sound("Strike"), "Zestle Strike");
    EXPECT_EQ(log().Count(LogLevel::Error), 2);
}

TEST_F(FruitTest, EveryCreatedFruitIsIndependentOfTheOthersAndOfThePrototype) {
    std::shared_ptr<Fruit> a = FruitFactory::CreateFruit("apple");
    std::shared_ptr<Fruit> b = FruitFactory::CreateFruit("apple");
    ASSERT_NE(a, b);
    // b is made before this change and the last apple after it, so the checks catch tables shared
    // between copies as well as a write that reaches the registered prototype.
    a->SetSounds({{"Scream", "changed"}});
    a->SetPitchPath({"straight_linear"});
    EXPECT_EQ(b->Sound("Scream"), "Apple Scream");
    EXPECT_EQ(b->PitchPath().size(), 10u);
    EXPECT_EQ(FruitFactory::CreateFruit("apple")->Sound("Scream"), "Apple Scream");
}

TEST_F(FruitTest, ASecondRegistrationIsRefusedAndAnUnknownIdMakesNone) {
    // A Banana is offered under the apple id so that a replacement would show: were it accepted,
    // the next apple would report FRUIT::Banana.
    FruitFactory::RegisterFruit("apple", std::make_shared<Banana>());
    EXPECT_TRUE(log().Has(LogLevel::Error,
                          "ERROR: (FruitFactory) registerdFruits already contains fruitID, apple. Use CreateFruit()"));
    EXPECT_EQ(FruitFactory::CreateFruit("apple")->FruitType(), FRUIT::Apple);

    EXPECT_EQ(FruitFactory::CreateFruit("kiwi"), nullptr);
    EXPECT_TRUE(log().Has(LogLevel::Error, "ERROR: (FruitFactory) registerdFruits does not contain fruitID, kiwi"));
}

TEST_F(FruitTest, GetPitchPathDrawsEveryOneOfTheTenNames) {
    std::shared_ptr<Fruit> f = FruitFactory::CreateFruit("tomato");
    std::set<std::string> drawn;
    // If ten names are drawn evenly, a given one stays out of 500 draws with a chance of 0.9^500,
    // about 1e-23, so bad luck hardly explains a failure.
    for (int i = 0; i < 500; ++i) drawn.insert(f->GetPitchPath());
    EXPECT_EQ(drawn, std::set<std::string>(kPitchPaths.begin(), kPitchPaths.end()));
    f->SetPitchPath({});
    EXPECT_EQ(f->GetPitchPath(), "");
    EXPECT_TRUE(log().Has(LogLevel::Error, "ERROR: (tomato) has no pitch paths to choose from"));
}

// ---- the catalogue --------------------------------------------------------------------------------

/// Reaches the lists a test needs to bend.
class OpenCatalogue : public ManagerFruit {
public:
    using ManagerFruit::_fruitMap;
    using ManagerFruit::_hittablefruitList;
};

class CatalogueTest : public DerbyFixture {
protected:
    // The base fixture is constructed first, so Make can be used here. The added component becomes
    // ManagerFruit::instance(), which the static calls go through.
    CatalogueTest() : catalogue(Make("ManagerFruit")->AddComponent<OpenCatalogue>()) {}
    OpenCatalogue* catalogue;
};

TEST_F(CatalogueTest, HoldsOneFruitPerKindAndListsTheHittableOnesWithStitchyLast) {
    EXPECT_EQ(ManagerFruit::instance(), catalogue);
    EXPECT_TRUE(ManagerFruit::Exists());
    EXPECT_EQ(catalogue->GetGameObject().GetScene(), World::kPersistentScene);
    for (FRUIT kind : kAllFruit) {
        std::shared_ptr<Fruit> f = ManagerFruit::GetFruit(kind);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->FruitType(), kind);
        EXPECT_EQ(ManagerFruit::GetFruit(kind), f); // shared, not made again
    }
    // The order is part of the contract: GetNextFruit walks this list, so moving an entry changes
    // which fruit follows which.
    EXPECT_EQ(catalogue->HittableFruitList(),
              (std::vector<FRUIT>{FRUIT::Cantaloupe, FRUIT::Rapberry, FRUIT::Banana, FRUIT::Apple, FRUIT::Pineapple,
                                  FRUIT::Strawberry, FRUIT::Tomato, FRUIT::Stitchy}));
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

TEST_F(CatalogueTest, RandomDrawsGiveTheSevenKindsButNeverZestleOrStitchy) {
    std::map<FRUIT, int> drawn;
    // The standard deviation of an even draw is near 35 here, so the bound of 1200 lies more than
    // six deviations below the mean. operator[] creates a kind on its first draw, so size() counts
    // the kinds seen.
    for (int i = 0; i < 10000; ++i) ++drawn[ManagerFruit::GetRandomHittableFruit()->FruitType()];
    EXPECT_EQ(drawn.size(), 7u);
    EXPECT_FALSE(drawn.contains(FRUIT::Zestle));
    EXPECT_FALSE(drawn.contains(FRUIT::Stitchy));
    for (const auto& [kind, n] : drawn) EXPECT_GT(n, 1200) << ToString(kind); // about 1,430 each
}

TEST_F(CatalogueTest, NextFruitIsCyclicOverTheHittableList) {
    // Plain steps, the wrap from last to first, and a kind absent from the list, which starts at
    // the front as null does. Stitchy is reached by stepping although the random draw leaves it
    // out.
    const std::pair<FRUIT, FRUIT> next[] = {{FRUIT::Cantaloupe, FRUIT::Rapberry},
                                            {FRUIT::Tomato, FRUIT::Stitchy},
                                            {FRUIT::Stitchy, FRUIT::Cantaloupe},
                                            {FRUIT::Zestle, FRUIT::Cantaloupe}};
    for (const auto& [from, to] : next)
        EXPECT_EQ(ManagerFruit::GetNextFruit(ManagerFruit::GetFruit(from).get())->FruitType(), to) << ToString(from);
    EXPECT_EQ(ManagerFruit::GetNextFruit(nullptr)->FruitType(), FRUIT::Cantaloupe);
}

TEST_F(CatalogueTest, ShortHittableListsNeverDrawOutOfRange) {
    // With one entry, the draw must give that entry and the step must wrap onto itself. With none,
    // both answer null, and quietly: the error count stays at zero.
    catalogue->_hittablefruitList = {FRUIT::Apple};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(ManagerFruit::GetRandomHittableFruit()->FruitType(), FRUIT::Apple);
    EXPECT_EQ(ManagerFruit::GetNextFruit(ManagerFruit::GetFruit(FRUIT::Apple).get())->FruitType(), FRUIT::Apple);
    catalogue->_hittablefruitList.clear();
    EXPECT_EQ(ManagerFruit::GetRandomHittableFruit(), nullptr);
    EXPECT_EQ(ManagerFruit::GetNextFruit(nullptr), nullptr);
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

TEST_F(CatalogueTest, AMissingKindIsReportedWithTheMapsContents) {
    // Nine kinds less two leaves seven. The lookup of Tomato logs one error for the miss and one
    // for each remaining entry, 1 + 7; Stitchy is not looked up, so its absence only shortens the
    // listing.
    catalogue->_fruitMap.erase(FRUIT::Tomato);
    catalogue->_fruitMap.erase(FRUIT::Stitchy);
    EXPECT_EQ(ManagerFruit::GetFruit(FRUIT::Tomato), nullptr);
    EXPECT_TRUE(log().Has(LogLevel::Error, "ERROR: (ManagerFruit) _fruitMap doesn't contain: Tomato"));
    EXPECT_TRUE(log().Has(LogLevel::Error, "Key: Zestle Value: Zestle"));
    EXPECT_TRUE(log().Has(LogLevel::Error, "Key: Strawberry Value: Strawberry"));
    EXPECT_EQ(log().Count(LogLevel::Error), 1 + 7);
}

TEST_F(CatalogueTest, ASecondCatalogueIsRefusedAndNeverUsed) {
    auto* second = Make("ManagerFruit")->AddComponent<OpenCatalogue>();
    EXPECT_TRUE(log().Has(LogLevel::Error, "You can only have one instance of ManagerFruit singleton object in existence."));
    EXPECT_EQ(second->_fruitMap.size(), 9u); // it builds its own all the same
    EXPECT_EQ(ManagerFruit::instance(), catalogue);
    EXPECT_EQ(ManagerFruit::GetFruit(FRUIT::Apple), catalogue->_fruitMap.at(FRUIT::Apple));
}

TEST_F(CatalogueTest, ADestroyedCatalogueReadsAsNone) {
    // The component goes with its object, so catalogue dangles from here on and the checks use
    // static calls alone.
    world().DestroyImmediate(&catalogue->GetGameObject());
    EXPECT_EQ(ManagerFruit::instance(), nullptr);
    EXPECT_FALSE(ManagerFruit::Exists());
    EXPECT_EQ(ManagerFruit::GetFruit(FRUIT::Apple), nullptr);
    EXPECT_EQ(ManagerFruit::GetRandomHittableFruit(), nullptr);
}

} // namespace
} // namespace derbytest
