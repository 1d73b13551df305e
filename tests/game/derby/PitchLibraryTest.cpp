/*
 * Checks how pitches are looked up by name and how each one turns its path into points. A test
 * loads the game's own library or builds a small one from JSON, runs one frame so that the pitches
 * start, and then queries the manager and the pitches it hands out. A lookup that fails falls back
 * to a random pitch with a warning, or to null when the library is empty, so the log is checked
 * along with the result. The sampling cases recalculate one straight path with different counts
 * and easings.
 */
#include <set>
#include <string>
#include <vector>

#include "DerbyFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"
#include "framework/animation/VellLinearBezierPathBuilder.h"
#include "game/derby/ManagerPitches.h"
#include "game/derby/Pitch.h"

namespace derbytest {
namespace {

using Ease = Pitch::EaseKind;

class PitchLibraryTest : public DerbyFixture {
protected:
    /// A library object with one child per (name, builder?) made in one build, as a scene is.
    ManagerPitches* MakeLibrary(const std::vector<std::pair<std::string, bool>>& pitches) {
        Json children = Json::array();
        for (const auto& [name, withBuilder] : pitches) {
            Json comps = Json::array();
            // The path is a straight line from x = 0 to 6, so the x of a sampled point is six
            // times its eased time.
            if (withBuilder)
                comps.push_back({{"type", "VellLinearBezierPathBuilder"}, {"points", {{0, 0, 0}, {6, 0, 0}}}});
            comps.push_back({{"type", "Pitch"}, {"Name", name}});
            // The object is named differently from its pitch, so a log line shows which of the two
            // names it uses: "bare object" is the object, "twin" the pitch.
            children.push_back({{"name", name + " object"}, {"components", comps}});
        }
        GameObject* go = engine::Instantiate(std::make_shared<Template>(
            "tests/derby/library",
            Json{{"name", "PitchManager"}, {"components", {{{"type", "ManagerPitches"}}}}, {"children", children}}));
        Step(); // the pitches start
        // Null if the template could not be instantiated; the tests use the result without
        // checking it.
        return go ? go->GetComponent<ManagerPitches>() : nullptr;
    }
};

TEST_F(PitchLibraryTest, TheGamesLibraryHoldsTheElevenPitchesInSceneOrder) {
    GameObject* go = engine::Instantiate(scenes.LoadTemplate("derby/PitchLibrary"));
    ASSERT_NE(go, nullptr);
    Step();
    auto* library = go->GetComponent<ManagerPitches>();
    // Comparing whole vectors checks the count and the order as well as the names.
    EXPECT_EQ(library->PitchNames(),
              (std::vector<std::string>{"regular_linear", "regular_slowdown", "straight_linear", "straight_slowdown",
                                        "knuckleball1_linear", "knuckleball1_slowdown", "knuckleball2_linear",
                                        "knuckleball2_slowdown", "sinker_linear", "sinker_slowdown",
                                        "straight_linearslow"}));
    for (const std::string& name : library->PitchNames()) {
        Pitch* p = library->GetPitch(name);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->Name, name);
        // An ASSERT, because front() on an empty vector below would be undefined.
        ASSERT_EQ(p->RenderPoints().size(), 6u) << name;
        // Every pitch leaves the same release point for the plate.
        EXPECT_NEAR(glm::distance(p->RenderPoints().front(), p->ControlPoints().front()), 0, 1e-4f) << name;
        EXPECT_NEAR(p->ControlPoints().front().x, 18.4f, 1e-4f) << name;
        EXPECT_NEAR(p->ControlPoints().back().x, 0, 1e-4f) << name;
        EXPECT_GT(p->BaseDuration, 0) << name;
        // "straight_linearslow" does not end in "_slowdown", so it is expected to be linear.
        EXPECT_EQ(p->EaseType, name.ends_with("_slowdown") ? Ease::easeOutQuad : Ease::linear) << name;
    }
    // The slow variant differs by a longer duration, not by its easing.
    EXPECT_GT(library->GetPitch("straight_linearslow")->BaseDuration, library->GetPitch("straight_linear")->BaseDuration);
    EXPECT_EQ(log().Count(LogLevel::Warning), 0);
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

TEST_F(PitchLibraryTest, AnUnknownNameWarnsOnceAndGivesOneOfThePitches) {
    ManagerPitches* library = MakeLibrary({{"sinker_linear", true}, {"regular_linear", true}, {"straight_linear", true}});
    Pitch* sinker = library->GetPitch("sinker_linear");
    ASSERT_NE(sinker, nullptr);
    EXPECT_EQ(sinker->Name, "sinker_linear");
    EXPECT_EQ(log().Count(LogLevel::Warning), 0);

    std::set<std::string> drawn;
    // With a uniform draw the chance that 60 tries miss one of the three is about 3 * (2/3)^60,
    // less than one in ten billion, so the test does not fail by bad luck.
    for (int i = 0; i < 60; ++i) {
        Pitch* p = library->GetPitch("unknown");
        ASSERT_NE(p, nullptr);
        drawn.insert(p->Name);
    }
    EXPECT_EQ(drawn.size(), 3u); // a uniform draw reaches all three
    // The warning comes once for each lookup, 60 for 60 calls. The text is matched letter by
    // letter, so it has to change together with the manager's message.
    EXPECT_EQ(log().CountContaining("WARNING: selected pitch, unknown, not available in pitch manager, returing random "
                                    "available pitch . . ."),
              60);
    EXPECT_EQ(log().Count(LogLevel::Warning), 60);
}

TEST_F(PitchLibraryTest, AnEmptyLibraryWarnsAndGivesNone) {
    ManagerPitches* library = MakeLibrary({});
    // The random fallback has nothing to draw from, so callers must be ready for null.
    EXPECT_EQ(library->GetPitch("sinker_linear"), nullptr);
    EXPECT_EQ(log().CountContaining("WARNING: selected pitch, sinker_linear, not available"), 1);
    EXPECT_EQ(library->GetRandomPitch(2), nullptr);
}

TEST_F(PitchLibraryTest, APitchWithoutABuilderIsListedWithNoPointsAndTwinNamesKeepTheFirst) {
    ManagerPitches* library = MakeLibrary({{"bare", false}, {"twin", true}, {"twin", false}});
    EXPECT_TRUE(log().Has(LogLevel::Error, "ERROR: (bare object) path builder component not found on a pitch"));
    EXPECT_TRUE(log().Has(LogLevel::Warning, "WARNING: (PitchManager(Clone)) two pitches are named twin; the first is kept"));
    Pitch* bare = library->GetPitch("bare");
    ASSERT_NE(bare, nullptr);
    EXPECT_TRUE(bare->RenderPoints().empty());
    EXPECT_TRUE(bare->ControlPoints().empty());
    // Updating without a builder must leave the points empty rather than reach for the missing
    // component.
    bare->UpdatePitch();
    EXPECT_TRUE(bare->ControlPoints().empty());
    // Only the first twin was given a builder, so a builder here proves that the first was kept.
    EXPECT_NE(library->GetPitch("twin")->PathBuilder(), nullptr);
    // Three children but two names: the second twin is not listed.
    EXPECT_EQ(library->PitchNames().size(), 2u);
}

struct Sampling {
    Ease ease;
    int n;
    std::vector<float> x; // along a straight path from x = 0 to 6
};

// GoogleTest finds this by argument type and prints it when a case fails, so it must stay in the
// namespace of Sampling.
void PrintTo(const Sampling& s, std::ostream* os) { *os << s.n << " points, ease " << int(s.ease); }

class RenderPoints : public PitchLibraryTest, public testing::WithParamInterface<Sampling> {};

TEST_P(RenderPoints, SampleThePathAtIOverNEased) {
    const Sampling& c = GetParam();
    Pitch* p = MakeLibrary({{"straight_linear", true}})->GetPitch("straight_linear");
    p->NumRenderPoints = c.n;
    // Changing NumRenderPoints alone does nothing to the points already made; this call replaces
    // them, even with an empty list when the count is 0 or negative.
    p->CalculateRenderPoints(c.ease);
    ASSERT_EQ(p->RenderPoints().size(), c.x.size());
    for (size_t i = 0; i < c.x.size(); ++i) {
        EXPECT_NEAR(p->RenderPoints()[i].x, c.x[i], 1e-4f) << i;
        EXPECT_EQ(p->RenderPoints()[i].y, 0);
    }
}

// Point i is taken at ease(i / n). Linear with n = 6 gives 6 * i / 6, so 0 to 5; easeInQuad with n
// = 3 gives 6 * (1/3)^2 = 6/9 and 6 * (2/3)^2 = 24/9.
INSTANTIATE_TEST_SUITE_P(Pitches, RenderPoints,
                         testing::Values(Sampling{Ease::linear, 6, {0, 1, 2, 3, 4, 5}}, // the end is never sampled
                                         Sampling{Ease::easeInQuad, 3, {0, 6.0f / 9, 24.0f / 9}},
                                         Sampling{Ease::linear, 0, {}}, Sampling{Ease::linear, -3, {}}));

TEST_F(PitchLibraryTest, UpdatePitchTakesTheBuildersCurrentPointsAndKeepsTheOriginals) {
    Pitch* p = MakeLibrary({{"straight_linear", true}})->GetPitch("straight_linear");
    const std::vector<Vector3> original = {{0, 0, 0}, {6, 0, 0}};
    EXPECT_EQ(p->OriginalControlPoints(), original);
    EXPECT_EQ(p->ControlPoints(), original);
    // Three points instead of two, so a pitch that kept its old number of points would be noticed.
    p->PathBuilder()->points = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
    p->UpdatePitch();
    EXPECT_EQ(p->ControlPoints(), p->PathBuilder()->points);
    // The originals are a copy of their own: neither the builder's new points nor the update
    // reaches them.
    EXPECT_EQ(p->OriginalControlPoints(), original);
}

} // namespace
} // namespace derbytest
