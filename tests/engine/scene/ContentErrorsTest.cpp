// Broken content is refused with exactly one error line naming the file and the JSON path, and
// leaves nothing in the world: not an object, not a woken component.
#include <gtest/gtest.h>

#include "SceneTestSupport.h"

using namespace scenetest;

namespace {

// A valid first object, so that each case shows the objects built before the error go too.
#define EARLY R"({"name": "Early", "components": [{"type": "Journal"}, {"type": "Mover"}]}, )"
// Joined by the compiler, so both arguments must be string literals. ERR("/lights", "unknown key")
// becomes "ERROR: (content/scenes/Broken.json) /lights: unknown key".
#define ERR(path, what) "ERROR: (content/scenes/Broken.json) " path ": " what

// One broken file: a label for the failure message, the whole text of the file, and the full error
// line it must give.
struct BrokenCase {
    const char* what;
    std::string file;
    std::string error;
};

// Opens and closes the same number of lists, so the text is valid JSON and only its depth is
// wrong. The scene around them already nests five deep: root, objects, object, components,
// component.
std::string Deep(int levels) {
    std::string s = R"({"objects": [)" EARLY R"({"name": "Deep", "components": [{"type": "Mover", "weights": )";
    for (int i = 0; i < levels; ++i) s += "[";
    for (int i = 0; i < levels; ++i) s += "]";
    return s + "}]}]}";
}

// Built on the first call and shared by the tests that walk through it. Each row holds a single
// mistake, as exactly one line is expected. EARLY puts one valid object first, so the broken one
// is at index 1, or at index 2 where EARLY stands twice; a new row has to count this into its
// path.
const std::vector<BrokenCase>& Cases() {
    static const std::vector<BrokenCase> cases = {
        {"bad JSON", "{\"objects\": [\n  {\"name\": \"A\",}\n]}",
         "ERROR: (content/scenes/Broken.json) not valid JSON at line 2, column 16"},
        {"not an object", "[1, 2]", ERR("/", "expected an object")},
        {"unknown top key", R"({"objects": [], "lights": []})", ERR("/lights", "unknown key")},
        {"objects not a list", R"({"objects": {}})", ERR("/objects", "expected a list")},
        {"unknown object key", R"({"objects": [)" EARLY R"({"name": "B", "colour": 1}]})", ERR("/objects/1/colour", "unknown key")},
        {"unknown component", R"({"objects": [)" EARLY R"({"name": "B", "components": [{"type": "Nope"}]}]})",
         ERR("/objects/1/components/0/type", "unknown component \"Nope\"")},
        {"component without type", R"({"objects": [)" EARLY R"({"components": [{"speed": 1}]}]})",
         ERR("/objects/1/components/0", "missing the component \"type\"")},
        {"transform listed", R"({"objects": [)" EARLY R"({"components": [{"type": "Transform"}]}]})",
         ERR("/objects/1/components/0/type", "the Transform is set by the object's position, rotation and scale")},
        {"unknown field", R"({"objects": [)" EARLY R"({"components": [{"type": "Mover", "sped": 2}]}]})",
         ERR("/objects/1/components/0/sped", "unknown field of Mover")},
        {"text for a number", R"({"objects": [)" EARLY EARLY R"({"components": [{"type": "Mover", "speed": "fast"}]}]})",
         ERR("/objects/2/components/0/speed", "expected a number")},
        {"fraction for an int", R"({"objects": [)" EARLY R"({"components": [{"type": "Mover", "count": 1.5}]}]})",
         ERR("/objects/1/components/0/count", "expected a whole number")},
        {"int out of range", R"({"objects": [)" EARLY R"({"components": [{"type": "Mover", "small": 300}]}]})",
         ERR("/objects/1/components/0/small", "number out of range")},
        {"number for a bool", R"({"objects": [)" EARLY R"({"components": [{"type": "Mover", "flag": 1}]}]})",
         ERR("/objects/1/components/0/flag", "expected true or false")},
        {"short vector", R"({"objects": [)" EARLY R"({"components": [{"type": "Mover", "dir": [1, 2]}]}]})",
         ERR("/objects/1/components/0/dir", "expected an array of 3 numbers")},
        {"colour of five", R"({"objects": [)" EARLY R"({"components": [{"type": "Mover", "tint": [1, 1, 1, 1, 1]}]}]})",
         ERR("/objects/1/components/0/tint", "expected a colour [r, g, b] or [r, g, b, a]")},
        {"curve of the wrong shape", R"({"objects": [)" EARLY R"({"components": [{"type": "Mover", "curve": [[0, 1]]}]}]})",
         ERR("/objects/1/components/0/curve", "expected a curve {\"keys\": [...]}")},
        {"curve with two keys at one time",
         R"({"objects": [)" EARLY R"({"components": [{"type": "Mover", "curve": {"keys": [[0, 1], {"time": 0, "value": 2}]}}]}]})",
         ERR("/objects/1/components/0/curve/keys", "two keys at the same time")},
        {"unknown enum name", R"({"objects": [)" EARLY R"({"components": [{"type": "Mover", "fruit": "Kiwi"}]}]})",
         ERR("/objects/1/components/0/fruit", "\"Kiwi\" is not a value of Fruit")},
        {"bad list element", R"({"objects": [)" EARLY R"({"components": [{"type": "Mover", "weights": [1, 2, true]}]}]})",
         ERR("/objects/1/components/0/weights/2", "expected a number")},
        {"unknown struct field", R"({"objects": [)" EARLY R"({"components": [{"type": "Mover", "ranges": [{"min": 1}, {"mid": 2}]}]}]})",
         ERR("/objects/1/components/0/ranges/1/mid", "unknown field of Range")},
        {"unresolved reference", R"({"objects": [)" EARLY R"({"components": [{"type": "Mover", "target": {"ref": "ghost"}}]}]})",
         ERR("/objects/1/components/0/target", "no object or component with the id \"ghost\" in this file")},
        {"reference of the wrong class", R"({"objects": [)" EARLY R"({"id": "plain"}, {"components": [{"type": "Mover", "buddy": {"ref": "plain"}}]}]})",
         ERR("/objects/2/components/0/buddy", "the reference is not a Mover")},
        {"reference as text", R"({"objects": [)" EARLY R"({"components": [{"type": "Mover", "target": "Early"}]}]})",
         ERR("/objects/1/components/0/target", "expected a reference {\"ref\": id} or null")},
        {"external reference in a file", R"({"objects": [)" EARLY R"({"components": [{"type": "Mover", "target": {"external": 0}}]}]})",
         ERR("/objects/1/components/0/target", "expected a reference {\"ref\": id} or null")},
        {"id used twice", R"({"objects": [{"id": "a"}, {"children": [{"id": "a"}]}]})", ERR("/objects/1/children/0/id", "the id \"a\" is used twice in this file")},
        {"missing template", R"({"objects": [)" EARLY R"({"components": [{"type": "Mover", "effect": "tests/none"}]}]})",
         ERR("/objects/1/components/0/effect", "no template \"tests/none\"")},
        {"template path leaving content", R"({"objects": [)" EARLY R"({"components": [{"type": "Mover", "effect": "../secrets"}]}]})",
         ERR("/objects/1/components/0/effect", "not a valid content path")},
        {"missing resource", R"({"objects": [)" EARLY R"({"components": [{"type": "Mover", "notes": "resources/none"}]}]})",
         ERR("/objects/1/components/0/notes", "no resource \"resources/none\"")},
        {"layer out of range", R"({"objects": [)" EARLY R"({"layer": 40}]})", ERR("/objects/1/layer", "expected a layer from 0 to 31")},
        {"enabled on a plain component", R"({"objects": [)" EARLY R"({"components": [{"type": "Spinner", "enabled": false}]}]})",
         ERR("/objects/1/components/0/enabled", "Spinner has no enabled flag")},
        {"error deep in children", R"({"objects": [{"children": [{"children": [)" EARLY R"({"components": [{"type": "Mover", "label": 3}]}]}]}]})",
         ERR("/objects/0/children/0/children/1/components/0/label", "expected text")},
        {"missing template instance", R"({"objects": [)" EARLY R"({"template": "tests/none"}]})", ERR("/objects/1/template", "no template \"tests/none\"")},
        {"broken template instance", R"({"objects": [)" EARLY R"({"template": "templates/broken"}]})",
         "ERROR: (content/templates/broken.json) /children/0/components/0/speed: expected a number"},
        {"template containing itself", R"({"objects": [)" EARLY R"({"template": "templates/loop"}]})",
         "ERROR: (content/templates/loop.json) /children/0/template: templates nest deeper than 16 levels"},
        {"nested too deeply", Deep(80), "ERROR: (content/scenes/Broken.json) nested deeper than 64 levels"},
    };
    return cases;
}

class ContentErrorsTest : public SceneFixture {
protected:
    ContentErrorsTest() {
        // Names the scene once for the whole class; each case then writes its own text into that
        // scene's file.
        WriteBuildList(R"(["Broken"])");
        // The root is valid and the mistake is in its child, so the template's part that was read
        // before the error must vanish too.
        Write("templates/broken.json", R"({"name": "T", "components": [{"type": "Journal"}],
                                           "children": [{"components": [{"type": "Mover", "speed": false}]}]})");
        // Names itself as its child and would expand without end. The limit of 16 levels is what
        // stops it.
        Write("templates/loop.json", R"({"name": "Loop", "children": [{"template": "templates/loop"}]})");
        // The one object that is in the world before each load. It shows that a refused load
        // leaves existing objects alone, and it is the 1 in the counts below.
        keeper = Make("Keeper");
        keeper->AddComponent<Journal>();
        Step(); // the keeper has started: later frames record only what a build woke
        TakeJournal();
    }

    // Checks the log and the world, then steps a frame and checks again, because something left
    // waiting to wake or start would show only in the next frame. A failed ASSERT leaves this
    // helper but not the calling test, so the remaining cases still run.
    void ExpectNothingLeft(const BrokenCase& c) {
        // Compares the whole list, so a second error line fails just as a missing one does.
        EXPECT_EQ(ErrorLines(), Lines{c.error});
        // Must hold before the next line may index the list.
        ASSERT_EQ(world().GetAllObjects().size(), 1u);
        EXPECT_EQ(world().GetAllObjects()[0], keeper.Get());
        Step();
        EXPECT_EQ(TakeJournal(), Lines{}) << "a broken build must wake nothing";
        EXPECT_EQ(world().GetAllObjects().size(), 1u);
    }

    // A Ref and not a plain pointer, so that a test can ask whether the object is still alive.
    Ref<GameObject> keeper;
};

TEST_F(ContentErrorsTest, EachBrokenSceneIsRefusedWithItsOneErrorLine) {
    for (const BrokenCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        WriteScene("Broken", c.file);
        // Cleared for each case, so that the one line expected belongs to this load.
        log().Clear();
        // No mode is given, so a load that worked would replace the scene in place. The keeper can
        // survive only if the file is found broken before anything old is destroyed.
        EXPECT_FALSE(system->LoadScene("Broken"));
        ExpectNothingLeft(c);
        EXPECT_EQ(system->GetActiveScene().handle, 0) << "the scene in place stays active";
        EXPECT_TRUE(keeper) << "a refused single load destroys nothing";
    }
}

TEST_F(ContentErrorsTest, BrokenSceneLoadedAsynchronouslyEndsDoneWithoutAScene) {
    for (const BrokenCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        WriteScene("Broken", c.file);
        log().Clear();
        auto op = system->LoadSceneAsync("Broken", LoadSceneMode::Additive);
        ASSERT_TRUE(op);
        // A few frames for the operation to end in. It is not asked for its result before them.
        StepFrames(3);
        EXPECT_TRUE(op->isDone());
        // Failed and done go together: code that waits for isDone stops waiting, and learns the
        // outcome from hasFailed.
        EXPECT_TRUE(op->hasFailed());
        // A successful additive load would make it two.
        EXPECT_EQ(system->GetSceneCount(), 1);
        ExpectNothingLeft(c);
    }
}

TEST_F(ContentErrorsTest, BrokenTemplateInstantiatesNothing) {
    // The same objects as a template: the root holds the scene's objects as children.
    auto asTemplate = [](const std::string& scene) -> std::string {
        // Cuts from the first "[" to the last "]" and sets the piece in as the children:
        // {"objects": [A, B]} becomes {"name": "Root", "children": [A, B]}. The paths in the
        // errors therefore start with /children and keep their index. It needs a scene whose first
        // list is the list of objects.
        return std::string(R"({"name": "Root", "children": )") + scene.substr(scene.find('[')).substr(0, scene.rfind(']') - scene.find('[') + 1) + "}";
    };
    Write("tests/t/bad.json", asTemplate(R"({"objects": [)" EARLY R"({"components": [{"type": "Mover", "buddy": {"ref": "nobody"}}]}]})"));
    // The vector has the right length but holds a text. The error names the whole vector, where a
    // bad element of a list field is named by its index.
    Write("tests/t/typo.json", asTemplate(R"({"objects": [)" EARLY R"({"components": [{"type": "Mover", "dir": [0, "up", 0]}]}]})"));
    // Nine characters that stop before the value, so the column reported below is 10, one past the
    // end.
    Write("tests/t/notjson.json", "{\"name\": ");
    Write("tests/t/list.json", "[]");
    struct T {
        const char* path;
        const char* error;
    } cases[] = {
        {"tests/t/bad", "ERROR: (content/tests/t/bad.json) /children/1/components/0/buddy: no object or component with the id \"nobody\" in this file"},
        {"tests/t/typo", "ERROR: (content/tests/t/typo.json) /children/1/components/0/dir: expected an array of 3 numbers"},
        {"tests/t/notjson", "ERROR: (content/tests/t/notjson.json) not valid JSON at line 1, column 10"},
        {"tests/t/list", "ERROR: (content/tests/t/list.json) /: expected an object"},
    };
    // Instantiated under a living object, so that a half-built copy would show up as its child.
    Transform* parent = &keeper->GetTransform();
    for (const T& c : cases) {
        SCOPED_TRACE(c.path);
        log().Clear();
        TemplateRef t = system->LoadTemplate(c.path);
        // A template may be refused when it is loaded or only when it is instantiated. Both are
        // accepted here, as long as the two calls together log the one error.
        if (t) {
            EXPECT_EQ(system->Instantiate(*t, parent), nullptr);
        }
        // The file text is left empty because the helper reads only the error.
        ExpectNothingLeft({c.path, "", c.error});
        EXPECT_EQ(keeper->GetTransform().GetChildCount(), 0) << "nothing stays under the parent either";
    }
}

} // namespace
