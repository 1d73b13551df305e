/*
 * Plays sources inside a small world on a loopback audio system and checks their flags, clip times
 * and rendered levels, then loads clips by resource name from a scratch content folder. Step and
 * StepFrames run the world's frames, which move clip time and carry moved or destroyed objects
 * through to the device. PeakOver renders straight from the device to measure sound. A test that
 * moves or destroys an object must therefore step a frame before it measures the result.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "AudioTestKit.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/testing/WorldFixture.h"

using namespace engine;
using namespace audiotest;

namespace {

// 0.05 s frames are 2400 samples at 48 kHz: clip ends land between frames, never on one.
constexpr float kDt = 0.05f;

class AudioSourceTest : public test::WorldFixture {
protected:
    AudioSourceTest() {
        system = &world().AddSystem<AudioSystem>(AudioSystem::Output::Loopback);
        half = LoadTone(dir, "half.wav"); // 0.5 s
    }
    // The scope stays open until the return, so playOnAwake and the clip are both in place before
    // the source wakes. Tests that expect isPlaying() right after this call depend on that order.
    // A null clip is allowed.
    AudioSource* MakeSource(bool playOnAwake, std::shared_ptr<AudioClip> clip) {
        World::BuildScope scope(world());
        GameObject* go = Make("Speaker");
        AudioSource* s = go->AddComponent<AudioSource>();
        s->playOnAwake = playOnAwake;
        s->SetClip(std::move(clip));
        return s;
    }
    // Renders straight from the device, beside the frame loop, to read levels.
    float PeakOver(double seconds, Side side = Side::Both) { return Peak(system->device().Render(seconds), side); }

    TempFolder dir;
    AudioSystem* system = nullptr;
    std::shared_ptr<AudioClip> half;
};

TEST_F(AudioSourceTest, PlayingFlagAndTimeFollowTheUnscaledFrames) {
    AudioSource* s = MakeSource(false, half);
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    // Game time stands still; sound does not.
    Time::SetTimeScale(0);
    // Five frames of 0.05 s make 0.25 s of sound, although the time scale is 0.
    StepFrames(5, kDt);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.25f, 1e-3f);
    s->Pause();
    // Twenty frames last 1 s, twice the clip's length, so a pause that failed to hold would have
    // run the clip out.
    StepFrames(20, kDt);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.25f, 1e-3f);
    s->Play(); // resumes where it was held
    StepFrames(4, kDt);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.45f, 1e-3f);
    // Nine frames have brought the clip to 0.45 s of its 0.5 s. These two cover the last 0.05 s
    // and leave a frame to spare.
    Step(kDt);
    Step(kDt);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f) << "an ended clip rewinds";
}

TEST_F(AudioSourceTest, TheDeviceOpensWhenTheFirstSourceWakesAndRunsFromThen) {
    Make("Ears")->AddComponent<AudioListener>();
    StepFrames(3, kDt);
    EXPECT_FALSE(system->IsDeviceOpen()); // a world that never sounds pays for no device
    AudioSource* s = MakeSource(true, half);
    EXPECT_TRUE(system->IsDeviceOpen());
    EXPECT_EQ(system->device().kind(), AudioDevice::Kind::Loopback);
    EXPECT_TRUE(s->isPlaying());
    // The three frames stepped before the source existed do not count: the clip stands at 5 x 0.05
    // = 0.25 s, not 0.40 s.
    StepFrames(5, kDt);
    EXPECT_NEAR(s->time(), 0.25f, 1e-3f); // the clock starts with the device, not with the world
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsOnlyWhenAsked) {
    AudioSource* eager = MakeSource(true, half);
    AudioSource* lazy = MakeSource(false, half);
    EXPECT_TRUE(eager->isPlaying());
    EXPECT_FALSE(lazy->isPlaying());
    // Settings given before waking reach the voice.
    AudioSource* loud = MakeSource(true, half);
    loud->SetVolume(0.25f);
    EXPECT_FLOAT_EQ(loud->volume(), 0.25f);
    AudioSource* noClip = MakeSource(true, nullptr);
    EXPECT_FALSE(noClip->isPlaying());
    // Re-enabling plays again from the start, as waking does.
    StepFrames(4, kDt);
    // The eager source has played four frames, 0.2 s, by now. A time near 0 after the switch off
    // and on shows a fresh start, not a resume.
    eager->SetEnabled(false);
    EXPECT_FALSE(eager->isPlaying());
    eager->SetEnabled(true);
    EXPECT_TRUE(eager->isPlaying());
    EXPECT_NEAR(eager->time(), 0.0f, 1e-4f);
}

TEST_F(AudioSourceTest, DestroyedSourceFallsSilent) {
    AudioSource* s = MakeSource(false, half);
    // A looping clip has no end of its own, so the silence below can only come from the destroy.
    s->SetLoop(true);
    s->Play();
    Step(kDt);
    EXPECT_GT(PeakOver(0.05), 0.1f);
    world().Destroy(&s->GetGameObject());
    Step(kDt); // destroyed at the end of this frame
    EXPECT_EQ(PeakOver(0.05), 0.0f);
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

TEST_F(AudioSourceTest, OneShotLayersOverTheClipAtItsScale) {
    AudioSource* s = MakeSource(false, half);
    s->PlayOneShot(half, 0.5f);
    const float oneShot = PeakOver(0.1);
    // Ends the half-scale one-shot first, since its layer would otherwise add to the full-level
    // reading. Both readings then cover the first 0.1 s of the same clip, and their ratio is the
    // one-shot's scale.
    s->Stop();
    s->Play();
    const float full = PeakOver(0.1);
    ASSERT_GT(full, 0.1f);
    EXPECT_NEAR(oneShot / full, 0.5f, 0.02f);
    s->PlayOneShot(half);
    StepFrames(2, kDt);
    s->Stop(); // ends the one-shot too
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(PeakOver(0.05), 0.0f);
}

TEST_F(AudioSourceTest, SpatialSourceFollowsItsObject) {
    GameObject* ear = Make("Ear");
    ear->AddComponent<AudioListener>();
    AudioSource* s = MakeSource(false, half);
    s->SetSpatial(true);
    s->SetLoop(true);
    // Off to one side of the listener, whose object stays at its starting place for now, so that
    // the two ears differ.
    s->GetTransform().SetPosition({4, 0, 0});
    s->Play();
    Step(kDt);
    // Each PeakOver call renders a new 0.05 s, so left and right come from successive stretches of
    // the loop, not from the same samples.
    const float leftA = PeakOver(0.05, Side::Left), rightA = PeakOver(0.05, Side::Right);
    // Equal ears would leave the comparison further down with nothing to compare, so the test
    // stops here in that case.
    ASSERT_NE(leftA, rightA);
    s->GetTransform().SetPosition({-4, 0, 0}); // the other side: picked up on the next frame
    Step(kDt);
    const float leftB = PeakOver(0.05, Side::Left), rightB = PeakOver(0.05, Side::Right);
    // Only asks that the louder ear changes sides. It does not say which ear belongs to positive
    // x.
    EXPECT_EQ(leftA > rightA, rightB > leftB);
    // The listener follows its object too.
    ear->GetTransform().SetPosition({1, 2, 3});
    Step(kDt);
    EXPECT_EQ(system->device().listenerPosition(), Vector3(1, 2, 3));
}

TEST_F(AudioSourceTest, ListenerFaceSetsGlobalVolumeAndPause) {
    AudioSource* s = MakeSource(false, half);
    s->SetLoop(true);
    s->Play();
    const float full = PeakOver(0.05);
    // Volume and pause are static: they act on the whole output, and this test never adds a
    // listener component.
    AudioListener::SetVolume(0.5f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.5f);
    Step(kDt); // OpenAL ramps a gain change over the first few samples
    EXPECT_NEAR(PeakOver(0.05) / full, 0.5f, 0.02f);
    AudioListener::SetPause(true);
    EXPECT_TRUE(AudioListener::pause());
    // The clip time is read here and not worked out from the calls above. Three paused frames must
    // add nothing to it, and the first frame after the pause exactly one kDt.
    const float held = s->time();
    StepFrames(3, kDt);
    EXPECT_FLOAT_EQ(s->time(), held);
    AudioListener::SetPause(false);
    Step(kDt);
    EXPECT_NEAR(s->time(), held + kDt, 1e-3f);
}

// Without an AudioSystem, the calls on the source must be harmless. Play, PlayOneShot and three
// frames together log a single error that carries the object's name.
TEST(AudioSourceAlone, WithoutSystemLogsOnceAndPlaysNothing) {
    test::TempFolder data;
    LogCapture log;
    World world;
    GameObject* go = world.CreateGameObject("Lonely");
    AudioSource* s = go->AddComponent<AudioSource>();
    // Built from samples in memory, so no file is needed: 4800 samples at 48 kHz are 0.1 s.
    s->SetClip(AudioClip::Create("c", 48000, 1, std::vector<float>(4800, 0.5f)));
    s->Play();
    s->PlayOneShot(s->clip());
    world.StepFrames(3, kDt);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Has(LogLevel::Error, "ERROR: (Lonely) no AudioSystem in the world: nothing will sound"));
    // The static getter still answers when no system exists, and the answer is 0.
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
}

// Clips by resource name, from a content folder made for the test.
class ClipResourceTest : public testing::Test {
protected:
    ClipResourceTest() {
        const char* old = std::getenv("FD_CONTENT_DIR");
        // Copied into a string before setenv runs, because the pointer from getenv may not survive
        // a change to the environment. getenv gives null when the variable is not set, which a
        // string cannot be built from.
        saved = old ? old : "";
        setenv("FD_CONTENT_DIR", content.Path().c_str(), 1);
        // Creates resources and its vo subfolder in one call. Both must exist before a tone is
        // written, as opening a file for writing does not make folders.
        std::filesystem::create_directories(content.Path() + "/resources/vo");
    }
    ~ClipResourceTest() override { setenv("FD_CONTENT_DIR", saved.c_str(), 1); }
    std::string Res(const std::string& file) const { return content.Path() + "/resources/" + file; }

    test::TempFolder content;
    std::string saved;
    LogCapture log;
};

TEST_F(ClipResourceTest, FindsWavThenOggUnderResources) {
    ASSERT_TRUE(WriteTone(Res("beep.wav"), {0.25}));
    ASSERT_TRUE(WriteTone(Res("vo/hello.ogg"), {0.5, 440, 48000, 1, 0.8, SF_FORMAT_OGG | SF_FORMAT_VORBIS}));
    // The name carries no extension; the loader finds the .wav here and the .ogg below. A name may
    // hold a subfolder, but the clip is called by its last part alone.
    auto beep = AudioClip::LoadResource("beep");
    ASSERT_TRUE(beep);
    EXPECT_NEAR(beep->length(), 0.25f, 1e-4f);
    auto hello = AudioClip::LoadResource("vo/hello");
    ASSERT_TRUE(hello);
    EXPECT_EQ(hello->name(), "hello");
    EXPECT_NEAR(hello->length(), 0.5f, 1e-3f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ClipResourceTest, NamesNeverLeaveTheResourcesFolder) {
    // A real file one level above resources. Both "../outside" and "vo/../../outside" would reach
    // it if names were simply joined to the folder, so a null result shows that the name itself
    // was refused.
    ASSERT_TRUE(WriteTone(content.Path() + "/outside.wav", {0.1}));
    for (const char* bad : {"../outside", "vo/../../outside", "/etc/passwd", "", "vo\\x", "vo/"}) {
        SCOPED_TRACE(bad);
        // Cleared for each name, so an error left by the previous one cannot satisfy the check.
        log.Clear();
        EXPECT_FALSE(AudioClip::LoadResource(bad));
        EXPECT_TRUE(log.Has(LogLevel::Error, std::string("AudioClip: \"") + bad + "\" is not a resource name"));
    }
    // A well-formed name with no file behind it also gives null, but with a different message from
    // a refused name.
    log.Clear();
    EXPECT_FALSE(AudioClip::LoadResource("missing"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "AudioClip: no sound resource missing under "));
}

} // namespace
