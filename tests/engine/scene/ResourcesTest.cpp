// Named resources: built-in text, JSON and templates, loaders plugged in by type, the cache, and
// none for what is absent.
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "engine/scene/Instantiate.h"

using namespace scenetest;

namespace {

// A type without a built-in loader, for the tests that plug one in or do without.
struct Palette {
    std::vector<std::string> colours;
};

class ResourcesTest : public SceneFixture {};

TEST_F(ResourcesTest, AbsentResourcesAnswerNoneWithoutAWord) {
    Write("resources/words.txt", "hi");
    EXPECT_EQ(Resources::Load<TextAsset>("missing"), nullptr);
    // Here words is a file and not a folder, which counts as absent and not as an error.
    EXPECT_EQ(Resources::Load<TextAsset>("words/deeper"), nullptr);
    EXPECT_EQ(Resources::Load<JsonAsset>("words"), nullptr) << "a JSON resource is only a .json file";
    EXPECT_EQ(Resources::Load<Template>("missing"), nullptr);
    // Counts all lines and not only errors, so even a warning about an absent resource would fail.
    EXPECT_EQ(log().Lines().size(), 0u);
}

TEST_F(ResourcesTest, BuiltInKindsLoadByPathWithoutExtensionAndAreCached) {
    Write("resources/dialogue/intro.txt", "Play ball!");
    Write("resources/tuning.json", R"({"gravity": -9.81})");
    Write("resources/effects/p_Effect_Splat.json", R"({"name": "p_Effect_Splat"})");
    auto text = Resources::Load<TextAsset>("dialogue/intro");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, "Play ball!");
    EXPECT_EQ(text->name, "intro");
    // Compares the handles, not the texts: the second load must return the same object.
    EXPECT_EQ(Resources::Load<TextAsset>("dialogue/intro"), text) << "cached per path";
    auto json = Resources::Load<JsonAsset>("tuning");
    ASSERT_TRUE(json);
    EXPECT_DOUBLE_EQ(json->json["gravity"].get<double>(), -9.81);
    // The same path was just loaded as JSON, so what is cached for one type must not be handed out
    // for another.
    EXPECT_EQ(Resources::Load<TextAsset>("tuning")->text, R"({"gravity": -9.81})") << "JSON also reads as text";
    auto t = Resources::Load<Template>("effects/p_Effect_Splat");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->GetName(), "p_Effect_Splat");
    // Resources paths start inside the resources folder and LoadTemplate paths at the content
    // root, so the two names differ while the template is the same object.
    EXPECT_EQ(t, system->LoadTemplate("resources/effects/p_Effect_Splat")) << "one cache for templates however named";
    GameObject* go = Instantiate(t);
    ASSERT_TRUE(go);
    EXPECT_EQ(go->GetName(), "p_Effect_Splat(Clone)");

    // The test still holds text, yet the cache lets go of it, so the next load reads the file
    // again. Holding it also keeps its address in use, which makes the comparison of pointers
    // below reliable.
    Resources::UnloadUnusedAssets();
    auto again = Resources::Load<TextAsset>("dialogue/intro");
    EXPECT_NE(again, text);
    EXPECT_EQ(again->text, "Play ball!");
}

TEST_F(ResourcesTest, LoadersPlugInByTypeAndServeFieldsToo) {
    int calls = 0;
    // Captures calls by reference, so the loader may run only while this test's local variable
    // lives.
    Resources::RegisterLoader<Palette>({".pal", ".palette"}, [&calls](const ContentFile& f) -> std::shared_ptr<Palette> {
        ++calls;
        std::string text;
        if (!ReadWholeFile(f.fullPath, text)) return nullptr;
        auto p = std::make_shared<Palette>();
        // Splits at the commas. For "red,white" the first comma is at 3, giving "red" and a start
        // of 4; then none is found, end becomes 9, "white" is taken and start 10 ends the loop. An
        // empty text gives no colours.
        for (size_t start = 0; start < text.size();) {
            size_t end = text.find(',', start);
            if (end == std::string::npos) end = text.size();
            p->colours.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return p;
    });
    // Uses the second of the two extensions, so the search has to go on past ".pal".
    Write("resources/team.palette", "red,white");
    auto p = Resources::Load<Palette>("team");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->colours, (Lines{"red", "white"}));
    EXPECT_EQ(Resources::Load<Palette>("team"), p);
    // Two loads and one call: the second was answered from the cache.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Resources::Load<Palette>("nothing"), nullptr);
    EXPECT_EQ(calls, 1) << "no file, no call";
}

TEST_F(ResourcesTest, PathsThatLeaveTheContentFolderAreRefused) {
    // Lies in the content folder beside resources, so "../secret" would reach an existing file. It
    // must be refused for its form and not because nothing is there.
    Write("secret.txt", "not a resource");
    // A step up, an absolute path, an empty part, a dot part, a backslash and an empty path.
    // Unlike an absent resource, each of these is logged, with the path quoted as it was given.
    for (const char* bad : {"../secret", "/etc/hostname", "a//b", "./words", "a\\b", ""}) {
        SCOPED_TRACE(bad);
        log().Clear();
        EXPECT_EQ(Resources::Load<TextAsset>(bad), nullptr);
        EXPECT_EQ(ErrorLines(), Lines{"ERROR: (Resources) not a valid content path: \"" + std::string(bad) + "\""});
    }
}

TEST_F(ResourcesTest, TypeWithoutLoaderIsAnError) {
    // Relies on the fixture starting without the loaders that other tests registered. The Palette
    // loader from the test above would change the answer.
    EXPECT_EQ(Resources::Load<Palette>("team"), nullptr);
    EXPECT_EQ(ErrorLines(), Lines{"ERROR: (Resources) no loader for the type asked for \"resources/team\""});
}

TEST_F(ResourcesTest, BrokenJsonResourceIsOneErrorAndNone) {
    // The brace stands where a value should be, as character 7 of the line.
    Write("resources/bad.json", "{\"a\": }");
    EXPECT_EQ(Resources::Load<JsonAsset>("bad"), nullptr);
    EXPECT_EQ(ErrorLines(), Lines{"ERROR: (content/resources/bad.json) not valid JSON at line 1, column 7"});
}

TEST_F(ResourcesTest, RegistryRefusesRegistrationMistakes) {
    ComponentRegistry& r = system->GetRegistry();
    // The mistakes in turn: a second name for a known class, a known name for another class, then
    // a reserved field name and a repeated field. Each is logged and the next call still goes on.
    r.Register<Spinner>("Spinner2");
    r.Register<Unlisted>("Mover");
    r.Register<Unlisted>("Unlisted").Field("type", &Unlisted::m_dummy).Field("x", &Unlisted::m_dummy).Field("x", &Unlisted::m_dummy);
    EXPECT_EQ(ErrorLines(), (Lines{"ERROR: (ComponentRegistry) \"Spinner2\" names a class that is already registered as \"Spinner\"",
                                   "ERROR: (ComponentRegistry) \"Mover\" is registered twice",
                                   "ERROR: (ComponentRegistry) \"type\" is reserved and cannot name a field of Unlisted",
                                   "ERROR: (ComponentRegistry) Unlisted declares the field \"x\" twice"}));
    // The first registration wins: Mover still names the Mover class, not Unlisted.
    EXPECT_EQ(r.Find("Mover")->type, std::type_index(typeid(Mover)));
    // Of the three Field calls only the first "x" was kept.
    EXPECT_EQ(r.Find("Unlisted")->fields.size(), 1u);
}

} // namespace
