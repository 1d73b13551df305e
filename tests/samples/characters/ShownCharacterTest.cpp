// A character built from the record its scene object carries, under that object, with its clip
// looping: what each kind of record builds.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "CustomizerFixture.h"
#include "engine/anim/Animation.h"
#include "samples/characters/VellCharacter.h"

namespace customizertest {
namespace {

using samples::VellCharacter;
using samples::VellCharacterData;

class ShownCharacterTest : public CustomizerFixture {
protected:
    ShownCharacterTest() {
        // A clip that would play once: the shown character is to loop it all the same.
        world().GetSystem<CharacterAssemblyService>()->SetDresser([](GameObject& character) {
            // The usual dressing has to run first, because it supplies the Animation and the
            // "idle" clip that are changed next.
            DressPlaceholderCharacter(character);
            auto* anim = character.GetComponent<Animation>();
            // Works on a copy and hands it back under the same name, so the wrap mode is not
            // changed behind the Animation's back.
            AnimationClip once = *anim->GetClip("idle");
            once.wrapMode = WrapMode::Once;
            anim->AddClip(once);
        });
    }
    static VellCharacterData Record(const std::string& model, const std::string& config) {
        VellCharacterData r("Shown");
        r.SetCharacterModel(model);
        r.SetConfiguration(config);
        return r;
    }
};

TEST_F(ShownCharacterTest, EachKindOfRecordBuildsItsCharacterUnderTheObject) {
    struct Row {
        const char* what;
        // No record and a record without a base character are different cases: the first builds
        // nothing, the second still builds some character.
        std::optional<VellCharacterData> record;
        const char* base;   // empty: any
        const char* config; // empty: any
    };
    // An empty base or configuration in a row means that value is not compared. In the second row
    // the record does carry a configuration, but which character results is left open.
    const Row rows[] = {
        {"no record", std::nullopt, "", ""},
        {"no base character", Record("", kBo), "", ""},
        {"a base character only", Record("male", ""), "male", ""},
        {"a configuration", Record("male", kBo), "male", kBo},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        GameObject* holder = Make("Holder");
        // The holder is moved and turned so that the checks below mean something: at the origin, a
        // character placed in the world instead of under its holder would pass as well.
        holder->GetTransform().SetPosition({3, 0, 1});
        holder->GetTransform().SetEulerAngles({0, 90, 0});
        auto* shown = holder->AddComponent<VellCharacter>();
        // Set before the first frame is stepped; the character is built during the frames that
        // follow.
        shown->_characterData = r.record;
        StepFrames(10);
        // Without a record neither a child nor an assembler appears. The holder is destroyed here
        // because continue skips the clean-up at the end of the loop.
        if (!r.record) {
            EXPECT_EQ(holder->GetTransform().GetChildCount(), 0);
            EXPECT_EQ(shown->Generator(), nullptr);
            world().DestroyImmediate(holder);
            continue;
        }
        ASSERT_EQ(holder->GetTransform().GetChildCount(), 1);
        ASSERT_NE(shown->Generator(), nullptr);
        if (*r.base) EXPECT_EQ(shown->Generator()->GetBaseCharacter(), r.base);
        if (*r.config) EXPECT_EQ(shown->Generator()->GetConfig(), r.config);
        Transform* character = holder->GetTransform().GetChild(0);
        EXPECT_EQ(character->GetGameObject().GetName(), shown->Generator()->GetBaseCharacter());
        // A local position of zero together with the holder's 90 degrees of yaw shows that the
        // character takes over its parent's place and direction.
        EXPECT_EQ(character->GetLocalPosition(), Vector3(0, 0, 0));
        EXPECT_NEAR(character->GetEulerAngles().y, 90.0f, 1e-3f);
        auto* anim = character->GetGameObject().GetComponent<Animation>();
        ASSERT_NE(anim, nullptr);
        EXPECT_EQ(anim->GetClip("idle")->wrapMode, WrapMode::Loop);
        EXPECT_TRUE(anim->IsPlaying("idle"));
        // One and a half clip lengths are past the end of a clip that plays once, so "idle" can
        // still be playing only if it loops.
        StepSeconds(anim->GetClip("idle")->GetLength() * 1.5f);
        EXPECT_TRUE(anim->IsPlaying("idle"));
        world().DestroyImmediate(holder);
    }
    EXPECT_EQ(log().Count(LogLevel::Warning) + log().Count(LogLevel::Error), 0);
}

TEST_F(ShownCharacterTest, AClipTheCharacterLacksIsSaidOnce) {
    auto* shown = Make("Holder")->AddComponent<VellCharacter>();
    shown->_characterData = Record("male", kBo);
    // Neither the placeholder dressing nor the fixture's change to it provides this clip.
    shown->Anim = "wave";
    StepFrames(10);
    EXPECT_EQ(shown->GetTransform().GetChildCount(), 1);
    // Ten frames have passed, so a count of 1 shows that the warning is not repeated every frame.
    // The character is built and kept even though its clip is missing.
    EXPECT_EQ(log().CountContaining("WARNING: (Holder) the built character has no animation clip 'wave'"), 1);
}

} // namespace
} // namespace customizertest
