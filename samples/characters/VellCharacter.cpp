/*
 * Builds and animates a character inside one coroutine, which Start and SpawnCharacter both
 * launch. It waits twice: until the assembly service is ready, so a generator can be chosen from
 * the record, then until that generator's configuration is ready, so Generate can run. The result
 * is parented to this object before its clip is looked up.
 */
#include "samples/characters/VellCharacter.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace samples {

using engine::CharacterAssembler;

void VellCharacter::Start() { StartCoroutine(CreateCharacter()); }

void VellCharacter::SpawnCharacter() { StartCoroutine(CreateCharacter()); }

engine::Routine VellCharacter::CreateCharacter() {
    if (!_characterData) co_return;
    co_await engine::WaitUntil([] { return CharacterAssembler::ReadyToUse(); });
    const VellCharacterData& data = *_characterData;
    if (data.CharacterModel().empty()) _generator = CharacterAssembler::CreateRandom();
    else if (data.Configuration().empty()) _generator = CharacterAssembler::CreateRandom(data.CharacterModel());
    else _generator = CharacterAssembler::Create(data.Configuration());
    // Another run may replace _generator during the wait below, so this run waits on and builds
    // from its own shared pointer.
    auto built = _generator;
    if (!built) co_return; // said by the service
    auto ready = [built] { return built->ConfigReady(); };
    co_await engine::WaitUntil(ready);

    engine::GameObject* character = built->Generate();
    if (!character) co_return;
    engine::Transform& t = character->GetTransform();
    t.SetParent(&GetTransform(), false);
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalRotation(engine::math::Identity());
    auto* animation = character->GetComponent<engine::Animation>();
    const engine::AnimationClip* clip = animation ? animation->GetClip(Anim) : nullptr;
    if (!clip) {
        engine::LogWarning("WARNING: (" + GetName() + ") the built character has no animation clip '" + Anim + "'", this);
        co_return;
    }
    // GetClip gives a const clip, so the loop mode is set on a copy.
    engine::AnimationClip looping = *clip;
    looping.wrapMode = engine::WrapMode::Loop;
    animation->AddClip(std::move(looping));
    animation->Play(Anim);
}

} // namespace samples
