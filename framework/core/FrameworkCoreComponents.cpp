/*
 * Tells the component registry which texts stand for the framework's detection enums, per-platform
 * records and material components, so that content can set them by name. One public function runs
 * three private steps that share nothing but the registry passed to them. Fields pair a text with
 * a member pointer, except for meshes, which use a getter and a setter. The texts are separate
 * literals: renaming a C++ member leaves them alone, while editing a text changes the name that
 * content has to use.
 */
#include "framework/core/FrameworkCoreComponents.h"

#include "engine/scene/EngineResources.h"
#include "framework/core/PlatformDetection.h"
#include "framework/core/PlatformSpecifics.h"
#include "framework/core/RenderQueueSorter.h"
#include "framework/core/VellMaterialManagerPlus.h"
#include "framework/core/Vell_MaterialLoader.h"
#include "framework/core/Vell_MaterialLoaderMulti.h"
#include "framework/core/Vell_MaterialManager.h"

namespace Vellora {

namespace {

// Pairs the listed values of five enums with texts spelled like the enumerators. A value added to
// one of these enums has no text until a pair is added here as well. Pairs are matched by
// enumerator, not by position, so their order need not follow the enum's.
void RegisterDetectionEnums(engine::ComponentRegistry& r) {
    r.RegisterEnum<Platform>("Platform", {{"iPhone", Platform::iPhone},
                                          {"WebPlayer", Platform::WebPlayer},
                                          {"iPad", Platform::iPad},
                                          {"iPhoneRetina", Platform::iPhoneRetina},
                                          {"Standalone", Platform::Standalone},
                                          {"Android", Platform::Android},
                                          {"AmazonKindleFire", Platform::AmazonKindleFire},
                                          {"NookTablet", Platform::NookTablet},
                                          {"iPhone568h2x", Platform::iPhone568h2x},
                                          {"iPadRetina", Platform::iPadRetina},
                                          {"FlashPlayer", Platform::FlashPlayer},
                                          {"NaCl", Platform::NaCl},
                                          {"AmazonKindleFireHD7", Platform::AmazonKindleFireHD7},
                                          {"AmazonKindleFireHD89", Platform::AmazonKindleFireHD89},
                                          {"NookTabletHD7", Platform::NookTabletHD7},
                                          {"NookTabletHD9", Platform::NookTabletHD9}});
    // The text "Android" also names a Platform value; the enum type given to RegisterEnum tells
    // the two apart.
    r.RegisterEnum<OperatingSystem>("OperatingSystem",
                                    {{"iOS", OperatingSystem::iOS}, {"Android", OperatingSystem::Android}});
    r.RegisterEnum<Market>("Market", {{"AppleMobile", Market::AppleMobile},
                                      {"AppleMacStore", Market::AppleMacStore},
                                      {"GooglePlay", Market::GooglePlay},
                                      {"Amazon", Market::Amazon},
                                      {"BarnesNoble", Market::BarnesNoble},
                                      {"Steam", Market::Steam},
                                      {"Ouya", Market::Ouya}});
    r.RegisterEnum<Build>("Build", {{"Default", Build::Default},
                                    {"iPhoneLite", Build::iPhoneLite},
                                    {"GooglePlayLite", Build::GooglePlayLite},
                                    {"AmazonLite", Build::AmazonLite},
                                    {"BarnesNobleLite", Build::BarnesNobleLite},
                                    {"AndroidATC", Build::AndroidATC},
                                    {"AndroidDXT", Build::AndroidDXT},
                                    {"AndroidPowerVR", Build::AndroidPowerVR}});
    // Going by the numbers in their names, the two custom entries are 1024 / 600 = 1.71 and 800 /
    // 480 = 1.67. Both lie between 16 by 10 (1.6) and 16 by 9 (1.78), so neither has the shape of
    // another listed ratio.
    r.RegisterEnum<AspectRatio>("AspectRatio", {{"AspectOthers", AspectRatio::AspectOthers},
                                                {"Aspect4by3", AspectRatio::Aspect4by3},
                                                {"Aspect5by4", AspectRatio::Aspect5by4},
                                                {"Aspect16by9", AspectRatio::Aspect16by9},
                                                {"Aspect16by10", AspectRatio::Aspect16by10},
                                                {"Aspect3by2", AspectRatio::Aspect3by2},
                                                {"AspectCustom1024x600", AspectRatio::AspectCustom1024x600},
                                                {"AspectCustom800x480", AspectRatio::AspectCustom800x480}});
}

// Registers eight record types, then the component that has a field for each. A record joins a
// key, either a platform or an aspect ratio, to what applies for it. The mesh record wraps its
// member in engine::MeshName on reading and unwraps it on writing, so the registry deals with that
// type and not the member's own. A new kind of record needs both its struct entry and a field on
// PlatformSpecifics.
void RegisterPlatformSpecifics(engine::ComponentRegistry& r) {
    r.RegisterStruct<MaterialPerPlatform>("MaterialPerPlatform")
        .Field("platform", &MaterialPerPlatform::platform)
        .Field("mat", &MaterialPerPlatform::mat);
    // Meshes are named as a MeshFilter names them (a built-in shape).
    r.RegisterStruct<MeshPerPlatform>("MeshPerPlatform")
        .Field("platform", &MeshPerPlatform::platform)
        .Property(
            "mesh", [](const MeshPerPlatform& e) { return engine::MeshName{e.mesh}; },
            [](MeshPerPlatform& e, const engine::MeshName& m) { e.mesh = m.mesh; });
    r.RegisterStruct<LocalScalePerPlatform>("LocalScalePerPlatform")
        .Field("platform", &LocalScalePerPlatform::platform)
        .Field("localScale", &LocalScalePerPlatform::localScale);
    // Keyed by screen shape: the key is named "aspectRatio" here, so an entry copied from the
    // per-platform record needs its key changed as well as its value.
    r.RegisterStruct<LocalScalePerAspectRatio>("LocalScalePerAspectRatio")
        .Field("aspectRatio", &LocalScalePerAspectRatio::aspectRatio)
        .Field("localScale", &LocalScalePerAspectRatio::localScale);
    r.RegisterStruct<LocalPositionPerPlatform>("LocalPositionPerPlatform")
        .Field("platform", &LocalPositionPerPlatform::platform)
        .Field("localPosition", &LocalPositionPerPlatform::localPosition);
    r.RegisterStruct<LocalPositionPerAspectRatio>("LocalPositionPerAspectRatio")
        .Field("aspectRatio", &LocalPositionPerAspectRatio::aspectRatio)
        .Field("localPosition", &LocalPositionPerAspectRatio::localPosition);
    // Holds two values under one key, so a font and its material are given together for a
    // platform.
    r.RegisterStruct<FontPerPlatform>("FontPerPlatform")
        .Field("platform", &FontPerPlatform::platform)
        .Field("font", &FontPerPlatform::font)
        .Field("mat", &FontPerPlatform::mat);
    r.RegisterStruct<TextMeshTextPerPlatform>("TextMeshTextPerPlatform")
        .Field("platform", &TextMeshTextPerPlatform::platform)
        .Field("text", &TextMeshTextPerPlatform::text);
    // Four restrict fields come first, then one field for each record type above. A member left
    // out of this chain cannot be set by name and keeps what its C++ initialisation gave it.
    r.Register<PlatformSpecifics>("PlatformSpecifics")
        .Field("restrictPlatform", &PlatformSpecifics::restrictPlatform)
        .Field("restrictBuild", &PlatformSpecifics::restrictBuild)
        .Field("restrictOperatingSystem", &PlatformSpecifics::restrictOperatingSystem)
        .Field("restrictMarket", &PlatformSpecifics::restrictMarket)
        .Field("materialPerPlatform", &PlatformSpecifics::materialPerPlatform)
        .Field("meshPerPlatform", &PlatformSpecifics::meshPerPlatform)
        .Field("localScalePerPlatform", &PlatformSpecifics::localScalePerPlatform)
        .Field("localScalePerAspectRatio", &PlatformSpecifics::localScalePerAspectRatio)
        .Field("localPositionPerPlatform", &PlatformSpecifics::localPositionPerPlatform)
        .Field("localPositionPerAspectRatio", &PlatformSpecifics::localPositionPerAspectRatio)
        .Field("fontPerPlatform", &PlatformSpecifics::fontPerPlatform)
        .Field("textMeshTextPerPlatform", &PlatformSpecifics::textMeshTextPerPlatform);
}

// The two managers are registered by name alone, so content can name them as components but has no
// fields to fill in. The loaders and the sorter also expose the members chained after their names.
void RegisterDeviceMaterials(engine::ComponentRegistry& r) {
    // The managers' state is worked out on the device; only the loaders' names are content.
    r.Register<Vell_MaterialManager>("Vell_MaterialManager");
    r.Register<VellMaterialManagerPlus>("VellMaterialManagerPlus");
    // The leading underscore is part of the registered text "_materialNames"; tidying it away
    // would change the name that content has to use.
    r.Register<Vell_MaterialLoader>("Vell_MaterialLoader")
        .Field("materialName", &Vell_MaterialLoader::materialName)
        .Field("_materialNames", &Vell_MaterialLoader::_materialNames);
    // This list is "materialNames" without an underscore, so an entry cannot be moved between the
    // two loaders without renaming its field.
    r.Register<Vell_MaterialLoaderMulti>("Vell_MaterialLoaderMulti")
        .Field("materialNames", &Vell_MaterialLoaderMulti::materialNames);
    // A group ties one queue value to its materials, and it is registered just ahead of the sorter
    // that holds such groups.
    r.RegisterStruct<QueueGroup>("QueueGroup")
        .Field("queue", &QueueGroup::queue)
        .Field("materials", &QueueGroup::materials);
    r.Register<RenderQueueSorter>("RenderQueueSorter").Field("queueGroups", &RenderQueueSorter::queueGroups);
}

} // namespace

// The sole entry point, since the three helpers sit in an unnamed namespace and cannot be called
// from elsewhere. It has to run before these types are looked up by name in the registry.
void RegisterFrameworkCoreComponents(engine::ComponentRegistry& registry) {
    // The enums go first because the records registered next have Platform and AspectRatio fields;
    // put a new enum in this step to keep it ahead of its users.
    RegisterDetectionEnums(registry);
    RegisterPlatformSpecifics(registry);
    RegisterDeviceMaterials(registry);
}

} // namespace Vellora
