/*
 * Runs the park carousel and starts the chosen park. An arrow press or swipe blocks input, changes
 * the static selected index and starts a slide routine, which works out the two moving icons from
 * the new index and lifts the block when it ends. Show joins the swipe handlers, and Hide and
 * OnDestroy remove them through the same token cleanup. Choosing an open park also blocks input,
 * then creates the loading icon, selects the level and tells the icon to start.
 */
#include "game/frontend/LevelSelectScreenManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Check.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/Instantiate.h"
#include "game/derby/LevelManager.h"
#include "game/frontend/FrontendShared.h"
#include "game/frontend/LoadingIconManager.h"
#include "game/frontend/LoadingScreenManager.h"
#include "game/frontend/Vell_ScreenFader.h"
#include "game/profile/Player.h"

namespace game {

namespace {
const engine::Vector3 kCentre{0, 0, 0};
} // namespace

const engine::MessageTable& LevelSelectScreenManager::Messages() {
    using M = LevelSelectScreenManager;
    // Built once, on the first call. The Routine names must match the strings given to
    // StartCoroutine in the button handlers, or the slides are not found.
    static const auto table = engine::MessageTable::For<M>()
                                  .On("Show", &M::Show)
                                  .On("Hide", &M::Hide)
                                  .On("LeftButtonPressed", &M::LeftButtonPressed)
                                  .On("RightButtonPressed", &M::RightButtonPressed)
                                  .On("Level1Selected", &M::Level1Selected)
                                  .On("Level2Selected", &M::Level2Selected)
                                  .On("Level3Selected", &M::Level3Selected)
                                  .On("Level4Selected", &M::Level4Selected)
                                  .Routine("MoveLeftRoutine", &M::MoveLeftRoutine)
                                  .Routine("MoveRightRoutine", &M::MoveRightRoutine)
                                  .Routine("StartLevelRoutine", &M::StartLevelRoutine)
                                  .Build();
    return table;
}

void LevelSelectScreenManager::Start() {
    ClampSelection();
    if (LevelIcons.empty() || !LevelIcons[0]) return;
    const engine::Vector3 first = LevelIcons[0]->GetTransform().GetLocalPosition();
    // Lines the icons up with a selection kept from an earlier visit. With index 2, icons 0 and 1
    // go to the left waypoint's x and icon 2 to x 0, while later icons keep their scene positions.
    // Height and depth come from the first icon.
    for (int i = 0; i <= CurrentlySelectedLevel; ++i) {
        if (ParkIcon* icon = LevelIcons[size_t(i)].Get())
            icon->GetTransform().SetLocalPosition({i < CurrentlySelectedLevel ? LeftWaypoint.x : 0.0f, first.y, first.z});
    }
}

void LevelSelectScreenManager::ClampSelection() {
    // With no icons LastIndex is -1, and clamp needs an upper bound not below the lower one, so
    // the inner max makes the range 0 to 0.
    CurrentlySelectedLevel = std::clamp(CurrentlySelectedLevel, 0, std::max(0, LastIndex()));
}

void LevelSelectScreenManager::SetBlocked(bool blocked) {
    if (engine::KitManager* kit = uiManager.Get()) kit->SetInputBlocked(blocked);
}

bool LevelSelectScreenManager::IsBlocked() const {
    const engine::KitManager* kit = uiManager.Get();
    // Without a kit manager input counts as unblocked, so swipes still work.
    return kit && kit->IsInputBlocked();
}

void LevelSelectScreenManager::Show() {
    CheckParkUnlocks();
    // A second Show on a shown screen must not join the swipes twice (each swipe would count twice).
    if (!IsListening()) {
        // The handler holds a reference instead of a bare this, and tests it on every swipe before
        // using the screen.
        engine::Ref<LevelSelectScreenManager> self(this);
        auto handler = [self](Vellora::Vell_GestureRecognizer& g) {
            if (LevelSelectScreenManager* screen = self.Get()) screen->Swipe(g);
        };
        if (LeftSwipe) m_leftToken = LeftSwipe->gestureRecognizerEventHandler.Subscribe(handler);
        if (RightSwipe) m_rightToken = RightSwipe->gestureRecognizerEventHandler.Subscribe(handler);
    }
    GetGameObject().SetActive(true);
    ClampSelection();
    // Only hides arrows that lead nowhere; the button handlers show them again once a move makes
    // room. With a single park both are hidden.
    if (CurrentlySelectedLevel == 0) Activate(LeftButton.Get(), false);
    if (CurrentlySelectedLevel == LastIndex()) Activate(RightButton.Get(), false);
}

void LevelSelectScreenManager::Hide() {
    LeaveSwipes();
    GetGameObject().SetActive(false);
}

void LevelSelectScreenManager::LeaveSwipes() {
    if (m_leftToken && LeftSwipe) LeftSwipe->gestureRecognizerEventHandler.Unsubscribe(m_leftToken);
    if (m_rightToken && RightSwipe) RightSwipe->gestureRecognizerEventHandler.Unsubscribe(m_rightToken);
    // Zeroed tokens make a repeated call harmless and turn IsListening false, so the next Show
    // subscribes again.
    m_leftToken = m_rightToken = 0;
}

void LevelSelectScreenManager::OnDestroy() { LeaveSwipes(); }

void LevelSelectScreenManager::CheckParkUnlocks() {
    for (const engine::Ref<ParkIcon>& icon : LevelIcons)
        if (icon && icon->IsOpen()) Activate(icon->LockIcon.Get(), false);
}

void LevelSelectScreenManager::Swipe(Vellora::Vell_GestureRecognizer& gesture) {
    // Tested here because the button handlers called below do not look at the block themselves.
    if (IsBlocked()) return;
    const auto& touches = gesture.gestureTouches();
    if (touches.empty() || !touches[0]) return;
    // The direction comes from the first touch's movement, not from which recogniser fired. A
    // movement of exactly zero counts as leftward and brings in the next park.
    if (touches[0]->deltaPosition.x > 0) LeftButtonPressed();
    else RightButtonPressed();
}

void LevelSelectScreenManager::LeftButtonPressed() {
    if (CurrentlySelectedLevel <= 0) return;
    SetBlocked(true);
    // The index changes before the routine starts, because the routine reads it as the arriving
    // park.
    --CurrentlySelectedLevel;
    StartCoroutine("MoveLeftRoutine");
    if (CurrentlySelectedLevel == 0) Activate(LeftButton.Get(), false);
    if (CurrentlySelectedLevel != LastIndex()) Activate(RightButton.Get(), true);
}

void LevelSelectScreenManager::RightButtonPressed() {
    if (CurrentlySelectedLevel >= LastIndex()) return;
    SetBlocked(true);
    ++CurrentlySelectedLevel;
    StartCoroutine("MoveRightRoutine");
    if (CurrentlySelectedLevel != 0) Activate(LeftButton.Get(), true);
    if (CurrentlySelectedLevel == LastIndex()) Activate(RightButton.Get(), false);
}

engine::Routine LevelSelectScreenManager::MoveLeftRoutine() {
    // The index is already the new one. Going from park index 2 to 1, icon 2 leaves to the right
    // and icon 1 comes in from the left.
    const int i = CurrentlySelectedLevel;
    return Slide(LevelIcons[size_t(i + 1)].Get(), LevelIcons[size_t(i)].Get(), RightWaypoint, LeftWaypoint);
}

engine::Routine LevelSelectScreenManager::MoveRightRoutine() {
    // Mirror of the left move: going from 1 to 2, icon 1 leaves to the left and icon 2 comes in
    // from the right.
    const int i = CurrentlySelectedLevel;
    return Slide(LevelIcons[size_t(i - 1)].Get(), LevelIcons[size_t(i)].Get(), LeftWaypoint, RightWaypoint);
}

engine::Routine LevelSelectScreenManager::Slide(ParkIcon* leaving, ParkIcon* arriving, engine::Vector3 leaveTo,
                                                engine::Vector3 arriveFrom) {
    // Held as references and looked up again after each wait, since an icon may go away during the
    // slide; the other one still finishes.
    const engine::Ref<ParkIcon> current(leaving), next(arriving);
    const float delta = 1.0f / MoveDuration;
    float t = 0;
    while (t < 1) {
        co_await engine::WaitForEndOfFrame();
        // Progress grows by frame time over duration: at 0.75 s, a frame of 0.03 s adds 0.04, so
        // the slide takes about 25 frames.
        t += engine::Time::DeltaTime() * delta;
        if (ParkIcon* c = current.Get()) c->GetTransform().SetLocalPosition(engine::math::Lerp(kCentre, leaveTo, t));
        if (ParkIcon* n = next.Get()) n->GetTransform().SetLocalPosition(engine::math::Lerp(arriveFrom, kCentre, t));
    }
    // Pairs with the block set by the button handler.
    SetBlocked(false);
}

void LevelSelectScreenManager::LevelSelected(int levelNum) {
    // Park 3 is element 2. A number outside the list, or an empty slot, gives null and ends in the
    // warning.
    const int index = levelNum - 1;
    const ParkIcon* icon = index >= 0 && index <= LastIndex() ? LevelIcons[size_t(index)].Get() : nullptr;
    WARN_FAIL_IF(!icon, "WARNING: (" + GetName() + ") there is no park icon for park " + std::to_string(levelNum) +
                            "; the press is ignored",
                 this);
    if (!icon->IsOpen()) return;
    // Tested before the block: without the icon nothing would ever lift it.
    FAIL_IF(!pGUI_ZestleLoadingIcon,
            "ERROR: (" + GetName() + ") LevelSelectScreenManager needs pGUI_ZestleLoadingIcon; park " +
                std::to_string(levelNum) + " is not started",
            this);
    SetBlocked(true);
    engine::GameObject* made = engine::Instantiate(pGUI_ZestleLoadingIcon, kIconPosition, engine::Quaternion(1, 0, 0, 0));
    // The park is selected before StartLoad runs on the icon. If the copy has no
    // LoadingIconManager, the park is still selected and only that call is skipped.
    LevelManager::SelectLevel(levelNum);
    if (LoadingIconManager* loading = made ? made->GetComponent<LoadingIconManager>() : nullptr) loading->StartLoad();
}

engine::Routine LevelSelectScreenManager::StartLevelRoutine() {
    Vell_ScreenFader* fader = Vell_ScreenFader::instance();
    if (!fader) co_return;
    // The fade is started on the fader itself, and this routine merely waits for it to finish.
    const engine::Coroutine transition = fader->StartCoroutine(fader->LevelTransitionFade(LoadingScreenManager::kDerbyScene));
    co_await transition;
}

const engine::MessageTable& OpenParkSelection::Messages() {
    static const auto table = engine::MessageTable::For<OpenParkSelection>().On("Open", &OpenParkSelection::Open).Build();
    return table;
}

void OpenParkSelection::Open() {
    if (LevelSelectScreenManager* s = screen.Get()) s->Show();
}

} // namespace game
