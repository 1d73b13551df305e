// Layer names: the build file's "layers" table answers both ways, a broken table is reported once
// and names nothing, and a scene file may give an object's layer by name.
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "engine/core/LayerMask.h"

using namespace scenetest;

namespace {

class LayerNamesTest : public SceneFixture {
protected:
    // Takes the table as raw text, so that a test can pass one of the wrong kind. Setting the
    // content root makes the system forget the table it had. The log is cleared after that, yet
    // the tests still see the table's error: it is read when first asked for, not when the root is
    // set.
    void WriteBuild(const std::string& layers) {
        Write("build.json", R"({"scenes": ["Layers"], "layers": )" + layers + "}");
        system->SetContentRoot(content.Path());
        log().Clear();
    }
};

TEST_F(LayerNamesTest, NamesAndNumbersAnswerBothWays) {
    WriteBuild(R"({"Default": 0, "Interface": 8, "ScrollList": 9, "Top": 31})");
    struct Row {
        const char* name;
        int layer;
    };
    for (const Row& r : {Row{"Default", 0}, Row{"Interface", 8}, Row{"ScrollList", 9}, Row{"Top", 31}}) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(LayerMask::NameToLayer(r.name), r.layer);
        EXPECT_EQ(LayerMask::LayerToName(r.layer), r.name);
    }
    // Names must match exactly, in case and in spaces, and -1 stands for no such layer.
    for (const char* unknown : {"scrolllist", "ScrollList ", "", "Nope"}) EXPECT_EQ(LayerMask::NameToLayer(unknown), -1) << unknown;
    // 1 and 30 are valid layers without a name, while -1 and 32 lie just outside the range. They
    // are all answered with an empty name, and the check below shows that none is logged as an
    // error.
    for (int n : {1, 30, -1, 32}) EXPECT_EQ(LayerMask::LayerToName(n), "") << n;
    EXPECT_EQ(system->GetBuildList(), Lines{"Layers"}) << "the scenes of the same file";
    EXPECT_EQ(ErrorLines(), Lines{});

    // Another content folder is read afresh.
    WriteBuild(R"({"Elsewhere": 9})");
    // Layer 9 has a new name now, and the old name must not linger beside it.
    EXPECT_EQ(LayerMask::NameToLayer("ScrollList"), -1);
    EXPECT_EQ(LayerMask::LayerToName(9), "Elsewhere");
}

TEST_F(LayerNamesTest, ABrokenTableIsReportedOnceAndNamesNothing) {
    // The last row has an empty key, so its path ends with the slash.
    struct Row {
        const char* table;
        const char* error;
    } rows[] = {
        {R"(["ScrollList"])", "ERROR: (content/build.json) /layers: expected an object of layer names and numbers"},
        {R"({"A": 1, "B": 32})", "ERROR: (content/build.json) /layers/B: expected a layer from 0 to 31"},
        {R"({"A": -1})", "ERROR: (content/build.json) /layers/A: expected a layer from 0 to 31"},
        {R"({"A": "9"})", "ERROR: (content/build.json) /layers/A: expected a layer from 0 to 31"},
        {R"({"A": 9, "B": 9})", "ERROR: (content/build.json) /layers/B: layer 9 is named twice"},
        {R"({"": 3})", "ERROR: (content/build.json) /layers/: expected a layer name"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.table);
        WriteBuild(r.table);
        // These lookups matter most for the row with A at 1 and B at 32. A is valid there by
        // itself, but one bad entry drops the whole table, so neither A nor layer 1 has a name.
        EXPECT_EQ(LayerMask::NameToLayer("A"), -1);
        EXPECT_EQ(LayerMask::LayerToName(1), "");
        EXPECT_EQ(LayerMask::NameToLayer("B"), -1);
        // Three lookups have met the broken table by now, and it is still reported once.
        EXPECT_EQ(ErrorLines(), Lines{r.error});
        EXPECT_EQ(system->GetBuildList(), Lines{"Layers"}) << "the scenes are not lost with the table";
    }
}

TEST_F(LayerNamesTest, SceneFilesNameAnObjectsLayer) {
    WriteBuild(R"({"ScrollList": 9})");
    // Layer 4 is not in the table: a number needs no name.
    WriteScene("Layers", R"({"objects": [{"name": "Item", "layer": "ScrollList"}, {"name": "Plain", "layer": 4}]})");
    ASSERT_TRUE(SceneManager::LoadScene("Layers"));
    EXPECT_EQ(world().Find("Item")->GetLayer(), 9);
    EXPECT_EQ(world().Find("Plain")->GetLayer(), 4);

    // Interface is not in this test's table, so the second load is refused. It reuses the scene
    // name, which makes the surviving Item provably the one from the first load.
    WriteScene("Layers", R"({"objects": [{"name": "Item", "layer": "Interface"}]})");
    EXPECT_FALSE(SceneManager::LoadScene("Layers"));
    EXPECT_EQ(ErrorLines(), Lines{"ERROR: (content/scenes/Layers.json) /objects/0/layer: no layer named \"Interface\""});
    EXPECT_EQ(world().Find("Item")->GetLayer(), 9) << "the loaded scene stays";
}

} // namespace
