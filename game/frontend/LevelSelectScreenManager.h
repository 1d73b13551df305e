#pragma once
/// Park selection: a carousel of park icons over the main menu, one centred at a time, moved by
/// two arrows or a horizontal swipe in slides of 0.75 s during which input is blocked. A park
/// opens at a player level; a locked one shows its padlock and ignores presses. Choosing an open
/// park hands it to the level manager, which starts loading the derby, and puts the ball icon
/// over that load. The centred park is kept across visits and games.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/kit/KitManager.h"
#include "engine/scene/Template.h"
#include "framework/input/BasicSwipeGestureRecognizer.h"
#include "game/frontend/ParkIcon.h"

namespace game {

class LevelSelectScreenManager : public engine::Behaviour {
    FD_MESSAGES(LevelSelectScreenManager)
public:
    static inline const engine::Vector3 kIconPosition{0, -190, 0};

    /// Index of the centred park; kept across scenes and visits.
    static inline int CurrentlySelectedLevel = 0;

    engine::Ref<engine::KitManager> uiManager;
    /// The parks in carousel order: element i is park i + 1.
    std::vector<engine::Ref<ParkIcon>> LevelIcons;
    engine::Ref<Vellora::Vell_SwipeGestureRecognizer> LeftSwipe;
    engine::Ref<Vellora::Vell_SwipeGestureRecognizer> RightSwipe;
    engine::Ref<engine::GameObject> LeftButton;
    engine::Ref<engine::GameObject> RightButton;
    engine::Ref<engine::GameObject> LoadingLabel; // held for the scene; nothing uses it
    engine::TemplateRef pGUI_ZestleLoadingIcon;
    engine::Vector3 LeftWaypoint{-1000, 0, 0};
    engine::Vector3 RightWaypoint{1000, 0, 0};
    float MoveDuration = 0.75f;

    void Show();
    void Hide();
    /// Removes the padlocks of the open parks; never puts one back.
    void CheckParkUnlocks();
    /// Both swipe recognisers' handler: a swipe to the right brings in the previous park.
    void Swipe(Vellora::Vell_GestureRecognizer& gesture);
    void LeftButtonPressed();
    void RightButtonPressed();
    /// Starts park `levelNum` (counted from 1) when it is open.
    void LevelSelected(int levelNum);
    void Level1Selected() { LevelSelected(1); }
    void Level2Selected() { LevelSelected(2); }
    void Level3Selected() { LevelSelected(3); }
    void Level4Selected() { LevelSelected(4); }

    engine::Routine MoveLeftRoutine();
    engine::Routine MoveRightRoutine();
    /// Runs the screen fader's level transition into the derby; nothing starts it.
    engine::Routine StartLevelRoutine();

    /// The swipe handlers are joined (the screen is shown).
    bool IsListening() const { return m_leftToken != 0 || m_rightToken != 0; }

    void Start() override;
    void OnDestroy() override;

private:
    int LastIndex() const { return int(LevelIcons.size()) - 1; }
    /// A centred index outside the icons (a scene with fewer parks) is brought back inside them.
    void ClampSelection();
    void SetBlocked(bool blocked);
    bool IsBlocked() const;
    engine::Routine Slide(ParkIcon* leaving, ParkIcon* arriving, engine::Vector3 leaveTo, engine::Vector3 arriveFrom);
    void LeaveSwipes();

    engine::EventToken m_leftToken = 0;
    engine::EventToken m_rightToken = 0;
};

/// The PARKS button's call: a kit button's message does not reach an object that is inactive, as
/// the park selection screen is until it is shown, so the button calls the screen from here.
class OpenParkSelection : public engine::Behaviour {
    FD_MESSAGES(OpenParkSelection)
public:
    engine::Ref<LevelSelectScreenManager> screen;

    void Open();
};

} // namespace game
