#pragma once
/// The registry of fruit prototypes by lower-case id. Made on first use, when it registers one
/// prototype of each row class (Zestle, Apple, Cantaloupe, Rapberry, Banana, Pineapple,
/// Strawberry, Tomato, Stitchy); `CreateFruit` asks a prototype for a new configured fruit.
/// Prototypes are never removed. A plain object, not a component: it lives for the whole run.
#include <map>
#include <memory>
#include <string>

#include "game/derby/fruit/Fruit.h"

namespace game {

class FruitFactory {
public:
    static FruitFactory& instance();

    /// Adds `f` as the prototype of `fruitID`; an id already registered is refused (logged) and
    /// keeps its first prototype.
    static void RegisterFruit(const std::string& fruitID, std::shared_ptr<Fruit> f);
    /// A new configured fruit from the prototype of `productID`; none (logged) for an id never
    /// registered.
    static std::shared_ptr<Fruit> CreateFruit(const std::string& productID);
    static bool IsRegistered(const std::string& fruitID);

private:
    FruitFactory();
    void Init();

    std::map<std::string, std::shared_ptr<Fruit>> _RegisteredFruits;
};

} // namespace game
