// The pause menu from its template: the click wait in real time while time stands still, the
// confirmations of Replay and Menu, the reload of the round, and the Tutorial button.
#include <algorithm>
#include <string>

#include "DerbyFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/kit/KitButton.h"
#include "engine/kit/KitManager.h"
#include "engine/kit/KitVisibility.h"
#include "engine/kit/PackedSprite.h"
#include "engine/kit/SpriteText.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Instantiate.h"
#include "framework/core/AnalyticsRecorder.h"
#include "framework/core/GamePlayState.h"
#include "framework/core/PauseState.h"
#include "framework/core/SoundKit.h"
#include "framework/core/VellAsyncManager.h"
#include "framework/core/VellGameStateManager.h"
#include "game/derby/HRD_Manager_HomeRunDerby.h"
#include "game/derby/LevelManager.h"
#include "game/derby/ManagerPauseMenu.h"
#include "game/derby/effects/ZOB_SpecialEffect.h"

namespace derbytest {
namespace {

using Vellora::VellGameStateManager;

// Each test starts with the menu already shown and the game paused, so a test body can press
// buttons at once. What it needs differently, such as a longer click clip, a loader or a hidden
// menu, it sets up itself.
class PauseMenuTest : public DerbyFixture {
protected:
    PauseMenuTest() : analytics(true) {
        world().AddSystem<AudioSystem>(AudioSystem::Output::Loopback);
        // These statics outlive the world of a test, so they are reset here and again in the
        // destructor. The handlers that tests subscribe capture a local counter by reference; one
        // left in ReturnToMainMenuEvent would write to a dead variable when a later test raises
        // it.
        HRD_Manager_HomeRunDerby::ResetStatics();
        ManagerPauseMenu::ReturnToMainMenuEvent.Clear();
        LevelManager::ResetStatics();
        {
            World::BuildScope scope(world());
            auto* sounds = Make("SoundManager")->AddComponent<Vellora::Vell_SoundManager>();
            // The click event is known but its list is empty, so a press has no clip to wait for
            // until ClickLasting fills the slot.
            sounds->pools({soundtest::Channel("SFX", {{"SFX MenuClick", Vellora::Vell_SoundEventList{}}})});
        }
        kit = Make("KitManager")->AddComponent<KitManager>();
        states = Make("GameStateManager")->AddComponent<VellGameStateManager>();
        Make("LevelManager")->AddComponent<LevelManager>();
        pool = MakePool({{Effect("p_Test_Effect", {{"maxLife", 0}}), 2}});
        menu = Instantiate(scenes.LoadTemplate("derby/PauseMenu"))->GetComponent<ManagerPauseMenu>();
        // One frame runs before Show, so that the objects made above have started by the time the
        // menu is used.
        Step();
        states->ChangeState<Vellora::PauseState>(); // as the derby's pause leaves it: no game time
        menu->Show();
    }
    ~PauseMenuTest() override {
        HRD_Manager_HomeRunDerby::ResetStatics();
        ManagerPauseMenu::ReturnToMainMenuEvent.Clear();
        LevelManager::ResetStatics();
    }

    /// The click's clip, `seconds` long.
    void ClickLasting(double seconds) {
        // Both indices rely on the constructor having made one channel with one event. The new
        // clip stays for the rest of the test; nothing puts the empty list back.
        auto& pool = Vellora::Vell_SoundManager::instance()->pools()[0];
        pool.eventList[0] = soundtest::OneClip(soundtest::Tone("click", seconds));
        // Called after the assignment, because it has to work on the list that now sits in the
        // slot.
        pool.eventList[0].SetPercents();
    }
    // Names are compared whole, so m_Pause_Restart does not count m_Pause_Restart_Confirmed or
    // m_Pause_Restart_Cancel.
    int Events(const std::string& name) const {
        return int(std::count_if(analytics.recorder.calls.begin(), analytics.recorder.calls.end(),
                                 [&](const testkit::AnalyticsCall& c) { return c.name == name; }));
    }
    GameObject* Child(const std::string& name) const { return FindIn(menu->GetTransform(), name); }
    // Depth first, starting with the object itself; the first match wins and null means there is
    // none. SplatShown and Tap use the result unchecked, so the names given to them must exist in
    // the menu's template.
    static GameObject* FindIn(Transform& t, const std::string& name) {
        if (t.GetGameObject().GetName() == name) return &t.GetGameObject();
        for (int i = 0; i < t.GetChildCount(); ++i)
            if (GameObject* g = FindIn(*t.GetChild(i), name)) return g;
        return nullptr;
    }
    bool SplatShown(const std::string& name) const { return Child(name)->GetComponent<Renderer>()->IsEnabled(); }
    // The box is opened and closed by moving it: (0, 0, -5) is open, (-1500, 0, -5) is parked out
    // of view.
    Vector3 Box() const { return menu->ConfirmationPopup->GetTransform().GetLocalPosition(); }
    bool Blocked() const { return kit->IsInputBlocked(); }
    // The exact type is compared, so a state derived from GamePlayState would not count. No
    // current state counts as not in play.
    bool InPlay() const {
        const auto* s = states->CurrentState();
        return s && typeid(*s) == typeid(Vellora::GamePlayState);
    }
    /// Presses a menu button through its scene binding, as the kit's tap does.
    void Tap(const std::string& button) {
        KitButton& b = *Child(button)->GetComponent<KitButton>();
        // The event is built here and handed straight to the button, so no touch on the screen has
        // to be simulated.
        b.Dispatch({KitEventType::Tap, &b, 0, {0, 0}});
    }
    /// Replay or Menu pressed and its click waited out: the confirmation is open.
    void Ask(const std::string& button) {
        Tap(button);
        // Without a click clip the menu acts after 0.25 + 0.05 = 0.3 s, so 0.4 s is enough. After
        // ClickLasting(0.5) it would not be, since the action then comes at 0.55 s.
        StepSeconds(0.4f);
        // A failed ASSERT leaves only this helper, not the calling test, so the checks after Ask
        // still run and may fail in turn.
        ASSERT_EQ(menu->confirmationString, button == "ReplayButton" ? "Replay" : "Menu");
    }

    // As a member it exists before the constructor body builds the menu, so calls are recorded
    // from the start.
    testkit::ScopedAnalytics analytics;
    // This and the pointers below are borrowed from objects made in the world; the fixture never
    // deletes them.
    KitManager* kit = nullptr;
    VellGameStateManager* states = nullptr;
    HRD_EffectsManager* pool = nullptr;
    ManagerPauseMenu* menu = nullptr;
};

TEST_F(PauseMenuTest, ResumeActsAfterTheClickInRealTimeWithTimeStopped) {
    struct Row {
        const char* what;
        double clip; // 0: no click clip
        float actsAfter;
    };
    // The clip's length replaces the 0.25 s rather than adding to it: 0.5 + 0.05 = 0.55 s. The
    // silent row has to come first, because a row with clip 0 does not take an earlier clip away.
    for (const Row& r : {Row{"no click clip: 0.25 s and 0.05 s", 0, 0.3f}, Row{"a 0.5 s click", 0.5, 0.55f}}) {
        SCOPED_TRACE(r.what);
        // The first row ends in play, so the second has to be paused again.
        states->ChangeState<Vellora::PauseState>();
        // With the scale at 0 a wait counted in game time would never end, which is what makes
        // this a test of real time.
        ASSERT_EQ(Time::TimeScale(), 0);
        if (r.clip > 0) ClickLasting(r.clip);
        analytics.recorder.calls.clear();
        const float pressed = Time::RealtimeSinceStartup();
        Tap("ResumeButton");
        EXPECT_EQ(Events("m_Pause_Resume"), 1);
        EXPECT_TRUE(Blocked());
        EXPECT_TRUE(SplatShown("ResumeButtonSplat"));
        // -1 stands for not yet acted. If 60 frames pass without a return to play it stays -1 and
        // fails the time check below.
        float acted = -1;
        for (int i = 0; i < 60 && acted < 0; ++i) {
            Step();
            if (InPlay()) acted = Time::RealtimeSinceStartup() - pressed;
        }
        // The state is looked at once a frame, so the measured time can run past the true one by
        // up to a frame.
        EXPECT_NEAR(acted, r.actsAfter, 1.5f * kFrame);
        EXPECT_FALSE(Blocked());
        EXPECT_FALSE(SplatShown("ResumeButtonSplat"));
        EXPECT_EQ(menu->confirmationString, "");
    }
}

TEST_F(PauseMenuTest, ReplayThenConfirmReloadsTheRoundOnceAtTheSameLevel) {
    LevelManager::SelectLevel(2); // no loader yet: only the level is kept
    // No load has been asked for yet, so what async() returns after the confirmation can only be
    // the reload.
    auto* loader = Make("AsyncManager")->AddComponent<Vellora::VellAsyncManager>();
    int leftToMenu = 0;
    ManagerPauseMenu::ReturnToMainMenuEvent.Subscribe([&] { ++leftToMenu; });
    ZOB_SpecialEffect* effect = pool->SpawnEffect("p_Test_Effect", Vector3(0), kNoTurn);

    Ask("ReplayButton");
    EXPECT_EQ(Events("m_Pause_Restart"), 1);
    EXPECT_EQ(Box(), Vector3(0, 0, -5));
    EXPECT_EQ(menu->ConfirmationText->GetText(), "ARE YOU SURE YOU WANT TO RESTART THIS ROUND?");
    EXPECT_FALSE(Blocked());

    Tap("ConfirmButton"); // acts at once
    EXPECT_EQ(Events("m_Pause_Restart_Confirmed"), 1);
    EXPECT_FALSE(effect->IsAlive());
    // The handlers are dropped without being called: leftToMenu is still 0 at the end of the test.
    EXPECT_FALSE(ManagerPauseMenu::ReturnToMainMenuEvent.HasHandlers());
    EXPECT_EQ(LevelManager::CurrentLevel(), 2);
    const auto reload = loader->async();
    // The load must still be running here, or the second Confirm below would not be testing a
    // press during a load.
    ASSERT_TRUE(reload && !reload->isDone());
    EXPECT_FALSE(Blocked());

    // Confirm again while the load runs: the block is lifted and nothing else happens.
    ManagerPauseMenu::ReturnToMainMenuEvent.Subscribe([&] { ++leftToMenu; });
    // The new effect and the new handler are there to be lost: a second pass through the
    // confirmation would remove both, as the first did.
    ZOB_SpecialEffect* later = pool->SpawnEffect("p_Test_Effect", Vector3(0), kNoTurn);
    Tap("ConfirmButton");
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(Events("m_Pause_Restart_Confirmed"), 1);
    EXPECT_TRUE(later->IsAlive());
    EXPECT_TRUE(ManagerPauseMenu::ReturnToMainMenuEvent.HasHandlers());
    // The same operation as before, so the running load was not replaced.
    EXPECT_EQ(loader->async(), reload);
    EXPECT_TRUE(loader->QueuedLevelAsyncString.empty()) << "no second load asked for";
    EXPECT_EQ(leftToMenu, 0);
    EXPECT_EQ(menu->confirmationString, "Replay") << "the scene change discards it";
}

TEST_F(PauseMenuTest, MenuThenCancelParksTheBoxAndLogsTheCancel) {
    Ask("MenuButton");
    EXPECT_EQ(Events("m_Pause_MainMenu"), 1);
    EXPECT_EQ(menu->ConfirmationText->GetText(), "ARE YOU SURE YOU WANT TO RETURN TO THE MAIN MENU?");
    Tap("CancelButton");
    // Cancel logs under the question that is open, so the Menu event counts 1 and the Restart
    // event 0.
    EXPECT_EQ(Events("m_Pause_MainMenu_Cancel"), 1);
    EXPECT_EQ(Events("m_Pause_Restart_Cancel"), 0);
    EXPECT_EQ(Box(), Vector3(-1500, 0, -5));
    EXPECT_EQ(menu->confirmationString, "");
    EXPECT_FALSE(SplatShown("MenuButtonSplat"));
    EXPECT_FALSE(Blocked());
}

TEST_F(PauseMenuTest, APressDuringAConfirmationOnlyLiftsTheBlockAndMenuConfirmNeedsAListener) {
    Ask("MenuButton");
    for (const char* button : {"ReplayButton", "ResumeButton"}) {
        SCOPED_TRACE(button);
        Tap(button);
        EXPECT_FALSE(Blocked());
        EXPECT_FALSE(SplatShown(std::string(button) + "Splat"));
        // Longer than the 0.3 s a press needs, so an action wrongly started by the tap would have
        // shown by now.
        StepSeconds(0.5f);
        EXPECT_EQ(menu->confirmationString, "Menu");
        EXPECT_EQ(Box(), Vector3(0, 0, -5));
        EXPECT_FALSE(InPlay());
    }
    EXPECT_EQ(menu->ConfirmationText->GetText(), "ARE YOU SURE YOU WANT TO RETURN TO THE MAIN MENU?");

    ZOB_SpecialEffect* effect = pool->SpawnEffect("p_Test_Effect", Vector3(0), kNoTurn);
    Tap("ConfirmButton"); // nobody listens: nothing to leave to
    // Without a listener the confirmation is neither logged nor allowed to clear the effects.
    EXPECT_EQ(Events("m_Pause_MainMenu_Confirmed"), 0);
    EXPECT_TRUE(effect->IsAlive());
    int leftToMenu = 0;
    ManagerPauseMenu::ReturnToMainMenuEvent.Subscribe([&] { ++leftToMenu; });
    Tap("ConfirmButton");
    // The second press must find nothing left to do: one departure and one logged event for two
    // taps.
    Tap("ConfirmButton");
    EXPECT_EQ(leftToMenu, 1);
    EXPECT_EQ(Events("m_Pause_MainMenu_Confirmed"), 1);
    EXPECT_FALSE(effect->IsAlive());
    EXPECT_FALSE(Blocked());
}

TEST_F(PauseMenuTest, ShowOffersTheTutorialOnlyWhenTheDerbyAllowsItAndItsPressShowsThePages) {
    KitButton& tutorial = *Child("TutorialButton")->GetComponent<KitButton>();
    for (bool allowed : {false, true}) {
        SCOPED_TRACE(allowed);
        menu->Hide();
        // Hiding moves the whole menu aside and Show brings it back to x = 0.
        EXPECT_EQ(menu->GetTransform().GetPosition(), Vector3(-3000, 0, -40));
        // A splat is switched on by hand, as if left over from an earlier press, to see that Show
        // turns it off.
        engine::SetRenderersEnabled(*Child("ReplayButtonSplat"), true);
        HRD_Manager_HomeRunDerby::CanShowTutorial = allowed;
        menu->Show();
        EXPECT_EQ(menu->GetTransform().GetPosition(), Vector3(0, 0, -40));
        EXPECT_EQ(tutorial.IsControlEnabled(), allowed);
        EXPECT_FALSE(SplatShown("ReplayButtonSplat"));
    }
    // The anchor sits the button at the screen's bottom left, through the kit's camera.
    const Vector3 corner = kit->GetCamera()->ScreenToWorldPoint({0, 0, 0});
    // Only x and y are compared, since the anchor's depth need not match that of the converted
    // point.
    EXPECT_NEAR(Child("BottomLeftAnchor")->GetTransform().GetPosition().x, corner.x, 0.01f);
    EXPECT_NEAR(Child("BottomLeftAnchor")->GetTransform().GetPosition().y, corner.y, 0.01f);

    Tap("TutorialButton");
    EXPECT_TRUE(Blocked());
    // The two steps lie on either side of the 0.3 s wait: at 0.25 s the flag is still down, at
    // 0.35 s it is up.
    StepSeconds(0.25f);
    EXPECT_FALSE(HRD_Manager_HomeRunDerby::ShowTutorial);
    StepSeconds(0.1f);
    EXPECT_TRUE(HRD_Manager_HomeRunDerby::ShowTutorial);
    EXPECT_EQ(menu->GetTransform().GetPosition(), Vector3(-3000, 0, -40));
    EXPECT_FALSE(Blocked());
    // The menu's own template has all the parts it looks for, so the warning tested below does not
    // appear.
    EXPECT_EQ(log().Count(LogLevel::Warning), 0);
}

TEST_F(PauseMenuTest, WithoutItsBoxReplayAndMenuGiveFeedbackOnly) {
    log().Clear();
    // A menu with no children at all, so each part it looks up by name is missing.
    auto* bare = Make("BareMenu")->AddComponent<ManagerPauseMenu>();
    Step();
    EXPECT_EQ(log().Count(LogLevel::Warning), 0) << "only once shown";
    bare->Show();
    // Shown twice on purpose: the count of 1 below proves that the warning is not repeated.
    bare->Show();
    EXPECT_EQ(bare->GetTransform().GetPosition(), Vector3(0, 0, -40));
    EXPECT_EQ(log().Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log().Has(LogLevel::Warning, "WARNING: (BareMenu) pause menu without ResumeButtonSplat, ReplayButtonSplat, "
                                             "MenuButtonSplat, ConfirmationPopup, ConfirmationText, TutorialButton, "
                                             "BottomLeftAnchor; what needs them is skipped"));
    // There are no buttons to tap here, so the handlers are called directly through member
    // pointers.
    for (auto press : {&ManagerPauseMenu::Button_Replay, &ManagerPauseMenu::Button_Menu}) {
        (bare->*press)();
        EXPECT_TRUE(Blocked()) << "the click's feedback";
        StepSeconds(0.4f);
        EXPECT_FALSE(Blocked());
        // With no box to open, no question may be left pending, or later presses would be taken as
        // made during a confirmation.
        EXPECT_EQ(bare->confirmationString, "");
    }
    // Cancel with no question open and no box to park must still return without an error.
    bare->Button_Cancel();
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

} // namespace
} // namespace derbytest
