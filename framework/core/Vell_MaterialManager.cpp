/*
 * Resolves a plain material name to the variant that suits this device and caches the result.
 * MaterialForKey consults the cache first and falls back to AddResource, which builds its paths
 * from the size class and the chip family, both worked out on first need. Loaders reach the
 * manager through the static _instance, which Awake sets and Instance() fills by a scene search
 * when it is empty. Start has the loaders fetch again, which covers objects that started earlier.
 */
#include "framework/core/Vell_MaterialManager.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/scene/Resources.h"
#include "framework/core/DeviceInfoSystem.h"
#include "framework/core/Vell_MaterialLoader.h"
#include "framework/core/Vell_MaterialLoaderMulti.h"

namespace Vellora {

namespace {

constexpr const char* kGeneratedFolder = "Materials/VellMaterialManagementGeneratedMaterials/";
constexpr const char* kSourceFolder = "Materials/VellMaterialManagementSourceMaterials/";

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

const char* GpuName(Vell_MaterialManager::GPU g) {
    switch (g) {
    case Vell_MaterialManager::GPU::tegra: return "tegra";
    case Vell_MaterialManager::GPU::adreno: return "adreno";
    case Vell_MaterialManager::GPU::powervr: return "powervr";
    default: return "unknown";
    }
}

const char* CompressionSuffix(Vell_MaterialManager::GPU g) {
    switch (g) {
    case Vell_MaterialManager::GPU::tegra: return "dxt";
    case Vell_MaterialManager::GPU::adreno: return "atc";
    default: return "pvrtc"; // the most widely supported, also for chips we do not know
    }
}

} // namespace

engine::Ref<Vell_MaterialManager> Vell_MaterialManager::_instance;

Vell_MaterialManager* Vell_MaterialManager::Instance() {
    // The search serves a loader that starts before the manager has woken. Its result is kept, so
    // later calls skip the search while that manager lives.
    if (!_instance) {
        engine::World* world = engine::World::Current();
        _instance = world ? world->FindObjectOfType<Vell_MaterialManager>() : nullptr;
    }
    return _instance.Get();
}

void Vell_MaterialManager::Awake() { _instance = this; }

void Vell_MaterialManager::Start() { LoadResources(); }

void Vell_MaterialManager::LoadResources() {
    engine::World& world = GetWorld();
    // Loaders fetch through Instance(), not through this object, so with two managers the
    // materials come from the recorded one.
    for (Vell_MaterialLoader* loader : world.FindObjectsOfType<Vell_MaterialLoader>()) loader->UpdateMaterial();
    for (Vell_MaterialLoaderMulti* loader : world.FindObjectsOfType<Vell_MaterialLoaderMulti>())
        loader->UpdateMaterial();
}

Vell_MaterialManager::TARGET Vell_MaterialManager::Target() {
    if (_target == TARGET::unknown) UpdateDeviceTarget();
    return _target;
}

Vell_MaterialManager::GPU Vell_MaterialManager::GraphicDeviceName() {
    if (_graphicDeviceName == GPU::unknown) UpdateGraphicsDevice();
    return _graphicDeviceName;
}

float Vell_MaterialManager::ScaleFactor() {
    // Read before the target, the factor would still be its initial 1.
    Target();
    return _scaleFactor;
}

void Vell_MaterialManager::UpdateDeviceTarget() {
    const int w = engine::Screen::Width();
    const int h = engine::Screen::Height();
    const int shortSide = std::min(w, h);
    const int longSide = std::max(w, h);
    // On a tie (544 or 1152 pixels) the larger target wins: scaling a sharper texture down
    // looks better than scaling a coarser one up.
    TARGET best = TARGET::small;
    // Sizes are tried in ascending order and <= lets an equal distance replace the earlier choice,
    // which is what sends ties upward. A long side of 1920 is 384 from large and 1152 from medium,
    // so large is chosen.
    for (TARGET t : {TARGET::small, TARGET::medium, TARGET::large})
        if (std::abs(longSide - int(t)) <= std::abs(longSide - int(best))) best = t;
    _target = best;
    // The long side picks the target, but the short side is what gets scaled: 1920 by 1080 gives
    // 1080 / 1536, about 0.70.
    _scaleFactor = shortSide == int(best) ? 1.0f : float(shortSide) / float(int(best));
}

void Vell_MaterialManager::UpdateGraphicsDevice() {
    const std::string name = Lower(DeviceInfoSystem::Current().graphicsDeviceName);
    engine::Log("GraphiceDeviceName: " + name);
    // With no match the field stays unknown, so the next read tries again, and CompressionSuffix
    // meanwhile falls to "pvrtc".
    if (name.find("tegra") != std::string::npos)
        _graphicDeviceName = GPU::tegra;
    else if (name.find("adreno") != std::string::npos)
        _graphicDeviceName = GPU::adreno;
    else if (name.find("powervr") != std::string::npos)
        _graphicDeviceName = GPU::powervr;
    engine::Log(std::string("Graphic Device Name: ") + GpuName(_graphicDeviceName));
}

std::string Vell_MaterialManager::TargetPostFix(TARGET t) {
    switch (t) {
    case TARGET::medium: return "~medium";
    case TARGET::large: return "~large";
    default: return "~small";
    }
}

std::shared_ptr<engine::Material> Vell_MaterialManager::MaterialForKey(const std::string& key) {
    auto it = _resources.find(key);
    if (it == _resources.end()) {
        // AddResource inserts nothing on failure, hence a second find: operator[] would cache a
        // null entry and stop later retries.
        AddResource(key);
        it = _resources.find(key);
    }
    return it == _resources.end() ? nullptr : it->second;
}

void Vell_MaterialManager::AddResource(const std::string& s) {
    const std::string sized = s + TargetPostFix(Target());
    const std::string compressed = sized + "_" + CompressionSuffix(GraphicDeviceName());
    // The order is the preference. For "Sky" on a large adreno device it runs "Sky~large_atc",
    // "Sky~large", "Sky", each tried bare and then in the generated folder; the source folder
    // comes last and only with the plain name.
    const std::string candidates[] = {
        compressed, kGeneratedFolder + compressed, sized, kGeneratedFolder + sized,
        s,          kGeneratedFolder + s,          kSourceFolder + s,
    };
    // An empty name would look up the folders themselves; the resource cache refuses unsafe
    // paths (with its own line) before touching the disk.
    if (!s.empty())
        for (const std::string& path : candidates)
            if (auto material = engine::Resources::Load<engine::Material>(path)) {
                _resources[s] = std::move(material);
                return;
            }
    engine::LogWarning("No Material for name: " + s, this);
}

void Vell_MaterialManager::ReleaseResources() { _resources.clear(); }

void Vell_MaterialManager::ReleaseResources(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) ReleaseResource(key);
}

void Vell_MaterialManager::ReleaseResource(const std::string& key) { _resources.erase(key); }

} // namespace Vellora
