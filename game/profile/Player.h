#pragma once
/// The persisted player profile: level and experience, unspent skill points, the Contact, Power
/// and Vision ratings they buy, the Zip and Zoom power-up counts (and the unused Zoop), lifetime
/// statistics and the count of grants. Every value is static, so any part of the game reads and
/// changes it at any time. The values live in the encrypted preferences of the live world: the
/// profile object loads them all when it wakes, and each change made here is stored at once.
/// A change made before anything was loaded loads first, so no stored value is overwritten by a
/// class default. The component sits on a persistent object that the boot scene creates.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace game {

class Player : public engine::Behaviour {
public:
    // Tuning set on the component.
    static constexpr int kDefaultExperienceBase = 1000;
    static constexpr float kDefaultExperienceRatio = 1.25f;
    int ExperienceBase = kDefaultExperienceBase;     // experience from level 0 to 1
    float ExperienceRatio = kDefaultExperienceRatio; // growth of the requirement per level
    int skillPointsPerLevel = 1;
    // Game-service achievement identifiers (configuration); empty reports nothing.
    std::string maxPowerAchievementID;
    std::string maxContactAchievementID;

    static Player* Instance() { return s_Instance.Get(); }

    // ---- read-only values ----
    static int ContactRating() { return s_values.contactRating; }
    static int Power() { return s_values.power; }
    static int Vision() { return s_values.vision; }
    static int MinVision() { return s_values.minVision; }
    static int MaxVision() { return s_values.maxVision; }
    static int MaxPower() { return kMaxPower; }
    static int MaxContact() { return kMaxContact; }
    static int MaxLevel() { return kMaxLevel; }
    static int SkillPoints() { return s_values.skillPoints; }

    // ---- values whose setter stores at once ----
    static int CurrentLevel() { return s_values.currentLevel; }
    /// Kept within 0..MaxLevel.
    static void SetCurrentLevel(int level);
    static int64_t CurrentExperience() { return s_values.currentExperience; }
    static void SetCurrentExperience(int64_t xp);
    // Negative values are stored as 0.
    static int64_t LifetimeDistance() { return s_values.lifetimeDistance; }
    static void SetLifetimeDistance(int64_t v);
    static int64_t LifetimeScore() { return s_values.lifetimeScore; }
    static void SetLifetimeScore(int64_t v);
    static int64_t ZoomDistance() { return s_values.zoomDistance; }
    static void SetZoomDistance(int64_t v);
    static int64_t ZipDistance() { return s_values.zipDistance; }
    static void SetZipDistance(int64_t v);
    static int Zoop() { return s_values.zoop; }
    static void SetZoop(int v);
    static int ZipUsed() { return s_values.zipUsed; }
    static void SetZipUsed(int v);
    static int ZoomUsed() { return s_values.zoomUsed; }
    static void SetZoomUsed(int v);
    static int ZipCollected() { return s_values.zipCollected; }
    static void SetZipCollected(int v);
    static int ZoomCollected() { return s_values.zoomCollected; }
    static void SetZoomCollected(int v);
    static int NumPurchases() { return s_values.numPurchases; }
    static void SetNumPurchases(int v);

    /// Zip and Zoom: these setters change the held count only; the game goes through AddConsumable.
    static int Zip() { return s_values.zip; }
    static void SetZip(int v);
    static int Zoom() { return s_values.zoom; }
    static void SetZoom(int v);

    // ---- derived ----
    /// The live profile's requirement for the next level (the component defaults without one).
    static int64_t ExperienceToNextLevel();
    /// -1 at the top level; else the experience from the current level to the next.
    int64_t CalculateExperienceToNextLevel() const;
    static int SkillPointsPerLevel() { return s_Instance ? s_Instance->skillPointsPerLevel : 1; }

    // ---- operations ----
    /// "Zip" or "Zoom" (exact text) gains `amount` (negative spends), never below 0.
    static void AddConsumable(const std::string& type, int amount, bool save = true);
    static void AddSkillPoints(int num);
    static void AddXp(int64_t xp);
    /// Turns surplus experience into levels, one "m_Stats_LevelUp" event each.
    static void ApplyRemainingXp();
    // Spend one skill point on a rating below its cap.
    static void AddContactRating();
    static void AddPower();
    static void AddVision();
    void CheckAchievements();
    /// Grants the store pop-up's picked item index; `id` is not used.
    void PurchaseSucceeded(const std::string& id);
    void SpecificPurchaseSucceeded(bool zoom, int zoomNum, bool zip, int zipNum);
    // Debug resets of the menu stats panel; both store what they zero.
    static void ResetSkills();
    static void ResetConsumables();

    /// Whether the stored values have been read into the statics.
    static bool IsLoaded() { return s_loaded; }
    /// Back to the class defaults, unloaded: what a fresh program holds (tests stand in for a
    /// restart with it).
    static void ResetStatics();

    void Awake() override;
    void OnDestroy() override;

    static constexpr int kMaxPower = 10;
    static constexpr int kMaxContact = 10;
    static constexpr int kMaxLevel = 19; // levels count from 0; screens show level + 1

private:
    struct Values {
        int currentLevel = 0;
        int64_t currentExperience = 0;
        int skillPoints = 1;
        int contactRating = 0;
        int power = 0;
        int vision = 0;
        int minVision = 0;
        int maxVision = 10;
        int zip = 10;
        int zoop = 10;
        int zoom = 10;
        int64_t lifetimeDistance = 0;
        int64_t lifetimeScore = 0;
        int64_t zoomDistance = 0;
        int64_t zipDistance = 0;
        int zoomUsed = 0;
        int zipUsed = 0;
        int zoomCollected = 0;
        int zipCollected = 0;
        int numPurchases = 0;
    };
    static void Load();
    static void EnsureLoaded();
    static int64_t Requirement(int level, int base, float ratio);
    static bool RaiseRating(int& rating, int cap, const char* key);

    static Values s_values;
    static bool s_loaded;
    static engine::Ref<Player> s_Instance;
};

} // namespace game
