/*
 * Rewrites the derby scene's JSON before it is instantiated, so the menus exist as real objects
 * from the scene's first frame. BuildWithMenus runs the sequence: load the template, let WithMenus
 * replace and add nodes, apply the test's own edit on top, instantiate, step one frame and then
 * take the manager singleton. The static helpers change the JSON tree and have no effect on a
 * scene already built. The accessors at the end read live objects, mostly through `manager`, so
 * they belong after the build.
 */
#pragma once
// The derby test scene with the pause menu, the instruction pages and the store pop-up from their
// templates, the can pop-ups and lesson texts in its effects pool, the sound events of the pause,
// the pop-ups and the menus, the Stitchy button, the power-up spinners and the camera's heights:
// what the pause, power-up and lesson tests build on.
#include <functional>
#include <string>

#include "DerbySceneFixture.h"
#include "engine/canvas/CanvasButton.h"
#include "engine/kit/KitManager.h"
#include "game/store/StorePopUpManager.h"

namespace derbytest {

// Tests derive from this and call BuildWithMenus in place of the base fixture's Build when they
// need the menus.
class DerbyMenusFixture : public DerbySceneFixture {
protected:
    // The result is a reference into the tree, so assigning to it changes the scene about to be
    // built. Both lookups are dereferenced unchecked: the tree must hold the manager's object and
    // component.
    static Json& ManagerJson(Json& root) { return *ComponentJson(*FindJson(root, "HRD_Manager_HomeRunDerby"), "HRD_Manager_HomeRunDerby"); }
    // Adds a sound event without clips to an existing group; a group name that matches no pool
    // adds nothing.
    static void AddSound(Json& root, const std::string& group, const std::string& event) {
        for (Json& pool : (*FindJson(root, "SoundManager"))["components"][0]["pools"])
            if (pool["groupName"] == group) {
                // The name and its event entry are pushed together, which keeps the two arrays the
                // same length and an event at the same index in both.
                pool["slugs"].push_back(event);
                pool["eventList"].push_back({{"soundEvents", Json::array()}});
            }
    }
    // The path and its number of copies share an index across two arrays, so they are appended
    // together. Appending leaves the index of the effects already listed unchanged.
    static void AddEffect(Json& root, const std::string& path, int copies) {
        Json& pool = (*FindJson(root, "EffectsPool"))["components"][0];
        pool["specialEffectsLibrary"].push_back(path);
        pool["numEachEffect"].push_back(copies);
    }

    /// Builds the scene with the menus, then `edit`, runs `beforeStart` (the scene awake, nothing
    /// started) and then the scene's first frame.
    HRD_Manager_HomeRunDerby& BuildWithMenus(const std::function<void(Json&)>& edit = {},
                                             const std::function<void()>& beforeStart = {}) {
        // Written only when the key is missing, so a test can store 0 before the build and have
        // the scene open on the instruction pages.
        if (!SecurePrefs::HasKey("TutorialFinished")) Store("TutorialFinished", 1);
        Json scene = scenes.LoadTemplate("derby/DerbyTestScene")->GetRoot();
        AddScoreContent(scene);
        WithMenus(scene);
        // Runs after WithMenus, so a test can override or erase what the menus put in, such as a
        // reference on the manager.
        if (edit) edit(scene);
        root = Instantiate(std::make_shared<Template>("derby/DerbyTestScene", scene));
        // The place for what the first frame already uses, such as a clip for music that starts
        // with the scene. `manager` is not yet set by this build.
        if (beforeStart) beforeStart();
        Step();
        manager = HRD_Manager_HomeRunDerby::Instance();
        return *manager;
    }
    // Works on the tree alone. References are made by id: an object or component gets an "id" here
    // and the manager's fields name it with "ref", so the two strings must be changed together.
    static void WithMenus(Json& root) {
        {
            Json& interface = *FindJson(root, "Interface");
            for (Json& c : interface["children"]) {
                // The node is replaced whole, so nothing of the scene's own node survives. The
                // array keeps its size during the loop, which keeps the iteration valid; additions
                // to it come later.
                if (c["name"] == "PauseMenu") c = {{"template", "derby/PauseMenu"}, {"id", "pauseMenu"}};
                else if (c["name"] == "TutorialManager")
                    c = {{"name", "TutorialParent"},
                         {"layer", 8},
                         {"position", {-1500, 0, 0}},
                         {"children", Json::array({{{"template", "derby/TutorialPages"}, {"id", "tutorial"}}})}};
            }
            for (const auto& [group, event] : {std::pair{"SFX", "SFX MenuClick"}, std::pair{"SFX", "SFX CanOpen"},
                                               std::pair{"Zip", "Zip Used"}, std::pair{"Zoom", "Zoom Used"},
                                               std::pair{"Crowd", "Crowd Belch"}})
                AddSound(root, group, event);
            AddEffect(root, "derby/p_Effect_PopUp_Zip", 1);
            AddEffect(root, "derby/p_Effect_PopUp_Zoom", 1);
            AddEffect(root, "tests/templates/derby/p_Effect_Text_NoLifetime", 3);
            Json& stitchy = *FindJson(root, "StitchySpecial");
            // Replaces the children the node had. Two ids are needed: the manager refers to the
            // button's object, while StitchySpecial refers to the CanvasButton component on it.
            stitchy["children"] = Json::array({{{"name", "StitchyButton"},
                                                {"id", "stitchyButton"},
                                                {"layer", 5},
                                                {"components", Json::array({{{"type", "RectTransform"}, {"sizeDelta", {80, 80}}},
                                                                            {{"type", "CanvasImage"}},
                                                                            {{"type", "CanvasButton"}, {"id", "stitchyCanvasButton"}}})}}});
            (*ComponentJson(stitchy, "StitchySpecial"))["stitchyButton"] = {{"ref", "stitchyCanvasButton"}};
            interface["children"].push_back({{"template", "templates/StorePopUp"}, {"id", "store"}});
            // The name doubles as the id of the rotating component, which is what the manager's
            // two effect fields point at. The renderer starts disabled, so a spinner is hidden
            // until it is used.
            for (const char* name : {"ZoomSpinner", "ZipSpinner"})
                interface["children"].push_back(
                    {{"name", name},
                     {"layer", 8},
                     {"components", Json::array({{{"type", "MeshRenderer"}, {"enabled", false}},
                                                 {{"type", "ZOB_RotatingMovement"}, {"id", name}, {"rotationVelocity", {0, 0, 90}}, {"rotationAxis", {0, 0, 1}}}})}});
            Json& m = ManagerJson(root);
            m["Button_Stitchy"] = {{"ref", "stitchyButton"}};
            m["pStorePopup"] = {{"ref", "store"}};
            m["ZoomUseEffect"] = {{"ref", "ZoomSpinner"}};
            m["ZipUseEffect"] = {{"ref", "ZipSpinner"}};
            // With these two heights a fruit at 10 is half way to 20 and lifts the camera by half
            // of 10, from 2 to 7.
            m["maxBallHeightForCamera"] = 20;
            m["maxCameraHeight"] = 10;
        }
    }

    TutorialManager& Tutorial() const { return *manager->tutorialManager; }
    ManagerPauseMenu& Menu() const { return *manager->pPauseMenu; }
    StorePopUpManager& StorePopUp() const { return *manager->pStorePopup; }
    // Looked up by name on each call, and usable while the button is inactive, which is when the
    // pause tests read its interactable flag.
    CanvasButton& StitchyButton() const { return *Find("StitchyButton")->GetComponent<CanvasButton>(); }
    bool Blocked() const { return KitManager::Instance()->IsInputBlocked(); }
};

} // namespace derbytest
