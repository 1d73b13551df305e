// The options panel (toggles, stored options, channels, "Music Theme", the tutorial, the stored
// states it shows), the about panel (tabs, the link table with and without analytics, the store
// page's query, the pulse), the canvas options and the audio sources under them, the canvas screen
// switch and the canvas link button.
#include "MenuSceneFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/CanvasImage.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/core/AnalyticsRecorder.h"
#include "framework/core/Vell_AudioReference.h"
#include "game/frontend/AudioSourceOptionControl.h"
#include "game/frontend/LoadURL.h"
#include "game/frontend/ManagerAbout.h"
#include "game/frontend/ManagerOptions.h"
#include "game/frontend/OptionsMenu.h"
#include "game/frontend/SwitchMenu.h"

using namespace frontendtest;
using testkit::AnalyticsCall;

namespace {

// Each test loads the menu scene afresh or builds a few loose canvas objects, then drives the code
// by clicks, by handler names through SendMessage or by direct calls. Results are read back from
// the stored options, the sound channels, the recorded analytics calls, the opened links and the
// positions or states of the objects. Stored options must be set before the menu opens, because
// the panel takes its toggle states from them as it starts.
class OptionsAboutTest : public MenuSceneFixture {
protected:
    // The button is looked up under the main panel, so this works only from the freshly opened
    // menu. The 0.3 s let the panel arrive before a test presses or measures anything on it.
    void OpenPanel(const char* button) {
        OpenMenu();
        Press("MainMenuPanel", button);
        StepSeconds(0.3f);
    }
    // The object must exist in the loaded scene and carry a toggle, since the result is
    // dereferenced at once; call it after the menu is open.
    KitToggleButton& Toggle(const std::string& name) { return *Object(name).GetComponent<KitToggleButton>(); }
    /// The live source playing "Music Theme", or none.
    Vellora::Vell_AudioReference* MusicSource() {
        // The group name decides, not the clip, so any playing source of the Music channel counts
        // and the first one found wins. A pool can hold empty entries, which is why the reference
        // is tested before it is asked whether it plays. The caller gets a plain pointer and owns
        // nothing.
        for (auto& pool : Vellora::Vell_SoundManager::instance()->pools())
            for (auto& ref : pool.livepool)
                if (ref && ref->isPlaying() && pool.groupName == "Music") return ref.Get();
        return nullptr;
    }
};

TEST_F(OptionsAboutTest, EachToggleStoresItsNewStateAndSwitchesItsChannel) {
    testkit::ScopedAnalytics analytics(true);
    struct Case {
        const char* toggle;
        const char* key;
        const char* channel; // none for the tutorial
        // The tutorial row is the reverse of the others because its key records that the tutorial
        // is finished: Off stores 1 and On stores 0, while a channel stores 0 for Off and 1 for
        // On.
        int storedOff, storedOn;
        Lines eventsOn;
    };
    const Case cases[] = {
        {"VoicesToggle", "VO", "VO", 0, 1, {}},
        {"SoundsToggle", "SFX", "SFX", 0, 1, {}},
        {"MusicToggle", "Music", "Music", 0, 1, {}},
        {"TutorialToggle", "TutorialFinished", nullptr, 1, 0, {"m_Option_ResetTutorial"}},
    };
    OpenPanel("OptionsButton");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toggle);
        // One recorder serves all four cases, so calls left by an earlier toggle would break the
        // check that switching off reports nothing.
        analytics.recorder.calls.clear();
        EXPECT_FALSE(SecurePrefs::HasKey(c.key)) << "a fresh installation stores nothing";
        EXPECT_EQ(Toggle(c.toggle).GetStateName(), "On") << "as the scene sets it";
        Press("OptionsPanel", c.toggle);
        EXPECT_EQ(Toggle(c.toggle).GetStateName(), "Off");
        // The default of -1 tells a missing key from a stored 0; with a default of 0 the Off case
        // would pass even if nothing had been written.
        EXPECT_EQ(SecurePrefs::GetInt(c.key, -1), c.storedOff);
        if (c.channel) EXPECT_FALSE(ChannelOn(c.channel));
        EXPECT_TRUE(analytics.recorder.calls.empty());
        Press("OptionsPanel", c.toggle);
        EXPECT_EQ(SecurePrefs::GetInt(c.key, -1), c.storedOn);
        if (c.channel) EXPECT_TRUE(ChannelOn(c.channel));
        Lines events;
        for (const auto& call : analytics.recorder.calls) events.push_back(call.name);
        EXPECT_EQ(events, c.eventsOn);
    }
    // Music back on plays the theme, looped at full volume, and again on every "On".
    Vellora::Vell_AudioReference* theme = MusicSource();
    // The loop left the music switched on by its second press, so a source must be playing here
    // without another press. The assertion stops the test before the pointer is used.
    ASSERT_TRUE(theme);
    EXPECT_TRUE(theme->loop());
    EXPECT_EQ(theme->volume(), 1.0f);
    Press("OptionsPanel", "MusicToggle");
    EXPECT_EQ(MusicSource(), nullptr) << "a disabled channel stops its sources";
    Press("OptionsPanel", "MusicToggle");
    EXPECT_TRUE(MusicSource());
    Press("OptionsPanel", "GameCenterButton");
    EXPECT_EQ(analytics.recorder.calls.back(), (AnalyticsCall{"event", "m_Options_GameCenter", {}}));
}

TEST_F(OptionsAboutTest, ThePanelShowsStoredOffStatesAndNeverTurnsAToggleOn) {
    SecurePrefs::SetInt("VO", 0);
    // The 2 does two jobs. It shows that a channel value other than 0 and 1 still reads as On, and
    // it later proves that a handler wrote nothing, since a real toggle would have replaced it
    // with 0 or 1.
    SecurePrefs::SetInt("SFX", 2);
    SecurePrefs::SetInt("Music", 1);
    SecurePrefs::SetInt("TutorialFinished", 1);
    OpenMenu();
    const std::pair<const char*, const char*> shown[] = {
        {"VoicesToggle", "Off"}, {"SoundsToggle", "On"}, {"MusicToggle", "On"}, {"TutorialToggle", "Off"}};
    for (const auto& [toggle, state] : shown) EXPECT_EQ(Toggle(toggle).GetStateName(), state) << toggle;
    // Setting the state directly leaves the stored 1 alone, so the toggle and the stored option
    // now disagree. Checking the states again must leave the toggle Off: the check may switch a
    // toggle off but not on.
    Toggle("MusicToggle").SetToggleState("Off");
    world().FindObjectOfType<ManagerOptions>()->CheckButtonStates();
    EXPECT_EQ(Toggle("MusicToggle").GetStateName(), "Off") << "stored on, but never switched on";
    // A toggle in a state other than the two changes nothing.
    ManagerOptions* options = world().FindObjectOfType<ManagerOptions>();
    // A third name is added so that the toggle can stand in a state that is neither On nor Off.
    // The handler must then leave both the stored 2 and the channel as they were.
    Toggle("SoundsToggle").states = {"On", "Off", "Loud"};
    Toggle("SoundsToggle").SetToggleState("Loud");
    options->Button_ToggleSFX();
    EXPECT_EQ(SecurePrefs::GetInt("SFX"), 2);
    EXPECT_TRUE(ChannelOn("SFX"));
    // Without its toggle a handler does nothing.
    options->SFXToggle = nullptr;
    options->Button_ToggleSFX();
    EXPECT_EQ(ProblemLines(), Lines{});
}

// One row of the link table. A null event means that no analytics call is expected even while
// analytics runs, and the selected link is then null too and must not be read.
struct LinkCase {
    const char* handler;
    const char* event; // none for the artist's page
    const char* linkSelected;
    std::string page;
};

TEST_F(OptionsAboutTest, EachLinkOpensItsPageAndReportsTheLinkWhileAnalyticsRuns) {
    OpenMenu();
    ManagerAbout& about = *world().FindObjectOfType<ManagerAbout>();
    // The table can be filled only after the menu is open, since most pages are read from the
    // scene's own component. The Web and Artist rows share one page and differ only in whether the
    // press is reported.
    const LinkCase cases[] = {
        {"NorvastFacebookButtonPressed", "m_About_Norvast", "Facebook", about.norvastFacebookPage},
        {"NorvastTwitterButtonPressed", "m_About_Norvast", "Twitter", about.norvastTwitterPage},
        {"NorvastYoutubeButtonPressed", "m_About_Norvast", "YouTube", about.norvastYoutubePage},
        {"NorvastWebsiteButtonPressed", "m_About_Norvast", "Web", about.partnerStudioPage},
        {"NorvastArtistButtonPressed", nullptr, nullptr, about.partnerStudioPage},
        {"SkilletmashButtonPressed", "m_About_Norvast", "QXVN",
         "https://play.google.com/store/apps/details?id=com.example.skilletmash&hl=en"},
        {"QXFacebookButtonPressed", "m_About_QXLink", "Facebook", about.qxFacebookPage},
        {"QXTwitterButtonPressed", "m_About_QXLink", "Twitter", about.qxTwitterPage},
        {"QXYoutubeButtonPressed", "m_About_QXLink", "YouTube", about.qxYoutubePage},
        {"QXInstagramButtonPressed", "m_About_QXLink", "Instagram", about.qxInstagramPage},
        {"QXVineButtonPressed", "m_About_QXLink", "Vine", about.qxVinePage},
        {"QXWebsiteButtonPressed", "m_About_QXLink", "Web", about.qxWebsitePage},
        {"TessavaneWebsiteButtonPressed", "m_About_Tessavane", "Web", about.tessavaneWebsitePage},
    };
    for (bool analyticsOn : {false, true}) {
        SCOPED_TRACE(analyticsOn ? "analytics on" : "analytics off");
        testkit::ScopedAnalytics analytics(analyticsOn);
        for (const LinkCase& c : cases) {
            SCOPED_TRACE(c.handler);
            analytics.recorder.calls.clear();
            about.GetGameObject().SendMessage(c.handler);
            // Asking an empty list for its last element is undefined, so this check has to stop
            // the test first.
            ASSERT_FALSE(links.GetOpenedLinks().empty());
            EXPECT_EQ(links.GetOpenedLinks().back(), c.page);
            std::vector<AnalyticsCall> want;
            // The expected list stays empty when analytics is off or the row has no event, so one
            // comparison covers both the call that must come and the call that must not.
            if (analyticsOn && c.event) want.push_back({"event", c.event, {{"Link Selected", c.linkSelected}}});
            EXPECT_EQ(analytics.recorder.calls, want);
        }
    }
    // Thirteen rows in two passes make 26 opened links. The Instagram press and the store page
    // below bring the count to 28, and the refused address leaves it there.
    EXPECT_EQ(links.GetOpenedLinks().size(), 26u);
    // The buttons reach them: the title's tab is open first.
    Press("MainMenuPanel", "AboutButton");
    StepSeconds(0.3f);
    Press("QXTabParent", "Instagram");
    EXPECT_EQ(links.GetOpenedLinks().back(), about.qxInstagramPage);
    // The identifier goes into the query encoded; an address that is not a web page is refused.
    about.skilletmashPackageId = "com.example.skillet mash&x=1";
    about.SkilletmashButtonPressed();
    EXPECT_EQ(links.GetOpenedLinks().back(),
              "https://play.google.com/store/apps/details?id=com.example.skillet%20mash%26x%3D1&hl=en");
    about.qxVinePage = "javascript:alert(1)";
    about.QXVineButtonPressed();
    EXPECT_EQ(links.GetOpenedLinks().size(), 28u);
    EXPECT_EQ(ProblemLines(), Lines{"LinkOpener: refused to open a link that is not an http or https address"});
}

TEST_F(OptionsAboutTest, TheTitlesTabOpensFirstOnEveryShowAndTheMakersMovesTheAppStoreButtonAway) {
    OpenPanel("AboutButton");
    // Tabs are hidden by moving them 3000 units to the left, not by deactivating them, so the
    // checks compare positions. The depth of -2 is the same in both places.
    const Vector3 shown{0, 0, -2}, hidden{-3000, 0, -2};
    // Checks all three tabs at once: the named one is at the shown position with its sprite
    // Selected, and the other two are away and Unselected. A switch that forgot to put the
    // previous tab away would fail here.
    auto tabs = [&](const char* open) {
        for (const char* tab : {"QXTabParent", "NorvastTabParent", "TessavaneTabParent"})
            EXPECT_EQ(Local(tab), std::string(tab) == open ? shown : hidden) << tab;
        for (const auto& [sprite, parent] : {std::pair{"QXTab", "QXTabParent"}, std::pair{"NorvastTab", "NorvastTabParent"},
                                             std::pair{"TessavaneTab", "TessavaneTabParent"}})
            EXPECT_EQ(Toggle(sprite).GetStateName(), std::string(parent) == open ? "Selected" : "Unselected") << sprite;
    };
    EXPECT_EQ(Local("AboutPanel"), Vector3(0, 0, 0));
    tabs("QXTabParent");
    const Vector3 storeAt = Local("AppStoreBadge");
    Press("AboutPanel", "NorvastTab");
    tabs("NorvastTabParent");
    EXPECT_EQ(Local("AppStoreBadge"), Vector3(-3000, 0, 0));
    EXPECT_NE(storeAt, Local("AppStoreBadge"));
    Press("AboutPanel", "TessavaneTab");
    tabs("TessavaneTabParent");
    Press("AboutPanel", "BackButton");
    StepSeconds(0.3f);
    // Hiding the panel also puts away the tab that was open, here the third one. The next show
    // must therefore open the first tab again instead of returning to the last one used.
    for (const char* tab : {"QXTabParent", "NorvastTabParent", "TessavaneTabParent"}) EXPECT_EQ(Local(tab), hidden);
    EXPECT_EQ(Local("AboutPanel"), hidden);
    Press("MainMenuPanel", "AboutButton");
    StepSeconds(0.3f);
    tabs("QXTabParent");
}

TEST_F(OptionsAboutTest, TheSiblingTitlesButtonGrowsShrinksAndRestsWhileThePanelIsOpen) {
    OpenMenu();
    Transform& button = Object("SkilletmashButton").GetTransform();
    ManagerAbout& about = *world().FindObjectOfType<ManagerAbout>();
    about.Show();
    // One cycle lasts 4 s: the scale climbs from 1 to 1.2 in the first second, falls back to 1 in
    // the next, and rests for two. So 0.5 s gives 1.1, and 4.5 s, half a second into the second
    // cycle, gives 1.1 again.
    const std::pair<float, float> table[] = {{0.5f, 1.1f}, {1.0f, 1.2f}, {1.5f, 1.1f}, {2.0f, 1.0f},
                                             {3.0f, 1.0f}, {4.0f, 1.0f}, {4.5f, 1.1f}, {5.0f, 1.2f}};
    float at = 0;
    for (const auto& [seconds, scale] : table) {
        // The table holds times since the panel was shown, so only the difference is stepped: from
        // 3.0 to 4.0 that is one second.
        StepSeconds(seconds - at);
        at = seconds;
        EXPECT_NEAR(button.GetLocalScale().x, scale, 0.01f) << "at " << seconds << " s";
        EXPECT_NEAR(button.GetLocalScale().y, scale, 0.01f);
    }
    // This stops at 5.25 s, a quarter of the way into shrinking, at a scale of about 1.15. Away
    // from the resting value of 1, a hide that reset the scale would be noticed.
    StepSeconds(0.25f);
    about.Hide();
    const Vector3 kept = button.GetLocalScale();
    StepSeconds(1);
    EXPECT_EQ(button.GetLocalScale(), kept) << "hiding stops the pulse where it is";
    about.Show(); // the next opening pulses again, from 1
    StepSeconds(0.5f);
    EXPECT_NEAR(button.GetLocalScale().x, 1.1f, 0.01f);
}

TEST_F(OptionsAboutTest, CanvasSwitchesLiveInMemoryAndSilenceTheirSources) {
    // Two separate sprites are needed because the icon is compared by identity; what the pictures
    // contain does not matter.
    auto on = Sprite::Create(std::make_shared<Texture2D>(1, 1)), off = Sprite::Create(std::make_shared<Texture2D>(1, 1));
    GameObject* screen = Make("CanvasOptions");
    auto* options = screen->AddComponent<OptionsMenu>();
    options->musicImage = Make("MusicIcon")->AddComponent<CanvasImage>();
    options->musicSprites = {on, off};
    options->voiceSprites = {on}; // one picture short: the icon is left alone
    options->voiceImage = Make("VoiceIcon")->AddComponent<CanvasImage>();
    auto* music = Make("Music")->AddComponent<AudioSource>();
    auto* voice = Make("Voice")->AddComponent<AudioSource>();
    auto* odd = Make("Odd")->AddComponent<AudioSource>();
    // The value 7 is cast to a source type that is neither music nor voice, to show that such a
    // source is left alone.
    const std::pair<AudioSource*, SourceType> controlled[] = {
        {music, SourceType::MUSIC}, {voice, SourceType::VOICE}, {odd, SourceType(7)}};
    for (const auto& [source, type] : controlled) {
        auto* control = source->GetGameObject().AddComponent<AudioSourceOptionControl>();
        control->mySource = source;
        control->myType = type;
    }
    // A volume of 0.3 is neither silent nor full, so it would show either kind of interference.
    odd->SetVolume(0.3f);
    Step();
    EXPECT_EQ(music->volume(), 1.0f);
    screen->SendMessage("SwitchMusic");
    EXPECT_FALSE(OptionsMenu::musicOn);
    EXPECT_EQ(options->musicImage->sprite, off);
    // Something else raises the volume after the switch. The control must set it to 0 again on the
    // next frame, so it has to act every frame and not only when the option changes.
    music->SetVolume(0.8f);
    Step();
    EXPECT_EQ(music->volume(), 0.0f) << "silent within a frame, whatever set it since";
    EXPECT_EQ(voice->volume(), 1.0f);
    EXPECT_EQ(odd->volume(), 0.3f) << "another kind changes nothing";
    screen->SendMessage("SwitchMusic");
    EXPECT_TRUE(OptionsMenu::musicOn);
    EXPECT_EQ(options->musicImage->sprite, on);
    Step();
    // Switching back gives full volume, not the 0.8 set in between: the earlier value is not
    // remembered.
    EXPECT_EQ(music->volume(), 1.0f);
    screen->SendMessage("SwitchVoice");
    Step();
    EXPECT_EQ(voice->volume(), 0.0f);
    EXPECT_EQ(options->voiceImage->sprite, nullptr);
    screen->SendMessage("SwitchTutorial");
    EXPECT_FALSE(OptionsMenu::tutorialOn);
}

TEST_F(OptionsAboutTest, ACanvasSwitchWaitsBehindItsSplatWithTheMenuNotInteractiveThenSwaps) {
    GameObject* root = Make("Menu");
    auto* group = root->AddComponent<CanvasGroup>();
    GameObject* oldMenu = Make("Old");
    GameObject* newMenu = Make("New");
    GameObject* splat = Make("Splat");
    GameObject* goes = Make("GoesWithOld");
    GameObject* comes = Make("ComesWithNew");
    // These three start inactive so that finding them active later proves the switch did it.
    for (GameObject* go : {newMenu, splat, comes}) go->SetActive(false);
    auto* sound = Make("Sound")->AddComponent<AudioSource>();
    // 22050 samples at 22050 per second make one second of silence, so the source has something to
    // play when it is checked.
    sound->SetClip(AudioClip::Create("Splat", 22050, 1, std::vector<float>(22050, 0.0f)));
    // The swap deactivates the object this component sits on, so switching off the old screen must
    // not cut short the rest: the new screen, the other objects, the splat and the group are all
    // checked afterwards.
    auto* change = oldMenu->AddComponent<SwitchMenu>(); // the button sits on the screen it leaves
    change->oldMenu = oldMenu;
    change->newMenu = newMenu;
    change->splat = splat;
    change->splatSound = sound;
    change->masterGroup = group;
    change->otherMenuOffObjects = {goes};
    change->otherMenuOnObjects = {comes};
    oldMenu->SendMessage("ChangeMenu");
    EXPECT_TRUE(splat->IsActiveSelf());
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_FALSE(group->interactable);
    // The wait is half a second. Stepping one frame less shows that nothing swaps early, and the
    // two frames after it pass the end with one to spare, so rounding of the frame time does not
    // matter.
    StepSeconds(0.5f - kFrame);
    EXPECT_TRUE(oldMenu->IsActiveSelf()) << "not before the wait ends";
    StepFrames(2);
    EXPECT_FALSE(oldMenu->IsActiveSelf());
    EXPECT_TRUE(newMenu->IsActiveSelf());
    EXPECT_FALSE(goes->IsActiveSelf());
    EXPECT_TRUE(comes->IsActiveSelf());
    EXPECT_FALSE(splat->IsActiveSelf());
    EXPECT_TRUE(group->interactable);
}

TEST_F(OptionsAboutTest, TheCanvasLinkButtonOpensWebPagesOnly) {
    GameObject* button = Make("Link");
    button->AddComponent<LoadURL>();
    // The argument travels in a std::any, which keeps the exact type it was given. The text is
    // wrapped as a std::string because a bare literal would be held as a character pointer, which
    // is another type.
    button->SendMessage("LoadURLWithString", std::any(std::string("https://www.example.com/fruit-derby")));
    button->SendMessage("LoadURLWithString", std::any(std::string("file:///etc/passwd")));
    // Two messages were sent but one link is listed: the file address is dropped with a single
    // report and does not disturb the page opened before it.
    EXPECT_EQ(links.GetOpenedLinks(), Lines{"https://www.example.com/fruit-derby"});
    EXPECT_EQ(ProblemLines(), Lines{"LinkOpener: refused to open a link that is not an http or https address"});
}

} // namespace
