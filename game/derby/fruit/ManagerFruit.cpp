/*
 * Builds one shared fruit per kind and answers static queries from that map. Each query goes
 * through `instance()`, which builds a catalogue found before its Awake has run. Build runs its
 * body once per object and fills the hittable list in kind order, which the random and next-fruit
 * queries depend on.
 */
#include "game/derby/fruit/ManagerFruit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/derby/fruit/FruitFactory.h"
#include "game/derby/fruit/HittableFruit.h"

namespace game {

engine::Ref<ManagerFruit> ManagerFruit::s_Instance;

ManagerFruit* ManagerFruit::instance() {
    if (s_Instance) return s_Instance.Get();
    engine::World* world = engine::World::Current();
    ManagerFruit* found = world ? world->FindObjectOfType<ManagerFruit>() : nullptr;
    if (!found) return nullptr; // the lookup's warning belongs to the editor, which this is not
    found->Build();
    // Build returns early for a catalogue already built, so the reference is set here as well.
    s_Instance = found;
    return found;
}

bool ManagerFruit::Exists() { return instance() != nullptr; }

void ManagerFruit::Awake() { Build(); }

void ManagerFruit::OnDestroy() {
    // Only the catalogue in use clears the reference; destroying a refused second one leaves it
    // alone.
    if (s_Instance == this) s_Instance = nullptr;
}

void ManagerFruit::Build() {
    // Both `instance()` and Awake call this, in either order; without the guard the hittable list
    // would hold each kind twice.
    if (m_built) return;
    GetWorld().DontDestroyOnLoad(&GetGameObject());
    m_built = true;
    if (s_Instance && s_Instance != this)
        engine::LogError("You can only have one instance of ManagerFruit singleton object in existence.", this);
    else
        s_Instance = this;
    for (FRUIT kind : kAllFruit) {
        std::shared_ptr<Fruit> fruit = FruitFactory::CreateFruit(FruitId(kind));
        if (!fruit) continue; // logged by the registry; GetFruit then reports the gap
        // The class decides, not a flag: Zestle derives straight from Fruit and stays out, which
        // leaves eight kinds with Stitchy last.
        if (dynamic_cast<const HittableFruit*>(fruit.get())) _hittablefruitList.push_back(kind);
        _fruitMap[kind] = std::move(fruit);
    }
}

std::shared_ptr<Fruit> ManagerFruit::GetFruit_(FRUIT fruitType) const {
    auto it = _fruitMap.find(fruitType);
    if (it != _fruitMap.end()) return it->second;
    engine::LogError("ERROR: (ManagerFruit) _fruitMap doesn't contain: " + ToString(fruitType), this);
    for (const auto& [kind, fruit] : _fruitMap)
        engine::LogError("Key: " + ToString(kind) + " Value: " + ToString(fruit->FruitType()), this);
    return nullptr;
}

std::shared_ptr<Fruit> ManagerFruit::GetFruit(FRUIT fruitType) {
    ManagerFruit* m = instance();
    return m ? m->GetFruit_(fruitType) : nullptr;
}

std::shared_ptr<Fruit> ManagerFruit::GetRandomHittableFruit() {
    ManagerFruit* m = instance();
    if (!m || m->_hittablefruitList.empty()) return nullptr;
    // With eight kinds the draw is Range(0, 7), giving 0 to 6, so index 7 is not reached.
    const int count = int(m->_hittablefruitList.size());
    // The last kind is left out of the draw; with one kind there is only that one.
    const int i = count == 1 ? 0 : engine::Random::Range(0, count - 1);
    return m->GetFruit_(m->_hittablefruitList[std::size_t(i)]);
}

std::shared_ptr<Fruit> ManagerFruit::GetNextFruit(const Fruit* fruit) {
    ManagerFruit* m = instance();
    if (!m || m->_hittablefruitList.empty()) return nullptr;
    const auto& list = m->_hittablefruitList;
    auto it = fruit ? std::find(list.begin(), list.end(), fruit->FruitType()) : list.end();
    // A fruit not in the list gives -1, so the step below lands on 0. From the last of eight, (7 +
    // 1) % 8 is also 0.
    const int i = it == list.end() ? -1 : int(it - list.begin());
    return m->GetFruit_(list[std::size_t((i + 1) % int(list.size()))]);
}

} // namespace game
