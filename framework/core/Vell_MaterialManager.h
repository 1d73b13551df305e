#pragma once
/// Scene component that serves materials made for this device: a named material is looked up
/// in the variant for the screen's size class and the graphics chip's texture format
/// ("Sky~large_atc"), then in plainer variants, and cached by the name asked for. The manager
/// holds the cached materials (shared with the renderers that use them; the resource cache owns
/// the loaded files). The manager that woke last is the one loaders reach through Instance().
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"

namespace Vellora {

class Vell_MaterialManager : public engine::Component {
public:
    /// Screen-size target; the value is the size in pixels. Only small, medium and large are
    /// ever chosen; the others are names older content may hold.
    enum class TARGET : int {
        unknown = -1,
        iPhone = 480,
        iPhoneRetina = 960,
        iPhone5 = 1136,
        iPad = 1024,
        iPadRetina = 2048,
        small = 320,
        medium = 768,
        large = 1536,
    };
    /// Graphics-chip family, which decides the texture-compression variant.
    enum class GPU : int { unknown = -1, tegra = 0, adreno = 1, powervr = 2 };

    /// The manager that woke last; when none is recorded (or it is gone), the first one found in
    /// the loaded scenes, recorded from then on. None when there is none.
    static Vell_MaterialManager* Instance();

    /// The material for `key`, loaded on first request and cached; none (logged) when no variant
    /// exists. A name that failed is tried again on the next request.
    std::shared_ptr<engine::Material> MaterialForKey(const std::string& key);

    /// Chosen from the screen on first read and kept.
    TARGET Target();
    /// Looked up (and logged) on every read while the chip is not recognised.
    GPU GraphicDeviceName();
    /// The shorter screen side over the target's size (the target is chosen first if need be).
    float ScaleFactor();

    /// Forget cached materials. Renderers that hold one keep it; the next request loads anew.
    void ReleaseResources();
    void ReleaseResources(const std::vector<std::string>& keys);
    void ReleaseResource(const std::string& key);

    void Awake() override;
    void Start() override;

protected:
    /// Looks `s` up variant by variant and caches the first one found.
    void AddResource(const std::string& s);
    /// Has every material loader of the loaded scenes fetch its materials.
    void LoadResources();
    static std::string TargetPostFix(TARGET t);

    void UpdateDeviceTarget();
    void UpdateGraphicsDevice();

    static engine::Ref<Vell_MaterialManager> _instance;
    TARGET _target = TARGET::unknown;
    GPU _graphicDeviceName = GPU::unknown;
    float _scaleFactor = 1.0f;
    std::map<std::string, std::shared_ptr<engine::Material>> _resources;
};

} // namespace Vellora
