/*
 * Keeps the profile in static values backed by the encrypted preferences, and applies the rules
 * for levels, ratings and grants. Load fills the values; the changing methods make sure that has
 * happened, update the static and, in most cases, write the preference with it. Experience enters
 * through AddXp and is spent on levels by ApplyRemainingXp, which hands out the skill points that
 * RaiseRating uses up. Purchases and rewarded ads end in AddConsumable, after which the store
 * pop-up's pick is cleared.
 */
#include "game/profile/Player.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/core/VellAnalyticsManager.h"
#include "game/profile/GameCenterOptions.h"
#include "game/store/StorePopUpManager.h"

namespace game {

using engine::SecurePrefs;

Player::Values Player::s_values;
bool Player::s_loaded = false;
engine::Ref<Player> Player::s_Instance;

namespace {

// Callers add in 64 bits and narrow here, so a count near the int limit stops at it instead of
// wrapping.
int ClampToInt(int64_t v) {
    return int(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// An overflowing sum has operands of the same sign, so the sign of b tells which limit was passed.
int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t out;
    if (__builtin_add_overflow(a, b, &out))
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return out;
}

} // namespace

// ---- loading ------------------------------------------------------------------------------

void Player::Load() {
    // The fallbacks repeat the initial values of Values, so a first start and an unloaded profile
    // hold the same numbers; change both together. The level is clamped here because a stored
    // number does not pass through SetCurrentLevel.
    Values v;
    v.currentLevel = std::clamp(SecurePrefs::GetInt("CurrentLevel", 0), 0, kMaxLevel);
    v.currentExperience = SecurePrefs::GetLong("CurrentExperience", 0);
    v.skillPoints = SecurePrefs::GetInt("SkillPoints", 1);
    v.contactRating = SecurePrefs::GetInt("ContactRating", 0);
    v.power = SecurePrefs::GetInt("Power", 0);
    v.vision = SecurePrefs::GetInt("Vision", 0);
    v.minVision = SecurePrefs::GetInt("MinVision", 0);
    v.maxVision = SecurePrefs::GetInt("MaxVision", 10);
    v.zip = SecurePrefs::GetInt("Zip", 10);
    v.zoop = SecurePrefs::GetInt("Zoop", 10);
    v.zoom = SecurePrefs::GetInt("Zoom", 10);
    v.lifetimeDistance = SecurePrefs::GetLong("LifetimeDistance", 0);
    v.lifetimeScore = SecurePrefs::GetLong("LifetimeScore", 0);
    v.zoomDistance = SecurePrefs::GetLong("ZoomDistance", 0);
    v.zoomUsed = SecurePrefs::GetInt("ZoomUsed", 0);
    v.zoomCollected = SecurePrefs::GetInt("ZoomCollected", 0);
    v.zipDistance = SecurePrefs::GetLong("ZipDistance", 0);
    v.zipUsed = SecurePrefs::GetInt("ZipUsed", 0);
    v.zipCollected = SecurePrefs::GetInt("ZipCollected", 0);
    v.numPurchases = SecurePrefs::GetInt("NumPurchases", 0);
    s_values = v;
    s_loaded = true;
}

void Player::EnsureLoaded() {
    // Without a world there is no store to read; the change stays in the statics.
    if (!s_loaded && engine::World::Current()) Load();
}

// Clears memory only. The preferences keep their contents, and the next EnsureLoaded in a live
// world reads them back.
void Player::ResetStatics() {
    s_values = Values{};
    s_loaded = false;
}

void Player::Awake() {
    // The first profile wins. A second copy returns before DontDestroyOnLoad and Load, so it is
    // not made persistent and does not reread the values in use.
    if (s_Instance && s_Instance != this) {
        engine::LogWarning("Player: a profile already exists; this copy stays idle", this);
        return;
    }
    s_Instance = this;
    GetWorld().DontDestroyOnLoad(&GetGameObject());
    Load();
}

void Player::OnDestroy() {
    // An idle duplicate being destroyed must not unload the profile that is in use.
    if (s_Instance != this) return;
    s_Instance = nullptr;
    // The store it read goes with its world: a later world's first change reads its own.
    s_loaded = false;
}

// ---- storing setters ----------------------------------------------------------------------

void Player::SetCurrentLevel(int level) {
    EnsureLoaded();
    s_values.currentLevel = std::clamp(level, 0, kMaxLevel);
    SecurePrefs::SetInt("CurrentLevel", s_values.currentLevel);
}

// Stores the number as given, negative ones included, and does not look for level-ups; that is the
// part of ApplyRemainingXp.
void Player::SetCurrentExperience(int64_t xp) {
    EnsureLoaded();
    s_values.currentExperience = xp;
    SecurePrefs::SetLong("CurrentExperience", xp);
}

// The preference key is the text of Name, so SetZipDistance writes "ZipDistance", the key that
// Load reads. Renaming a setter here without changing Load would cut it off from its stored value.
#define FD_STORED_LONG(Name, field)                        \
    void Player::Set##Name(int64_t v) {                    \
        EnsureLoaded();                                    \
        s_values.field = std::max<int64_t>(v, 0);          \
        SecurePrefs::SetLong(#Name, s_values.field);       \
    }
FD_STORED_LONG(LifetimeDistance, lifetimeDistance)
FD_STORED_LONG(LifetimeScore, lifetimeScore)
FD_STORED_LONG(ZoomDistance, zoomDistance)
FD_STORED_LONG(ZipDistance, zipDistance)
#undef FD_STORED_LONG

#define FD_STORED_INT(Name, field)                         \
    void Player::Set##Name(int v) {                        \
        EnsureLoaded();                                    \
        s_values.field = v;                                \
        SecurePrefs::SetInt(#Name, v);                     \
    }
FD_STORED_INT(ZipUsed, zipUsed)
FD_STORED_INT(ZoomUsed, zoomUsed)
FD_STORED_INT(ZipCollected, zipCollected)
FD_STORED_INT(ZoomCollected, zoomCollected)
FD_STORED_INT(NumPurchases, numPurchases)
#undef FD_STORED_INT

void Player::SetZoop(int v) {
    EnsureLoaded();
    s_values.zoop = std::max(v, 0);
    SecurePrefs::SetInt("Zoop", s_values.zoop);
}

// The preference keeps its old count, so a later Load brings that back unless AddConsumable has
// saved in between.
void Player::SetZip(int v) {
    EnsureLoaded();
    s_values.zip = v;
}

void Player::SetZoom(int v) {
    EnsureLoaded();
    s_values.zoom = v;
}

// ---- levels -------------------------------------------------------------------------------

int64_t Player::Requirement(int level, int base, float ratio) {
    // Level 19 has no next level. Level 18 is the last with a price: 1000 x 1.25^18, cut to 55511.
    if (level >= kMaxLevel) return -1;
    // Single precision, as the tuning was made: 1000 x 1.25^2 is 1562, not 1563.
    const float need = float(base) * std::pow(ratio, float(level));
    // Converting NaN or a float outside the int64_t range is undefined, so those cases are
    // answered before the cast. The float constant rounds to 2^63, one past the largest int64_t,
    // hence the >=. The -1 for NaN also stops the loop in ApplyRemainingXp.
    if (std::isnan(need)) return -1;
    if (need >= 9.2233720e18f) return std::numeric_limits<int64_t>::max();
    if (need <= -9.2233720e18f) return std::numeric_limits<int64_t>::min();
    return int64_t(need);
}

int64_t Player::CalculateExperienceToNextLevel() const {
    return Requirement(CurrentLevel(), ExperienceBase, ExperienceRatio);
}

int64_t Player::ExperienceToNextLevel() {
    if (s_Instance) return s_Instance->CalculateExperienceToNextLevel();
    return Requirement(CurrentLevel(), kDefaultExperienceBase, kDefaultExperienceRatio);
}

// The gain is banked first and then spent on levels. From level 0 with no experience and default
// tuning, 2300 pays 1000 for level 1 and 1250 for level 2, leaving 50 towards the 1562 of the
// next.
void Player::AddXp(int64_t xp) {
    EnsureLoaded();
    SetCurrentExperience(SaturatingAdd(CurrentExperience(), xp));
    ApplyRemainingXp();
}

void Player::ApplyRemainingXp() {
    EnsureLoaded();
    // Ends at the top level, where the requirement is -1; a bad tuning (0 or less) gains nothing.
    for (int64_t need = ExperienceToNextLevel(); need > 0 && CurrentExperience() >= need;
         need = ExperienceToNextLevel()) {
        // The price belongs to the level being left. The loop asks for a new one only after the
        // level has risen, so one large gain pays each level's own price.
        SetCurrentExperience(CurrentExperience() - need);
        SetCurrentLevel(CurrentLevel() + 1);
        AddSkillPoints(SkillPointsPerLevel());
        // The event counts levels from 1, as the screens do: reaching stored level 1 reports "2".
        Vellora::VellAnalyticsManager::LogEventWithParameters("m_Stats_LevelUp",
                                                              {{"Level", std::to_string(CurrentLevel() + 1)}});
    }
}

void Player::AddSkillPoints(int num) {
    // This only adds points; spending them is left to RaiseRating.
    if (num <= 0) return;
    EnsureLoaded();
    s_values.skillPoints = ClampToInt(int64_t(s_values.skillPoints) + num);
    SecurePrefs::SetInt("SkillPoints", s_values.skillPoints);
}

// ---- ratings ------------------------------------------------------------------------------

bool Player::RaiseRating(int& rating, int cap, const char* key) {
    // The rating refers into s_values, which Load assigns in place, so the checks below see the
    // loaded number.
    EnsureLoaded();
    // Both conditions are tested before anything changes, so a refused raise costs no point.
    if (s_values.skillPoints <= 0 || rating >= cap) return false;
    ++rating;
    --s_values.skillPoints;
    SecurePrefs::SetInt(key, rating);
    SecurePrefs::SetInt("SkillPoints", s_values.skillPoints);
    return true;
}

// Achievements are checked only after a raise that took effect, and need the live profile because
// the identifiers are set on the component.
void Player::AddContactRating() {
    if (RaiseRating(s_values.contactRating, kMaxContact, "ContactRating") && s_Instance) s_Instance->CheckAchievements();
}

void Player::AddPower() {
    if (RaiseRating(s_values.power, kMaxPower, "Power") && s_Instance) s_Instance->CheckAchievements();
}

// The cap is the profile's own maxVision, not a constant, and no achievement is tied to it.
void Player::AddVision() { RaiseRating(s_values.vision, s_values.maxVision, "Vision"); }

// Both ratings are tested whichever one was raised: with Power at 10, raising Contact from 4 to 5
// reports power again.
void Player::CheckAchievements() {
    const auto report = [this](const std::string& id, const char* what) {
        if (id.empty()) {
            engine::LogWarning(std::string("Player: no achievement identifier is set for maximum ") + what, this);
            return;
        }
        GameCenterOptions::SubmitAchievement(id, 1.0f);
    };
    if (Power() >= MaxPower()) report(maxPowerAchievementID, "power");
    if (ContactRating() >= MaxContact()) report(maxContactAchievementID, "contact");
}

// ---- consumables and grants ---------------------------------------------------------------

void Player::AddConsumable(const std::string& type, int amount, bool save) {
    // Other names, "Zoop" among them, select no count and change nothing.
    int* count = type == "Zip" ? &s_values.zip : type == "Zoom" ? &s_values.zoom : nullptr;
    if (!count) return;
    // The pointer stays good across a load, since Load overwrites s_values where it stands.
    EnsureLoaded();
    *count = ClampToInt(std::max<int64_t>(int64_t(*count) + amount, 0));
    // The type text doubles as the preference key. Spending 12 from a count of 10 stores 0.
    if (save) SecurePrefs::SetInt(type, *count);
}

void Player::PurchaseSucceeded(const std::string& /*id*/) {
    EnsureLoaded();
    // Counted before the grant, so the event below carries a number that includes this purchase.
    // The rewarded-ad grants count as well.
    SetNumPurchases(ClampToInt(int64_t(NumPurchases()) + 1));
    struct Grant {
        const char* type;
        int amount;
        const char* pack;  // none for the rewarded-ad grants
        const char* event;
    };
    // The position in this table is the item index: 0 to 2 are Zoom packs, 3 to 5 Zip packs, and 6
    // and 7 the Zoom and Zip grants that AdsManager picks after an ad. Reordering the rows would
    // change what a pick gives.
    static const Grant grants[] = {
        {"Zoom", 6, "Six Pack", "iap_ZoomSuccess"}, {"Zoom", 24, "Case", "iap_ZoomSuccess"},
        {"Zoom", 112, "Keg", "iap_ZoomSuccess"},    {"Zip", 6, "Six Pack", "iap_ZipSuccess"},
        {"Zip", 24, "Case", "iap_ZipSuccess"},      {"Zip", 112, "Keg", "iap_ZipSuccess"},
        {"Zoom", 2, nullptr, nullptr},              {"Zip", 2, nullptr, nullptr},
    };
    // The store pop-up owns the stored pick.
    const int index = StorePopUpManager::SelectedItemIndex();
    // An index outside 0 to 7 gives no power-ups.
    if (index >= 0 && index < int(std::size(grants))) {
        const Grant& g = grants[index];
        AddConsumable(g.type, g.amount, true);
        // The ad grants have no event, and this test also keeps their null pack name from being
        // made into a string.
        if (g.event && Vellora::VellAnalyticsManager::IsInit())
            Vellora::VellAnalyticsManager::LogEventWithParameters(
                g.event, {{"Amount", g.pack},
                          {"Purchase#", std::to_string(NumPurchases())},
                          {"PlayerLevel", std::to_string(CurrentLevel() + 1)}});
    }
    // The pick is used up, so a second call cannot grant the same item again.
    StorePopUpManager::SetSelectedItemIndex(StorePopUpManager::kNoItem);
}

// Takes its amounts from the caller instead of the pick, and neither counts a purchase nor logs an
// event.
void Player::SpecificPurchaseSucceeded(bool zoom, int zoomNum, bool zip, int zipNum) {
    if (zoom) AddConsumable("Zoom", zoomNum, true);
    if (zip) AddConsumable("Zip", zipNum, true);
    StorePopUpManager::SetSelectedItemIndex(StorePopUpManager::kNoItem);
}

// ---- debug resets -------------------------------------------------------------------------

void Player::ResetSkills() {
    // This setter loads the profile if needed, so the direct writes further down are not
    // overwritten by a later first load.
    SetCurrentLevel(0);
    SetCurrentExperience(0);
    s_values.skillPoints = 1;
    SecurePrefs::SetInt("SkillPoints", 1);
    // Stored too, so a later start does not read the old ratings back.
    s_values.contactRating = s_values.power = s_values.vision = 0;
    SecurePrefs::SetInt("ContactRating", 0);
    SecurePrefs::SetInt("Power", 0);
    SecurePrefs::SetInt("Vision", 0);
    ApplyRemainingXp();
}

void Player::ResetConsumables() {
    EnsureLoaded();
    s_values.zip = s_values.zoop = s_values.zoom = 0;
    SecurePrefs::SetInt("Zip", 0);
    SecurePrefs::SetInt("Zoop", 0);
    SecurePrefs::SetInt("Zoom", 0);
}

} // namespace game
