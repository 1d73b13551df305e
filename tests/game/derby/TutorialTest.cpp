// The instruction pages from their template, under a parent that moves them in and out of view:
// next to the end, exit midway, hiding at a scene's start, the tune, and the halo cycle.
#include <algorithm>
#include <cmath>
#include <vector>
#include <string>

#include "DerbyFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Instantiate.h"
#include "framework/core/AnalyticsRecorder.h"
#include "framework/core/SoundKit.h"
#include "game/derby/TutorialManager.h"

namespace derbytest {
namespace {

using Vellora::Vell_SoundManager;

// Builds the sound pools and the tutorial pages once per test. The pages hang under a parent that
// starts 1500 to the left, the place where Hide puts it, and Show brings it to the origin.
class TutorialTest : public DerbyFixture {
protected:
    TutorialTest() : analytics(true) {
        world().AddSystem<AudioSystem>(AudioSystem::Output::Loopback);
        {
            World::BuildScope scope(world());
            auto* sounds = Make("SoundManager")->AddComponent<Vell_SoundManager>();
            // GamePlay has to stay the first channel, because MusicSources reads pools()[0].
            sounds->pools({soundtest::Channel("GamePlay", {{"GamePlay Music1", soundtest::OneClip(soundtest::Tone("music", 8), 0, true)}}),
                           soundtest::Channel("SFX", {{"SFX MenuClick", soundtest::OneClip(soundtest::Tone("click", 0.1))}})});
        }
        parent = Make("TutorialParent");
        parent->GetTransform().SetPosition({-1500, 0, 0});
        tutorial = Instantiate(scenes.LoadTemplate("derby/TutorialPages"), &parent->GetTransform())->GetComponent<TutorialManager>();
        // Subscribed before the first frame, so an end raised during start-up would be counted
        // too.
        tutorial->InstructionCardsEnded.Subscribe([this] { ++ended; });
        Step();
    }

    int Events(const std::string& name) const {
        return int(std::count_if(analytics.recorder.calls.begin(), analytics.recorder.calls.end(),
                                 [&](const testkit::AnalyticsCall& c) { return c.name == name; }));
    }
    /// Which pages are active, as a text of 0s and 1s.
    std::string Pages() const {
        std::string s;
        for (const auto& p : tutorial->TutorialPages) s += p->IsActiveSelf() ? '1' : '0';
        return s;
    }
    // Asks for both the active object and the parent at the origin. Shown and Hidden are not
    // opposites: a page object switched off under a parent still in view satisfies neither, so a
    // half-finished change fails both.
    bool Shown() const { return tutorial->GetGameObject().IsActiveSelf() && parent->GetTransform().GetPosition() == Vector3(0); }
    bool Hidden() const {
        return !tutorial->GetGameObject().IsActiveSelf() && parent->GetTransform().GetPosition() == Vector3(-1500, 0, 0);
    }
    int MusicSources() const {
        int n = 0;
        // Empty entries of the live pool are skipped and sources that have stopped add nothing, so
        // the result is the number of tunes sounding now.
        for (const auto& r : Vell_SoundManager::instance()->pools()[0].livepool) n += r && r->isPlaying();
        return n;
    }
    // The default of 0 makes a key that was never stored read as not finished.
    static int Finished() { return SecurePrefs::GetInt("TutorialFinished", 0); }

    testkit::ScopedAnalytics analytics;
    GameObject* parent = nullptr;
    TutorialManager* tutorial = nullptr;
    int ended = 0;
};

TEST_F(TutorialTest, NextThroughEveryPageCompletesTheTutorialOnce) {
    tutorial->Show();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Pages(), "10000");
    EXPECT_TRUE(Vell_SoundManager::IsPlayingTrack("GamePlay Music1"));
    // Four presses lead from the first page to the fifth. Exactly one page is active after each,
    // and the tutorial stays in view.
    for (const char* expect : {"01000", "00100", "00010", "00001"}) {
        tutorial->NextButtonPressed();
        EXPECT_EQ(Pages(), expect);
        EXPECT_TRUE(Shown());
        StepSeconds(0.2f);
    }
    // Reaching the last page is not enough to finish: the flag is stored only by the fifth press,
    // which leaves that page.
    EXPECT_EQ(Finished(), 0);
    tutorial->NextButtonPressed();
    EXPECT_EQ(Events("gp_TutorialComplete"), 1);
    EXPECT_EQ(Events("gp_TutorialCancel"), 0);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Finished(), 1);
    EXPECT_TRUE(Hidden());
    EXPECT_EQ(tutorial->currentPage, 0);
    // Half a second more would reveal a second, delayed end notice.
    StepSeconds(0.5f);
    EXPECT_EQ(ended, 1);
}

TEST_F(TutorialTest, ExitMidwayIsACancelButHidingPagesNeverShownIsNot) {
    // Hiding before any Show stores the finished flag but raises no end notice, since no pages
    // were closed.
    tutorial->Hide(); // the scene's start with the tutorial already seen
    EXPECT_EQ(Finished(), 1);
    EXPECT_EQ(Events("gp_TutorialCancel"), 0);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(Hidden());

    tutorial->Show();
    tutorial->NextButtonPressed();
    // One Next after Show, so the exit comes from the second page. It counts as a cancel and still
    // raises the end notice once.
    tutorial->ExitButtonPressed();
    EXPECT_EQ(Events("gp_TutorialCancel"), 1);
    EXPECT_EQ(Events("gp_TutorialComplete"), 0);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(Hidden());

    tutorial->Hide(); // once more, closed already
    EXPECT_EQ(Events("gp_TutorialCancel"), 1);
}

TEST_F(TutorialTest, ShowKeepsAPlayingTuneAndAlwaysOpensOnTheFirstPage) {
    auto tune = Vell_SoundManager::PlayAudioClip("GamePlay Music1");
    StepSeconds(1);
    // Read with no frame between it and Show, so a restarted clip would show up as a different
    // remaining time.
    const float at = tune->TimeRemaining();
    tutorial->Show();
    EXPECT_EQ(MusicSources(), 1) << "not played a second time";
    EXPECT_FLOAT_EQ(tune->TimeRemaining(), at) << "not restarted";
    tutorial->NextButtonPressed();
    tutorial->NextButtonPressed();
    // The exit happens on the third page, so opening on "10000" afterwards means Show went back to
    // the start and did not resume.
    tutorial->ExitButtonPressed();
    tutorial->Show();
    EXPECT_EQ(Pages(), "10000");
    EXPECT_EQ(tutorial->currentPage, 0);
    // An index left at 2 would light the fourth page here, although the first one was showing.
    tutorial->NextButtonPressed();
    EXPECT_EQ(Pages(), "01000") << "the page shown and the index agree";
    EXPECT_EQ(MusicSources(), 1);
}

TEST_F(TutorialTest, TheFourthPageCyclesRingSwipeAndHalo) {
    GameObject* halo = tutorial->halo.Get();
    GameObject* ring = tutorial->TouchRing.Get();
    Transform& hand = tutorial->HandSprite->GetTransform();
    GameObject* face0 = tutorial->appleFaces[0].Get();
    GameObject* face1 = tutorial->appleFaces[1].Get();
    tutorial->Show();
    for (int i = 0; i < 2; ++i) tutorial->NextButtonPressed();
    // Switched on by hand, because a halo that was off already would prove nothing about the page
    // switching it off.
    tutorial->halo->SetActive(true); // the page's coming up puts both away
    tutorial->NextButtonPressed();
    ASSERT_EQ(tutorial->currentPage, 3);
    EXPECT_TRUE(ring->IsActiveSelf());
    EXPECT_FALSE(halo->IsActiveSelf());
    EXPECT_EQ(hand.GetLocalPosition(), tutorial->StartPosition);

    // Two cycles of 0.5 s (ring, hand at its start) + 1 s (swipe) + 0.5 s (halo, second face).
    const double start = Time::GameTime();
    // Times in seconds from the page's opening at which the halo came on and went off, one entry
    // for each cycle seen.
    std::vector<double> haloOn, haloOff;
    std::vector<float> swipeAtOneSecond;
    bool was = false;
    // Two cycles take 4 s. The extra 0.2 s lets the second halo go off inside the loop even if it
    // runs a few frames late.
    while (Time::GameTime() - start < 4.2) {
        Step();
        const double t = Time::GameTime() - start;
        const bool now = halo->IsActiveSelf();
        // Comparing with the frame before catches only the frame of the change. On it the hand
        // must already have arrived and the faces must already have been swapped.
        if (now && !was) {
            haloOn.push_back(t);
            EXPECT_LT(math::Distance(hand.GetLocalPosition(), tutorial->EndPosition), 1e-3f);
            EXPECT_TRUE(face1->IsActiveSelf());
            EXPECT_FALSE(face0->IsActiveSelf());
        }
        if (!now && was) {
            haloOff.push_back(t);
            EXPECT_TRUE(face0->IsActiveSelf());
            EXPECT_FALSE(face1->IsActiveSelf());
            EXPECT_EQ(hand.GetLocalPosition(), tutorial->StartPosition) << "the next cycle starts at once";
        }
        // Half a frame either way picks the frame nearest 1 s into a cycle, so one sample each is
        // taken near 1 s and 3 s. The swipe runs from 0.5 to 1.5 s, which makes this its middle.
        if (std::abs(std::fmod(t, 2.0) - 1.0) < kFrame / 2)
            swipeAtOneSecond.push_back((hand.GetLocalPosition().x - tutorial->StartPosition.x) /
                                       (tutorial->EndPosition.x - tutorial->StartPosition.x));
        EXPECT_TRUE(ring->IsActiveSelf());
        was = now;
    }
    ASSERT_EQ(haloOn.size(), 2u);
    ASSERT_EQ(haloOff.size(), 2u);
    for (int c = 0; c < 2; ++c) {
        // The halo is due after 0.5 s of ring and 1 s of swipe: at 1.5 s in the first cycle and at
        // 3.5 s in the second.
        EXPECT_NEAR(haloOn[size_t(c)], 2.0 * c + 1.5, 3 * kFrame);
        EXPECT_NEAR(haloOff[size_t(c)] - haloOn[size_t(c)], 0.5, 2 * kFrame);
    }
    ASSERT_EQ(swipeAtOneSecond.size(), 2u);
    // The middle of an even swipe is one half. The slack of 0.06 equals 0.06 s of its one second.
    for (float f : swipeAtOneSecond) EXPECT_NEAR(f, 0.5f, 0.06f);

    // Leaving the page mid-swipe: the cycle finishes without the halo and does not start again.
    StepSeconds(0.5f);
    // The loop ended near 4.2 s and the half second above makes it 4.7 s. The third swipe runs
    // from 4.5 to 5.5 s, so the page is left in the middle of it.
    tutorial->NextButtonPressed();
    // Runs to about 7.2 s, well after the third cycle's end at 6 s.
    StepSeconds(2.5f);
    EXPECT_FALSE(halo->IsActiveSelf());
    EXPECT_FALSE(ring->IsActiveSelf());
    EXPECT_TRUE(face0->IsActiveSelf());
}

TEST_F(TutorialTest, FewerPagesAndNoDemonstrationEndAtTheLastPageWithOneWarning) {
    // Drops what the fixture's own set-up may have logged, so the warning counts below start from
    // zero.
    log().Clear();
    GameObject* holder = Make("Holder");
    TutorialManager* short3 = nullptr;
    {
        World::BuildScope scope(world());
        GameObject* panel = Make("ShortPages");
        // The panel needs a parent of its own, since showing and hiding move the parent and not
        // the panel.
        panel->GetTransform().SetParent(&holder->GetTransform());
        short3 = panel->AddComponent<TutorialManager>();
        for (int i = 0; i < 3; ++i) {
            GameObject* page = Make("Page" + std::to_string(i));
            page->GetTransform().SetParent(&panel->GetTransform());
            // Only the page list is filled. Halo, faces, ring and hand stay unset, and together
            // with the missing pages they make up the list in the warning.
            short3->TutorialPages.push_back(page);
        }
    }
    int shortEnded = 0;
    short3->InstructionCardsEnded.Subscribe([&] { ++shortEnded; });
    // Hiding an incomplete set is silent. The warning comes with the first Show, when the parts
    // are needed.
    short3->Hide(); // a scene's start: nothing is shown yet
    EXPECT_EQ(log().Count(LogLevel::Warning), 0);
    short3->Show();
    EXPECT_EQ(log().Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log().Has(LogLevel::Warning, "WARNING: (ShortPages) instruction pages without five pages, halo, both "
                                             "apple faces, TouchRing, HandSprite; what needs them is skipped"));
    // Two presses lead from the first page to the third and the next one ends it, so the last page
    // follows from the list's length and not from a fixed five.
    short3->NextButtonPressed();
    short3->NextButtonPressed();
    EXPECT_EQ(shortEnded, 0);
    short3->NextButtonPressed();
    EXPECT_EQ(shortEnded, 1);
    EXPECT_EQ(Events("gp_TutorialComplete"), 1);
    EXPECT_EQ(holder->GetTransform().GetPosition(), Vector3(-1500, 0, 0));
    // The missing parts are reported once: another second of running adds neither a warning nor an
    // error.
    StepSeconds(1);
    EXPECT_EQ(log().Count(LogLevel::Warning), 1);
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

} // namespace
} // namespace derbytest
