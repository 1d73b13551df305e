#include "samples/SampleSetup.h"

#include <optional>

#include "engine/core/Check.h"
#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneSystem.h"
#include "samples/characters/CharacterCustomizerGUI.h"
#include "samples/characters/VellCharacter.h"
#include "samples/characters/VellCharacterCustomizerManager.h"
#include "samples/characters/VellCharacterData.h"
#include "samples/characters/VellPlayer.h"
#include "samples/prototypes/NewBall.h"

// A VellCharacter's record is optional: null (or no field) in the file means none.
template <>
struct engine::FieldCodec<std::optional<samples::VellCharacterData>> {
    using Record = samples::VellCharacterData;
    static bool Read(const Json& j, std::optional<Record>& v, ReadContext& ctx, const std::string& path) {
        if (j.is_null()) {
            v.reset();
            return true;
        }
        Record record(""); // members the file leaves out stay empty
        if (!FieldCodec<Record>::Read(j, record, ctx, path)) return false;
        v = std::move(record);
        return true;
    }
    static Json Write(const std::optional<Record>& v, WriteContext& ctx) {
        return v ? FieldCodec<Record>::Write(*v, ctx) : Json(nullptr);
    }
};

namespace samples {

void RegisterSampleComponents(engine::ComponentRegistry& registry) {
    registry.RegisterStruct<VellCharacterData>("VellCharacterData")
        .Property("_name", &VellCharacterData::Name, &VellCharacterData::SetName)
        .Property("_characterModel", &VellCharacterData::CharacterModel, &VellCharacterData::SetCharacterModel)
        .Property("_configuration", &VellCharacterData::Configuration, &VellCharacterData::SetConfiguration);
    // The roster's contents live in the stored preferences, not in the scene.
    registry.Register<VellPlayer>("VellPlayer");
    registry.Register<VellCharacterCustomizerManager>("VellCharacterCustomizerManager")
        .Field("SpawnLocation", &VellCharacterCustomizerManager::SpawnLocation)
        .Field("anim", &VellCharacterCustomizerManager::anim);
    registry.Register<CharacterCustomizerGUI>("CharacterCustomizerGUI")
        .Field("currentCharacterName", &CharacterCustomizerGUI::currentCharacterName);
    registry.Register<VellCharacter>("VellCharacter")
        .Field("Anim", &VellCharacter::Anim)
        .Field("_characterData", &VellCharacter::_characterData);

    using BallState = NewBall::BallState;
    registry.RegisterEnum<BallState>("BallState", {{"Talking", BallState::Talking},
                                                   {"Screaming", BallState::Screaming},
                                                   {"Burned", BallState::Burned},
                                                   {"Electrocuted", BallState::Electrocuted},
                                                   {"Bruised", BallState::Bruised},
                                                   {"Sliced", BallState::Sliced}});
    registry.RegisterStruct<NewBallAnimationState>("NewBallAnimationState")
        .Field("stateName", &NewBallAnimationState::stateName)
        .Field("requiredActiveStates", &NewBallAnimationState::requiredActiveStates)
        .Field("framesForState", &NewBallAnimationState::framesForState)
        .Field("clipsForState", &NewBallAnimationState::clipsForState)
        .Field("frameTime", &NewBallAnimationState::frameTime);
    // The derby's hit zone knows the prototype ball by this name alone.
    registry.Register<NewBall>("NewBall")
        .Field("defaultAnimationState", &NewBall::defaultAnimationState)
        .Field("lastActiveState", &NewBall::lastActiveState)
        .Field("fallOffSliced", &NewBall::fallOffSliced)
        .Field("ballImage", &NewBall::ballImage)
        .Field("allAnimationStates", &NewBall::allAnimationStates);
}

void AddSampleContent(engine::World& world) {
    engine::SceneSystem* scenes = world.GetSystem<engine::SceneSystem>();
    FAIL_IF(!scenes, "ERROR: (SampleSetup) the world has no scene system to register content with");
    RegisterSampleComponents(scenes->GetRegistry());
}

} // namespace samples
