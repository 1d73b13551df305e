/*
 * Checks what DeviceInfo::Desktop reports: a fixed platform, a neutral model name, and a screen
 * size that is read from SDL only while its video runs. Before that the size is zero, and asking
 * for it must not start video. The second test therefore has to begin with video off, and it turns
 * it off again.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/services/DeviceInfo.h"

using namespace engine;

namespace {

TEST(DeviceInfo, DesktopReportsTheStandalonePlatformAndANeutralModel) {
    const DeviceInfo info = DeviceInfo::Desktop();
    EXPECT_EQ(info.platform, RuntimePlatform::Desktop);
    EXPECT_FALSE(info.deviceModel.empty());
    // Platform detection reads these words in a model as a store maker's tablet.
    for (const char* maker : {"amazon", "barnes&noble"}) {
        std::string lower = info.deviceModel;
        // The cast matters because std::tolower is undefined for negative values, which a plain
        // char can hold.
        for (char& ch : lower) ch = char(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_EQ(lower.find(maker), std::string::npos) << info.deviceModel;
    }
    EXPECT_EQ(info.graphicsDeviceName, ""); // the renderer fills it in
}

TEST(DeviceInfo, ScreenSizeComesFromSdlOnlyOnceItsVideoRuns) {
    ASSERT_FALSE(SDL_WasInit(SDL_INIT_VIDEO));
    const DeviceInfo before = DeviceInfo::Desktop();
    EXPECT_EQ(before.screenWidth, 0);
    EXPECT_EQ(before.screenHeight, 0);
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_VIDEO)) << "asking must not start SDL's video";

    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_DisplayMode mode{};
    ASSERT_EQ(SDL_GetCurrentDisplayMode(0, &mode), 0) << SDL_GetError();
    const DeviceInfo after = DeviceInfo::Desktop();
    // The sizes are already copied into after and mode, so video can stop before the comparisons.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    EXPECT_GT(after.screenWidth, 0);
    EXPECT_EQ(after.screenWidth, mode.w);
    EXPECT_EQ(after.screenHeight, mode.h);
}

} // namespace
