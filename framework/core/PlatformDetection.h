#pragma once
/// Which device platform, operating system, store ("market") and build variant the program runs
/// as, and the aspect-ratio class of the screen. The platform comes from the device's runtime
/// platform and model text, market and build from marker objects placed in the scene
/// ("Market_GooglePlay" present means the Google Play store), the aspect ratio from the screen
/// size in pixels. Platform, operating system, market and build are worked out on first read and kept
/// for the process; the aspect ratio is classified on every call. Each detector also has a pure
/// form over explicit inputs.
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/World.h"

namespace Vellora {

/// Bit flags, one per member; detection yields a single member, or 0 (nothing detected).
enum class Platform : int {
    iPhone = 1,
    WebPlayer = 2,
    iPad = 4,
    iPhoneRetina = 8,
    Standalone = 16,
    Android = 32,
    AmazonKindleFire = 64,
    NookTablet = 128,
    iPhone568h2x = 256,
    iPadRetina = 512,
    FlashPlayer = 1024,
    NaCl = 2048,
    AmazonKindleFireHD7 = 4096,
    AmazonKindleFireHD89 = 8192,
    NookTabletHD7 = 16384,
    NookTabletHD9 = 32768,
};
constexpr Platform operator|(Platform a, Platform b) { return Platform(int(a) | int(b)); }
constexpr Platform operator&(Platform a, Platform b) { return Platform(int(a) & int(b)); }

enum class OperatingSystem : int { iOS = 1, Android = 2 }; // 0: neither
enum class Market : int { AppleMobile = 1, AppleMacStore = 2, GooglePlay = 3, Amazon = 4, BarnesNoble = 5, Steam = 6, Ouya = 7 };
/// Detection yields the first five; the last three are names configuration may use.
enum class Build : int {
    Default = 1,
    iPhoneLite = 2,
    GooglePlayLite = 3,
    AmazonLite = 4,
    BarnesNobleLite = 5,
    AndroidATC = 6,
    AndroidDXT = 7,
    AndroidPowerVR = 8,
};
/// The value spells the ratio's digits.
enum class AspectRatio : int {
    AspectOthers = 0,
    Aspect4by3 = 43,
    Aspect5by4 = 54,
    Aspect16by9 = 169,
    Aspect16by10 = 1610,
    Aspect3by2 = 32,
    AspectCustom1024x600 = 1024600,
    AspectCustom800x480 = 800480,
};

struct Platforms {
    /// The device's platform (from DeviceInfoSystem), cached on first read; 0 on iOS.
    static Platform platform();
    static Platform Detect(engine::RuntimePlatform runtime, std::string_view deviceModel);
    static bool IsiOS();
    static bool IsAmazon();
    static bool IsBarnesNoble();
    /// True for the exact member names of the platforms whose screens come in many sizes.
    static bool IsPlatformAspectBased(std::string_view plat);
};

struct OperatingSystems {
    /// Cached only once found: a desktop answers 0 and asks again on the next read.
    static OperatingSystem operatingSystem();
    static OperatingSystem Detect(engine::RuntimePlatform runtime);
};

struct Markets {
    /// From the marker objects active in the live world at the first read; kept after.
    static Market market();
    static Market Detect(const engine::World& world);
};

struct Builds {
    static Build build();
    static Build Detect(const engine::World& world);
};

struct AspectRatios {
    static constexpr float ratioTolerance = 0.03f;
    static constexpr float aspect4By3Ratio = 4.0f / 3.0f;
    static constexpr float aspect5by4Ratio = 1.25f;
    static constexpr float aspect16By9Ratio = 16.0f / 9.0f;
    static constexpr float aspect16By10Ratio = 1.6f;
    static constexpr float aspect3by2Ratio = 1.5f;

    /// The current screen's class (engine::Screen, as it is: no swap for portrait), worked out
    /// anew on every call.
    static AspectRatio GetAspectRatio();
    static AspectRatio Classify(int width, int height);
    /// Nearest of the five ratios; a tie keeps the one tested first.
    static AspectRatio FindNearestAspectRatio(float calculatedAspectRatio);
};

/// Forgets the cached platform, operating system, market and build, as a new process would
/// (for tests; the game never resets them).
void ResetPlatformDetection();

} // namespace Vellora
