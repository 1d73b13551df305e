#pragma once
/// The persistent fruit catalogue: when it wakes (or when `instance()` first finds it) it asks
/// the fruit registry for one configured fruit of every kind, in kind order, and lists the kinds
/// that can be pitched. Its static face answers the derby's questions: the fruit of a kind, a
/// random fruit to pitch (never Stitchy, the last hittable kind) and the hittable fruit after a
/// given one. A second catalogue builds its own map, is refused (logged) and never used.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/derby/fruit/FRUIT.h"
#include "game/derby/fruit/Fruit.h"

namespace game {

class ManagerFruit : public engine::Behaviour {
public:
    /// The catalogue in use: the live one, else the first found among the scene's objects (built
    /// then); none when there is none.
    static ManagerFruit* instance();
    /// The same lookup; true when a catalogue exists.
    static bool Exists();

    /// None, after the map's contents are logged, for a kind the catalogue lacks.
    static std::shared_ptr<Fruit> GetFruit(FRUIT fruitType);
    /// Uniform among the hittable kinds but the last; none with no catalogue or no hittable kind.
    static std::shared_ptr<Fruit> GetRandomHittableFruit();
    /// The hittable fruit after `fruit`'s kind, the last wrapping to the first; a fruit that is
    /// not in the list (or none) gives the first.
    static std::shared_ptr<Fruit> GetNextFruit(const Fruit* fruit);

    bool IsBuilt() const { return m_built; }
    const std::vector<FRUIT>& HittableFruitList() const { return _hittablefruitList; }

    void Awake() override;
    void OnDestroy() override;

protected:
    std::shared_ptr<Fruit> GetFruit_(FRUIT fruitType) const;
    void Build();

    bool m_built = false;
    std::map<FRUIT, std::shared_ptr<Fruit>> _fruitMap;
    std::vector<FRUIT> _hittablefruitList;

private:
    static engine::Ref<ManagerFruit> s_Instance;
};

} // namespace game
