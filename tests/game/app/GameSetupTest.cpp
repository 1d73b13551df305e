/*
 * Builds a headless world with the engine's systems and the game's content, and checks what that
 * setup provides. One test boots the scene at index 0 and watches the log; the other asks the
 * desktop purchasing and ads services what they were given. Both add the engine's systems before
 * the game's content, which registers itself with them.
 */
#include <gtest/gtest.h>

#include "engine/app/EngineSetup.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/DesktopAds.h"
#include "engine/services/DesktopPurchasing.h"
#include "engine/scene/SceneSystem.h"
#include "engine/testing/WorldFixture.h"
#include "game/app/GameSetup.h"

using namespace engine;

namespace {

class GameSetupTest : public test::WorldFixture {};

TEST_F(GameSetupTest, TheRunsWorldBootsItsFirstSceneWithoutAWordOfComplaint) {
    AddEngineSystems(world(), {.headless = true, .contentRoot = {}});
    game::AddGameContent(world());
    // The registry must know this name before the first scene is loaded.
    ASSERT_NE(world().GetSystem<SceneSystem>()->GetRegistry().Find("PlatformSpecifics"), nullptr);
    ASSERT_TRUE(SceneManager::LoadScene(0));
    StepFrames(10);
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
    EXPECT_EQ(log().Count(LogLevel::Warning), 0);
    EXPECT_NE(world().Find("Main Camera"), nullptr);
}

TEST_F(GameSetupTest, TheDesktopStandInsKnowWhatTheGameSellsAndWhereItShowsAds) {
    AddEngineSystems(world(), {.headless = true, .contentRoot = {}});
    game::AddGameContent(world());
    const auto& catalogue = world().GetSystem<DesktopPurchasing>()->GetCatalogue();
    // Vectors are compared element by element, so a new product has to be added here at its place
    // in the order.
    EXPECT_EQ(catalogue, (std::vector<std::string>{"QXBLFR_IAP_ZOOM_SIXPACK", "QXBLFR_IAP_ZOOM_CASE", "QXBLFR_IAP_ZOOM_KEG",
                                                   "QXBLFR_IAP_ZIP_SIXPACK", "QXBLFR_IAP_ZIP_CASE", "QXBLFR_IAP_ZIP_KEG",
                                                   "QXBLFR_IAP_SOFTBALL_PILE", "QXBLFR_IAP_SOFTBALL_BOX",
                                                   "QXBLFR_IAP_SOFTBALL_BUCKET", "QXBLFR_IAP_STARFRUIT"}));
    DesktopAds& ads = *world().GetSystem<DesktopAds>();
    ads.Initialize("fruit-derby", false);
    EXPECT_EQ(ads.GetPlacementContent("QXBL_ANDROID_GAME_INTERSTITIAL"), AdContentKind::Ad);
    for (const char* rewarded : {"QXBL_ANDROID_MENU_CONSUMABLE", "QXBL_ANDROID_GAME_CONSUMABLE", "QXBL_SLUGGER_INCENT_AND"}) {
        EXPECT_TRUE(ads.IsReady(rewarded)) << rewarded;
        EXPECT_EQ(ads.GetPlacementContent(rewarded), AdContentKind::RewardedAd) << rewarded;
    }
    // An unregistered placement must not be ready, which shows that the checks above do not pass
    // for just any name.
    EXPECT_FALSE(ads.IsReady("QXBL_IOS_GAME_INTERSTITIAL"));
}

} // namespace
