/*
 * Checks the rules that turn a device model, a screen size and marker objects in a scene into a
 * platform, operating system, aspect ratio, market and build. The Detect and Classify functions
 * work from their arguments alone and are tested with tables; the accessors read the running world
 * and mostly keep their answer. Those kept answers outlive a world, so tests that use them go
 * through a fixture that resets them. The aspect ratio is the exception and follows the screen on
 * each call.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "engine/testing/WorldFixture.h"
#include "framework/core/DeviceInfoSystem.h"
#include "framework/core/PlatformDetection.h"

using namespace engine;
using namespace Vellora;

namespace {

class PlatformDetectionTest : public test::WorldFixture {
protected:
    // Reset at both ends: before, so an answer kept by earlier code cannot leak in, and after, so
    // this test's device does not leak out.
    PlatformDetectionTest() { ResetPlatformDetection(); }
    ~PlatformDetectionTest() override { ResetPlatformDetection(); }
    // Returns the info held by the system, not the local copy, so a test can change the device
    // after the first read and see whether the change is noticed.
    DeviceInfo& Device(RuntimePlatform platform, std::string model) {
        DeviceInfo d;
        d.platform = platform;
        d.deviceModel = std::move(model);
        return world().AddSystem<DeviceInfoSystem>(d).info;
    }
};

TEST(PlatformRules, DeviceModelsToPlatforms) {
    using R = RuntimePlatform;
    struct Case {
        R runtime;
        const char* model;
        Platform want;
    };
    // Models are compared without regard to case and by containment. The maker's name alone gives
    // its basic tablet, as with "BNRV200", and a known model code narrows it: "KFTT" gives the
    // HD7. When no maker matches, the runtime decides. iOS comes before all of this and yields the
    // zero value, even for "Amazon KFTT".
    const Case cases[] = {
        {R::Android, "Amazon Kindle Fire", Platform::AmazonKindleFire},
        {R::Android, "amazon kfot", Platform::AmazonKindleFire},
        {R::Android, "Amazon KFTT", Platform::AmazonKindleFireHD7},
        {R::Android, "Amazon KFJWI", Platform::AmazonKindleFireHD89},
        {R::Android, "aMaZoN kfjwi", Platform::AmazonKindleFireHD89},
        {R::Android, "AMAZON KFJWA", Platform::AmazonKindleFireHD89},
        {R::Android, "Amazon KFSOWI", Platform::AmazonKindleFire},      // by containment
        {R::Desktop, "my amazon box", Platform::AmazonKindleFire},      // on any runtime
        {R::Android, "Barnes&Noble BNTV250", Platform::NookTablet},
        {R::Android, "barnes&noble bntv250a", Platform::NookTablet},
        {R::Android, "Barnes&Noble BNTV400", Platform::NookTabletHD7},
        {R::Android, "Barnes&Noble BNTV400A", Platform::NookTabletHD7},
        {R::Android, "Barnes&Noble BNTV600", Platform::NookTabletHD9},
        {R::Android, "BARNES&NOBLE BNTV600A", Platform::NookTabletHD9},
        {R::Android, "Barnes&Noble BNRV200", Platform::NookTablet},
        {R::Android, "Barnes&Noble Amazon", Platform::AmazonKindleFire}, // the Amazon rules come first
        {R::Android, "Barnes & Noble", Platform::Android},              // not the marker text
        {R::Android, "samsung GT-I9300", Platform::Android},
        {R::WebGLPlayer, "Browser", Platform::WebPlayer},
        {R::TvOS, "AppleTV5,3", Platform::WebPlayer},
        {R::Desktop, "Linux x86_64", Platform::Standalone},
        {R::WindowsPlayer, "PC", Platform::Standalone},
        {R::OSXPlayer, "MacBookPro", Platform::Standalone},
        {R::IPhonePlayer, "iPhone5,2", Platform{}},
        {R::IPhonePlayer, "Amazon KFTT", Platform{}},                   // iOS is never matched
    };
    for (const Case& c : cases)
        EXPECT_EQ(Platforms::Detect(c.runtime, c.model), c.want) << c.model;
}

TEST(PlatformRules, AspectBasedPlatformNamesAreExact) {
    for (const char* yes : {"Standalone", "Android", "FlashPlayer", "NaCl", "AmazonKindleFire", "AmazonKindleFireHD7",
                            "AmazonKindleFireHD89", "NookTablet", "NookTabletHD7", "NookTabletHD9"})
        EXPECT_TRUE(Platforms::IsPlatformAspectBased(yes)) << yes;
    // Near misses: another case, a trailing space, a bare prefix and the empty string all fail, as
    // do real platform names that are not in the set.
    for (const char* no : {"android", "iPad", "iPhone", "iPhoneRetina", "iPadRetina", "iPhone568h2x", "WebPlayer",
                           "Android ", "", "Nook"})
        EXPECT_FALSE(Platforms::IsPlatformAspectBased(no)) << no;
}

TEST(AspectRatioRules, ScreenSizesToClasses) {
    using A = AspectRatio;
    struct Case {
        int w, h;
        AspectRatio want;
    };
    // Two exact sizes are tested before any ratio: 800 / 480 is 1.667 and would otherwise count as
    // 16:10. The rest go to the nearest ratio of width to height, without swapping sides, so
    // portrait 720 x 1280 gives 0.5625 and lands on the smallest, 5:4. 1024 / 720 = 1.422 is 0.078
    // from 3:2 and 0.089 from 4:3. A 0 x 0 screen has no ratio and gives AspectOthers.
    const Case cases[] = {
        {800, 480, A::AspectCustom800x480},   {1024, 600, A::AspectCustom1024x600},
        {480, 800, A::Aspect5by4},            {600, 1024, A::Aspect5by4},
        {1024, 768, A::Aspect4by3},           {960, 720, A::Aspect4by3},
        {1280, 1024, A::Aspect5by4},          {1280, 720, A::Aspect16by9},
        {1920, 1080, A::Aspect16by9},         {1280, 800, A::Aspect16by10},
        {960, 640, A::Aspect3by2},            {854, 480, A::Aspect16by9},
        {2560, 1080, A::Aspect16by9},         {720, 1280, A::Aspect5by4},
        {1000, 1000, A::Aspect5by4},          {1024, 720, A::Aspect3by2},  // 1.422: nearer 3:2 than 4:3
        {1000, 713, A::Aspect4by3},           {0, 0, A::AspectOthers},    // 1.4025: nearest 4:3
    };
    for (const Case& c : cases)
        EXPECT_EQ(AspectRatios::Classify(c.w, c.h), c.want) << c.w << " x " << c.h;
}

TEST(AspectRatioRules, NearestRatioKeepsTheEarlierOnATie) {
    using A = AspectRatio;
    // A ratio exactly halfway between 1.6 and 16/9 (as floats compute it): 16/9 is tested first.
    const float lo = AspectRatios::aspect16By10Ratio, hi = AspectRatios::aspect16By9Ratio;
    float tie = 0;
    // Steps through neighbouring floats around the midpoint of 1.6 and 1.7778, about 1.6889,
    // because a midpoint worked out by hand might round to a value that is not an exact tie.
    for (float r = 1.6887f; r < 1.6891f; r = std::nextafter(r, 2.0f))
        if (std::fabs(r - lo) == std::fabs(r - hi)) tie = r;
    // Without a tie the next two checks would prove nothing about the order of testing, so the
    // test stops here.
    ASSERT_NE(tie, 0.0f);
    EXPECT_EQ(AspectRatios::FindNearestAspectRatio(tie), A::Aspect16by9);
    // The next float down is already closer to 1.6, which shows that the value above sat right on
    // the boundary.
    EXPECT_EQ(AspectRatios::FindNearestAspectRatio(std::nextafter(tie, 0.0f)), A::Aspect16by10);
    // The boundary between 4:3 and 3:2 is about 1.4167, so 1.42 and 1.41 fall on either side of
    // it.
    EXPECT_EQ(AspectRatios::FindNearestAspectRatio(1.42f), A::Aspect3by2);
    EXPECT_EQ(AspectRatios::FindNearestAspectRatio(1.41f), A::Aspect4by3);
    // There is no limit on the distance: values beyond either end take the outermost ratio.
    EXPECT_EQ(AspectRatios::FindNearestAspectRatio(9.0f), A::Aspect16by9);
    EXPECT_EQ(AspectRatios::FindNearestAspectRatio(-1.0f), A::Aspect5by4);
}

TEST_F(PlatformDetectionTest, PlatformIsWorkedOutOnceAndKept) {
    DeviceInfo& device = Device(RuntimePlatform::Android, "Amazon KFTT");
    EXPECT_EQ(Platforms::platform(), Platform::AmazonKindleFireHD7);
    EXPECT_TRUE(Platforms::IsAmazon());
    EXPECT_FALSE(Platforms::IsBarnesNoble());
    EXPECT_FALSE(Platforms::IsiOS());
    device.deviceModel = "Barnes&Noble BNTV400";
    // The model has changed, but the first answer stands until the reset below.
    EXPECT_EQ(Platforms::platform(), Platform::AmazonKindleFireHD7);
    ResetPlatformDetection();
    EXPECT_EQ(Platforms::platform(), Platform::NookTabletHD7);
    EXPECT_TRUE(Platforms::IsBarnesNoble());
}

TEST_F(PlatformDetectionTest, OnIosNothingIsDetectedAndTheZeroIsKept) {
    DeviceInfo& device = Device(RuntimePlatform::IPhonePlayer, "iPad3,4");
    EXPECT_EQ(Platforms::platform(), Platform{});
    EXPECT_FALSE(Platforms::IsiOS());
    device.platform = RuntimePlatform::Android;
    // Zero counts as a finished answer, not as "not yet known", so the switch to Android goes
    // unnoticed. The operating system is kept separately and is first asked after the switch, so
    // it does see Android.
    EXPECT_EQ(Platforms::platform(), Platform{});
    EXPECT_EQ(OperatingSystems::operatingSystem(), OperatingSystem::Android);
}

TEST_F(PlatformDetectionTest, OperatingSystemIsCachedOnlyOnceFound) {
    DeviceInfo& device = Device(RuntimePlatform::Desktop, "Linux x86_64");
    EXPECT_EQ(OperatingSystems::operatingSystem(), OperatingSystem{});
    // Unlike the platform, a zero here is not kept: the device is looked at again on each call
    // until a system is found. iOS is then found and stays, even after the device turns to
    // Android.
    EXPECT_EQ(OperatingSystems::operatingSystem(), OperatingSystem{});
    device.platform = RuntimePlatform::IPhonePlayer;
    EXPECT_EQ(OperatingSystems::operatingSystem(), OperatingSystem::iOS);
    device.platform = RuntimePlatform::Android;
    EXPECT_EQ(OperatingSystems::operatingSystem(), OperatingSystem::iOS);
    // Detect takes the runtime as an argument and bypasses the kept value, which is still iOS at
    // this point.
    EXPECT_EQ(OperatingSystems::Detect(RuntimePlatform::Android), OperatingSystem::Android);
    EXPECT_EQ(OperatingSystems::Detect(RuntimePlatform::WebGLPlayer), OperatingSystem{});
}

TEST_F(PlatformDetectionTest, WithoutADeviceSystemTheDesktopAnswers) {
    // With no device system in the world the runtime is taken as desktop, which has a platform but
    // no operating system value.
    EXPECT_EQ(Platforms::platform(), Platform::Standalone);
    EXPECT_EQ(OperatingSystems::operatingSystem(), OperatingSystem{});
}

TEST_F(PlatformDetectionTest, MarketAndBuildMarkers) {
    struct Case {
        std::vector<const char*> markers;
        Market market;
        Build build;
    };
    // When several markers exist, a fixed order of precedence decides, not the order of creation:
    // Google Play beats Amazon although Amazon is made first. Market and build are found
    // independently, so a Steam market can go with an Amazon lite build. With no match the results
    // are AppleMobile and Default.
    const Case cases[] = {
        {{}, Market::AppleMobile, Build::Default},
        {{"Market_Amazon", "Market_GooglePlay"}, Market::GooglePlay, Build::Default},
        {{"Market_Steam", "Market_Ouya"}, Market::Ouya, Build::Default},
        {{"Market_BarnesNoble", "Market_Amazon"}, Market::BarnesNoble, Build::Default},
        {{"Market_AppleMacStore", "Market_AppleMobile"}, Market::AppleMobile, Build::Default},
        {{"Market_Steam", "Build_BarnesNobleLite", "Build_AmazonLite"}, Market::Steam, Build::AmazonLite},
        {{"Build_GooglePlayLite", "Build_iPhoneLite"}, Market::AppleMobile, Build::iPhoneLite},
        {{"market_googleplay", "Build_Default"}, Market::AppleMobile, Build::Default}, // names are exact
    };
    for (const Case& c : cases) {
        // Keeps one row's markers out of the next; Detect searches the world it is given.
        World w; // a scene of its own
        for (const char* m : c.markers) w.CreateGameObject(m);
        EXPECT_EQ(Markets::Detect(w), c.market) << testing::PrintToString(c.markers);
        EXPECT_EQ(Builds::Detect(w), c.build) << testing::PrintToString(c.markers);
    }
}

TEST_F(PlatformDetectionTest, MarkersCountOnlyWhenActiveAtTheFirstRead) {
    Device(RuntimePlatform::Android, "samsung");
    GameObject* amazon = Make("Market_Amazon");
    // An inactive marker is not found, so the first read falls back to the default market.
    amazon->SetActive(false);
    Make("Build_AmazonLite");
    EXPECT_EQ(Markets::market(), Market::AppleMobile); // also on Android
    EXPECT_EQ(Builds::build(), Build::AmazonLite);
    // Activating one marker and destroying the other would change both answers if the scene were
    // searched again; both first answers stay.
    amazon->SetActive(true);
    world().DestroyImmediate(world().Find("Build_AmazonLite"));
    EXPECT_EQ(Markets::market(), Market::AppleMobile);
    EXPECT_EQ(Builds::build(), Build::AmazonLite);
}

TEST_F(PlatformDetectionTest, AspectRatioFollowsTheScreenOnEveryCall) {
    // Notes the size when it is made, so it must come before the first SetResolution, and puts it
    // back on any way out of the test. The fixture does not look after the screen.
    struct RestoreScreen {
        int w = Screen::Width(), h = Screen::Height();
        ~RestoreScreen() { Screen::SetResolution(w, h); }
    } restore;
    Screen::SetResolution(1280, 800);
    EXPECT_EQ(AspectRatios::GetAspectRatio(), AspectRatio::Aspect16by10);
    Screen::SetResolution(800, 480);
    EXPECT_EQ(AspectRatios::GetAspectRatio(), AspectRatio::AspectCustom800x480);
    // 480 / 800 is 0.6, nearest to 5:4; the exact 800 x 480 rule does not match with the sides
    // exchanged.
    Screen::SetResolution(480, 800); // portrait: not swapped back
    EXPECT_EQ(AspectRatios::GetAspectRatio(), AspectRatio::Aspect5by4);
}

} // namespace
