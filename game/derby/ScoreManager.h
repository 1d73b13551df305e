#pragma once
/// The derby's scorekeeper. Each landed hit earns half its distance in feet, plus 50 for a home
/// run; every bonus target the batted fruit strikes adds its points; strikes are counted against
/// the limit. It shows the distance and points texts and the home-run and out pop-ups, keeps the
/// best single-pitch score of the game and of all time ("BestHit"), adds every hit to the
/// player's lifetime totals, submits achievement progress and reports four leaderboard scores
/// when the game ends. It hears the field only through the derby manager's static events and
/// the zone event of every object tagged "HRD_BonusPointTarget". The game's totals are static so
/// that the results pop-up can read them; a score manager that starts zeroes them, because a
/// restart from the pause menu never ends the game that came before.
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/derby/effects/ZOB_SpecialEffect.h"

namespace engine {
class Camera;
class GameObject;
class KitToggleButton;
class PackedSprite;
class SpriteText;
class Transform;
} // namespace engine

namespace game {

struct BonusPointEventArgs;
class HRD_Gizmo_BonusPointTarget;

class ScoreManager : public engine::Behaviour {
public:
    static constexpr int kHomeRunBonus = 50;
    static constexpr const char* kBestHitKey = "BestHit";
    static constexpr const char* kHomeRunPopUp = "p_Effect_PopUp_Homerun";
    static constexpr const char* kOutPopUp = "p_Effect_PopUp_Out";
    static constexpr float kTextSize = 36, kTextLife = 3;
    static constexpr float kLabelSize = 50, kLabelLife = 0.75f;
    /// The label's flight ends at the score, top right; the points arrive before it lands.
    static constexpr float kLabelEndX = 275, kLabelEndY = 225;
    static constexpr float kPointsDelay = 0.5f;

    /// The achievements the score manager reports, in table order; each has its identifier in
    /// `GameCenterOptions::AchievementIDs` (see AchievementId).
    enum class Achievement {
        GameScore1000, GameScore5000, GameScore10000,
        LifetimeScore25000, LifetimeScore75000, LifetimeScore150000,
        ShortFairHit, Hit210To215, HomeRun, NearBackWall,
        GameDistance1000, GameDistance1800, GameDistance4790, GameDistance8000,
        LifetimeDistance3000, LifetimeDistance49104, LifetimeDistance127852, LifetimeDistance394439,
        ZipDistance5000, ZoomDistance5000,
        Count
    };
    static const std::string& AchievementId(Achievement a);

    /// Set while the derby manager replays a stored hit; the landing's show clears it.
    static inline bool replaying = false;

    // ---- settings (set on the scene object) -------------------------------------------------
    engine::Ref<engine::GameObject> longDistanceMarker;
    engine::Ref<engine::SpriteText> text_Strikes;
    engine::Ref<engine::SpriteText> text_Score_GamePlay;
    engine::Ref<engine::PackedSprite> Sprite_ScoreBackdrop;
    engine::Color colorDistance{1, 1, 1, 1};
    // Declared for the scene; nothing reads them.
    engine::Ref<engine::GameObject> strikesGUIContainer;
    engine::Ref<engine::Transform> HomeRunEffectLocation;
    engine::Ref<engine::Camera> MainCamera, GUICamera;
    std::vector<engine::Ref<engine::KitToggleButton>> Lives;
    float hitResultDisplayTime = 0;

    engine::Vector3 distanceEffectLocation{74.13917f, 11.7406f, -21};
    engine::Vector3 scoreEffectLocation{74.13917f, -60.2225f, -21};
    engine::Vector3 popUpEffectLocation{0, 183, -20};

    // ---- the game's totals ------------------------------------------------------------------
    static std::int64_t Score() { return score; }
    static std::int64_t BestHitGame() { return bestHitGame; }
    static std::int64_t Distance() { return distanceTotal; } // nothing reads it
    static std::int64_t CurrentHit() { return currentHit; }  // nothing reads it
    /// The stored best; text that is not a whole number reads as 0 (with a warning).
    static std::int64_t BestHitEver();
    static void SetBestHitEver(std::int64_t value);
    /// Zeroes the points of the pitch about to be thrown.
    static void ResetCurrentHit() { currentHit = 0; }
    /// Every static back to what a fresh program has.
    static void ResetStatics();

    int NumHits() const { return numHits; }
    int NumStrikes() const { return numStrikes; }
    int NumEndGameStrikes() const { return numEndGameStrikes; }
    int LongestHitDistance() const { return longestHitDistance; }
    const std::string& DistanceString() const { return distanceString; }
    bool IsSkippingHitEnd() const { return isSkippingHitEnd; }
    /// The objects tagged as bonus targets that were joined at start.
    const std::vector<engine::Ref<engine::GameObject>>& PointTargets() const { return pointTargets; }
    engine::GameObject* DistanceText() const { return distanceText.Get(); }
    engine::GameObject* PointsText() const { return pointsText.Get(); }
    ZOB_SpecialEffect* PopupSprite() const { return popupSprite.Get(); }

    // ---- operations ---------------------------------------------------------------------------
    void RefreshStrikeText();
    void RefreshScoreText();
    void MoveLongDistanceMarker(float location);
    void CheckScoreAchievements();
    void CheckDistanceAchievements(int distance);
    /// Adds the value, truncated, to the score, lifetime score and current hit (nothing calls it).
    void ScoreCollectibleHit(float pointValue);
    /// 1 for a Japanese system language, 2 for Spanish, 0 otherwise (nothing calls it).
    static int DetermineLanguage();

    // ---- event handlers -------------------------------------------------------------------------
    void HitBallDistance(int distance, engine::Vector3 location);
    void Strike();
    void SkipPressed();
    void StartPitch();
    void GameFinished();
    void RestartGame();
    void BallHitBonusPointTarget(engine::GameObject* sender, const BonusPointEventArgs& e);
    /// The leaderboard report's completion: its answer is ignored.
    void Results(bool result);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    engine::Routine HomeRunPopUp();
    engine::Routine OutPopUp();
    engine::Routine WaitForTexts();
    engine::Routine AddTargetPoints(int points, engine::Ref<engine::Transform> ball);

    static inline std::int64_t score = 0;
    static inline std::int64_t distanceTotal = 0;
    static inline std::int64_t currentHit = 0;
    static inline std::int64_t bestHitGame = 0;

    int numHits = 0;
    int numStrikes = 0;
    int numEndGameStrikes = 0;
    std::string distanceString;
    int longestHitDistance = 0;
    float distanceForHomeRun = 0;
    float distanceToBackWall = 0;
    std::vector<engine::Ref<engine::GameObject>> pointTargets;
    engine::Ref<engine::GameObject> distanceText, pointsText;
    engine::Ref<ZOB_SpecialEffect> popupSprite;
    bool isSkippingHitEnd = false;

private:
    /// The pop-up routine both pop-ups share.
    engine::Routine PopUp(std::string effectName);
    /// The distance and points texts of a pitch, and the wait that forgets them.
    void ShowHitTexts(const std::string& distanceLabel, const std::string& pointsLabel);
    /// A timed text from the scene's derby pool; none (with a warning) when it cannot be shown.
    engine::SpriteText* SpawnText(const std::string& label, const engine::Vector3& at, const engine::Color& color,
                                  float size, float life);
    void LogScoreError(const std::string& message) const;
    /// Missing content is told once per cause, not at every pitch.
    void WarnOnce(const std::string& cause, const std::string& text);

    struct TargetLink {
        engine::Ref<HRD_Gizmo_BonusPointTarget> target;
        engine::EventToken token = 0;
    };
    std::vector<TargetLink> m_targetLinks;
    std::array<engine::EventToken, 6> m_tokens{};
    bool m_joined = false;
    std::set<std::string> m_warned;
    engine::Coroutine m_textWait;
    /// Counts skips: a pop-up whose wait outlives a skip leaves the flag to whoever holds it now.
    int m_skipSerial = 0;
};

} // namespace game
