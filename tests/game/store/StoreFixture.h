#pragma once
// A world with the scripted purchasing and ads stand-ins (the game's catalogue declared to them),
// the loopback audio device, a sound manager with the store's sounds, a kit manager for the input
// block, a player profile and the recording analytics back end; plus the store pop-up template.
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/EngineSetup.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Transform.h"
#include "engine/kit/KitButton.h"
#include "engine/kit/KitManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneSystem.h"
#include "engine/services/PurchaseButton.h"
#include "engine/services/ScriptedAds.h"
#include "engine/services/ScriptedPurchasing.h"
#include "engine/testing/WorldFixture.h"
#include "framework/core/AnalyticsRecorder.h"
#include "framework/core/SoundKit.h"
#include "framework/core/VellGameStateManager.h"
#include "game/app/GameSetup.h"
#include "game/derby/HRD_Manager_HomeRunDerby.h"
#include "game/frontend/StatsScreenManager.h"
#include "game/profile/Player.h"
#include "game/store/InAppPurchaseManager.h"
#include "game/store/StorePopUpManager.h"

namespace storetest {

using namespace engine;
using namespace game;

class StoreFixture : public test::WorldFixture {
protected:
    StoreFixture()
        : scenes(AddSceneSystem(world())),
          audio(world().AddSystem<AudioSystem>(AudioSystem::Output::Loopback)),
          purchasing(world().AddSystem<ScriptedPurchasing>()),
          ads(world().AddSystem<ScriptedAds>()),
          analytics(true) {
        game::AddGameContent(world()); // declares the catalogue to the purchasing stand-in
        ResetStatics();
        {
            World::BuildScope scope(world());
            sounds = Make("SoundManager")->AddComponent<Vellora::Vell_SoundManager>();
            std::vector<std::pair<std::string, Vellora::Vell_SoundEventList>> events;
            for (const char* e : {"Zoom Gain", "Zip Gain"}) events.push_back({e, soundtest::OneClip(soundtest::Tone(e, 0.25))});
            events.push_back({"SFX MenuClick", soundtest::OneClip(soundtest::Tone("click", kClickSeconds))});
            sounds->pools({soundtest::Channel("SFX", events, 7, 1)});
            kit = Make("Kit")->AddComponent<KitManager>();
            player = Make("Player")->AddComponent<Player>();
        }
        Step();
        log().Clear();
    }
    ~StoreFixture() override { ResetStatics(); }

    static void ResetStatics() {
        Player::ResetStatics();
        HRD_Manager_HomeRunDerby::ResetStatics();
        StatsScreenManager::SetRefreshStats(false);
    }

    // ---- the store pop-up ---------------------------------------------------------------------
    StorePopUpManager* MakeStore() {
        storeRoot = Instantiate(scenes.LoadTemplate("templates/StorePopUp"));
        Step();
        return storeRoot ? storeRoot->GetComponent<StorePopUpManager>() : nullptr;
    }
    InAppPurchaseManager* Till() const { return storeRoot->GetComponent<InAppPurchaseManager>(); }
    GameObject* Find(const std::string& name) const { return FindIn(storeRoot->GetTransform(), name); }
    static GameObject* FindIn(Transform& t, const std::string& name) {
        if (t.GetGameObject().GetName() == name) return &t.GetGameObject();
        for (int i = 0; i < t.GetChildCount(); ++i)
            if (GameObject* g = FindIn(*t.GetChild(i), name)) return g;
        return nullptr;
    }
    static void Tap(GameObject* button) {
        ASSERT_TRUE(button);
        KitButton* b = button->GetComponent<KitButton>();
        b->Dispatch({KitEventType::Tap, b, 0, {0, 0}});
    }

    // ---- a derby ------------------------------------------------------------------------------
    /// A derby manager with no scene around it (it logs what it misses and idles without a game
    /// state): enough to be refreshed, to take lives and Stitchy pitches. `extra` sets more of it up.
    template <class Extra>
    HRD_Manager_HomeRunDerby* MakeDerby(Extra extra) {
        World::BuildScope scope(world());
        derby = Make("Derby")->AddComponent<HRD_Manager_HomeRunDerby>();
        derby->Fields = {scenes.LoadTemplate("derby/HRD_Field_Test")};
        extra(*derby);
        return derby;
    }

    // ---- what was heard -----------------------------------------------------------------------
    /// The sound events started since the last call.
    std::vector<std::string> Heard() {
        std::vector<std::string> out;
        for (Vellora::Vell_SoundPool& p : sounds->pools())
            for (const auto& ref : p.livepool)
                if (Vellora::Vell_AudioReference* r = ref.Get(); r && r->isPlaying() && started.insert({r, r->generation()}).second)
                    out.push_back(r->referenceID);
        return out;
    }

    static int Index() { return StorePopUpManager::SelectedItemIndex(); }
    bool Blocked() const { return kit->IsInputBlocked(); }
    static int Bought() { return PlayerPrefs::GetInt("BoughtAnything", 0); }

    static constexpr float kClickSeconds = 0.25f;

    SceneSystem& scenes;
    AudioSystem& audio;
    ScriptedPurchasing& purchasing;
    ScriptedAds& ads;
    testkit::ScopedAnalytics analytics;
    Vellora::Vell_SoundManager* sounds = nullptr;
    KitManager* kit = nullptr;
    Player* player = nullptr;
    GameObject* storeRoot = nullptr;
    HRD_Manager_HomeRunDerby* derby = nullptr;
    std::set<std::pair<const void*, std::uint64_t>> started;
};

} // namespace storetest
