#pragma once
/// How one scene object differs between platforms, stores, operating systems and build variants:
/// lists that keep the object only on some of them (it is destroyed elsewhere) and per-platform
/// replacements for its mesh, material, local scale and position, 3D-text font and string. The
/// values come from the scene; nothing changes until a caller (a build step, or start-up on the
/// device with the detected values) runs ApplySpecifics. The component owns its lists; the
/// meshes, materials and fonts in them are shared with whatever else holds them.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "framework/core/PlatformDetection.h"

namespace Vellora {

// An entry's platform matches one Platform member by plain equality, never as a bit mask.

struct MaterialPerPlatform {
    MaterialPerPlatform() = default;
    MaterialPerPlatform(Platform p, std::shared_ptr<engine::Material> m) : platform(p), mat(std::move(m)) {}
    Platform platform{};
    std::shared_ptr<engine::Material> mat;
};

struct MeshPerPlatform {
    MeshPerPlatform() = default;
    MeshPerPlatform(Platform p, std::shared_ptr<engine::Mesh> m) : platform(p), mesh(std::move(m)) {}
    Platform platform{};
    std::shared_ptr<engine::Mesh> mesh;
};

struct LocalScalePerPlatform {
    LocalScalePerPlatform() = default;
    LocalScalePerPlatform(Platform p, engine::Vector3 s) : platform(p), localScale(s) {}
    Platform platform{};
    engine::Vector3 localScale{1.0f};
};

struct LocalScalePerAspectRatio {
    LocalScalePerAspectRatio() = default;
    LocalScalePerAspectRatio(AspectRatio a, engine::Vector3 s) : aspectRatio(a), localScale(s) {}
    AspectRatio aspectRatio{};
    engine::Vector3 localScale{1.0f};
};

struct LocalPositionPerPlatform {
    LocalPositionPerPlatform() = default;
    LocalPositionPerPlatform(Platform p, engine::Vector3 v) : platform(p), localPosition(v) {}
    Platform platform{};
    engine::Vector3 localPosition{0.0f};
};

struct LocalPositionPerAspectRatio {
    LocalPositionPerAspectRatio() = default;
    LocalPositionPerAspectRatio(AspectRatio a, engine::Vector3 v) : aspectRatio(a), localPosition(v) {}
    AspectRatio aspectRatio{};
    engine::Vector3 localPosition{0.0f};
};

struct FontPerPlatform {
    FontPerPlatform() = default;
    FontPerPlatform(Platform p, std::shared_ptr<engine::Font> f, std::shared_ptr<engine::Material> m)
        : platform(p), font(std::move(f)), mat(std::move(m)) {}
    Platform platform{};
    std::shared_ptr<engine::Font> font;
    std::shared_ptr<engine::Material> mat; ///< the font's material, given to the renderer
};

struct TextMeshTextPerPlatform {
    TextMeshTextPerPlatform() = default;
    TextMeshTextPerPlatform(Platform p, std::string t) : platform(p), text(std::move(t)) {}
    Platform platform{};
    std::string text;
};

class PlatformSpecifics : public engine::Component {
public:
    // Restrictions: an empty list never restricts.
    std::vector<Platform> restrictPlatform;
    std::vector<Build> restrictBuild;
    std::vector<OperatingSystem> restrictOperatingSystem;
    std::vector<Market> restrictMarket;
    // Overrides: the first entry for the platform wins; none leaves that part as the scene has it.
    std::vector<MaterialPerPlatform> materialPerPlatform;
    std::vector<MeshPerPlatform> meshPerPlatform;
    std::vector<LocalScalePerPlatform> localScalePerPlatform;
    std::vector<LocalScalePerAspectRatio> localScalePerAspectRatio;
    std::vector<LocalPositionPerPlatform> localPositionPerPlatform;
    std::vector<LocalPositionPerAspectRatio> localPositionPerAspectRatio;
    std::vector<FontPerPlatform> fontPerPlatform;
    std::vector<TextMeshTextPerPlatform> textMeshTextPerPlatform;

    /// Tests the restrictions whose flags are set (operating system, platform, market, build, in
    /// that order; the first failure destroys the object at the end of the frame and ends the
    /// call), then applies the overrides of the first given platform. Platforms: the object stays
    /// when any of them is allowed. An empty list applies no override.
    void ApplySpecifics(const std::vector<Platform>& platform, bool applyPlatformRestriction, Build build,
                        bool applyBuildRestriction, OperatingSystem operatingSystem, bool applyOSRestriction,
                        Market market, bool applyMarketRestriction);
    void ApplySpecifics(Platform platform, bool applyPlatformRestriction, Build build, bool applyBuildRestriction,
                        OperatingSystem operatingSystem, bool applyOSRestriction, Market market,
                        bool applyMarketRestriction);
    /// Every restriction applied.
    void ApplySpecifics(const std::vector<Platform>& platform, Build build, OperatingSystem operatingSystem,
                        Market market);
    void ApplySpecifics(Platform platform, Build build, OperatingSystem operatingSystem, Market market);

    /// True: the object stays. False: it has been handed to the world for destruction.
    bool ApplyRestrictOS(OperatingSystem operatingSystem);
    bool ApplyRestrictPlatform(const std::vector<Platform>& platform);
    bool ApplyRestrictMarket(Market market);
    bool ApplyRestrictBuild(Build build);

    void ApplyMesh(Platform platform);
    void ApplyMaterial(Platform platform);
    void ApplyLocalScale(Platform platform);
    void ApplyLocalPosition(Platform platform);
    void ApplyFont(Platform platform);
    void ApplyTextMeshText(Platform platform);
    /// The per-aspect-ratio lists, applied only when asked: ApplySpecifics leaves them alone
    /// because a build step targets a device whose screen it does not have. On the device, pass
    /// AspectRatios::GetAspectRatio().
    void ApplyLocalScale(AspectRatio aspectRatio);
    void ApplyLocalPosition(AspectRatio aspectRatio);
    /// Does nothing here: device materials reach their objects through Vell_MaterialLoader and
    /// the material manager, not through this component.
    void ApplyMaterialLoaders() {}

private:
    bool Keep(bool stays);
};

} // namespace Vellora
