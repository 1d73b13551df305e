/*
 * Drives the sound manager through its static calls and checks both the handles it returns and the
 * channel's two lists, livepool for sources in use and deadpool for idle ones. A play draws a clip
 * from the event's weighted variants, takes an idle source or one from a lower-priority sound, and
 * moves it to the live list. A stopped or finished source returns to the idle list only on a later
 * frame, so many tests step the world between a call and its check. Handles can outlive their
 * sound, and several tests hold on to one to show that it no longer controls the reused source.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SoundKit.h"
#include "engine/core/Random.h"
#include "framework/core/Vell_AudioReference.h"

using namespace Vellora;
using namespace soundtest;
using engine::LogLevel;
using SM = Vell_SoundManager;

namespace {

class SoundManagerTest : public SoundFixture {
protected:
    // Turns seconds into whole frames of 1/16 s, rounding to the nearest: 0.125 s is 2 frames and
    // 1 s is 16. It hides the fixture's version that takes a step length.
    void StepSeconds(float s) { StepFrames(int(std::lround(s / kDt)), kDt); }
    // Gives "none" both for a refused play and for a reference without a clip, so a comparison
    // never dereferences either.
    std::string ClipOf(const std::optional<Vell_SoundReference>& r) { return r && r->clip() ? r->clip()->name() : "none"; }
    // Lists the event names the sources carry, in list order. A source whose object has been
    // destroyed shows as "gone".
    std::vector<std::string> Names(const std::vector<engine::Ref<Vell_AudioReference>>& list) {
        std::vector<std::string> out;
        for (const auto& r : list) out.push_back(r ? r->referenceID : "gone");
        return out;
    }
};

// With two equal variants and no repeats, plays must strictly alternate, so 40 of them give 20
// each whichever comes first. The channel has a single source, hence the wait after each play: 2
// frames outlast the 0.1 s clip.
TEST_F(SoundManagerTest, EvenPairNeverRepeatsAClip) {
    auto a = Tone("a", 0.1), b = Tone("b", 0.1);
    MakeManager({Channel("SFX", {{"SFX Pair", Event({{a, 0.5f}, {b, 0.5f}})}}, 1, 1)});
    std::string last;
    int as = 0;
    for (int i = 0; i < 40; ++i) {
        const std::string now = ClipOf(SM::PlayAudioClip("SFX Pair"));
        ASSERT_NE(now, last) << "play " << i;
        as += now == "a";
        last = now;
        StepSeconds(0.125f); // ended and back in the idle list
    }
    EXPECT_EQ(as, 20);
}

TEST_F(SoundManagerTest, FirstDrawFollowsTheRunningSums) {
    // Many events, each drawn once (no previous clip): the clip must match the draw's interval.
    auto a = Tone("a", 0.1), b = Tone("b", 0.1), c = Tone("c", 0.1);
    std::vector<std::pair<std::string, Vell_SoundEventList>> events;
    for (int i = 0; i < 60; ++i) events.push_back({"E" + std::to_string(i), Event({{a, 0.25f}, {b, 0.25f}, {c, 0.5f}})});
    // No time passes between the 60 plays, so all of them are live together; the limit of 60 keeps
    // the channel from filling up.
    MakeManager({Channel("SFX", events, 60, 0)});
    // The weights 0.25, 0.25 and 0.5 are stored as running sums. A draw of 0.3 is past 0.25 but
    // within 0.5, so it picks b.
    EXPECT_EQ(Pool(0).eventList[0].percents, (std::vector<float>{0.25f, 0.5f, 1.0f}));
    // Copied after the manager is built, so anything drawn during its setup is already behind both
    // streams. From here each play must use exactly one value, or the two drift apart.
    engine::RandomSource twin = world().GetRandom(); // the same stream, read ahead
    int seen[3] = {};
    for (int i = 0; i < 60; ++i) {
        const float v = twin.Value();
        const std::string expect = v <= 0.25f ? "a" : v <= 0.5f ? "b" : "c";
        EXPECT_EQ(ClipOf(SM::PlayAudioClip("E" + std::to_string(i))), expect) << "draw " << v;
        seen[expect[0] - 'a']++;
    }
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], seen[0]);
}

// A lone variant plays every time even though its weight is only 0.5. It is not remembered as the
// previous clip, since the rule against repeats would leave nothing to play.
TEST_F(SoundManagerTest, SingleVariantPlaysEveryTimeAndKeepsNoPrevious) {
    MakeManager({Channel("VO", {{"Zestle Strike", Event({{Tone("strike", 0.1), 0.5f}})}})});
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(ClipOf(SM::PlayAudioClip("Zestle Strike")), "strike");
        StepSeconds(0.125f);
    }
    EXPECT_FALSE(Pool(0).eventList[0].previousClip());
}

// The draw avoids the previous clip, so these events leave it little or nothing to choose from;
// GetClip must still return, with null if need be. A repeat is allowed when no other clip exists,
// and a variant of weight 0 is reached when the only other one has just played.
TEST_F(SoundManagerTest, DrawsThatCannotSucceedEnd) {
    auto a = Tone("a", 0.1), b = Tone("b", 0.1);
    struct Case {
        const char* what;
        Vell_SoundEventList event;
        std::vector<std::string> plays;
    };
    Case cases[] = {
        {"every clip missing", Event({{nullptr, 0.5f}, {nullptr, 0.5f}}), {"none", "none"}},
        {"no variants", Event({}), {"none"}},
        {"weights all zero", Event({{a, 0}, {b, 0}}), {"none", "none"}},
        {"only the previous clip left", Event({{a, 0.5f}, {nullptr, 0.5f}}), {"a", "a", "a"}},
        {"zero weight reached past the previous", Event({{a, 1.0f}, {b, 0}}), {"a", "b", "a"}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case works on its own copy, because GetClip remembers the last clip. The running
        // sums must be built by hand first, as no manager does it here.
        Vell_SoundEventList e = c.event;
        e.SetPercents();
        for (const std::string& expect : c.plays) {
            auto clip = e.GetClip();
            EXPECT_EQ(clip ? clip->name() : "none", expect);
        }
    }
    // Through the manager a clip-less event plays nothing and takes no source.
    MakeManager({Channel("SFX", {{"SFX Gone", Event({{nullptr, 1.0f}})}}, 2, 0)});
    EXPECT_FALSE(SM::PlayAudioClip("SFX Gone"));
    EXPECT_TRUE(Pool(0).livepool.empty());
}

// S1 and S2 have priority 1, S3 has 0, and the limit of 3 is reached. Low, at 0, outranks nothing,
// as equal priority is not enough. High, at 2, outranks all three and takes S3.
TEST_F(SoundManagerTest, FullChannelGivesUpTheShortestLowerPriorityPlay) {
    Vell_SoundPool ch = Channel("SFX",
                                {{"S1", OneClip(Tone("s1", 5), 1)},
                                 {"S2", OneClip(Tone("s2", 3), 1)},
                                 {"S3", OneClip(Tone("s3", 4), 0)},
                                 {"High", OneClip(Tone("high", 1), 2)},
                                 {"Low", OneClip(Tone("low", 1), 0)}},
                                3, 3);
    MakeManager({ch});
    auto s1 = SM::PlayAudioClip("S1");
    auto s2 = SM::PlayAudioClip("S2");
    auto s3 = SM::PlayAudioClip("S3");
    ASSERT_TRUE(s1 && s2 && s3);
    EXPECT_TRUE(Pool(0).deadpool.empty());
    // Leaves 4.5 s of S1, 2.5 s of S2 and 3.5 s of S3. S2 would end first, yet High takes S3, the
    // one with the lowest priority.
    StepSeconds(0.5f);
    Vell_AudioReference* third = Pool(0).livepool[2].Get();

    EXPECT_FALSE(SM::PlayAudioClip("Low")) << "no source of lower priority";
    EXPECT_EQ(Names(Pool(0).livepool), (std::vector<std::string>{"S1", "S2", "S3"}));

    auto high = SM::PlayAudioClip("High");
    ASSERT_TRUE(high);
    EXPECT_EQ(Names(Pool(0).livepool), (std::vector<std::string>{"S1", "S2", "High"}));
    // The source object itself is reused and keeps its place in the live list; only the sound on
    // it changes.
    EXPECT_EQ(Pool(0).livepool[2].Get(), third);
    EXPECT_EQ(third->GetGameObject().GetName(), "SoundEvent[SFX: High[clip: high]");
    EXPECT_FALSE(s3->isPlaying()) << "a handle on the taken-over sound is stale";
    // The stale handle still answers for its own 4 s clip, not for the 1 s clip now on the source.
    EXPECT_FLOAT_EQ(s3->length(), 4.0f);
    EXPECT_TRUE(s1->isPlaying() && s2->isPlaying() && high->isPlaying());

    // Without overriding, a full channel refuses.
    Pool(0).overrideOldest = false;
    // Priority no longer helps: High would outrank S1 and S2, but nothing may be taken over.
    EXPECT_FALSE(SM::PlayAudioClip("High"));
}

// Asking for 5 sources with a limit of 2 logs an error and is cut to 2. Idle sources are used from
// the front of the list, so the oldest one plays first and is renamed after its event and clip.
TEST_F(SoundManagerTest, SourcesArePooledAndNamedByChannel) {
    MakeManager({Channel("SFX", {{"SFX Click", OneClip(Tone("click", 0.1))}}, 2, 5)});
    EXPECT_TRUE(log().Has(LogLevel::Error, "SoundManager: You can not Pre Allocate more than your Max Allowed Clips"));
    EXPECT_EQ(Pool(0).preallocatedClips, 2);
    ASSERT_EQ(Pool(0).deadpool.size(), 2u);
    EXPECT_EQ(Pool(0).deadpool[0]->GetGameObject().GetName(), "SoundEvent[SFX]");
    Vell_AudioReference* oldest = Pool(0).deadpool[0].Get();
    auto r = SM::PlayAudioClip("SFX Click", 0.5f);
    ASSERT_TRUE(r);
    EXPECT_FLOAT_EQ(r->volume(), 0.5f);
    EXPECT_EQ(Pool(0).livepool[0].Get(), oldest);
    EXPECT_EQ(oldest->GetGameObject().GetName(), "SoundEvent[SFX: SFX Click[clip: click]");
    // Finished sources go back to the end of the idle list; no more are ever made.
    for (int i = 0; i < 6; ++i) {
        SM::PlayAudioClip("SFX Click");
        SM::PlayAudioClip("SFX Click");
        StepSeconds(0.25f);
    }
    EXPECT_TRUE(Pool(0).livepool.empty());
    EXPECT_EQ(Pool(0).deadpool.size(), 2u);
    EXPECT_EQ(world().FindObjectsOfType<Vell_AudioReference>().size(), 2u);
}

// Disabling stops what plays and gives later plays volume 0, but they still run and hold a source.
// The channel is addressed by its group name here, and an unknown name changes nothing.
TEST_F(SoundManagerTest, DisabledChannelStillPlaysAtVolumeZero) {
    MakeManager({Channel("Music", {{"Music Theme", OneClip(Tone("theme", 2), 0, true)}})});
    auto before = SM::PlayAudioClip("Music Theme");
    SM::DisableChannel("Music");
    EXPECT_FALSE(before->isPlaying()) << "disabling stops the channel";
    auto r = SM::PlayAudioClip("Music Theme");
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->isPlaying());
    EXPECT_EQ(r->volume(), 0.0f);
    // Must come before the channel is enabled: the fade is dropped, not put off. The 1 s wait
    // below is twice its length, so a postponed fade would show up as a raised volume.
    SM::FadeIn("Music Theme", 0.5f, false); // a disabled channel ignores fades
    SM::EnableChannel("Music");
    StepSeconds(1);
    EXPECT_EQ(r->volume(), 0.0f) << "enabling does not raise it";
    EXPECT_TRUE(SM::PlayAudioClip("Music Theme")->volume() == 1.0f);
    SM::DisableChannel("No Such Channel");
    EXPECT_TRUE(Pool(0).enabled);
}

// The last argument of FadeOut decides the end: with true, Music A is stopped; without it, Music B
// is paused and keeps its source. The argument before it chooses the whole channel instead of one
// event.
TEST_F(SoundManagerTest, FadeOutEndsStoppedOrPaused) {
    MakeManager({Channel("Music", {{"Music A", OneClip(Tone("a", 5), 0, true)}, {"Music B", OneClip(Tone("b", 5), 0, true)}})});
    auto a = SM::PlayAudioClip("Music A");
    auto b = SM::PlayAudioClip("Music B");
    SM::FadeOut("Music A", 1, false, true);
    SM::FadeOut("Music B", 1, false);
    StepSeconds(1);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
    // The fades end on the 16th frame, but a stopped source is moved to the idle list only on the
    // next one.
    Step(kDt);
    EXPECT_FALSE(SM::IsPlayingTrack("Music A")) << "stopped: back to the idle list";
    EXPECT_TRUE(SM::IsPlayingTrack("Music B")) << "paused: still live";
    EXPECT_TRUE(SM::IsPlayingChannel("Music B"));
    // Music A has left the live list, so Music B is now at index 0.
    EXPECT_TRUE(Pool(0).livepool[0]->isPaused);
    SM::FadeIn("Music B", 1, true); // the whole channel, from its paused state
    StepSeconds(1);
    EXPECT_TRUE(b->isPlaying());
    EXPECT_FLOAT_EQ(b->volume(), 1.0f);
}

TEST_F(SoundManagerTest, PauseTogglesOnlyWhatPlaysOrIsPaused) {
    MakeManager({Channel("SFX", {{"SFX Loop", OneClip(Tone("loop", 2), 0, true)}, {"SFX Once", OneClip(Tone("once", 2))}}),
                 Channel("VO", {{"VO Line", OneClip(Tone("line", 2))}})});
    auto loop = SM::PlayAudioClip("SFX Loop");
    auto once = SM::PlayAudioClip("SFX Once");
    auto line = SM::PlayAudioClip("VO Line");
    Step(kDt);
    // No frame is stepped before the pause, so this source is stopped yet still listed. The toggle
    // has to tell it from a paused one, or the second PauseAllChannels would start it again.
    once->Stop(); // finished, but still in the live list until the next frame step
    ASSERT_TRUE(SM::IsPlayingTrack("SFX Once"));
    SM::PauseAllChannels();
    EXPECT_FALSE(loop->isPlaying());
    EXPECT_FALSE(line->isPlaying());
    EXPECT_FALSE(once->isPlaying()) << "a finished source is not started again";
    EXPECT_TRUE(SM::IsPlayingTrack("SFX Loop")) << "paused sources count as live";
    // These frames give the clean-up a chance to run; paused sources are silent too but must not
    // be collected as finished.
    StepFrames(3, kDt);
    EXPECT_TRUE(SM::IsPlayingTrack("VO Line"));
    SM::PauseAllChannels();
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_TRUE(line->isPlaying());
    EXPECT_FALSE(once->isPlaying());
    // PauseChannel takes an event name and acts on the channel that holds the event, so only VO is
    // paused. Pause acts on the one event, and a second call resumes it.
    SM::PauseChannel("VO Line");
    EXPECT_FALSE(line->isPlaying());
    EXPECT_TRUE(loop->isPlaying());
    SM::Pause("SFX Loop");
    EXPECT_FALSE(loop->isPlaying());
    SM::Pause("SFX Loop");
    EXPECT_TRUE(loop->isPlaying());
}

// Unlike PauseAllChannels, this call returns handles to the sounds it paused, so the caller can
// resume those and no others. A second call finds nothing playing and returns an empty list.
TEST_F(SoundManagerTest, PauseAllPlayingHandsBackExactlyWhatItPaused) {
    EXPECT_TRUE(SM::PauseAllPlaying().empty()) << "no live manager";
    MakeManager({Channel("Music", {{"Music Theme", OneClip(Tone("theme", 4), 0, true)}}),
                 Channel("SFX", {{"SFX Hum", OneClip(Tone("hum", 4), 0, true)}, {"SFX Once", OneClip(Tone("once", 4))}}, 1, 1)});
    auto theme = SM::PlayAudioClip("Music Theme");
    auto hum = SM::PlayAudioClip("SFX Hum");
    auto held = SM::PlayAudioClip("Music Theme");
    held->Pause(); // paused by someone else before: not this pause's business
    Step(kDt);

    std::vector<Vell_SoundReference> paused = SM::PauseAllPlaying();
    ASSERT_EQ(paused.size(), 2u);
    EXPECT_FALSE(theme->isPlaying());
    EXPECT_FALSE(hum->isPlaying());
    EXPECT_TRUE(SM::PauseAllPlaying().empty()) << "nothing plays any more";
    StepFrames(3, kDt);
    EXPECT_TRUE(SM::IsPlayingTrack("SFX Hum")) << "paused sources stay live";

    // The hum's source is stopped and handed to another sound: its handle has gone stale.
    SM::Stop("SFX Hum");
    // The frame returns the hum's source to the idle list. SFX is limited to one source, so the
    // next play is certain to reuse it.
    Step(kDt);
    auto once = SM::PlayAudioClip("SFX Once");
    ASSERT_TRUE(once && once->isPlaying());
    // Pause on a handle is a toggle, so this resumes the theme. The hum's handle must do nothing,
    // or it would pause the new sound on the same source.
    for (Vell_SoundReference& r : paused) r.Pause();
    EXPECT_TRUE(theme->isPlaying());
    EXPECT_TRUE(once->isPlaying()) << "a stale handle toggles nothing";
    EXPECT_FALSE(held->isPlaying()) << "what was paused before stays paused";
    // Index 1 is the second theme play, the one held before the call.
    EXPECT_TRUE(Pool(0).livepool[1]->isPaused);
}

TEST_F(SoundManagerTest, StopsReachEventChannelOrEverything) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, because the lambdas capture nothing and the manager
        // is reached through static calls.
        void (*stop)();
        bool loopPlays, oncePlays, linePlays;
    };
    const Case cases[] = {
        {"event", [] { SM::Stop("SFX Loop"); }, false, true, true},
        {"channel", [] { SM::StopChannel("SFX Loop"); }, false, false, true},
        {"all", [] { SM::StopAllChannels(); }, false, false, false},
        {"unknown", [] { SM::Stop("Nothing"); }, true, true, true},
    };
    MakeManager({Channel("SFX", {{"SFX Loop", OneClip(Tone("loop", 2), 0, true)}, {"SFX Once", OneClip(Tone("once", 2))}}),
                 Channel("VO", {{"VO Line", OneClip(Tone("line", 2))}})});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto loop = SM::PlayAudioClip("SFX Loop");
        auto once = SM::PlayAudioClip("SFX Once");
        auto line = SM::PlayAudioClip("VO Line");
        c.stop();
        EXPECT_EQ(loop->isPlaying(), c.loopPlays);
        EXPECT_EQ(once->isPlaying(), c.oncePlays);
        EXPECT_EQ(line->isPlaying(), c.linePlays);
        // Clears the channels between cases; the frame after it moves the stopped sources back to
        // the idle lists.
        SM::StopAllChannels();
        Step(kDt);
    }
    EXPECT_FALSE(SM::PlayAudioClip("Nothing"));
    EXPECT_FALSE(SM::IsPlayingChannel("Nothing"));
}

// The object is attached by the key "Voices", not by the group name "VO". One preallocated source
// plus the mouth makes 2, the limit, so a third object is refused with an error, though its
// component has been added by then.
TEST_F(SoundManagerTest, CallersObjectJoinsAChannelWithinItsLimit) {
    MakeManager({Channel("VO", {{"VO Line", OneClip(Tone("line", 1))}}, 2, 1)}, {"Voices"});
    engine::GameObject* mouth = Make("Mouth");
    mouth->GetTransform().SetPosition({3, 0, 0});
    SM::SetSourceObject("Nobody", mouth);
    EXPECT_TRUE(log().Has(LogLevel::Warning, "WARNING: (SoundManager): Name not found - Nobody"));
    SM::SetSourceObject("Voices", mouth);
    ASSERT_EQ(Pool(0).deadpool.size(), 2u);
    EXPECT_TRUE(Pool(0).deadpool[1]->isDynamic);
    engine::GameObject* extra = Make("Extra");
    SM::SetSourceObject("Voices", extra);
    EXPECT_TRUE(log().Has(LogLevel::Error, "ERROR: (Extra) adding this object would take channel VO past its maximum of 2 sources"));
    EXPECT_EQ(Pool(0).deadpool.size(), 2u);
    EXPECT_TRUE(extra->GetComponent<Vell_AudioReference>()) << "the component stays on the object";
    // Uses up the preallocated source, which is first in the idle list, so the next play has to
    // land on the mouth.
    SM::PlayAudioClip("VO Line");
    auto onMouth = SM::PlayAudioClip("VO Line");
    ASSERT_TRUE(onMouth);
    EXPECT_EQ(mouth->GetName(), "Mouth") << "a caller's object keeps its name";
    // The object was placed at x = 3 above; by the time it plays it is at the origin.
    EXPECT_EQ(mouth->GetTransform().GetPosition(), engine::Vector3(0));
}

// Without a manager the calls return false or do nothing, and they log nothing, not even
// SetSourceObject, which warns about an unknown name when a manager is live.
TEST_F(SoundManagerTest, StaticFaceIsNeutralWithoutALiveManager) {
    EXPECT_FALSE(SM::PlayAudioClip("SFX Click"));
    EXPECT_FALSE(SM::IsPlayingChannel("SFX Click"));
    EXPECT_FALSE(SM::IsPlayingTrack("SFX Click"));
    SM::Stop("SFX Click");
    SM::PauseAllChannels();
    SM::FadeOut("SFX Click", 1, true, true);
    SM::SetSourceObject("SFX", Make("Nobody"));
    EXPECT_TRUE(log().Lines().empty());
    Vell_SoundManager* m = MakeManager({Channel("SFX", {{"SFX Click", OneClip(Tone("click", 0.5))}})});
    EXPECT_EQ(SM::instance(), m);
    EXPECT_TRUE(SM::PlayAudioClip("SFX Click"));
    // The object still exists, but disabling the component is enough to clear the static instance
    // and bring back the neutral answers.
    m->SetEnabled(false); // cleared when disabled
    EXPECT_EQ(SM::instance(), nullptr);
    EXPECT_FALSE(SM::PlayAudioClip("SFX Click"));
}

// Leaving out the arguments uses the event's volume of 0.4 and its loop; the caller's 0.8 and
// false override both for that play only.
TEST_F(SoundManagerTest, LoopAndVolumeComeFromTheEventOrTheCaller) {
    MakeManager({Channel("SFX", {{"SFX Hum", Event({{Tone("hum", 0.5), 1}}, 0, 0.4f, true)}})});
    auto byEvent = SM::PlayAudioClip("SFX Hum");
    EXPECT_FLOAT_EQ(byEvent->volume(), 0.4f);
    EXPECT_TRUE(byEvent->loop());
    auto byCaller = SM::PlayAudioClip("SFX Hum", 0.8f, -1, false);
    EXPECT_FLOAT_EQ(byCaller->volume(), 0.8f);
    EXPECT_FALSE(byCaller->loop());
    // Twice the length of the 0.5 s clip, so only the looping play can still be running.
    StepSeconds(1);
    EXPECT_TRUE(byEvent->isPlaying());
    EXPECT_FALSE(byCaller->isPlaying());
}

} // namespace
