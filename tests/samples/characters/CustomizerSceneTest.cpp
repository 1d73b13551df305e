// The "CharacterCustomizer" scene of content/, started as `--scene` starts it: it loads without
// a word, shows its three characters, saves through its panel, and draws them where they stand.
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/app/EngineSetup.h"
#include "engine/app/PlaceholderCharacters.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/CharacterPart.h"
#include "engine/testing/OffscreenWindow.h"
#include "engine/testing/WorldFixture.h"
#include "game/app/GameSetup.h"
#include "samples/SampleSetup.h"
#include "samples/characters/CharacterCustomizerGUI.h"
#include "samples/characters/VellCharacter.h"
#include "samples/characters/VellCharacterCustomizerManager.h"
#include "samples/characters/VellPlayer.h"

using namespace engine;

namespace {

// Callers add their own RenderSystem before this runs: a NullRenderer in the first test, a
// GLRenderer in the drawing test. Engine systems go in first, then the game's content, then the
// samples' content.
void SetUpLikeTheGame(World& world) {
    AddEngineSystems(world, {.headless = true, .contentRoot = {}});
    game::AddGameContent(world);
    samples::AddSampleContent(world);
}

class CustomizerSceneTest : public test::WorldFixture {};

TEST_F(CustomizerSceneTest, OpensShowingThreeCharactersAndSavesThroughItsPanel) {
    world().AddSystem<RenderSystem>(std::make_unique<NullRenderer>());
    SetUpLikeTheGame(world());
    ASSERT_TRUE(SceneManager::LoadScene("CharacterCustomizer"));
    // Loading the scene does not finish the characters. These frames give the assemblers time to
    // build, and the checks below on generators, children and playing clips all depend on that.
    StepFrames(30);
    // ADD_FAILURE does not stop the test, so each line above Info level is reported with its own
    // text rather than just the first.
    for (const LogLine& l : log().Lines())
        if (l.level != LogLevel::Info) ADD_FAILURE() << l.text;

    auto* manager = world().FindObjectOfType<samples::VellCharacterCustomizerManager>();
    auto* panel = world().FindObjectOfType<samples::CharacterCustomizerGUI>();
    ASSERT_TRUE(manager && panel);
    ASSERT_NE(manager->CharacterObject(), nullptr);
    EXPECT_TRUE(panel->ControlsEnabled());
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the name has this prefix and npos means it does not.
    EXPECT_EQ(panel->currentCharacterName.rfind("Character_", 0), 0u);

    struct Shown {
        const char* holder;
        const char* base;
        const char* config; // empty: random parts
    };
    for (const Shown& s : {Shown{"Brunn", "brawler", "brawler|hair|brawler__mohawk|gloves|brawler__red|shorts|brawler__striped"},
                           Shown{"Pell", "slugger", ""}}) {
        SCOPED_TRACE(s.holder);
        GameObject* holder = world().Find(s.holder);
        ASSERT_NE(holder, nullptr);
        auto* shown = holder->GetComponent<samples::VellCharacter>();
        ASSERT_TRUE(shown && shown->Generator());
        EXPECT_EQ(shown->Generator()->GetBaseCharacter(), s.base);
        // Testing the first character tells an empty text from a filled one. Pell's parts are
        // random, so only the base character is compared for that row.
        if (*s.config) EXPECT_EQ(shown->Generator()->GetConfig(), s.config);
        // The built character is the holder's single child. This must be fatal, because the next
        // line takes child 0 without a check.
        ASSERT_EQ(holder->GetTransform().GetChildCount(), 1);
        EXPECT_TRUE(holder->GetTransform().GetChild(0)->GetGameObject().GetComponent<Animation>()->IsPlaying("idle"));
    }

    panel->OnSaveConfiguration();
    ASSERT_NE(samples::VellPlayer::instance(), nullptr);
    // One save must give a count of exactly 1, so the scene itself stores no characters when it
    // opens. Index 0 on the next line is then the record just saved.
    EXPECT_EQ(PlayerPrefs::GetInt("numCharacters"), 1);
    EXPECT_EQ(samples::VellPlayer::instance()->GetAllCharacters()[0]->Configuration(), manager->Generator()->GetConfig());
}

// Listed first, so that the world and its renderer go while the context is current.
class CustomizerSceneDrawTest : public test::OffscreenWindow, public test::WorldFixture {
protected:
    // Static constants can be handed to the OffscreenWindow base before any member of this class
    // exists. The resolution and the pixel loops use them too, so window and picture keep the same
    // size.
    static constexpr int kWidth = 320, kHeight = 200;
    CustomizerSceneDrawTest() : OffscreenWindow(kWidth, kHeight) {}
};

TEST_F(CustomizerSceneDrawTest, EveryPartIsDrawnInItsColour) {
    // The renderer below needs the window's context, so nothing after this point can run without
    // it.
    ASSERT_TRUE(window) << "no OpenGL 3.3 context on SDL's offscreen driver: " << reason;
    Screen::SetResolution(kWidth, kHeight);
    auto backend = std::make_unique<GLRenderer>();
    ASSERT_TRUE(backend->IsReady());
    // Taken before the move, which leaves the unique_ptr empty. The RenderSystem owns the renderer
    // from then on, and this pointer is only borrowed to read the picture back.
    GLRenderer* gl = backend.get();
    world().AddSystem<RenderSystem>(std::move(backend));
    SetUpLikeTheGame(world());
    ASSERT_TRUE(SceneManager::LoadScene("CharacterCustomizer"));
    StepFrames(20);
    auto* manager = world().FindObjectOfType<samples::VellCharacterCustomizerManager>();
    ASSERT_TRUE(manager && manager->CharacterObject());
    std::shared_ptr<Texture2D> frame = gl->ReadPixels();
    ASSERT_TRUE(frame);

    // Counts the pixels in columns x0 up to but not including x1, over the full height, whose red,
    // green and blue differences add up to less than 0.03. Three differences of 0.005 make 0.015
    // and count; a single one of 0.04 does not. Alpha is ignored.
    auto count = [&](Color want, int x0, int x1) {
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = x0; x < x1; ++x) {
                const Color c = frame->GetPixel(x, y);
                if (std::abs(c.r - want.r) + std::abs(c.g - want.g) + std::abs(c.b - want.b) < 0.03f) ++n;
            }
        return n;
    };
    // The customiser's character stands in the middle third of the picture.
    Transform& character = manager->CharacterObject()->GetTransform();
    // With a width of 320 the integer divisions give 106 and 213, so columns 106 to 212 are
    // searched. Each part must show more than 20 pixels of its own placeholder colour, which fails
    // if a part is missing, hidden or drawn in another colour.
    for (int i = 0; i < character.GetChildCount(); ++i) {
        const auto* part = character.GetChild(i)->GetGameObject().GetComponent<CharacterPart>();
        ASSERT_NE(part, nullptr);
        EXPECT_GT(count(PlaceholderColor(part->element), kWidth / 3, 2 * kWidth / 3), 20) << part->element;
    }
    // Only errors fail here, whereas the first test also rejects warnings.
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

} // namespace
