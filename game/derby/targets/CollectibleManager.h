#pragma once
/// Makes the field's pick-ups and puts them on the spots tagged "Collectible": once per derby
/// scene, when the derby manager wakes, it draws how many power-up cans (0 to
/// `MaxConsumablesPerLevel` - 1) and empty spots (3 to `MaxEmptySlotsPerLevel` - 1) there are,
/// makes the balloons for the rest, always three starfruit, and the cans, each at (1000, 1000, 0)
/// from its template, then moves cans, balloons and starfruit onto random free spots. The set
/// stays for the whole game; each pick-up acts once and is destroyed.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Template.h"

namespace game {

class ConsumableCollectible;
class ScoreCollectible;
class StarfruitCollectible;

class CollectibleManager : public engine::Behaviour {
public:
    static constexpr const char* kSpotTag = "Collectible";
    static constexpr int kStarfruit = 3;
    static constexpr int kMinEmptySlots = 3;
    /// Where a pick-up is made, away from the field.
    static engine::Vector3 MadeAt() { return {1000, 1000, 0}; }

    using Spots = std::vector<engine::Ref<engine::GameObject>>;

    // Set on the scene object.
    engine::TemplateRef pScoreCollectible;
    engine::TemplateRef pStarfruitCollectible;
    engine::TemplateRef pConsumableCollectible;
    int MaxConsumablesPerLevel = 3; // exclusive
    int MaxEmptySlotsPerLevel = 5;  // exclusive

    /// Called once by the derby manager when it wakes, after the field is built.
    void Init();
    void GenerateCollectiblePools(int numScoreCollectibles, int numConsumableCollectibles);
    /// Cans, then balloons, then starfruit, each on a random free spot. With no spot left the
    /// rest stay where they were made, with one warning.
    void PopulateConsumableLocations();
    /// Destroys every pick-up the lists hold and empties them.
    void ClearCollectiblePools();

    const std::vector<engine::Ref<ScoreCollectible>>& ScoreCollectibles() const { return _scoreCollectibles; }
    const std::vector<engine::Ref<StarfruitCollectible>>& StarfruitCollectibles() const { return _starfruitCollectibles; }
    const std::vector<engine::Ref<ConsumableCollectible>>& ConsumableCollectibles() const { return _consumableCollectibles; }
    /// The spots still free: the very list of the field's spots, so taking one removes it there.
    const Spots& AvailableLocations() const { return *_availableLocations; }
    const Spots& CollectibleLocations() const { return *_collectibleLocations; }
    int NumConsumables() const { return _numConsumables; }
    int NumEmptySlots() const { return _numEmptySlots; }
    int NumScore() const { return _numScore; }

private:
    /// A copy of the template at MadeAt(); none without a template.
    engine::GameObject* MakeObject(const engine::TemplateRef& t);
    /// A copy's pick-up component, or none.
    template <class T>
    T* Make(const engine::TemplateRef& t) {
        engine::GameObject* go = MakeObject(t);
        return go ? go->GetComponent<T>() : nullptr;
    }

    std::vector<engine::Ref<ScoreCollectible>> _scoreCollectibles;
    std::vector<engine::Ref<StarfruitCollectible>> _starfruitCollectibles;
    std::vector<engine::Ref<ConsumableCollectible>> _consumableCollectibles;
    std::shared_ptr<Spots> _collectibleLocations = std::make_shared<Spots>();
    std::shared_ptr<Spots> _availableLocations = _collectibleLocations;
    int _numConsumables = 0;
    int _numEmptySlots = 0;
    int _numScore = 0;
};

} // namespace game
