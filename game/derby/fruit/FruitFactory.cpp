/*
 * Keeps one prototype per id and makes fruits by asking that prototype for a new one, so a caller
 * needs only the id. The static functions all go through the single instance, whose constructor
 * fills the map before any of them can read it. The built-in prototypes stay unconfigured: names
 * and tables are set on the fruits they create.
 */
#include "game/derby/fruit/FruitFactory.h"

#include "engine/core/Log.h"
#include "game/derby/fruit/Apple.h"
#include "game/derby/fruit/Banana.h"
#include "game/derby/fruit/Cantaloupe.h"
#include "game/derby/fruit/Pineapple.h"
#include "game/derby/fruit/Rapberry.h"
#include "game/derby/fruit/Stitchy.h"
#include "game/derby/fruit/Strawberry.h"
#include "game/derby/fruit/Tomato.h"
#include "game/derby/fruit/Zestle.h"

namespace game {

FruitFactory& FruitFactory::instance() {
    // Made and filled on first use; the registry is the one piece of global state the catalogue needs.
    static FruitFactory s_Instance;
    return s_Instance;
}

FruitFactory::FruitFactory() { Init(); }

void FruitFactory::Init() {
    // Registered straight into this object: RegisterFruit would ask for the instance being made.
    const std::pair<FRUIT, std::shared_ptr<Fruit>> rows[] = {
        {FRUIT::Zestle, std::make_shared<Zestle>()},         {FRUIT::Apple, std::make_shared<Apple>()},
        {FRUIT::Cantaloupe, std::make_shared<Cantaloupe>()}, {FRUIT::Rapberry, std::make_shared<Rapberry>()},
        {FRUIT::Banana, std::make_shared<Banana>()},         {FRUIT::Pineapple, std::make_shared<Pineapple>()},
        {FRUIT::Strawberry, std::make_shared<Strawberry>()}, {FRUIT::Tomato, std::make_shared<Tomato>()},
        {FRUIT::Stitchy, std::make_shared<Stitchy>()}};
    // Keys come from FruitId, the same function ManagerFruit uses to ask for them, so the two
    // agree on spelling.
    for (const auto& [kind, prototype] : rows) _RegisteredFruits.emplace(FruitId(kind), prototype);
}

void FruitFactory::RegisterFruit(const std::string& fruitID, std::shared_ptr<Fruit> f) {
    auto& fruits = instance()._RegisteredFruits;
    if (fruits.contains(fruitID)) {
        engine::LogError("ERROR: (FruitFactory) registerdFruits already contains fruitID, " + fruitID +
                         ". Use CreateFruit()");
        return;
    }
    // Refused here because CreateFruit calls through the stored pointer without testing it.
    if (!f) {
        engine::LogError("ERROR: (FruitFactory) no prototype given for fruitID, " + fruitID);
        return;
    }
    fruits.emplace(fruitID, std::move(f));
}

std::shared_ptr<Fruit> FruitFactory::CreateFruit(const std::string& productID) {
    const auto& fruits = instance()._RegisteredFruits;
    auto it = fruits.find(productID);
    if (it == fruits.end()) {
        engine::LogError("ERROR: (FruitFactory) registerdFruits does not contain fruitID, " + productID);
        return nullptr;
    }
    // The virtual call picks the row's class. The prototype itself is not handed out, so changing
    // the result leaves later fruits unaffected.
    return it->second->CreateFruit();
}

bool FruitFactory::IsRegistered(const std::string& fruitID) { return instance()._RegisteredFruits.contains(fruitID); }

} // namespace game
