/*
 * Turns the derby's field events into points, records, texts and pop-ups. Landings, strikes, skips
 * and the game's end arrive through static events joined in OnEnable, target hits through events
 * joined in Start. A landing updates the totals first, then the bests, then the achievements and
 * the score text, because each later step reads what the earlier ones wrote. Pop-ups run as
 * routines that take turns through the derby's PopupShowing flag and check the skip state again
 * after waiting. ResetCurrentHit must run before each pitch, since no event handler here clears
 * that pitch's points.
 */
#include "game/derby/ScoreManager.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/kit/PackedSprite.h"
#include "engine/kit/SpriteText.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/services/GameServices.h"
#include "framework/animation/VellLinearBezierPath.h"
#include "framework/animation/VellPathAnimator.h"
#include "game/derby/CameraManager.h"
#include "game/derby/HRD_Manager_HomeRunDerby.h"
#include "game/derby/Managers.h"
#include "game/derby/effects/HRD_EffectsManager.h"
#include "game/derby/effects/ZOB_SpecialEffect.h"
#include "game/derby/targets/BonusPointEventArgs.h"
#include "game/derby/targets/HRD_Gizmo_BonusPointTarget.h"
#include "game/derby/targets/ScoreCollectible.h"
#include "game/profile/GameCenterOptions.h"
#include "game/profile/Player.h"

namespace game {

namespace {
using Derby = HRD_Manager_HomeRunDerby;
const engine::Quaternion kNoTurn{1, 0, 0, 0};
} // namespace

// ---- statics --------------------------------------------------------------------------------------

const std::string& ScoreManager::AchievementId(Achievement a) {
    // The score manager's rows take the first places of the configured list.
    return GameCenterOptions::AchievementIDs[std::size_t(a)];
}

// A missing key reads as "0", so a new player gets no warning. The number must fill the whole
// text: "120" gives 120, while "120 ", "+120", an empty text or a value too large for 64 bits
// gives 0.
std::int64_t ScoreManager::BestHitEver() {
    const std::string stored = engine::SecurePrefs::GetString(kBestHitKey, "0");
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(stored.data(), stored.data() + stored.size(), value);
    if (ec != std::errc() || end != stored.data() + stored.size()) {
        engine::LogWarning("WARNING: (ScoreManager) the stored BestHit, \"" + stored +
                           "\", is not a whole number; it reads as 0");
        return 0;
    }
    return value;
}

// Stores whatever it is given, even a lower value; HitBallDistance compares with the old best
// before calling. Decimal text keeps all 64 bits and is the form BestHitEver parses.
void ScoreManager::SetBestHitEver(std::int64_t value) {
    engine::SecurePrefs::SetString(kBestHitKey, std::to_string(value));
}

// Covers only the statics. The hit and strike counts belong to the object, and the stored best in
// the preferences is left alone.
void ScoreManager::ResetStatics() {
    score = distanceTotal = currentHit = bestHitGame = 0;
    replaying = false;
}

int ScoreManager::DetermineLanguage() {
    // The system's language as its locale names it ("ja_JP.UTF-8").
    const char* locale = nullptr;
    // The order is the precedence POSIX gives these variables, so the first one set wins. An empty
    // variable counts as unset and the search goes on.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(name); v && *v) {
            locale = v;
            break;
        }
    // Two letters are enough to tell the languages apart: "es_MX.UTF-8" becomes "es" and returns
    // 2. A shorter name such as "C" stays whole and returns 0, as does having no locale.
    const std::string language = locale ? std::string(locale).substr(0, 2) : "";
    if (language == "ja") return 1;
    if (language == "es") return 2;
    return 0;
}

// ---- life -----------------------------------------------------------------------------------------

void ScoreManager::LogScoreError(const std::string& message) const {
    // The parenthesis opened here is closed by the message, so every caller starts its text with
    // ")".
    engine::LogError("ERROR: (" + GetName() + message, this);
}

void ScoreManager::WarnOnce(const std::string& cause, const std::string& text) {
    // insert reports true only for a cause not yet in the set. The cause is the key, not the text,
    // so two places that pass "pool" share one warning.
    if (m_warned.insert(cause).second) engine::LogWarning("WARNING: (" + GetName() + ") " + text, this);
}

void ScoreManager::Start() {
    // The totals are static: a restart from the pause menu never raised GameFinished.
    ResetStatics();
    // Without a derby manager the three limits fall back to 0. That is logged as an error but
    // stops nothing: the strikes left then show as 0 and a hit of any length above 0 passes the
    // home-run test.
    Derby* derby = Managers::ManagerHomeRunDerby();
    numEndGameStrikes = derby ? derby->NumEndGameStrikes() : 0;
    if (numEndGameStrikes == 0) LogScoreError(") unable to determine the number of strikes in a game");
    distanceForHomeRun = derby ? derby->DistanceForHomeRun() : 0;
    if (distanceForHomeRun == 0) LogScoreError(") unable to determine distance for a homerun");
    distanceToBackWall = derby ? derby->DistanceToBackWall() : 0;
    if (distanceToBackWall == 0) LogScoreError(") unable to determine distance to back wall");

    for (engine::GameObject* go : GetWorld().FindGameObjectsWithTag(HRD_Gizmo_BonusPointTarget::kTargetTag)) {
        // A tagged object without a target (the power-up cans) has no points to give.
        HRD_Gizmo_BonusPointTarget* target = go->GetComponent<HRD_Gizmo_BonusPointTarget>();
        if (!target) continue;
        pointTargets.emplace_back(go);
        // The handler captures this object, so the subscription must end before the object does.
        // The token is kept beside a reference to its target so that OnDestroy can find both.
        const engine::EventToken token = target->CollisionEnteredZone.Subscribe(
            [this](engine::GameObject* sender, const BonusPointEventArgs& e) { BallHitBonusPointTarget(sender, e); });
        m_targetLinks.push_back({engine::Ref<HRD_Gizmo_BonusPointTarget>(target), token});
    }
    // The texts come last because the strikes text needs the limit read above. Refreshing the
    // score also submits the lifetime achievements, so they are reported once before the first
    // pitch.
    RefreshStrikeText();
    RefreshScoreText();
}

// The joined flag keeps a second enable from subscribing twice, which would count every hit
// double. The order of this list is the order of the indices in OnDisable; a new event needs a
// matching line there and a larger token array.
void ScoreManager::OnEnable() {
    if (m_joined) return;
    m_tokens = {Derby::HitBallDistance.Subscribe([this](int d, engine::Vector3 at) { HitBallDistance(d, at); }),
                Derby::StartPitch.Subscribe([this] { StartPitch(); }),
                Derby::Strike.Subscribe([this] { Strike(); }),
                Derby::SkipPressed.Subscribe([this] { SkipPressed(); }),
                Derby::GameFinished.Subscribe([this] { GameFinished(); }),
                Derby::RestartGame.Subscribe([this] { RestartGame(); })};
    m_joined = true;
}

// Leaves only the static derby events. The target subscriptions made in Start last until
// OnDestroy, so a disabled score manager still hears target hits.
void ScoreManager::OnDisable() {
    if (!m_joined) return;
    Derby::HitBallDistance.Unsubscribe(m_tokens[0]);
    Derby::StartPitch.Unsubscribe(m_tokens[1]);
    Derby::Strike.Unsubscribe(m_tokens[2]);
    Derby::SkipPressed.Unsubscribe(m_tokens[3]);
    Derby::GameFinished.Unsubscribe(m_tokens[4]);
    Derby::RestartGame.Unsubscribe(m_tokens[5]);
    m_joined = false;
}

void ScoreManager::OnDestroy() {
    // The static events outlive this object and their handlers hold its address, so they are left
    // here even if no disable came first. After a disable the joined flag makes this call do
    // nothing.
    OnDisable();
    for (const TargetLink& link : m_targetLinks)
        if (HRD_Gizmo_BonusPointTarget* target = link.target.Get()) target->CollisionEnteredZone.Unsubscribe(link.token);
    m_targetLinks.clear();
    score = 0;
    distanceTotal = 0;
}

// ---- texts and the marker ------------------------------------------------------------------------

void ScoreManager::RefreshStrikeText() {
    engine::SpriteText* text = text_Strikes.Get();
    if (!text) return WarnOnce("text_Strikes", "has no strikes text; the strikes left are not shown");
    // With a limit of 10 and 3 strikes the text is "7". Strikes beyond the limit show 0 rather
    // than a negative number.
    text->SetText(std::to_string(std::clamp(numEndGameStrikes - numStrikes, 0, 999)));
}

void ScoreManager::RefreshScoreText() {
    // Comes before the text lookup, so achievements are still submitted in a scene that has no
    // score text.
    CheckScoreAchievements();
    engine::SpriteText* text = text_Score_GamePlay.Get();
    if (!text) return WarnOnce("text_Score_GamePlay", "has no score text; the score is not shown");
    text->SetText(std::to_string(score));
}

void ScoreManager::MoveLongDistanceMarker(float location) {
    engine::GameObject* marker = longDistanceMarker.Get();
    if (!marker) return WarnOnce("longDistanceMarker", "has no long-distance marker; the longest hit is not marked");
    // Only x follows the hit, 2 units short of the landing: a ball down at x 120 puts the marker
    // at 118. Height and depth are fixed.
    marker->GetTransform().SetPosition({location - 2, -5.8f, -6.5f});
}

// Callers must accept null: the pool, its text template or a free copy may be lacking. The first
// two are checked here so that each is warned about only once.
engine::SpriteText* ScoreManager::SpawnText(const std::string& label, const engine::Vector3& at,
                                            const engine::Color& color, float size, float life) {
    HRD_EffectsManager* pool = HRD_EffectsManager::instance();
    if (!pool) {
        WarnOnce("pool", "has no derby effects pool; its texts and pop-ups are not shown");
        return nullptr;
    }
    if (!pool->ContainsEffect(pool->effectTextString)) {
        WarnOnce("text template", "the effects pool has no " + pool->effectTextString + "; the texts are not shown");
        return nullptr;
    }
    return pool->SpawnTextEffect(label, at, color, size, life); // none when no copy is free (the pool says so)
}

void ScoreManager::ShowHitTexts(const std::string& distanceLabel, const std::string& pointsLabel) {
    engine::SpriteText* d = SpawnText(distanceLabel, distanceEffectLocation, colorDistance, kTextSize, kTextLife);
    engine::SpriteText* p = SpawnText(pointsLabel, scoreEffectLocation, colorDistance, kTextSize, kTextLife);
    // The references let SkipPressed remove the texts early and tell Strike whether a landed hit's
    // pair is still showing. Either may be null when its text could not be spawned.
    distanceText = d ? &d->GetGameObject() : nullptr;
    pointsText = p ? &p->GetGameObject() : nullptr;
    // A newer pair is forgotten 3 s after it was shown, not when an older pair's wait ends.
    if (m_textWait) StopCoroutine(m_textWait);
    m_textWait = {};
    // One spawned text is enough to need the wait. With neither there is nothing to forget, and
    // the handle stays empty.
    if (d || p) m_textWait = StartCoroutine(WaitForTexts());
}

engine::Routine ScoreManager::WaitForTexts() {
    co_await engine::WaitForSeconds(kTextLife);
    distanceText.Reset(); // the texts despawn themselves at the end of their life
    pointsText.Reset();
}

// ---- achievements --------------------------------------------------------------------------------

void ScoreManager::CheckScoreAchievements() {
    const auto submit = [](Achievement a, float value) { GameCenterOptions::SubmitAchievement(AchievementId(a), value); };
    // The limits are exclusive: a score of exactly 1000 submits nothing, 1001 does. A score above
    // 10000 submits all three, and does so again at every refresh.
    if (score > 1000) submit(Achievement::GameScore1000, 1);
    if (score > 5000) submit(Achievement::GameScore5000, 1);
    if (score > 10000) submit(Achievement::GameScore10000, 1);
    // Converted to float before dividing so that the progress is a fraction: 12500 of 25000
    // submits 0.5. Nothing caps it, so 50000 submits 2.
    const float lifetime = float(Player::LifetimeScore());
    submit(Achievement::LifetimeScore25000, lifetime / 25000.0f);
    submit(Achievement::LifetimeScore75000, lifetime / 75000.0f);
    submit(Achievement::LifetimeScore150000, lifetime / 150000.0f);
}

void ScoreManager::CheckDistanceAchievements(int distance) {
    const auto submit = [](Achievement a, float value) { GameCenterOptions::SubmitAchievement(AchievementId(a), value); };
    if (distance <= 50 && !Derby::IsFoulBall) submit(Achievement::ShortFairHit, 1);
    if (distance >= 210 && distance <= 215) submit(Achievement::Hit210To215, 1);
    // Reaching the distance is enough here, whereas the bonus points in HitBallDistance need more
    // than it.
    if (float(distance) >= distanceForHomeRun) submit(Achievement::HomeRun, 1);
    // With the back wall at 400 feet this starts at 380.
    if (float(distance) >= distanceToBackWall - 20) submit(Achievement::NearBackWall, 1);
    // The game's total and the lifetime distance already include this hit, because HitBallDistance
    // adds it before calling. Checking first would report each achievement one hit late.
    if (distanceTotal > 1000) submit(Achievement::GameDistance1000, 1);
    if (distanceTotal > 1800) submit(Achievement::GameDistance1800, 1);
    if (distanceTotal > 4790) submit(Achievement::GameDistance4790, 1);
    if (distanceTotal > 8000) submit(Achievement::GameDistance8000, 1);
    const float lifetime = float(Player::LifetimeDistance());
    submit(Achievement::LifetimeDistance3000, lifetime / 3000.0f);
    submit(Achievement::LifetimeDistance49104, lifetime / 49104.0f);
    submit(Achievement::LifetimeDistance127852, lifetime / 127852.0f);
    submit(Achievement::LifetimeDistance394439, lifetime / 394439.0f);
    submit(Achievement::ZipDistance5000, float(Player::ZipDistance()) / 5000.0f);
    submit(Achievement::ZoomDistance5000, float(Player::ZoomDistance()) / 5000.0f);
}

// ---- a landed hit, a strike ------------------------------------------------------------------------

void ScoreManager::HitBallDistance(int distance, engine::Vector3 location) {
    // A replayed hit lands like a real one; leaving here keeps it from being counted, scored and
    // added to the lifetime totals again.
    if (replaying) return;
    ++numHits;
    // Strictly longer, so a hit that only equals the longest leaves the marker where it is.
    if (longestHitDistance < distance) {
        longestHitDistance = distance;
        MoveLongDistanceMarker(location.x);
    }
    if (float(distance) > distanceForHomeRun) { // exactly at the fence is no home run
        score += kHomeRunBonus;                  // the bonus never reaches the lifetime score
        currentHit += kHomeRunBonus;
        if (!isSkippingHitEnd) StartCoroutine(HomeRunPopUp());
    }
    distanceTotal += distance;
    Player::SetLifetimeDistance(Player::LifetimeDistance() + distance);
    // Whole-number division drops the odd foot. With the home-run distance at 300, a hit of 301
    // feet earns 150 points plus the bonus of 50, 200 in all.
    const int points = distance / 2;
    score += points;
    Player::SetLifetimeScore(Player::LifetimeScore() + points);
    currentHit += points;
    // The pitch's points may already hold targets struck during the flight, so the comparison
    // covers more than the distance.
    if (currentHit > bestHitGame) {
        bestHitGame = currentHit;
        // The stored best is read only when the game's best has risen. A pitch that does not beat
        // the game's best cannot set a record.
        if (bestHitGame > BestHitEver()) SetBestHitEver(bestHitGame);
    }
    CheckDistanceAchievements(distance);
    RefreshScoreText();
    distanceString = std::to_string(distance) + " FT";
    // The points text shows the whole pitch so far, with the bonus and any target points, not just
    // half the distance.
    if (!isSkippingHitEnd) ShowHitTexts(distanceString, std::to_string(currentHit));
}

// The strike is counted and shown before the skip is checked, so skipping the display never saves
// a strike.
void ScoreManager::Strike() {
    ++numStrikes;
    RefreshStrikeText();
    if (isSkippingHitEnd) return;
    StartCoroutine(OutPopUp());
    // A miss has no texts of its own; a landed hit's are still up.
    if (!distanceText && !pointsText) ShowHitTexts("0 FT", "0");
}

// ---- pop-ups ---------------------------------------------------------------------------------------

engine::Routine ScoreManager::HomeRunPopUp() { return PopUp(kHomeRunPopUp); }

engine::Routine ScoreManager::OutPopUp() { return PopUp(kOutPopUp); }

// PopupShowing works as a lock with one holder: a pop-up that finds it set looks again each frame
// until it is free. The name is taken by value because the routine outlives the call that started
// it.
engine::Routine ScoreManager::PopUp(std::string effectName) {
    while (Derby::PopupShowing) co_await engine::WaitForNextFrame();
    // A skip while this pop-up waited its turn: nothing more shows in this pitch.
    if (isSkippingHitEnd) co_return;
    // A pop-up that cannot show must never hold the flag: the pitch loop and the game over wait on it.
    ZOB_EffectsManager* pool = ZOB_EffectsManager::instance();
    if (!pool) {
        WarnOnce("pool", "has no derby effects pool; its texts and pop-ups are not shown");
        co_return;
    }
    if (!pool->ContainsEffect(effectName)) {
        WarnOnce(effectName, "the effects pool has no " + effectName + "; the pop-up is not shown");
        co_return;
    }
    ZOB_SpecialEffect* effect = pool->SpawnEffect(effectName, popUpEffectLocation, kNoTurn);
    if (!effect) co_return; // every copy in use (the pool says so)
    // Kept so that SkipPressed can despawn the pop-up before its time is up.
    popupSprite = effect;
    Derby::PopupShowing = true;
    // Suppose the count is 4 here, a skip makes it 5 and a later pop-up takes the flag. When this
    // wait ends, 4 no longer matches 5 and the later pop-up keeps its flag.
    const int serial = m_skipSerial;
    co_await engine::WaitForSeconds(effect->MaxLife());
    // A skip in the meantime cleared the flag; it may belong to another pop-up by now.
    if (serial == m_skipSerial) Derby::PopupShowing = false;
}

// The skip lasts until StartPitch. Until then landings and strikes still score but show nothing,
// and pop-ups waiting their turn end without spawning.
void ScoreManager::SkipPressed() {
    isSkippingHitEnd = true;
    ++m_skipSerial;
    for (engine::Ref<engine::GameObject>* text : {&distanceText, &pointsText}) {
        if (engine::GameObject* go = text->Get())
            if (ZOB_SpecialEffect* effect = go->GetComponent<ZOB_SpecialEffect>()) effect->Despawn();
        text->Reset();
    }
    if (ZOB_SpecialEffect* effect = popupSprite.Get()) effect->Despawn();
    popupSprite.Reset();
    // The skipped pop-up will not clear the flag itself, because its count no longer matches.
    // Without this line the flag would stay set and everything waiting on it would hang.
    Derby::PopupShowing = false;
}

void ScoreManager::StartPitch() { isSkippingHitEnd = false; }

// ---- targets -------------------------------------------------------------------------------------

void ScoreManager::BallHitBonusPointTarget(engine::GameObject* sender, const BonusPointEventArgs& e) {
    engine::Transform* from = e.Sender.Get();
    HRD_Gizmo_BonusPointTarget* target = from ? from->GetGameObject().GetComponent<HRD_Gizmo_BonusPointTarget>() : nullptr;
    if (!target) {
        const std::string name = from ? from->GetGameObject().GetName() : sender ? sender->GetName() : "null";
        engine::LogWarning("WARNING: (" + GetName() + ") unable to find HRD_Gizmo_BonusPointTarget component on " + name +
                               " Bailing . . .",
                           this);
        return;
    }
    // A balloon pops once and then removes itself: it is never counted again.
    if (dynamic_cast<ScoreCollectible*>(target))
        for (TargetLink& link : m_targetLinks)
            if (link.target.Get() == target && link.token) {
                // Token 0 marks a link that is no longer subscribed, so the search passes over it
                // from then on.
                target->CollisionEnteredZone.Unsubscribe(link.token);
                link.token = 0;
            }
    // The points are read now and handed over as a number, since a popped target may be gone
    // before the routine adds them.
    StartCoroutine(AddTargetPoints(target->PointValue, e.Ball));
}

// The label is optional: without a camera, a ball or a free text the points still arrive after the
// same delay. The ball is held by reference object, not raw pointer, and looked up only when
// needed.
engine::Routine ScoreManager::AddTargetPoints(int points, engine::Ref<engine::Transform> ball) {
    const std::string label = "+" + std::to_string(points);
    const CameraManager* camera = Managers::CameraMgr();
    if (!camera || !camera->GUICamera) {
        WarnOnce("camera", "has no camera manager with an interface camera; the points labels are not shown");
    } else if (const engine::Transform* at = ball.Get()) {
        if (engine::SpriteText* text = SpawnText(label, camera->WorldToGUI(at->GetPosition()), engine::Color::White(),
                                                 kLabelSize, kLabelLife)) {
            if (auto* animator = text->GetGameObject().GetComponent<Vellora::VellPathAnimator>()) {
                // The label flies to the score in the top right.
                const engine::Vector3 from = text->GetTransform().GetPosition();
                animator->SetTarget(&text->GetTransform());
                // A straight line from the label's start to the score. It keeps the start's z so
                // that the label does not change depth on the way.
                animator->SetAnimationPath(std::make_shared<Vellora::VellLinearBezierPath>(
                    std::vector<engine::Vector3>{from, {kLabelEndX, kLabelEndY, from.z}}));
                animator->SetOrientToPath(false);
                auto& control = animator->AnimationControl();
                // The flight lasts exactly as long as the text lives, so the label vanishes as it
                // arrives. The points are added after 0.5 s of the 0.75, two thirds of the way
                // along.
                control.duration = kLabelLife;
                control.SetEaseType(Vellora::VellAnimator::Ease::linear);
                control.Play();
            }
        }
    }
    co_await engine::WaitForSeconds(kPointsDelay);
    if (engine::PackedSprite* backdrop = Sprite_ScoreBackdrop.Get()) backdrop->PlayAnim("ScoreIncrease");
    else WarnOnce("Sprite_ScoreBackdrop", "has no score backdrop; it does not animate");
    // In practice the label and backdrop still play, but no total changes.
    if (!Derby::IsPracticeHitting()) {
        score += points;
        Player::SetLifetimeScore(Player::LifetimeScore() + points);
        currentHit += points;
    }
    RefreshScoreText();
}

void ScoreManager::ScoreCollectibleHit(float pointValue) {
    // A value of 12.9 adds 12. Unlike AddTargetPoints, this adds at once and does not ask whether
    // the hitting is practice.
    const auto points = std::int64_t(pointValue);
    score += points;
    Player::SetLifetimeScore(Player::LifetimeScore() + points);
    currentHit += points;
    RefreshScoreText();
}

// ---- game end and restart ------------------------------------------------------------------------

void ScoreManager::GameFinished() {
    if (engine::GameServices* services = GetWorld().GetSystem<engine::GameServices>()) {
        // The answer may come after this object is destroyed, so the callback holds a reference
        // that can turn null instead of a bare pointer.
        const auto done = [self = engine::Ref<ScoreManager>(this)](bool ok) {
            if (ScoreManager* s = self.Get()) s->Results(ok);
        };
        const auto& ids = GameCenterOptions::LeaderboardIDs;
        // Each value is tied to its leaderboard by position: game distance, game score, lifetime
        // distance, best pitch. Reordering the configured identifiers would send values to the
        // wrong boards.
        services->ReportScore(ids[0], distanceTotal, done);
        services->ReportScore(ids[1], score, done);
        services->ReportScore(ids[2], Player::LifetimeDistance(), done);
        services->ReportScore(ids[3], bestHitGame, done);
    }
    // Cleared only after the report above has used it. Anything else that wants the game's best
    // pitch must read it before this handler runs.
    bestHitGame = 0;
}

void ScoreManager::Results(bool) {}

void ScoreManager::RestartGame() {
    score = 0;
    numHits = 0;
    numStrikes = 0;
    // The score text may have been hidden since the last game. The counts are zeroed before the
    // refreshes below, which would otherwise show the old values.
    if (engine::SpriteText* text = text_Score_GamePlay.Get()) text->GetGameObject().SetActive(true);
    RefreshStrikeText();
    RefreshScoreText();
}

} // namespace game
