// The character-assembly service every world gets, and the look of its placeholder characters:
// a coloured box per part, kept through rebuilds, and a looping "idle" clip nobody plays yet.
#include <set>
#include <tuple>

#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/app/EngineSetup.h"
#include "engine/app/PlaceholderCharacters.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/CharacterAssembler.h"
#include "engine/services/CharacterAssemblyService.h"
#include "engine/services/CharacterPart.h"
#include "engine/testing/WorldFixture.h"

using namespace engine;

namespace {

class PlaceholderCharactersTest : public test::WorldFixture {
protected:
    // The engine systems join the world before the first frame is stepped.
    PlaceholderCharactersTest() { AddEngineSystems(world(), {.headless = true, .contentRoot = {}}); }

    // Creates an assembler and steps the world until its configuration is ready, for at most 20
    // frames. The result can be null or still not ready, so callers have to check both before
    // generating.
    std::shared_ptr<CharacterAssembler> Loaded(const std::string& config) {
        Step();
        auto a = CharacterAssembler::Create(config);
        for (int i = 0; a && !a->ConfigReady() && i < 20; ++i) Step();
        return a;
    }
    // Collects the direct children that carry a CharacterPart, in child order, and leaves out
    // other children.
    static std::vector<GameObject*> Parts(GameObject& character) {
        std::vector<GameObject*> out;
        for (int i = 0; i < character.GetTransform().GetChildCount(); ++i)
            if (GameObject& go = character.GetTransform().GetChild(i)->GetGameObject(); go.GetComponent<CharacterPart>())
                out.push_back(&go);
        return out;
    }
};

TEST_F(PlaceholderCharactersTest, EveryPartIsABoxOfItsElementsColour) {
    ASSERT_NE(world().GetSystem<CharacterAssemblyService>(), nullptr);
    // The string names the character first, followed by pairs of category and element. Three pairs
    // plus the body give the four parts expected below.
    auto a = Loaded("brawler|hair|brawler__buzz|gloves|brawler__red|shorts|brawler__plain");
    ASSERT_TRUE(a && a->ConfigReady());
    GameObject* character = a->Generate();
    ASSERT_NE(character, nullptr);
    const std::vector<GameObject*> parts = Parts(*character);
    ASSERT_EQ(parts.size(), 4u); // body, hair, gloves, shorts
    // Gathers the distinct colours: four entries for four parts at the end mean that no two parts
    // look alike.
    std::set<std::tuple<float, float, float>> colours;
    for (GameObject* part : parts) {
        SCOPED_TRACE(part->GetName());
        auto* filter = part->GetComponent<MeshFilter>();
        auto* renderer = part->GetComponent<MeshRenderer>();
        ASSERT_TRUE(filter && renderer);
        ASSERT_NE(filter->GetSharedMesh(), nullptr);
        // A box with four vertices for each of its six faces has 24.
        EXPECT_EQ(filter->GetSharedMesh()->GetVertexCount(), 24);
        ASSERT_NE(renderer->GetSharedMaterial(), nullptr);
        const Color c = renderer->GetSharedMaterial()->GetColor();
        EXPECT_EQ(c, PlaceholderColor(part->GetComponent<CharacterPart>()->element));
        colours.insert({c.r, c.g, c.b});
        EXPECT_GT(part->GetTransform().GetLocalScale().x, 0.1f);
    }
    EXPECT_EQ(colours.size(), 4u);
    EXPECT_EQ(PlaceholderColor("brawler__red"), PlaceholderColor("brawler__red"));
    EXPECT_EQ(log().Count(LogLevel::Error) + log().Count(LogLevel::Warning), 0);
}

TEST_F(PlaceholderCharactersTest, TheIdleClipLoopsWhenPlayedAndARebuildKeepsItGoing) {
    auto a = Loaded("slugger|hair|slugger__cap|gloves|slugger__leather|shorts|slugger__green");
    ASSERT_TRUE(a && a->ConfigReady());
    GameObject* character = a->Generate();
    auto* anim = character->GetComponent<Animation>();
    ASSERT_NE(anim, nullptr);
    const AnimationClip* idle = anim->GetClip("idle");
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->wrapMode, WrapMode::Loop);
    EXPECT_GT(idle->GetLength(), 0.0f);
    Step();
    EXPECT_FALSE(anim->IsPlaying()); // shown still until someone plays it

    Transform* hair = character->GetTransform().Find("hair");
    ASSERT_NE(hair, nullptr);
    // Read before the clip plays, as the height against which the movement is measured.
    const float rest = hair->GetLocalPosition().y;
    ASSERT_TRUE(anim->Play("idle"));
    StepSeconds(idle->GetLength() / 2);
    EXPECT_GT(hair->GetLocalPosition().y, rest + 0.02f);
    // Together with the half length above this makes two and a half passes, so a clip that did not
    // loop would have stopped by now.
    StepSeconds(idle->GetLength() * 2);
    EXPECT_TRUE(anim->IsPlaying());

    // Changing an element makes the assembler load again, so the test has to wait for readiness a
    // second time before it rebuilds.
    a->ChangeElement("hair", true);
    for (int i = 0; !a->ConfigReady() && i < 20; ++i) Step();
    // Passing the existing character rebuilds it in place and returns the same object. That keeps
    // its Animation component, and with it the running clip.
    ASSERT_EQ(a->Generate(character), character);
    EXPECT_EQ(character->GetComponent<Animation>(), anim);
    EXPECT_TRUE(anim->IsPlaying("idle"));
    for (GameObject* part : Parts(*character)) EXPECT_NE(part->GetComponent<MeshRenderer>(), nullptr) << part->GetName();
    // Looked up again after the rebuild instead of reusing the earlier pointer, since the hair
    // part now shows a different element.
    hair = character->GetTransform().Find("hair");
    ASSERT_NE(hair, nullptr);
    EXPECT_EQ(hair->GetGameObject().GetComponent<CharacterPart>()->element, "slugger__curls");
    const float before = hair->GetLocalPosition().y;
    StepSeconds(0.3f);
    EXPECT_NE(hair->GetLocalPosition().y, before); // the new part moves with the clip
    EXPECT_EQ(log().Count(LogLevel::Error) + log().Count(LogLevel::Warning), 0);
}

} // namespace
