#pragma once
/// The fruit kinds, in catalogue order. A kind's registry id and `Fruit::Name` are its member
/// name in lower case ("apple"); its template and sound names use the member name itself.
#include <array>
#include <string>
#include <string_view>

namespace game {

enum class FRUIT {
    Zestle = 0,
    Cantaloupe = 1,
    Rapberry = 2,
    Banana = 3,
    Apple = 4,
    Pineapple = 5,
    Strawberry = 6,
    Tomato = 7,
    Stitchy = 8,
};

inline constexpr int kFruitCount = 9;
inline constexpr std::array<FRUIT, kFruitCount> kAllFruit = {FRUIT::Zestle,     FRUIT::Cantaloupe, FRUIT::Rapberry,
                                                             FRUIT::Banana,     FRUIT::Apple,      FRUIT::Pineapple,
                                                             FRUIT::Strawberry, FRUIT::Tomato,     FRUIT::Stitchy};

/// The member name ("Apple"); the value as decimal text for a value outside the enumeration.
std::string ToString(FRUIT kind);
/// The registry id: the member name in lower case ("apple").
std::string FruitId(FRUIT kind);

} // namespace game
