#include "engine/app/EngineSetup.h"

#include <memory>

#include <SDL.h>

#include "engine/app/PlaceholderCharacters.h"
#include "engine/app/QuitOnBackKey.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/gui/GuiSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/kit/KitRegistration.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneSystem.h"
#include "engine/services/AlertStandIn.h"
#include "engine/services/CharacterAssemblyService.h"
#include "engine/services/DesktopAds.h"
#include "engine/services/DesktopGameServices.h"
#include "engine/services/DesktopKeyboard.h"
#include "engine/services/DesktopPurchasing.h"
#include "engine/services/DesktopSheets.h"
#include "engine/services/HttpClient.h"
#include "engine/services/HttpSystem.h"
#include "engine/services/LinkOpenerSystem.h"
#include "engine/services/NullPushRegistration.h"
#include "engine/services/PurchaseButton.h"
#include "engine/services/TweenSystem.h"

namespace engine {

SceneSystem& AddSceneSystem(World& world, std::string contentRoot) {
    SceneSystem& scenes = world.AddSystem<SceneSystem>(world, std::move(contentRoot));
    RegisterKitComponents(scenes.GetRegistry());
    RegisterKitLoaders(scenes.GetResources());
    scenes.GetRegistry().Register<QuitOnBackKey>("QuitOnBackKey");
    // Answer calls are MessageCalls, registered with the kit.
    scenes.GetRegistry()
        .Register<PurchaseButton>("PurchaseButton")
        .Field("productId", &PurchaseButton::productId)
        .Field("completeCalls", &PurchaseButton::completeCalls)
        .Field("failureCalls", &PurchaseButton::failureCalls);
    return scenes;
}

void AddEngineSystems(World& world, const EngineSetupOptions& options) {
    world.AddSystem<InputSystem>(Screen::Width(), Screen::Height());
    AddSceneSystem(world, options.contentRoot);
    world.AddSystem<PrefsSystem>();
    world.AddSystem<PhysicsSystem>();
    // A window run plays on the real device (without a sound card, on a silent one that still
    // advances); a headless run renders into the loopback device in step with its frames.
    world.AddSystem<AudioSystem>(options.headless ? AudioSystem::Output::Loopback : AudioSystem::Output::Device);
    world.AddSystem<HttpSystem>(std::make_unique<HttpClient>());
    world.AddSystem<TweenSystem>();
    world.AddSystem<DesktopPurchasing>(options.headless);
    world.AddSystem<DesktopAds>(options.headless);
    world.AddSystem<DesktopGameServices>();
    world.AddSystem<AlertStandIn>(options.headless);
    world.AddSystem<DesktopKeyboard>(options.headless);
    world.AddSystem<NullPushRegistration>();
    world.AddSystem<LinkOpenerSystem>(options.headless);
    UsePlaceholderLook(world.AddSystem<CharacterAssemblyService>());
    // The debug interface draws over a window when there is one; headless it still runs.
    world.AddSystem<GuiSystem>(!options.headless);
    if (!options.headless) ShowDesktopSheets(world); // headless, the stand-ins answer by themselves
}

void RouteEngineEvent(World& world, const SDL_Event& event) {
    if (auto* keyboard = world.GetSystem<DesktopKeyboard>(); keyboard && keyboard->HandleEvent(event)) return;
    if (auto* input = world.GetSystem<InputSystem>()) input->HandleSdlEvent(event);
}

} // namespace engine
