/*
 * Tells a world's scene registry which sample components exist and which of their members a scene
 * file may fill, then hands the framework a keyboard. AddSampleContent is the entry: it finds the
 * scene system, passes its registry to RegisterSampleComponents, and that runs the template and
 * demo groups before adding the characters and the prototype ball. The codec at the top lets a
 * character's optional record pass through the same field mechanism as the other members.
 */
#include "samples/SampleSetup.h"

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Check.h"
#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneSystem.h"
#include "framework/input/VellKeyboardManager.h"
#include "samples/PlatformKeyboard.h"
#include "samples/characters/CharacterCustomizerGUI.h"
#include "samples/characters/VellCharacter.h"
#include "samples/characters/VellCharacterCustomizerManager.h"
#include "samples/characters/VellCharacterData.h"
#include "samples/characters/VellPlayer.h"
#include "samples/demos/ButtonSpriteScrollListTest.h"
#include "samples/demos/DynamicLoadingBarsGUITester.h"
#include "samples/demos/MyTestScript.h"
#include "samples/demos/RadioBtnScrollListTest.h"
#include "samples/demos/SoundManagerTester.h"
#include "samples/demos/Test.h"
#include "samples/demos/TestViewController.h"
#include "samples/demos/ToggleButtonTest.h"
#include "samples/demos/VellAnalyticsGUITester.h"
#include "samples/demos/VellJGUI2TestTextField.h"
#include "samples/demos/VellVersionNumberTest.h"
#include "samples/prototypes/NewBall.h"
#include "samples/templates/LoaderGamePlayScene.h"
#include "samples/templates/LoaderResultsScene.h"
#include "samples/templates/ManagerGamePlay.h"
#include "samples/templates/ManagerMainMenu.h"
#include "samples/templates/ManagerResults.h"

// A VellCharacter's record is optional: null (or no field) in the file means none.
template <>
struct engine::FieldCodec<std::optional<samples::VellCharacterData>> {
    using Record = samples::VellCharacterData;
    // Fills v from the file's value. The record is read into a local and moved into v only once
    // the whole read has succeeded, so a failed read returns false and leaves v as it was.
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
    // The counterpart of Read: an empty optional is written as null, which Read turns back into an
    // empty optional, so the absence of a record survives a round trip.
    static Json Write(const std::optional<Record>& v, WriteContext& ctx) {
        return v ? FieldCodec<Record>::Write(*v, ctx) : Json(nullptr);
    }
};

namespace samples {

namespace {

// Registers L under the given name with the five references that the loaders have in common, and
// returns the builder so that the caller can chain the fields of its own loader. L must have
// members of exactly these names, or the template does not compile.
template <class L>
engine::TypeBuilder<L> Loader(engine::ComponentRegistry& r, std::string name) {
    engine::TypeBuilder<L> b = r.Register<L>(std::move(name));
    // The chain's result is dropped here; the additions are made through b, which is then
    // returned.
    b.Field("PerspectiveCamera", &L::PerspectiveCamera)
        .Field("GuiCamera", &L::GuiCamera)
        .Field("pGestureManager", &L::pGestureManager)
        .Field("pFontManager", &L::pFontManager)
        .Field("pAtlasManager", &L::pAtlasManager);
    return b;
}

// Registers the template scenes' loaders and managers. The quoted names are separate from the C++
// names: renaming a class or member in code leaves them alone, while changing a quoted name cuts
// off scene files that use it.
void RegisterTemplates(engine::ComponentRegistry& r) {
    // Loader adds the common five first, so pGUIGamePlay becomes the sixth field of this type.
    Loader<LoaderGamePlayScene>(r, "LoaderGamePlayScene").Field("pGUIGamePlay", &LoaderGamePlayScene::pGUIGamePlay);
    Loader<LoaderResultsScene>(r, "LoaderResultsScene").Field("pGUIResults", &LoaderResultsScene::pGUIResults);
    // The model and the profile's synchronised path are found at start.
    r.Register<ManagerGamePlay>("ManagerGamePlay")
        .Field("joystick", &ManagerGamePlay::joystick)
        .Field("radioButtonList", &ManagerGamePlay::radioButtonList)
        .Field("nameField", &ManagerGamePlay::nameField)
        .Field("nameLabel", &ManagerGamePlay::nameLabel);
    r.Register<ManagerMainMenu>("ManagerMainMenu")
        .Field("OptionsScreen", &ManagerMainMenu::OptionsScreen)
        .Field("MainMenuButtons", &ManagerMainMenu::MainMenuButtons)
        .Field("FeedbackScreen", &ManagerMainMenu::FeedbackScreen)
        .Field("AdsToggle", &ManagerMainMenu::AdsToggle)
        .Field("VolumeSlider", &ManagerMainMenu::VolumeSlider);
    // The score and the text object are read when it wakes.
    r.Register<ManagerResults>("ManagerResults");
}

// Registers the demo components. A type with no Field calls, such as VellAnalyticsGUITester or
// TestViewController, is made known by name alone and takes no values through its registration.
void RegisterDemos(engine::ComponentRegistry& r) {
    r.Register<VellAnalyticsGUITester>("VellAnalyticsGUITester");
    using R = RadioBtnScrollListTest;
    r.Register<R>("RadioBtnScrollListTest")
        .Field("ActiveStateAtlasName", &R::ActiveStateAtlasName)
        .Field("InActiveStateAtlasName", &R::InActiveStateAtlasName)
        .Field("ToggleSpriteMaterial", &R::ToggleSpriteMaterial)
        .Field("LabelSpriteAtlasName", &R::LabelSpriteAtlasName)
        .Field("LabelSpriteMaterial", &R::LabelSpriteMaterial)
        .Field("FontAsset", &R::FontAsset)
        .Field("TextMaterial", &R::TextMaterial);
    r.Register<SoundManagerTester>("SoundManagerTester").Field("go", &SoundManagerTester::go);
    using B = ButtonSpriteScrollListTest;
    r.Register<B>("ButtonSpriteScrollListTest")
        .Field("NormalStateAtlasName", &B::NormalStateAtlasName)
        .Field("ActiveStateAtlasName", &B::ActiveStateAtlasName)
        .Field("ButtonMaterial", &B::ButtonMaterial);
    r.Register<DynamicLoadingBarsGUITester>("DynamicLoadingBarsGUITester")
        .Field("LevelToLoad", &DynamicLoadingBarsGUITester::LevelToLoad)
        .Field("MaterialForBar", &DynamicLoadingBarsGUITester::MaterialForBar);
    r.Register<Test>("Test").Field("view", &Test::view);
    r.Register<TestViewController>("TestViewController");
    r.Register<ToggleButtonTest>("ToggleButtonTest").Field("toggleButtonTemplate", &ToggleButtonTest::toggleButtonTemplate);
    r.Register<VellJGUI2TestTextField>("VellJGUI2TestTextField")
        .Field("pTextfield", &VellJGUI2TestTextField::pTextfield)
        .Field("spawnLocation", &VellJGUI2TestTextField::spawnLocation);
    r.Register<VellVersionNumberTest>("VellVersionNumberTest").Field("prefix", &VellVersionNumberTest::prefix);
    r.Register<MyTestScript>("MyTestScript")
        .Field("pathBuilder", &MyTestScript::pathBuilder)
        .Field("pathAnimator", &MyTestScript::pathAnimator);
}

} // namespace

// Runs the two groups, then registers the roster, the customiser and the ball. The supporting
// types come ahead of the components that go with them: VellCharacterData before VellCharacter,
// and BallState and NewBallAnimationState before NewBall. Keep that order when adding to the list.
void RegisterSampleComponents(engine::ComponentRegistry& registry) {
    RegisterTemplates(registry);
    RegisterDemos(registry);
    // These three members are bound as properties, a getter paired with a setter, where the other
    // types here give a pointer to the member itself. A value set through the registration
    // therefore goes through the record's own setter, and any work done in that setter takes place
    // then too.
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
    // Binding _characterData needs the codec for the optional record. C++ requires that
    // specialisation to be declared before the first use that would instantiate it, so it has to
    // stay above this function in the file.
    registry.Register<VellCharacter>("VellCharacter")
        .Field("Anim", &VellCharacter::Anim)
        .Field("_characterData", &VellCharacter::_characterData);

    using BallState = NewBall::BallState;
    // Each text is paired with its enumerator explicitly, so reordering the enum does not shift
    // the names. A new state needs its own pair here before it can be referred to by name.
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

// Requires a world that already has its scene system, so it must run after the engine has set that
// up.
void AddSampleContent(engine::World& world) {
    engine::SceneSystem* scenes = world.GetSystem<engine::SceneSystem>();
    // GetSystem gives null when the world lacks the system, so the check has to come before the
    // dereference below.
    FAIL_IF(!scenes, "ERROR: (SampleSetup) the world has no scene system to register content with");
    // The registry belongs to this world's scene system, whereas the keyboard service set below is
    // static and shared by the whole process. That still suits a later world, because
    // PlatformKeyboard holds no world of its own and looks up the current one whenever it opens a
    // keyboard.
    RegisterSampleComponents(scenes->GetRegistry());
    // The sample scenes' text fields type through the platform's keyboard.
    Vellora::VellKeyboardManager::SetKeyboardService(std::make_shared<PlatformKeyboard>());
}

} // namespace samples
