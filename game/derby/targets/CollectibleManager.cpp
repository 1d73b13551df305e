/*
 * Stocks the field with pick-ups at the scene's tagged spots. Init gathers the spots, draws how
 * many of each kind to make, creates them all at a holding position and then moves them to
 * randomly chosen free spots. The spots must already be in the world when Init runs. Clearing
 * destroys whatever the three lists still hold.
 */
#include "game/derby/targets/CollectibleManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/Instantiate.h"
#include "game/derby/targets/ConsumableCollectible.h"
#include "game/derby/targets/ScoreCollectible.h"
#include "game/derby/targets/StarfruitCollectible.h"

namespace game {

namespace {
/// From `min` up to but not including `maxExclusive`; a bound at or below `min` draws `min`.
int Draw(int min, int maxExclusive) { return maxExclusive > min ? engine::Random::Range(min, maxExclusive) : min; }
} // namespace

void CollectibleManager::Init() {
    // A scene that sets no pick-up template has no pick-ups: nothing to draw for.
    if (!pScoreCollectible && !pStarfruitCollectible && !pConsumableCollectible) return;
    _collectibleLocations = std::make_shared<Spots>();
    for (engine::GameObject* spot : GetWorld().FindGameObjectsWithTag(kSpotTag)) _collectibleLocations->emplace_back(spot);
    // Both pointers share one list, so placing a pick-up shortens both. The spot count is
    // therefore read before anything is placed.
    _availableLocations = _collectibleLocations;
    const int spots = int(_collectibleLocations->size());
    _numConsumables = Draw(0, MaxConsumablesPerLevel);
    _numEmptySlots = Draw(kMinEmptySlots, MaxEmptySlotsPerLevel);
    // With 12 spots, 2 consumables and 3 empty slots, 7 score pick-ups are made. Starfruit are not
    // subtracted, so they use spots counted here as empty.
    _numScore = spots - _numConsumables - _numEmptySlots;
    GenerateCollectiblePools(_numScore, _numConsumables);
    PopulateConsumableLocations();
}

engine::GameObject* CollectibleManager::MakeObject(const engine::TemplateRef& t) {
    // A field may go without a kind of pick-up: its template is then left unset.
    return t ? engine::Instantiate(t, MadeAt(), engine::math::Identity()) : nullptr;
}

void CollectibleManager::GenerateCollectiblePools(int numScoreCollectibles, int numConsumableCollectibles) {
    // A count of zero or less, possible when the field has few spots, simply makes none.
    for (int i = 0; i < numScoreCollectibles; ++i)
        if (auto* balloon = Make<ScoreCollectible>(pScoreCollectible)) {
            balloon->Init();
            _scoreCollectibles.emplace_back(balloon);
        }
    for (int i = 0; i < kStarfruit; ++i)
        if (auto* starfruit = Make<StarfruitCollectible>(pStarfruitCollectible)) {
            starfruit->Init();
            _starfruitCollectibles.emplace_back(starfruit);
        }
    for (int i = 0; i < numConsumableCollectibles; ++i) {
        // Gives 0 or 1 with equal chance. It is drawn before the object is made, so a missing
        // template does not change the sequence of random numbers.
        const int draw = engine::Random::Range(0, 2);
        if (auto* can = Make<ConsumableCollectible>(pConsumableCollectible)) {
            can->Init(draw == 1 ? "Zoom" : "Zip");
            _consumableCollectibles.emplace_back(can);
        }
    }
}

void CollectibleManager::PopulateConsumableLocations() {
    Spots& free = *_availableLocations;
    int unplaced = 0;
    auto place = [&](auto* pickUp) {
        if (!pickUp) return;
        if (free.empty()) {
            ++unplaced;
            return;
        }
        const std::size_t at = std::size_t(engine::Random::Range(0, int(free.size())));
        if (engine::GameObject* spot = free[at].Get()) pickUp->PlaceCollectible(spot->GetTransform().GetPosition());
        // Removing the used spot keeps two pick-ups from sharing it.
        free.erase(free.begin() + std::ptrdiff_t(at));
    };
    // The order sets priority: consumables choose first, then score pick-ups, then starfruit, so a
    // shortage of spots reaches the starfruit first.
    for (const auto& can : _consumableCollectibles) place(can.Get());
    for (const auto& balloon : _scoreCollectibles) place(balloon.Get());
    for (const auto& starfruit : _starfruitCollectibles) place(starfruit.Get());
    if (unplaced > 0)
        engine::LogWarning("WARNING: (" + GetName() + ") no free collectible spot left: " + std::to_string(unplaced) +
                               " pick-ups stay at (1000, 1000, 0)",
                           this);
}

void CollectibleManager::ClearCollectiblePools() {
    auto clear = [this](auto& list) {
        while (!list.empty()) {
            // A pick-up may already be gone, in which case only its entry is dropped. The pop
            // happens either way, so the loop ends.
            if (auto* pickUp = list.back().Get()) GetWorld().Destroy(&pickUp->GetGameObject());
            list.pop_back();
        }
    };
    clear(_scoreCollectibles);
    clear(_starfruitCollectibles);
    clear(_consumableCollectibles);
}

} // namespace game
