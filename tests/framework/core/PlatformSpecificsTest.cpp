/*
 * Checks how a PlatformSpecifics component, told the platform, build, operating system and market,
 * either removes its object or rewrites its mesh, material, scale, position, font and text. The
 * fixture builds one object with known scene values, AddOverrides appends entries to the
 * component's lists, and Untouched or ExpectOverrides then shows which entries took effect.
 * Removal happens only when the world steps, so tests about it hold a Ref and call Step before
 * looking. The last test fills the lists from a scene file instead of from code.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/EngineResources.h"
#include "engine/scene/SceneSystem.h"
#include "engine/testing/WorldFixture.h"
#include "framework/core/FrameworkCoreComponents.h"
#include "framework/core/PlatformSpecifics.h"

using namespace engine;
using namespace Vellora;

namespace {

// An absolute path, so the font test depends on this font being installed; its ASSERT_TRUE ends
// that test early when nothing was loaded.
constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

/// A mesh object carrying the overrides, with one override of each kind per platform it names.
class PlatformSpecificsTest : public test::WorldFixture {
protected:
    // sceneMesh and sceneMaterial have initialisers in the class, so they exist before this body
    // hands them to the components. The position is not set here: Untouched relies on a new object
    // starting at zero.
    PlatformSpecificsTest() {
        go = Make("Sign");
        filter = go->AddComponent<MeshFilter>();
        renderer = go->AddComponent<MeshRenderer>();
        specifics = go->AddComponent<PlatformSpecifics>();
        filter->SetSharedMesh(sceneMesh);
        renderer->SetSharedMaterial(sceneMaterial);
        go->GetTransform().SetLocalScale(Vector3(1));
    }

    /// Overrides for `p` whose values tell the platforms apart by `k`.
    void AddOverrides(Platform p, float k) {
        // Entries all use the same built-in mesh, so the material, scale and position are what
        // reliably tell two calls apart.
        auto mesh = CreateBuiltinMesh("Cube");
        auto mat = Material::Create(ShaderKind::UnlitColor);
        mat->SetName("mat" + std::to_string(int(k)));
        meshes.push_back(mesh);
        mats.push_back(mat);
        // One call adds one entry to each of the four lists, so entry i in any of them belongs
        // with meshes[i] and mats[i], as long as a test fills these lists only through this
        // method.
        specifics->meshPerPlatform.emplace_back(p, mesh);
        specifics->materialPerPlatform.emplace_back(p, mat);
        specifics->localScalePerPlatform.emplace_back(p, Vector3(k));
        specifics->localPositionPerPlatform.emplace_back(p, Vector3(k, 0, 0));
    }

    // Mesh and material are compared as pointers, so even an equal copy would count as a change.
    bool Untouched() const {
        return filter->GetSharedMesh() == sceneMesh && renderer->GetSharedMaterial() == sceneMaterial &&
               go->GetTransform().GetLocalScale() == Vector3(1) && go->GetTransform().GetLocalPosition() == Vector3(0);
    }
    /// Everything set from the overrides added with index i.
    void ExpectOverrides(size_t i, float k) {
        // The two arguments must belong to the same AddOverrides call. ExpectOverrides(1, 2) means
        // the second call, made with k = 2: meshes[1], mats[1], scale (2, 2, 2) and position (2,
        // 0, 0).
        EXPECT_EQ(filter->GetSharedMesh(), meshes[i]);
        EXPECT_EQ(renderer->GetSharedMaterial(), mats[i]);
        EXPECT_EQ(go->GetTransform().GetLocalScale(), Vector3(k));
        EXPECT_EQ(go->GetTransform().GetLocalPosition(), Vector3(k, 0, 0));
    }

    // A Quad and an UnlitTexture material, while overrides use a Cube and UnlitColor, so a scene
    // value cannot be mistaken for an override.
    std::shared_ptr<Mesh> sceneMesh = CreateBuiltinMesh("Quad");
    std::shared_ptr<Material> sceneMaterial = Material::Create(ShaderKind::UnlitTexture);
    std::vector<std::shared_ptr<Mesh>> meshes;
    std::vector<std::shared_ptr<Material>> mats;
    // Plain pointers that own nothing. They must not be followed once the object has been removed,
    // which is why tests that step past a removal check a Ref instead.
    GameObject* go = nullptr;
    MeshFilter* filter = nullptr;
    MeshRenderer* renderer = nullptr;
    PlatformSpecifics* specifics = nullptr;
};

TEST_F(PlatformSpecificsTest, RestrictionsKeepOrRemoveTheObject) {
    using P = Platform;
    using O = OperatingSystem;
    struct Case {
        const char* what;
        std::vector<P> restrictPlatform;
        std::vector<O> restrictOS;
        std::vector<Market> restrictMarket;
        std::vector<Build> restrictBuild;
        std::vector<P> platforms;
        // False switches the operating system check off, so even a list that does not match lets
        // the object stay.
        bool applyOS;
        bool stays;
    };
    // Each row is applied with Build::Default, OperatingSystem::Android and Market::GooglePlay, so
    // a list naming only some other value fails. An empty list restricts nothing, while a platform
    // list that is set fails when no platform is given, since nothing can match it.
    const Case cases[] = {
        {"no restriction", {}, {}, {}, {}, {P::Standalone}, true, true},
        {"platform not listed", {P::Android}, {}, {}, {}, {P::Standalone}, true, false},
        {"any given platform listed", {P::Android}, {}, {}, {}, {P::Standalone, P::Android}, true, true},
        {"no given platform at all", {P::Android}, {}, {}, {}, {}, true, false},
        {"empty market list", {}, {}, {}, {}, {P::Android}, true, true},
        {"market not listed", {}, {}, {Market::Amazon}, {}, {P::Android}, true, false},
        {"build not listed", {}, {}, {}, {Build::AmazonLite}, {P::Android}, true, false},
        {"os not listed", {}, {O::iOS}, {}, {}, {P::Android}, true, false},
        {"os not listed, os flag off", {}, {O::iOS}, {}, {}, {P::Android}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ref<GameObject> obj = Make("Restricted");
        auto* s = obj->AddComponent<PlatformSpecifics>();
        s->restrictPlatform = c.restrictPlatform;
        s->restrictOperatingSystem = c.restrictOS;
        s->restrictMarket = c.restrictMarket;
        s->restrictBuild = c.restrictBuild;
        // Each flag follows the value it governs and decides whether that value is applied. Only
        // the operating system flag varies between rows.
        s->ApplySpecifics(c.platforms, true, Build::Default, true, O::Android, c.applyOS, Market::GooglePlay, true);
        EXPECT_TRUE(obj); // removal waits for the end of the frame
        Step();
        EXPECT_EQ(bool(obj), c.stays);
        // Survivors are destroyed so they do not pile up from row to row. A removed object has
        // left the Ref empty, hence the test first.
        if (obj) world().DestroyImmediate(obj.Get());
    }
}

TEST_F(PlatformSpecificsTest, EachRestrictionAnswersWhetherTheObjectStays) {
    specifics->restrictMarket = {Market::GooglePlay, Market::Amazon};
    EXPECT_TRUE(specifics->ApplyRestrictMarket(Market::Amazon));
    EXPECT_TRUE(specifics->ApplyRestrictOS(OperatingSystem::iOS)); // empty list
    Ref<GameObject> obj = go;
    Step();
    EXPECT_TRUE(obj);
    // The single check does more than answer false: it also schedules the removal, so the caller
    // has nothing further to do. Steam is in neither list entry, whereas Amazon matched the second
    // one above.
    EXPECT_FALSE(specifics->ApplyRestrictMarket(Market::Steam));
    Step();
    EXPECT_FALSE(obj);
}

// The Standalone entry would match the given platform, but the restriction to Android fails first
// and the overrides are skipped. No Step is taken, so the object can still be read through the
// fixture's pointers.
TEST_F(PlatformSpecificsTest, AFailedRestrictionAppliesNoOverride) {
    AddOverrides(Platform::Standalone, 2);
    specifics->restrictPlatform = {Platform::Android};
    specifics->ApplySpecifics(Platform::Standalone, Build::Default, OperatingSystem::Android, Market::GooglePlay);
    EXPECT_TRUE(Untouched());
}

// Restriction and override use the platform list differently. Android, given second, is enough to
// pass the restriction, but the overrides follow Standalone because it is given first. The Android
// entry was added first, so the result also shows that the order of the given platforms decides,
// not the order of the entries.
TEST_F(PlatformSpecificsTest, TheFirstGivenPlatformChoosesTheOverrides) {
    AddOverrides(Platform::Android, 3);
    AddOverrides(Platform::Standalone, 2);
    specifics->restrictPlatform = {Platform::Android};
    specifics->ApplySpecifics({Platform::Standalone, Platform::Android}, Build::Default, OperatingSystem::Android,
                              Market::GooglePlay);
    ExpectOverrides(1, 2);
    Ref<GameObject> obj = go;
    Step();
    EXPECT_TRUE(obj);
}

TEST_F(PlatformSpecificsTest, TheFirstEntryForAPlatformWins) {
    AddOverrides(Platform::Android, 3);
    AddOverrides(Platform::Android, 4);
    specifics->ApplySpecifics(Platform::Android, Build::Default, OperatingSystem::Android, Market::GooglePlay);
    ExpectOverrides(0, 3);
}

TEST_F(PlatformSpecificsTest, AnEntryMatchesOnePlatformExactlyNeverAsFlags) {
    // The entry holds both bits in one value. Neither iPhone nor iPad alone equals it, so a test
    // for shared bits would wrongly apply scale 5 here.
    AddOverrides(Platform::iPhone | Platform::iPad, 5);
    for (Platform p : {Platform::iPhone, Platform::iPad}) {
        specifics->ApplySpecifics(p, Build::Default, OperatingSystem::iOS, Market::AppleMobile);
        EXPECT_TRUE(Untouched());
    }
}

TEST_F(PlatformSpecificsTest, NoEntryOrNoListedPlatformLeavesTheObjectAsItWas) {
    AddOverrides(Platform::Android, 3);
    specifics->ApplySpecifics(Platform::Standalone, Build::Default, OperatingSystem::Android, Market::GooglePlay);
    EXPECT_TRUE(Untouched());
    // With no platform given there is no first one to look up, and the call must cope with the
    // empty list instead of reading its front.
    specifics->ApplySpecifics(std::vector<Platform>{}, false, Build::Default, true, OperatingSystem::Android, true,
                              Market::GooglePlay, true);
    EXPECT_TRUE(Untouched());
    specifics->ApplyMaterialLoaders(); // no material loaders to apply on this platform
    EXPECT_TRUE(Untouched());
    EXPECT_TRUE(log().Lines().empty());
}

// The label has no MeshFilter or MeshRenderer, so the font's material has to land on the TextMesh
// itself. Two text entries name Android, and the first one is used.
TEST_F(PlatformSpecificsTest, FontAndTextGoToThe3DText) {
    auto font = Font::LoadFromFile(kFontFile, 16);
    ASSERT_TRUE(font);
    auto fontMat = Material::Create(ShaderKind::Transparent);
    GameObject* label = Make("Label");
    auto* text = label->AddComponent<TextMesh>();
    text->text = "Play";
    auto* s = label->AddComponent<PlatformSpecifics>();
    s->fontPerPlatform.emplace_back(Platform::Android, font, fontMat);
    s->textMeshTextPerPlatform.emplace_back(Platform::Android, "Tap to play");
    s->textMeshTextPerPlatform.emplace_back(Platform::Android, "Second");
    s->ApplySpecifics(Platform::Android, Build::Default, OperatingSystem::Android, Market::GooglePlay);
    EXPECT_EQ(text->font, font);
    EXPECT_EQ(text->GetSharedMaterial(), fontMat);
    EXPECT_EQ(text->text, "Tap to play");
}

TEST_F(PlatformSpecificsTest, AspectRatioOverridesApplyOnlyWhenAskedFor) {
    // The 4 by 3 entry comes first so that applying 16 by 9 has to search by ratio and not simply
    // take the front entry.
    specifics->localScalePerAspectRatio.emplace_back(AspectRatio::Aspect4by3, Vector3(0.75f));
    specifics->localScalePerAspectRatio.emplace_back(AspectRatio::Aspect16by9, Vector3(2));
    specifics->localPositionPerAspectRatio.emplace_back(AspectRatio::Aspect16by9, Vector3(0, 9, 0));
    // This call is given no aspect ratio, so the ratio lists stay unused until ApplyLocalScale and
    // ApplyLocalPosition are called with one.
    specifics->ApplySpecifics(Platform::Android, Build::Default, OperatingSystem::Android, Market::GooglePlay);
    EXPECT_TRUE(Untouched());
    specifics->ApplyLocalScale(AspectRatio::Aspect16by9);
    specifics->ApplyLocalPosition(AspectRatio::Aspect16by9);
    EXPECT_EQ(go->GetTransform().GetLocalScale(), Vector3(2));
    EXPECT_EQ(go->GetTransform().GetLocalPosition(), Vector3(0, 9, 0));
    specifics->ApplyLocalPosition(AspectRatio::Aspect5by4); // no entry: unchanged
    EXPECT_EQ(go->GetTransform().GetLocalPosition(), Vector3(0, 9, 0));
}

TEST_F(PlatformSpecificsTest, ASceneFileConfiguresTheOverrides) {
    test::TempFolder content;
    // Creates the parent folders first, because opening a stream does not. The temporary stream
    // closes at the end of its statement, so each file is complete before the scene is loaded.
    auto write = [&](const std::string& rel, const std::string& text) {
        std::filesystem::path p = std::filesystem::path(content.Path()) / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    };
    write("build.json", R"({"scenes": ["Sign"]})");
    write("resources/materials/kindle.mat.json", R"({"shader": "Unlit/Color"})");
    // Enum values are written by name, and the material path leaves out the .mat.json ending. The
    // MeshRenderer is given no material, so one found later must come from the override.
    write("scenes/Sign.json", R"({"objects": [{"name": "Board", "components": [
        {"type": "MeshFilter", "mesh": "Quad"},
        {"type": "MeshRenderer"},
        {"type": "PlatformSpecifics", "restrictMarket": ["Amazon", "GooglePlay"],
         "materialPerPlatform": [{"platform": "AmazonKindleFire", "mat": "resources/materials/kindle"}],
         "meshPerPlatform": [{"platform": "AmazonKindleFire", "mesh": "Cube"}],
         "localScalePerPlatform": [{"platform": "AmazonKindleFire", "localScale": [2, 2, 2]}],
         "localPositionPerAspectRatio": [{"aspectRatio": "Aspect16by10", "localPosition": [0, 1, 0]}]}]}]})");
    auto& scenes = world().AddSystem<SceneSystem>(world(), content.Path());
    // Must come before LoadScene, which needs the registry to turn the PlatformSpecifics type name
    // into a component.
    RegisterFrameworkCoreComponents(scenes.GetRegistry());
    ASSERT_TRUE(scenes.LoadScene("Sign"));
    GameObject* board = world().Find("Board");
    ASSERT_TRUE(board);
    auto* s = board->GetComponent<PlatformSpecifics>();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->restrictMarket, (std::vector<Market>{Market::Amazon, Market::GooglePlay}));
    ASSERT_EQ(s->localPositionPerAspectRatio.size(), 1u);
    EXPECT_EQ(s->localPositionPerAspectRatio[0].aspectRatio, AspectRatio::Aspect16by10);

    // Amazon is in restrictMarket, so the object stays; the build list was left out of the file
    // and therefore restricts nothing.
    s->ApplySpecifics(Platform::AmazonKindleFire, Build::AmazonLite, OperatingSystem::Android, Market::Amazon);
    ASSERT_TRUE(board->GetComponent<MeshRenderer>()->GetSharedMaterial());
    EXPECT_EQ(board->GetComponent<MeshRenderer>()->GetSharedMaterial()->GetName(), "kindle");
    EXPECT_EQ(board->GetComponent<MeshFilter>()->GetSharedMesh()->GetName(), "Cube");
    EXPECT_EQ(board->GetTransform().GetLocalScale(), Vector3(2));
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

} // namespace
