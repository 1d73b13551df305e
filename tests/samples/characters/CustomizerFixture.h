#pragma once
// The customiser's scene objects over the assembly service with a small database of its own
// (two parts loaded a frame), in a fresh world and data folder.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/PlaceholderCharacters.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/CharacterAssemblyService.h"
#include "engine/services/CharacterPart.h"
#include "engine/testing/WorldFixture.h"
#include "samples/characters/CharacterCustomizerGUI.h"
#include "samples/characters/VellCharacterCustomizerManager.h"
#include "samples/characters/VellPlayer.h"

namespace customizertest {

using namespace engine;
using samples::CharacterCustomizerGUI;
using samples::VellCharacterCustomizerManager;
using samples::VellPlayer;
using Names = std::vector<std::string>;

inline constexpr const char* kDatabase =
    "character female\n"
    "hair female__long female__bob\n"
    "gloves female__red female__blue\n"
    "shorts female__denim\n"
    "character female_fp\n"
    "gloves female_fp__red female_fp__blue\n"
    "character male\n"
    "hair male__crop male__spikes\n"
    "gloves male__grey\n"
    "shorts male__cargo\n";

inline constexpr const char* kAda = "female|hair|female__bob|gloves|female__blue|shorts|female__denim";
inline constexpr const char* kBo = "male|hair|male__spikes|gloves|male__grey|shorts|male__cargo";
inline constexpr const char* kCy = "female|hair|female__long|gloves|female__red|shorts|female__denim";

class CustomizerFixture : public test::WorldFixture {
protected:
    CustomizerFixture() { UsePlaceholderLook(world().AddSystem<CharacterAssemblyService>(kDatabase, 2)); }

    /// The roster saved as an earlier run left it: each (name, configuration), and the current name.
    void SavedEarlier(const std::vector<std::pair<std::string, std::string>>& characters, const std::string& current = {}) {
        VellPlayer* roster = Make("Earlier")->AddComponent<VellPlayer>();
        for (const auto& [name, config] : characters) {
            auto r = std::make_shared<samples::VellCharacterData>(name);
            r->SetCharacterModel(config.substr(0, config.find('|')));
            r->SetConfiguration(config);
            roster->AddCharacter(name, r);
        }
        roster->SaveCharacters();
        if (!current.empty()) PlayerPrefs::SetString("CurrentCharacterName", current);
        world().DestroyImmediate(&roster->GetGameObject());
    }
    /// The scene's three objects, started and settled.
    void Open(int frames = 12) {
        roster = Make("Player")->AddComponent<VellPlayer>();
        manager = Make("Manager")->AddComponent<VellCharacterCustomizerManager>();
        manager->SpawnLocation = {1, 0, 2};
        panel = Make("Panel")->AddComponent<CharacterCustomizerGUI>();
        StepFrames(frames);
    }
    /// Steps until the panel's controls are on again (a change has been shown).
    void Settle() {
        for (int i = 0; i < 30 && !panel->ControlsEnabled(); ++i) Step();
        ASSERT_TRUE(panel->ControlsEnabled());
    }
    std::string ShownConfig() const { return manager->Generator() ? manager->Generator()->GetConfig() : ""; }
    static Names RosterNames(const VellPlayer& r) {
        Names out;
        for (const auto& c : r.GetAllCharacters()) out.push_back(c->Name());
        return out;
    }
    /// The one character object the manager shows, placed and turned to face the camera.
    void ExpectShownAt(const Vector3& where) {
        GameObject* shown = manager->CharacterObject();
        ASSERT_NE(shown, nullptr);
        EXPECT_NEAR(math::Magnitude(shown->GetTransform().GetPosition() - where), 0.0f, 1e-5f);
        EXPECT_NEAR(shown->GetTransform().GetEulerAngles().y, 180.0f, 1e-3f);
        EXPECT_EQ(CharacterCount(), 1);
    }
    /// Built characters in the world: objects whose parts hang below them.
    int CharacterCount() {
        int n = 0;
        for (GameObject* go : world().GetAllObjects())
            if (!go->GetComponent<CharacterPart>() && go->GetTransform().GetChildCount() > 0 &&
                go->GetTransform().GetChild(0)->GetGameObject().GetComponent<CharacterPart>())
                ++n;
        return n;
    }

    VellPlayer* roster = nullptr;
    VellCharacterCustomizerManager* manager = nullptr;
    CharacterCustomizerGUI* panel = nullptr;
};

} // namespace customizertest
