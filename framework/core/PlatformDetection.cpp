/*
 * Answers which platform, system, store and build the process runs as, and classifies the screen's
 * shape. A cached getter checks its own flag in one shared cache and, on a miss, gathers the
 * inputs (device info or the current world) and hands them to its `Detect`, which touches no
 * cache. Market and build depend on which world is current at their first read, so the scene
 * holding the markers has to be up by then. Screen classification bypasses the cache.
 */
#include "framework/core/PlatformDetection.h"

#include <cmath>
#include <string>

#include "engine/render/Screen.h"
#include "framework/core/DeviceInfoSystem.h"

namespace Vellora {

namespace {

// Each value has its own flag because zero can be a real answer: an iOS device detects as platform
// 0, which must count as calculated.
struct Cache {
    bool platformCalculated = false;
    Platform calculatedPlatform{};
    bool osCalculated = false;
    OperatingSystem calculatedOS{};
    bool marketCalculated = false;
    Market calculatedMarket{};
    bool buildCalculated = false;
    Build calculatedBuild{};
};
Cache s_cache; // process-wide, like the device it describes

// Changes ASCII letters only, independent of locale; other bytes pass through unchanged.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

// Array order is the priority: if several markers exist, the earliest row wins. `none` comes back
// when no name is found.
template <class T, std::size_t N>
T FirstMarker(const engine::World& world, const std::pair<const char*, T> (&markers)[N], T none) {
    for (const auto& [name, value] : markers)
        if (world.Find(name)) return value;
    return none;
}

} // namespace

void ResetPlatformDetection() { s_cache = Cache{}; }

// Vendor rules run before the plain Android answer, because a Kindle or Nook reporting the Android
// runtime would otherwise end as Android. "Amazon KFTT" is lower-cased to "amazon kftt" and gives
// AmazonKindleFireHD7; an unlisted "Amazon" model falls to the vendor's catch-all and gives
// AmazonKindleFire.
Platform Platforms::Detect(engine::RuntimePlatform runtime, std::string_view deviceModel) {
    using engine::RuntimePlatform;
    if (runtime == RuntimePlatform::IPhonePlayer) return Platform{}; // no rules tell iOS devices apart
    const std::string model = Lower(deviceModel);
    struct Rule {
        const char* text; // compared lower-cased
        bool contains;
        Platform platform;
    };
    // Keep each vendor's `contains` row after its exact rows, or it would swallow them. Texts must
    // be lower case, since only the model is lowered. The variants ending in "a" need their own
    // rows because exact rows compare the whole string: without its row, "bntv400a" would drop to
    // the catch-all and become NookTablet.
    static const Rule rules[] = {
        {"amazon kindle fire", false, Platform::AmazonKindleFire},
        {"amazon kfot", false, Platform::AmazonKindleFire},
        {"amazon kftt", false, Platform::AmazonKindleFireHD7},
        {"amazon kfjwi", false, Platform::AmazonKindleFireHD89},
        {"amazon kfjwa", false, Platform::AmazonKindleFireHD89},
        {"amazon", true, Platform::AmazonKindleFire},
        {"barnes&noble bntv250", false, Platform::NookTablet},
        {"barnes&noble bntv250a", false, Platform::NookTablet},
        {"barnes&noble bntv400", false, Platform::NookTabletHD7},
        {"barnes&noble bntv400a", false, Platform::NookTabletHD7},
        {"barnes&noble bntv600", false, Platform::NookTabletHD9},
        {"barnes&noble bntv600a", false, Platform::NookTabletHD9},
        {"barnes&noble", true, Platform::NookTablet},
    };
    for (const Rule& r : rules)
        if (r.contains ? model.find(r.text) != std::string::npos : model == r.text) return r.platform;
    if (runtime == RuntimePlatform::Android) return Platform::Android;
    if (runtime == RuntimePlatform::WebGLPlayer || runtime == RuntimePlatform::TvOS) return Platform::WebPlayer;
    return Platform::Standalone;
}

Platform Platforms::platform() {
    if (!s_cache.platformCalculated) {
        const engine::DeviceInfo device = DeviceInfoSystem::Current();
        s_cache.calculatedPlatform = Detect(device.platform, device.deviceModel);
        s_cache.platformCalculated = true;
    }
    return s_cache.calculatedPlatform;
}

bool Platforms::IsiOS() {
    const Platform p = platform();
    return p == Platform::iPad || p == Platform::iPhone || p == Platform::iPadRetina || p == Platform::iPhoneRetina ||
           p == Platform::iPhone568h2x;
}

// Also true for Amazon models without a row of their own, since the catch-all maps them to
// AmazonKindleFire.
bool Platforms::IsAmazon() {
    const Platform p = platform();
    return p == Platform::AmazonKindleFire || p == Platform::AmazonKindleFireHD7 || p == Platform::AmazonKindleFireHD89;
}

bool Platforms::IsBarnesNoble() {
    const Platform p = platform();
    return p == Platform::NookTablet || p == Platform::NookTabletHD7 || p == Platform::NookTabletHD9;
}

// Case-sensitive whole-name comparison; "WebPlayer" and the iOS names give false.
bool Platforms::IsPlatformAspectBased(std::string_view plat) {
    static constexpr std::string_view names[] = {"Standalone",          "Android",          "FlashPlayer",
                                                 "NaCl",                "AmazonKindleFire", "AmazonKindleFireHD7",
                                                 "AmazonKindleFireHD89", "NookTablet",      "NookTabletHD7",
                                                 "NookTabletHD9"};
    for (std::string_view n : names)
        if (plat == n) return true;
    return false;
}

OperatingSystem OperatingSystems::Detect(engine::RuntimePlatform runtime) {
    if (runtime == engine::RuntimePlatform::IPhonePlayer) return OperatingSystem::iOS;
    if (runtime == engine::RuntimePlatform::Android) return OperatingSystem::Android;
    return OperatingSystem{};
}

OperatingSystem OperatingSystems::operatingSystem() {
    if (s_cache.osCalculated) return s_cache.calculatedOS;
    const OperatingSystem os = Detect(DeviceInfoSystem::Current().platform);
    // Only a non-zero answer sets the flag, so here zero does mean "not found yet".
    if (os != OperatingSystem{}) {
        s_cache.calculatedOS = os;
        s_cache.osCalculated = true;
    }
    return os;
}

// A scene without a marker gives the same answer as one with Market_AppleMobile. With both
// Market_Amazon and Market_Steam present, Amazon wins as the earlier row.
Market Markets::Detect(const engine::World& world) {
    static const std::pair<const char*, Market> markers[] = {
        {"Market_AppleMobile", Market::AppleMobile}, {"Market_AppleMacStore", Market::AppleMacStore},
        {"Market_GooglePlay", Market::GooglePlay},   {"Market_BarnesNoble", Market::BarnesNoble},
        {"Market_Amazon", Market::Amazon},           {"Market_Ouya", Market::Ouya},
        {"Market_Steam", Market::Steam},
    };
    return FirstMarker(world, markers, Market::AppleMobile);
}

Market Markets::market() {
    if (!s_cache.marketCalculated) {
        const engine::World* w = engine::World::Current();
        // The fallback for a missing world is cached like a detected value, so a read made before
        // any world exists settles the market until the cache is reset.
        s_cache.calculatedMarket = w ? Detect(*w) : Market::AppleMobile;
        s_cache.marketCalculated = true;
    }
    return s_cache.calculatedMarket;
}

Build Builds::Detect(const engine::World& world) {
    static const std::pair<const char*, Build> markers[] = {
        {"Build_iPhoneLite", Build::iPhoneLite},
        {"Build_GooglePlayLite", Build::GooglePlayLite},
        {"Build_AmazonLite", Build::AmazonLite},
        {"Build_BarnesNobleLite", Build::BarnesNobleLite},
    };
    return FirstMarker(world, markers, Build::Default);
}

// Follows the same first-read rule as the market, but independently: nothing checks that the build
// and the market agree.
Build Builds::build() {
    if (!s_cache.buildCalculated) {
        const engine::World* w = engine::World::Current();
        s_cache.calculatedBuild = w ? Detect(*w) : Build::Default;
        s_cache.buildCalculated = true;
    }
    return s_cache.calculatedBuild;
}

namespace {
struct RatioClass {
    float ratio;
    AspectRatio member;
};
// The order of testing, which also settles ties of the nearest ratio.
constexpr RatioClass kRatios[] = {
    {AspectRatios::aspect4By3Ratio, AspectRatio::Aspect4by3},
    {AspectRatios::aspect5by4Ratio, AspectRatio::Aspect5by4},
    {AspectRatios::aspect16By9Ratio, AspectRatio::Aspect16by9},
    {AspectRatios::aspect16By10Ratio, AspectRatio::Aspect16by10},
    {AspectRatios::aspect3by2Ratio, AspectRatio::Aspect3by2},
};
} // namespace

AspectRatio AspectRatios::GetAspectRatio() { return Classify(engine::Screen::Width(), engine::Screen::Height()); }

AspectRatio AspectRatios::Classify(int width, int height) {
    // Exact sizes come first because the ratio test would lose them: 800/480 is about 1.667,
    // nearest to 16:10, and 1024/600 is about 1.707, nearest to 16:9. The swapped size 480x800
    // does not match here.
    if (width == 800 && height == 480) return AspectRatio::AspectCustom800x480;
    if (width == 1024 && height == 600) return AspectRatio::AspectCustom1024x600;
    if (width <= 0 || height <= 0) return AspectRatio::AspectOthers; // size not known yet
    const float r = float(width) / float(height);
    // The five ratios lie more than twice the tolerance apart (the closest pair, 1.25 and 1.333,
    // differ by 0.083), so at most one can match. 1366x768 gives about 1.779 and matches 16:9.
    for (const RatioClass& c : kRatios)
        if (std::fabs(r - c.ratio) < ratioTolerance) return c.member;
    return FindNearestAspectRatio(r);
}

// Without the finite check, NaN or infinity would make every comparison false and come out as 4:3.
// A 2.0 ratio gives 16:9, and a portrait 1080x1920 (0.5625) gives 5:4, the smallest of the five.
AspectRatio AspectRatios::FindNearestAspectRatio(float calculatedAspectRatio) {
    if (!std::isfinite(calculatedAspectRatio)) return AspectRatio::AspectOthers;
    const RatioClass* best = &kRatios[0];
    for (const RatioClass& c : kRatios)
        if (std::fabs(calculatedAspectRatio - c.ratio) < std::fabs(calculatedAspectRatio - best->ratio)) best = &c;
    return best->member;
}

} // namespace Vellora
