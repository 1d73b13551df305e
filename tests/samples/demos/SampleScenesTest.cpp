// Every sample scene is on the build list after the scenes that were there before it, and opens
// as `--scene` opens it: a second of frames with nothing in the log but what the screen itself
// is meant to say.
#include <gtest/gtest.h>

#include "../SampleSceneFixture.h"

using namespace samplestest;

namespace {

class SampleScenesTest : public SampleSceneFixture {};

const char* const kSampleScenes[] = {"CharacterCustomizer", "MainMenuScene", "GamePlayScene",  "ResultsScene",
                                     "DemoAnalytics",       "DemoSound",     "DemoRadioList",  "DemoButtonList",
                                     "DemoControls",        "DemoLayout"};

TEST_F(SampleScenesTest, TheyFollowTheScenesBeforeThemOnTheBuildList) {
    const Lines& list = scenes().GetBuildList();
    const Lines before = {"BootScene", "MenuScene", "HRD_GameScene", "LoadingScene", "EmptyScene", "KitDemo", "ToolkitDemo"};
    ASSERT_GE(list.size(), before.size() + std::size(kSampleScenes));
    EXPECT_EQ(Lines(list.begin(), list.begin() + long(before.size())), before);
    for (size_t i = 0; i < std::size(kSampleScenes); ++i) EXPECT_EQ(list[before.size() + i], kSampleScenes[i]);
}

TEST_F(SampleScenesTest, EachOpensWithACleanLog) {
    const std::string gem = "WARNING: (buttonObj) disabling togglebutton Sprites CopyAtlasSize to enable the mesh frame "
                            "to match the togglebutton view frame.";
    const std::map<std::string, Lines> expected = {
        {"ResultsScene", {"Playerpref 'score' not found"}},
        // The toolkit's own note for each of the six gems built in code.
        {"DemoRadioList", Lines(6, gem)},
    };
    for (const char* scene : kSampleScenes) {
        SCOPED_TRACE(scene);
        log().Clear();
        Open(scene);
        StepSeconds(1);
        const auto it = expected.find(scene);
        EXPECT_EQ(ProblemLines(), it == expected.end() ? Lines{} : it->second);
        EXPECT_EQ(SceneManager::GetActiveScene().name, scene);
    }
}

} // namespace
