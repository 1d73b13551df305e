/*
 * Fills the end-of-game panel, animates its title and runs its buttons. Init copies the static
 * scores into members and texts, brings the panel to x = 0 and starts SlideTitle. The button
 * handlers light a splat and start ResultsPopupButtonPressed with a name. Its "End" branch hands
 * the score to the stats screen and loads the menu, so Init has to run before that button is used.
 */
#include "game/derby/ResultsPopupManager.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/kit/KitManager.h"
#include "engine/kit/KitVisibility.h"
#include "engine/kit/SpriteText.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/VellAnalyticsManager.h"
#include "framework/core/Vell_SoundManager.h"
#include "game/derby/ScoreManager.h"
#include "game/frontend/StatsScreenCanvasManager.h"
#include "game/profile/GameCenterOptions.h"
#include "game/profile/PlacementManager.h"

namespace game {

const engine::MessageTable& ResultsPopupManager::Messages() {
    // What the panel's buttons reach by name.
    static const auto table = engine::MessageTable::For<ResultsPopupManager>()
                                  .On("Button_Next", &ResultsPopupManager::Button_Next)
                                  .On("Button_GameCenter", &ResultsPopupManager::Button_GameCenter)
                                  .On("Button_Facebook", &ResultsPopupManager::Button_Facebook)
                                  .On("Button_Twitter", &ResultsPopupManager::Button_Twitter)
                                  .Routine("ResultsPopupButtonPressed", &ResultsPopupManager::ResultsPopupButtonPressed)
                                  .Build();
    return table;
}

// An unset or destroyed object is skipped, so the panel works without some of its decorations.
void ResultsPopupManager::Show(const engine::Ref<engine::GameObject>& go, bool show) {
    if (engine::GameObject* g = go.Get()) engine::SetRenderersEnabled(*g, show);
}

void ResultsPopupManager::Init() {
    std::vector<PlacementManager*> placements;
    GetGameObject().GetComponentsInChildren<PlacementManager>(placements, true);
    for (PlacementManager* p : placements) p->Place();
    // The record sprite is hidden along with the splats and shown again further down only if the
    // bests match, so this loop must come first.
    for (const auto* go : {&NewRecordSprite, &Splat1, &Splat2, &NextSplat, &GameCenterSplat, &TwitterSplat, &FacebookSplat})
        Show(*go, false);

    // The scores are copied once; the "End" button later hands over this copy, not whatever the
    // score manager holds by then.
    score = ScoreManager::Score();
    bestHitGame = ScoreManager::BestHitGame();
    bestHitEver = ScoreManager::BestHitEver(); // already updated: the score manager stores each best
    if (engine::SpriteText* t = CurrentPoints.Get()) t->SetText(std::to_string(score));
    if (engine::SpriteText* t = BestHitGame.Get()) t->SetText(std::to_string(bestHitGame));
    if (engine::SpriteText* t = BestHitEver.Get()) t->SetText(std::to_string(bestHitEver));
    // An equal best counts: a record matched, and 0 = 0 in a game without a hit.
    if (bestHitGame == bestHitEver) Show(NewRecordSprite, true);

    // Only x changes; the panel keeps its own height and depth.
    engine::Vector3 p = GetTransform().GetPosition();
    p.x = 0;
    GetTransform().SetPosition(p);
    // SlideTitle takes its start positions from the sprites as they stand, so it is started after
    // the panel has moved.
    StartCoroutine(SlideTitle());
}

engine::Routine ResultsPopupManager::SlideTitle() {
    // A missing sprite gets its end position as a harmless start value; the loop checks each
    // sprite again before moving it, so one destroyed during the slide is skipped too.
    const engine::Vector3 gameStart = GameSprite ? GameSprite->GetTransform().GetPosition() : kGameEnd;
    const engine::Vector3 overStart = OverSprite ? OverSprite->GetTransform().GetPosition() : kOverEnd;
    Vellora::Vell_SoundManager::PlayAudioClip("GamePlay GameOver");
    float t = 0;
    while (t < 1) {
        // Waiting before the first step leaves the sprites at their start positions until the end
        // of the frame.
        co_await engine::WaitForEndOfFrame();
        // The slide takes about 1 / kSlideRate seconds of game time. The clamp makes the last step
        // land exactly on the end positions: from t = 0.95 a step of 0.1 gives 1, not 1.05, and
        // the loop ends.
        t = std::min(1.0f, t + engine::Time::DeltaTime() * kSlideRate);
        if (engine::GameObject* g = GameSprite.Get()) g->GetTransform().SetPosition(glm::mix(gameStart, kGameEnd, t));
        if (engine::GameObject* o = OverSprite.Get()) o->GetTransform().SetPosition(glm::mix(overStart, kOverEnd, t));
    }
    // The splats and the impact sound wait until both title halves have arrived.
    Show(Splat1, true);
    Show(Splat2, true);
    Vellora::Vell_SoundManager::PlayAudioClip("Collide Bruise");
}

void ResultsPopupManager::Button_Next() {
    Show(NextSplat, true);
    StartCoroutine(ResultsPopupButtonPressed("End"));
}

void ResultsPopupManager::Button_GameCenter() {
    Show(GameCenterSplat, true);
    StartCoroutine(ResultsPopupButtonPressed("GameCenter"));
}

void ResultsPopupManager::Button_Facebook() {
    Show(FacebookSplat, true);
    StartCoroutine(ResultsPopupButtonPressed("Facebook"));
}

void ResultsPopupManager::Button_Twitter() {
    Show(TwitterSplat, true);
    StartCoroutine(ResultsPopupButtonPressed("Twitter"));
}

// The name is taken by value, since it must stay valid across the waits after the caller has
// returned.
engine::Routine ResultsPopupManager::ResultsPopupButtonPressed(std::string buttonName) {
    if (buttonName == "End") {
        // A second press would hand the score over and load the menu twice.
        if (m_ending) co_return;
        // Set before the wait, because a second press could arrive during the delay.
        m_ending = true;
        Vellora::Vell_SoundManager::PlayAudioClip("SFX MenuClick");
        co_await engine::WaitForSeconds(kPressDelay);
        // The score goes into a static before the load, since this panel's own members may not
        // survive the change of scene.
        StatsScreenCanvasManager::savedNewExperience = score;
        engine::SceneManager::LoadScene(kMenuSceneIndex);
    } else if (buttonName == "GameCenter") {
        if (!engine::KitManager::Exists()) co_return;
        Vellora::Vell_SoundManager::PlayAudioClip("SFX MenuClick");
        co_await engine::WaitForSeconds(kPressDelay);
        // The splat stays lit through the delay as feedback for the press and goes out before Game
        // Center is opened.
        Show(GameCenterSplat, false);
        if (Vellora::VellAnalyticsManager::IsInit()) Vellora::VellAnalyticsManager::LogEvent("m_Results_GameCenter");
        GameCenterOptions::OpenGameCenterToDefault();
    }
}

void ResultsPopupManager::PostingSuccess(engine::GameObject*, const std::string&) {
    engine::Log("SUCCEEDED posting");
    // An empty shareType means there is no share type to report, so the result goes only to the
    // log.
    if (Vellora::VellAnalyticsManager::IsInit() && !shareType.empty())
        Vellora::VellAnalyticsManager::LogEventWithParameters("m_Results_ShareSuccess", {{"Type", shareType}});
}

void ResultsPopupManager::PostingFailure(engine::GameObject*, const std::string&) {
    engine::Log("FAILED posting");
    // Uses the same condition as the success case, so failures are counted under the same "Type"
    // values and the two events can be compared.
    if (Vellora::VellAnalyticsManager::IsInit() && !shareType.empty())
        Vellora::VellAnalyticsManager::LogEventWithParameters("m_Results_ShareFail", {{"Type", shareType}});
}

} // namespace game
