/*
 * Checks that choosing a park records its level and asks the asynchronous loader for the derby
 * scene, and that a clip picker gives an audio source one of its clips as it wakes. The level
 * tests run against a small content folder written to disk, with a subscription that notes each
 * scene as it loads. The level and the instance are static, so they are reset before and after
 * each of those tests. The clip tests build their objects inside a build scope, because the picker
 * reads its fields on waking.
 */
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "DerbyFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/VellAsyncManager.h"
#include "game/derby/LevelManager.h"
#include "game/derby/RandomClip.h"

namespace derbytest {
namespace {

// A content folder whose build list holds the derby scene, and a journal of the scenes loaded.
class LevelManagerTest : public test::WorldFixture {
protected:
    // The order matters: the files are written before the scene system is given the folder, and
    // the statics are reset before the component is added, so that Instance() is the one made here
    // and not a leftover.
    LevelManagerTest() {
        Write("build.json", R"({"scenes": ["Boot", "HRD_GameScene"]})");
        Write("scenes/Boot.json", R"({"objects": []})");
        Write("scenes/HRD_GameScene.json", R"({"objects": [{"name": "Field", "components": []}]})");
        world().AddSystem<SceneSystem>(world(), content.Path());
        token = SceneManager::sceneLoaded.Subscribe([this](Scene s, LoadSceneMode) { loaded.push_back(s.name); });
        LevelManager::ResetStatics();
        levels = Make("LevelManager")->AddComponent<LevelManager>();
    }
    // The handler captures this and sits in a static event, so it must be removed before the
    // fixture goes; a later load would otherwise call into a destroyed object.
    ~LevelManagerTest() override {
        SceneManager::sceneLoaded.Unsubscribe(token);
        LevelManager::ResetStatics();
    }
    // Parent folders are created first, because an output stream does not create them. The stream
    // is a temporary, so the text is flushed and closed by the end of the statement.
    void Write(const std::string& rel, const std::string& text) {
        std::filesystem::path p = std::filesystem::path(content.Path()) / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }

    test::TempFolder content;
    EventToken token = 0;
    std::vector<std::string> loaded;
    LevelManager* levels;
};

TEST_F(LevelManagerTest, SelectingAParkKeepsItAndAsksTheLoaderForTheDerbyOnce) {
    Make("AsyncManager")->AddComponent<Vellora::VellAsyncManager>();
    EXPECT_EQ(LevelManager::Instance(), levels);
    // The manager moves to the persistent scene, which is why it and its level can outlast the
    // load checked below.
    EXPECT_EQ(levels->GetGameObject().GetScene(), World::kPersistentScene);
    EXPECT_EQ(LevelManager::CurrentLevel(), -1);

    LevelManager::SelectLevel(2);
    EXPECT_EQ(LevelManager::CurrentLevel(), 2);
    EXPECT_TRUE(loaded.empty()); // asynchronous: nothing has loaded inside the call
    ASSERT_NE(Vellora::VellAsyncManager::instance()->async(), nullptr);
    StepFrames(6);
    // Comparing the whole list shows that the scene loaded exactly once; a second request would
    // have added another entry.
    EXPECT_EQ(loaded, std::vector<std::string>{"HRD_GameScene"});
    EXPECT_EQ(LevelManager::CurrentLevel(), 2); // the level survives the load
    EXPECT_EQ(LevelManager::Instance(), levels);
}

// No async manager is made here. The level is kept all the same, nothing loads, and the absence is
// not logged as an error.
TEST_F(LevelManagerTest, WithoutALoaderOnlyTheLevelIsKept) {
    LevelManager::SelectLevel(1);
    StepFrames(6);
    EXPECT_EQ(LevelManager::CurrentLevel(), 1);
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

// ---- random clip --------------------------------------------------------------------------------

class RandomClipTest : public DerbyFixture {
protected:
    RandomClipTest() { world().AddSystem<AudioSystem>(AudioSystem::Output::Loopback); }
    static std::shared_ptr<AudioClip> Tone(const std::string& name) {
        // 8000 samples at 8000 per second on one channel give one second of constant level, long
        // enough to be still playing when a test looks.
        return AudioClip::Create(name, 8000, 1, std::vector<float>(8000, 0.25f));
    }
    /// An object with a source and a random clip over `clips`, built together as a scene is.
    RandomClip* MakeRandomClip(std::vector<std::shared_ptr<AudioClip>> clips, bool withSource, bool playOnAwake) {
        // Waking is held back until the scope closes, so the clips and the source are set before
        // the picker reads them. The scope ends as the function returns, so the caller gets an
        // object that is already awake.
        World::BuildScope scope(world());
        GameObject* go = Make("Crowd");
        auto* source = go->AddComponent<AudioSource>();
        source->playOnAwake = playOnAwake;
        auto* r = go->AddComponent<RandomClip>();
        r->allClips = std::move(clips);
        if (withSource) r->mySource = source;
        return r;
    }
};

TEST_F(RandomClipTest, GivesTheSourceOneOfItsClipsAtWake) {
    const std::vector<std::shared_ptr<AudioClip>> clips = {Tone("Cheer1"), Tone("Cheer2"), Tone("Cheer3")};
    std::set<std::string> chosen;
    // If the three clips are equally likely, the chance that one never turns up in 30 draws is
    // about 3 * (2/3)^30, or 1 in 64,000. Alternating playOnAwake also shows that the source
    // follows its own flag after getting the clip.
    for (int i = 0; i < 30; ++i) {
        RandomClip* r = MakeRandomClip(clips, true, i % 2 == 0);
        ASSERT_NE(r->mySource->clip(), nullptr);
        chosen.insert(r->mySource->clip()->name());
        EXPECT_EQ(r->mySource->isPlaying(), i % 2 == 0) << i;
    }
    EXPECT_EQ(chosen, (std::set<std::string>{"Cheer1", "Cheer2", "Cheer3"}));
    EXPECT_EQ(log().Count(LogLevel::Warning), 0);
}

TEST_F(RandomClipTest, NoClipsOrNoSourceIsAWarningAndNothingElse) {
    RandomClip* noClips = MakeRandomClip({}, true, true);
    EXPECT_TRUE(log().Has(LogLevel::Warning, "WARNING: (Crowd) has no clips to choose from"));
    EXPECT_EQ(noClips->mySource->clip(), nullptr);
    // The source component exists but is not linked to the picker, so it is the empty field that
    // counts. The total of two means that each failed case gave one warning.
    MakeRandomClip({Tone("Cheer1")}, false, true);
    EXPECT_TRUE(log().Has(LogLevel::Warning, "WARNING: (Crowd) has no audio source to give a clip to"));
    EXPECT_EQ(log().Count(LogLevel::Warning), 2);
}

} // namespace
} // namespace derbytest
