/*
 * Drives the material manager, its loader components and the render queue sorter with real files
 * in a temporary content folder, a graphics chip name and a screen size set by hand. Most tests
 * write small material files, ask a manager for a name and compare the path of what comes back, so
 * the files present decide the result. A manager holds on to its target, a recognised chip and its
 * loaded materials; chip and screen must therefore be set before it is first asked, and another
 * device needs a new manager. The screen size is global and outlives a test, while the device
 * record belongs to the test's world.
 */
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneSystem.h"
#include "engine/testing/WorldFixture.h"
#include "framework/core/DeviceInfoSystem.h"
#include "framework/core/FrameworkCoreComponents.h"
#include "framework/core/RenderQueueSorter.h"
#include "framework/core/VellMaterialManagerPlus.h"
#include "framework/core/Vell_MaterialLoader.h"
#include "framework/core/Vell_MaterialLoaderMulti.h"
#include "framework/core/Vell_MaterialManager.h"

using namespace engine;
using namespace Vellora;

namespace {

using Target = Vell_MaterialManager::TARGET;
using Gpu = Vell_MaterialManager::GPU;

// Both prefixes end in a slash, so a material name can be appended directly to give a path under
// the resource root.
constexpr const char* kGenerated = "Materials/VellMaterialManagementGeneratedMaterials/";
constexpr const char* kSource = "Materials/VellMaterialManagementSourceMaterials/";

/// A world with a scene system over a fresh content folder, a device with a chosen graphics
/// chip, and a chosen screen.
class DeviceMaterialsTest : public test::WorldFixture {
protected:
    // The members are built before this body runs, so the content folder's path is ready for the
    // scene system. The component types are registered here because the scene tests name them as
    // text in JSON, and loading has to find them by that name.
    DeviceMaterialsTest() {
        scenes = &world().AddSystem<SceneSystem>(world(), content.Path());
        RegisterFrameworkCoreComponents(scenes->GetRegistry());
        // This points at the info inside the system, not at a copy, so a later Chip() call changes
        // what the managers read.
        device = &world().AddSystem<DeviceInfoSystem>(DeviceInfo{}).info;
        Chip("Adreno (TM) 330");
        Screen::SetResolution(1280, 720);
    }
    // The screen size is static state, so a test that changed it would otherwise pass its size on
    // to whatever runs next.
    ~DeviceMaterialsTest() override { Screen::SetResolution(1280, 720); }

    // Affects managers that have not yet recognised a chip; one that has keeps its first answer.
    void Chip(std::string name) { device->graphicsDeviceName = std::move(name); }
    // Makes the parent folders first, since opening a file does not create them. The stream is a
    // temporary that closes at the end of its statement, so the text is on disk before the test
    // goes on.
    void Write(const std::string& rel, const std::string& text) {
        std::filesystem::path p = std::filesystem::path(content.Path()) / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    /// A material resource at `path` under the resource root.
    void WriteMaterial(const std::string& path) { Write("resources/" + path + ".mat.json", R"({"shader": "Unlit/Color"})"); }
    /// Where a material came from, under the resource root.
    std::string Origin(const std::shared_ptr<Material>& m) {
        // The cache is asked which file the object was loaded from. "resources/" has 10
        // characters, so "resources/Sky~large" becomes "Sky~large"; a path without that prefix is
        // returned whole, which makes a wrong origin visible in the failure message.
        std::string p = Resources::Cache()->PathOf(m.get());
        return p.rfind("resources/", 0) == 0 ? p.substr(10) : p;
    }
    Vell_MaterialManager* MakeManager() { return Make("Materials")->AddComponent<Vell_MaterialManager>(); }

    test::TempFolder content;
    // Borrowed pointers: the world owns both systems.
    SceneSystem* scenes = nullptr;
    DeviceInfo* device = nullptr;
};

TEST_F(DeviceMaterialsTest, TheScreenChoosesTheTargetAndScaleFactor) {
    struct Case {
        int w, h;
        Target target;
        float scale;
    };
    // The longer side picks the nearest of 320, 768 and 1536 for small, medium and large, and the
    // shorter side divided by that number is the factor. For 800 x 480, 800 is 32 from 768, so the
    // target is medium and the factor 480 / 768 = 0.625. The two tie rows sit on the midpoints:
    // 544 between 320 and 768, 1152 between 768 and 1536.
    const Case cases[] = {
        {1920, 1080, Target::large, 0.703125f}, {1280, 720, Target::large, 0.46875f},
        {720, 1280, Target::large, 0.46875f},   {800, 480, Target::medium, 0.625f},
        {480, 320, Target::small, 1.0f},        {1536, 1536, Target::large, 1.0f},
        {544, 320, Target::medium, 320.0f / 768.0f}, // as far from small as from medium: the larger
        {1152, 768, Target::large, 0.5f},            // as far from medium as from large: the larger
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Screen::SetResolution(c.w, c.h);
        Vell_MaterialManager* m = MakeManager();
        EXPECT_EQ(m->ScaleFactor(), c.scale); // read first: the target is chosen for it
        EXPECT_EQ(m->Target(), c.target);
        // Worked out afresh, 320 x 200 would give small and 200 / 320 = 0.625. Each row differs
        // from that in target or factor, so a manager that recomputed both would fail on any of
        // them.
        Screen::SetResolution(320, 200); // kept once chosen
        EXPECT_EQ(m->Target(), c.target);
        EXPECT_EQ(m->ScaleFactor(), c.scale);
        // The choice is kept per manager, so the next size needs a new one.
        world().DestroyImmediate(&m->GetGameObject());
    }
}

TEST_F(DeviceMaterialsTest, TheGraphicsDeviceNameChoosesTheChipFamily) {
    struct Case {
        const char* device;
        Gpu gpu;
        const char* member;
    };
    const Case cases[] = {{"Adreno (TM) 330", Gpu::adreno, "adreno"},
                          {"NVIDIA Tegra 3", Gpu::tegra, "tegra"},
                          {"PowerVR SGX 540", Gpu::powervr, "powervr"},
                          {"Mali-T628", Gpu::unknown, "unknown"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        Chip(c.device);
        // Emptied for each row, because the count below must cover this manager's lookups alone.
        log().Clear();
        Vell_MaterialManager* m = MakeManager();
        EXPECT_EQ(m->GraphicDeviceName(), c.gpu);
        // The logged device name is in lower case, so "PowerVR SGX 540" is expected as "powervr
        // sgx 540".
        std::string lower = c.device;
        for (char& ch : lower) ch = char(std::tolower(ch));
        EXPECT_TRUE(log().Has(LogLevel::Info, "GraphiceDeviceName: " + lower));
        EXPECT_TRUE(log().Has(LogLevel::Info, std::string("Graphic Device Name: ") + c.member));
        m->GraphicDeviceName();
        // A known chip is kept; an unknown one is looked up again.
        EXPECT_EQ(log().CountContaining("GraphiceDeviceName: "), c.gpu == Gpu::unknown ? 2 : 1);
        world().DestroyImmediate(&m->GetGameObject());
    }
}

TEST_F(DeviceMaterialsTest, VariantsAreTriedFromTheMostSpecificToTheSourceFolder) {
    // Sky on a 1280 x 720 Adreno phone; each pass adds the next more specific file, which wins.
    const std::vector<std::string> order = {
        "Sky~large_atc", std::string(kGenerated) + "Sky~large_atc",
        "Sky~large",     std::string(kGenerated) + "Sky~large",
        "Sky",           std::string(kGenerated) + "Sky",
        std::string(kSource) + "Sky",
    };
    // One manager serves all passes; its target and chip stay large and Adreno, which is where the
    // "~large" and "_atc" parts come from.
    Vell_MaterialManager* m = MakeManager();
    // Walks from the last entry, the source folder, up to the first. Testing before decrementing
    // lets the unsigned index stop after 0 without wrapping.
    for (size_t i = order.size(); i-- > 0;) {
        SCOPED_TRACE(order[i]);
        WriteMaterial(order[i]);
        // Without this the manager would answer from its own cache with the material of the pass
        // before, and the newly written file would never be looked for.
        m->ReleaseResource("Sky");
        auto sky = m->MaterialForKey("Sky");
        ASSERT_TRUE(sky);
        EXPECT_EQ(Origin(sky), order[i]);
    }
}

TEST_F(DeviceMaterialsTest, TheChipAndTargetNameTheVariant) {
    struct Case {
        const char* chip;
        int w, h;
        const char* file;
    };
    // The suffix follows the chip: dxt for Tegra, atc for Adreno, pvrtc for the rest. The middle
    // part follows the longer side: 1024 is 256 from 768 but 512 from 1536, so 1024 x 768 is
    // medium, while 1280 x 800 is large.
    const Case cases[] = {
        {"NVIDIA Tegra 3", 1280, 800, "Grass~large_dxt"},
        {"Adreno 205", 800, 480, "Grass~medium_atc"},
        {"PowerVR SGX 540", 480, 320, "Grass~small_pvrtc"},
        {"Mali-400", 1024, 768, "Grass~medium_pvrtc"}, // an unknown chip takes the pvrtc variants
    };
    // A fallback that exists for all rows. If a manager built the wrong variant name it would
    // return this material, and the row would fail on its path, not on a null.
    WriteMaterial(std::string(kSource) + "Grass");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Chip(c.chip);
        Screen::SetResolution(c.w, c.h);
        WriteMaterial(c.file);
        Vell_MaterialManager* m = MakeManager();
        EXPECT_EQ(Origin(m->MaterialForKey("Grass")), c.file);
        world().DestroyImmediate(&m->GetGameObject());
        // Leaves just the source material on disk, so a later row cannot be satisfied by this
        // row's variant.
        std::filesystem::remove(content.Path() + "/resources/" + c.file + ".mat.json");
    }
}

TEST_F(DeviceMaterialsTest, AMissingMaterialIsLoggedAndTriedAgainLater) {
    Vell_MaterialManager* m = MakeManager();
    EXPECT_EQ(m->MaterialForKey("Fog"), nullptr);
    EXPECT_EQ(m->MaterialForKey("Fog"), nullptr);
    // Two misses give two warnings: a failed lookup is not remembered, so the folders are searched
    // again on the next call.
    EXPECT_EQ(log().CountContaining("No Material for name: Fog"), 2);
    EXPECT_TRUE(log().Has(LogLevel::Warning, "No Material for name: Fog"));
    // Written after the misses, on the same manager, to show that a name can start to work without
    // any release.
    WriteMaterial("Fog");
    ASSERT_TRUE(m->MaterialForKey("Fog"));
    EXPECT_EQ(log().CountContaining("No Material for name: Fog"), 2);
    // Names that would leave the resource folders load nothing.
    EXPECT_EQ(m->MaterialForKey("../Fog"), nullptr);
    // An empty name gives null as well.
    EXPECT_EQ(m->MaterialForKey(""), nullptr);
    EXPECT_TRUE(log().Contains("No Material for name: ../Fog"));
}

TEST_F(DeviceMaterialsTest, ReleasingForgetsOnlyTheNamedMaterials) {
    for (const char* n : {"A", "B", "C"}) WriteMaterial(n);
    Vell_MaterialManager* m = MakeManager();
    // The shared pointers returned here are temporaries, so after this line the test merely
    // observes the materials and cannot keep them alive itself.
    std::weak_ptr<Material> a = m->MaterialForKey("A"), b = m->MaterialForKey("B"), c = m->MaterialForKey("C");
    // Not a plain query: it unloads unused assets first, so a material survives the call only if
    // something outside the resource cache still owns it.
    auto held = [&](std::weak_ptr<Material>& w) {
        // The resource cache also keeps what it loaded: empty it so only the manager holds on.
        Resources::UnloadUnusedAssets();
        return !w.expired();
    };
    // Releasing an unknown name is harmless and must not disturb the others.
    m->ReleaseResource("Never loaded");
    EXPECT_TRUE(held(a) && held(b) && held(c));
    // The resource cache was emptied just before, so getting the identical object back shows that
    // it came from the manager.
    EXPECT_EQ(m->MaterialForKey("A"), a.lock()); // still served from the manager's cache
    // A list may mix loaded and unknown names; the unknown one is passed over.
    m->ReleaseResources({"A", "Other"});
    EXPECT_FALSE(held(a));
    EXPECT_TRUE(held(b) && held(c));
    m->ReleaseResource("B");
    EXPECT_FALSE(held(b));
    EXPECT_TRUE(held(c));
    // Without arguments it drops whatever is left, here C.
    m->ReleaseResources();
    EXPECT_FALSE(held(c));
    EXPECT_TRUE(m->MaterialForKey("C")); // loaded anew
}

TEST_F(DeviceMaterialsTest, InstanceIsTheLastWokenManagerOrTheFirstFound) {
    Vell_MaterialManager* first = MakeManager();
    // The derived manager registers through the same Instance() as its base, so adding it second
    // makes it the current one.
    auto* plus = Make("Plus")->AddComponent<VellMaterialManagerPlus>();
    EXPECT_EQ(Vell_MaterialManager::Instance(), plus);
    world().DestroyImmediate(&plus->GetGameObject());
    // With the current manager gone, Instance() falls back to searching the world and finds the
    // older one; once that is destroyed too, the result is null.
    EXPECT_EQ(Vell_MaterialManager::Instance(), first);
    world().DestroyImmediate(&first->GetGameObject());
    EXPECT_EQ(Vell_MaterialManager::Instance(), nullptr);
}

// One object per case: two loaders sharing a name, a slot list longer than the renderer's, a multi
// loader with fewer names than slots, and "Bare", a loader with no renderer beside it, which must
// not cause an error. "Slots" also sets materialName to show that a filled _materialNames list
// takes its place.
constexpr const char* kLoaderScene = R"({"objects": [
  {"name": "Manager", "components": [{"type": "VellMaterialManagerPlus"}]},
  {"name": "Sky", "components": [{"type": "MeshRenderer"}, {"type": "Vell_MaterialLoader", "materialName": "Sky"}]},
  {"name": "Sky2", "components": [{"type": "MeshRenderer"}, {"type": "Vell_MaterialLoader", "materialName": "Sky"}]},
  {"name": "Slots", "components": [
    {"type": "MeshRenderer", "materials": ["resources/Plain"]},
    {"type": "Vell_MaterialLoader", "materialName": "Ignored", "_materialNames": ["Grass", "Sky", "Missing"]}]},
  {"name": "Multi", "components": [
    {"type": "MeshRenderer", "materials": ["resources/Plain", "resources/Plain"]},
    {"type": "Vell_MaterialLoaderMulti", "materialNames": ["Grass"]}]},
  {"name": "Bare", "components": [{"type": "Vell_MaterialLoader", "materialName": "Sky"}]}]})";

TEST_F(DeviceMaterialsTest, LoadersInASceneTakeTheDevicesMaterials) {
    WriteMaterial("Plain");
    WriteMaterial("Sky~large_atc");
    WriteMaterial(std::string(kSource) + "Grass");
    Write("build.json", R"({"scenes": ["Park"]})");
    Write("scenes/Park.json", kLoaderScene);
    ASSERT_TRUE(scenes->LoadScene("Park"));
    // The loaders do their work when they start, so the renderers are not looked at until a frame
    // has run.
    Step();
    ASSERT_TRUE(dynamic_cast<VellMaterialManagerPlus*>(Vell_MaterialManager::Instance()));
    auto materials = [&](const char* name) { return world().Find(name)->GetComponent<MeshRenderer>()->GetSharedMaterials(); };

    auto sky = materials("Sky");
    ASSERT_EQ(sky.size(), 1u);
    // The default device is an Adreno at 1280 x 720, hence large and atc. Grass has no variant
    // file and ends up at the source folder.
    EXPECT_EQ(Origin(sky[0]), "Sky~large_atc");
    EXPECT_EQ(materials("Sky2")[0], sky[0]); // one material for one name

    auto slots = materials("Slots"); // the slot list grows to hold every name
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(Origin(slots[0]), std::string(kSource) + "Grass");
    EXPECT_EQ(slots[1], sky[0]);
    // A name that cannot be loaded still takes up its slot, as null, so the later names would keep
    // their positions.
    EXPECT_EQ(slots[2], nullptr);
    // Points into the log's own list, so it is read before anything else is logged. The context
    // tells which object's loader complained.
    const LogLine* unable = nullptr;
    for (const LogLine& l : log().Lines())
        if (l.text == "Vell_MaterialLoader: Unable to find materialMissing") unable = &l;
    ASSERT_TRUE(unable);
    EXPECT_EQ(unable->context, world().Find("Slots"));
    EXPECT_TRUE(log().Contains("No Material for name: Missing"));
    // Shows that the single name was not even asked for once the list was filled.
    EXPECT_FALSE(log().Contains("No Material for name: Ignored"));

    auto multi = materials("Multi"); // named slots filled, the others left as they were
    ASSERT_EQ(multi.size(), 2u);
    EXPECT_EQ(multi[0], slots[0]);
    EXPECT_EQ(Origin(multi[1]), "Plain");
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

TEST_F(DeviceMaterialsTest, ALoaderWithoutAManagerKeepsTheScenesMaterial) {
    // The file exists, so the missing manager is the sole reason the loader leaves the renderer
    // alone.
    WriteMaterial("Sky");
    auto plain = Material::Create(ShaderKind::UnlitColor);
    GameObject* go = nullptr;
    {
        World::BuildScope scope(world()); // the name is set before the loader starts
        go = Make("Lonely");
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(plain);
        go->AddComponent<Vell_MaterialLoader>()->materialName = "Sky";
    }
    Step();
    EXPECT_EQ(go->GetComponent<MeshRenderer>()->GetSharedMaterial(), plain);
    EXPECT_TRUE(log().Has(LogLevel::Warning, "Vell_MaterialLoader: no material manager in the loaded scenes"));
}

TEST_F(DeviceMaterialsTest, RenamingTheMaterialRenamesTheFirstSlotOnly) {
    GameObject* go = Make("Loader");
    auto* single = go->AddComponent<Vell_MaterialLoader>();
    // The setter writes both name fields, but an empty slot list stays empty; it does not gain a
    // first entry.
    single->MaterialName("Sky");
    EXPECT_EQ(single->materialName, "Sky");
    EXPECT_EQ(single->_materialName, "Sky");
    EXPECT_TRUE(single->MaterialNames().empty());
    single->MaterialNames({"A", "B"});
    // With a list present, slot 0 is replaced as well: {"A", "B"} becomes {"C", "B"}.
    single->MaterialName("C");
    EXPECT_EQ(single->MaterialNames(), (std::vector<std::string>{"C", "B"}));

    auto* multi = go->AddComponent<Vell_MaterialLoaderMulti>();
    // The multi loader holds its list in two fields, which the setter has to keep equal.
    multi->MaterialNames({"X", "Y"});
    EXPECT_EQ(multi->materialNames, (std::vector<std::string>{"X", "Y"}));
    EXPECT_EQ(multi->_materialNames, multi->materialNames);
}

TEST_F(DeviceMaterialsTest, TheSorterSetsQueuesOnceThenLeaves) {
    for (const char* n : {"Back", "Front", "Both"}) WriteMaterial(n);
    Write("build.json", R"({"scenes": ["Sorted"]})");
    // The null entry stands for an empty slot and must be skipped. "Both" is in two groups, so it
    // gets 1500 first and then 3100.
    Write("scenes/Sorted.json", R"({"objects": [{"name": "Sorter", "components": [
        {"type": "RenderQueueSorter", "queueGroups": [
          {"queue": 1500, "materials": ["resources/Back", "resources/Both", null]},
          {"queue": 3100, "materials": ["resources/Front", "resources/Both"]}]}]}]})");
    ASSERT_TRUE(scenes->LoadScene("Sorted"));
    // Checked before any Step(): the queues are already set when loading returns. Load hands back
    // the same cached object the sorter changed, otherwise the new queue would not show here.
    EXPECT_EQ(Resources::Load<Material>("Back")->GetRenderQueue(), 1500);
    EXPECT_EQ(Resources::Load<Material>("Front")->GetRenderQueue(), 3100);
    EXPECT_EQ(Resources::Load<Material>("Both")->GetRenderQueue(), 3100); // the later group wins
    // A Ref turns false when its component is destroyed, so it can be tested after the step, where
    // a raw pointer would dangle.
    Ref<RenderQueueSorter> sorter = world().Find("Sorter")->GetComponent<RenderQueueSorter>();
    EXPECT_TRUE(sorter);
    Step();
    EXPECT_FALSE(sorter);
    // The sorter removes itself but leaves its game object in place.
    EXPECT_TRUE(world().Find("Sorter"));
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

} // namespace
