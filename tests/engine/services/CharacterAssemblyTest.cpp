/*
 * Exercises characters put together from named parts. A service parses a text database of bases,
 * categories and elements; an assembler picks one element for each category, loads the pieces and
 * builds a GameObject tree from them. Order matters: the service needs a world step before Create
 * works, and the assembler needs more steps until ConfigReady before Generate can build the chosen
 * parts. A configuration is one string split by bars, with the base first and then pairs of
 * category and element.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/services/CharacterAssembler.h"
#include "engine/services/CharacterPart.h"
#include "engine/testing/WorldFixture.h"

using namespace engine;

namespace {

// Order carries meaning here: the first element of a category is its default, and stepping through
// bases and elements follows the order of the text. The bases have unequal categories on purpose
// of use below: female_fp has only gloves and male only hair.
constexpr const char* kDatabase =
    "character female\n"
    "hair female__long female__bob female__bun   # three hair styles\n"
    "gloves female__red female__blue\n"
    "shorts female__denim\n"
    "character female_fp\n"
    "gloves female_fp__red female_fp__blue\n"
    "character male\n"
    "hair male__crop\n";

class CharacterAssemblyTest : public test::WorldFixture {
protected:
    // No step is taken here, so each test starts with the service not yet ready and has to step
    // before it creates an assembler.
    CharacterAssemblyTest() : service(world().AddSystem<CharacterAssemblyService>(kDatabase)) {}

    // Steps until the configuration is loaded, at most 20 times so that a stalled load cannot hang
    // the test. The result is null if Create refused, and may still be unready after the last
    // step, so callers must check it.
    std::shared_ptr<CharacterAssembler> ReadyAssembler(const std::string& config) {
        Step(); // the service comes up
        auto a = CharacterAssembler::Create(config);
        for (int i = 0; i < 20 && a && !a->ConfigReady(); ++i) Step();
        return a;
    }
    // Lists the direct children that carry a CharacterPart, in child order, as "name=element", for
    // example "hair=female__bun". Other children are passed over, which lets a test add its own
    // object to the tree.
    static std::vector<std::string> Parts(const GameObject& root) {
        std::vector<std::string> out;
        const Transform& t = root.GetTransform();
        for (int i = 0; i < t.GetChildCount(); ++i) {
            const GameObject& c = t.GetChild(i)->GetGameObject();
            if (auto* p = c.GetComponent<CharacterPart>()) out.push_back(c.GetName() + "=" + p->element);
        }
        return out;
    }

    CharacterAssemblyService& service;
};

TEST_F(CharacterAssemblyTest, ReadyOnlyOnceTheServiceIsUp) {
    EXPECT_FALSE(CharacterAssembler::ReadyToUse());
    // Create does not wait for the service: too early, it returns null and logs an error.
    EXPECT_EQ(CharacterAssembler::Create("female"), nullptr);
    EXPECT_TRUE(log().Has(LogLevel::Error, "CharacterAssembler: the service is not ready yet"));
    Step();
    EXPECT_TRUE(CharacterAssembler::ReadyToUse());
    EXPECT_NE(CharacterAssembler::Create("female"), nullptr);
}

TEST_F(CharacterAssemblyTest, PartsLoadOverSeveralFramesWithProgress) {
    Step();
    auto a = CharacterAssembler::Create("female|hair|female__bob|gloves|female__blue|shorts|female__denim");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->GetConfig(), "female|hair|female__bob|gloves|female__blue|shorts|female__denim");
    EXPECT_EQ(a->GetBaseCharacter(), "female");
    // The body and three parts, one a frame.
    std::vector<float> progress{a->GetConfigProgress()};
    while (!a->ConfigReady() && progress.size() < 10) {
        Step();
        progress.push_back(a->GetConfigProgress());
    }
    EXPECT_EQ(progress, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
    EXPECT_NE(a->Generate(), nullptr);

    // Cycling to a loaded element is ready at once; to a new one it loads first.
    a->ChangeElement("gloves", false);
    EXPECT_EQ(a->GetElement("gloves"), "female__red");
    EXPECT_FALSE(a->ConfigReady());
    // Going back from blue gives red, which was not loaded before. Three of the four pieces are
    // still there, so progress drops from 1 to 0.75, not to 0.
    EXPECT_FLOAT_EQ(a->GetConfigProgress(), 0.75f);
    Step();
    EXPECT_TRUE(a->ConfigReady());
    a->ChangeElement("gloves", true);
    EXPECT_TRUE(a->ConfigReady());
}

TEST_F(CharacterAssemblyTest, NextAndPreviousWrapAround) {
    auto a = ReadyAssembler("female");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->GetConfig(), "female|hair|female__long|gloves|female__red|shorts|female__denim");
    // The start is female__long, so three steps forward go once round the list and end where they
    // began; the step back afterwards wraps the other way.
    const char* hairForward[] = {"female__bob", "female__bun", "female__long"};
    for (const char* h : hairForward) {
        a->ChangeElement("hair", true);
        EXPECT_EQ(a->GetElement("hair"), h);
    }
    a->ChangeElement("hair", false);
    EXPECT_EQ(a->GetElement("hair"), "female__bun");

    a->ChangeCharacter(false); // wraps to the last base
    EXPECT_EQ(a->GetConfig(), "male|hair|male__crop");
    a->ChangeCharacter(true);
    EXPECT_EQ(a->GetBaseCharacter(), "female");
    EXPECT_EQ(a->GetElement("hair"), "female__long") << "a new base starts from its first elements";
    // female_fp is second in the database. Only its own categories appear, and nothing of female's
    // hair or shorts is carried over.
    a->ChangeCharacter(true);
    EXPECT_EQ(a->GetConfig(), "female_fp|gloves|female_fp__red");

    a->ChangeElement("shorts", true);
    EXPECT_TRUE(log().Has(LogLevel::Warning, "CharacterAssembler: female_fp has no category \"shorts\""));
}

TEST_F(CharacterAssemblyTest, BuildsAnObjectTreeAndRebuildsInPlace) {
    auto a = ReadyAssembler("female|hair|female__bun|gloves|female__red|shorts|female__denim");
    // Both parts are needed, because ReadyAssembler can return an assembler that is still loading.
    ASSERT_TRUE(a && a->ConfigReady());
    GameObject* c = a->Generate();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->GetName(), "female");
    // The body comes first and takes the base's name as its element; the categories follow in
    // database order.
    EXPECT_EQ(Parts(*c), (std::vector<std::string>{"body=female", "hair=female__bun", "gloves=female__red", "shorts=female__denim"}));

    GameObject* extra = Make("Nametag"); // not a part: a rebuild keeps it
    extra->GetTransform().SetParent(&c->GetTransform(), false);
    // Moves the root off the origin, so that the last check can tell whether a rebuild resets its
    // transform.
    c->GetTransform().SetPosition({3, 0, 0});
    // From female__bun this wraps to female__long, which has not been loaded yet, so the rebuild
    // has to wait for a step.
    a->ChangeElement("hair", true);
    EXPECT_EQ(a->Generate(c), c) << "not ready: the old character stays";
    EXPECT_TRUE(log().Has(LogLevel::Error, "is not loaded yet"));
    Step();
    ASSERT_EQ(a->Generate(c), c);
    std::vector<std::string> parts = Parts(*c);
    EXPECT_EQ(parts, (std::vector<std::string>{"body=female", "hair=female__long", "gloves=female__red", "shorts=female__denim"}));
    // Body, three parts and the name tag make five. The old parts must be gone as soon as Generate
    // returns, as no step follows it.
    EXPECT_EQ(c->GetTransform().GetChildCount(), 5);
    EXPECT_EQ(c->GetTransform().Find("Nametag"), &extra->GetTransform());
    EXPECT_EQ(c->GetTransform().GetPosition(), Vector3(3, 0, 0));
}

TEST_F(CharacterAssemblyTest, AcceptsItsOwnConfigurationsAndRepairsOthers) {
    Step();
    auto random = CharacterAssembler::CreateRandom("female");
    ASSERT_TRUE(random);
    // A configuration the assembler wrote must read back unchanged and without a warning, or a
    // stored character would differ after loading.
    auto again = CharacterAssembler::Create(random->GetConfig());
    EXPECT_EQ(again->GetConfig(), random->GetConfig());
    EXPECT_EQ(log().Count(LogLevel::Warning), 0);

    struct Case {
        const char* config;
        const char* result;
        const char* warning;
    };
    // An unknown base falls back to the first one and an unknown element to the first of its
    // category; an unknown category or one without an element is dropped. The element male__crop
    // does exist, but not for female, so elements are looked up within their base.
    const Case cases[] = {
        {"nobody|hair|x", "female|hair|female__long|gloves|female__red|shorts|female__denim", "unknown character \"nobody\""},
        {"female|hair|male__crop", "female|hair|female__long|gloves|female__red|shorts|female__denim", "unknown hair \"male__crop\""},
        {"male|wings|male__wing", "male|hair|male__crop", "male has no category \"wings\""},
        {"male|hair", "male|hair|male__crop", "a category without an element was ignored"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        // Without this, a warning left by an earlier row could satisfy the check of a later one.
        log().Clear();
        auto a = CharacterAssembler::Create(c.config);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->GetConfig(), c.result);
        EXPECT_TRUE(log().Has(LogLevel::Warning, c.warning));
    }
}

TEST_F(CharacterAssemblyTest, RandomFollowsTheSeedAndHasCategoryAnswers) {
    Step();
    std::vector<std::string> first;
    for (int i = 0; i < 5; ++i) first.push_back(CharacterAssembler::CreateRandom()->GetConfig());
    // This relies on the fixture's world having started from the same seed, with no other draws
    // before the first loop. A different starting seed breaks the comparison.
    world().GetRandom().Seed(12345);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(CharacterAssembler::CreateRandom()->GetConfig(), first[size_t(i)]);

    EXPECT_TRUE(CharacterAssembler::HasCategory("female_fp", "gloves"));
    EXPECT_FALSE(CharacterAssembler::HasCategory("female_fp", "hair"));
    EXPECT_FALSE(CharacterAssembler::HasCategory("nobody", "hair"));
}

TEST(CharacterAssemblyDatabase, BadLinesAreSkippedWithAWarning) {
    LogCapture log;
    World world;
    auto& s = world.AddSystem<CharacterAssemblyService>("hair a b\ncharacter x\nhair x__a\nhair x__b\ncharacter X|y\ncharacter x\nshorts\n");
    ASSERT_EQ(s.GetBases().size(), 1u);
    EXPECT_EQ(s.GetBases()[0].categories.size(), 1u);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "line 1: a category outside a character"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "line 4: category hair needs elements and may appear once"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "line 5: names are lower-case letters"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "line 6: character x appears twice"));

    World empty;
    auto& none = empty.AddSystem<CharacterAssemblyService>("# nothing\n");
    EXPECT_TRUE(log.Has(LogLevel::Error, "CharacterAssemblyService: the database holds no character"));
    // Stepping is not enough to make the service ready; it also needs at least one character.
    empty.Step(1 / 60.0f);
    EXPECT_FALSE(none.IsReady());
}

} // namespace
