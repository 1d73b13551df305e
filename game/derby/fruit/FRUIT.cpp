/*
 * Maps fruit kinds to text by using the enumerator's value as an index, so the name table must
 * keep the enumeration's order.
 */
#include "game/derby/fruit/FRUIT.h"

#include <cctype>

namespace game {

std::string ToString(FRUIT kind) {
    static constexpr std::string_view kNames[kFruitCount] = {"Zestle",    "Cantaloupe", "Rapberry", "Banana", "Apple",
                                                             "Pineapple", "Strawberry", "Tomato",   "Stitchy"};
    const int i = int(kind);
    return i >= 0 && i < kFruitCount ? std::string(kNames[i]) : std::to_string(i);
}

std::string FruitId(FRUIT kind) {
    std::string id = ToString(kind);
    // `tolower` is undefined for negative values, hence the unsigned cast.
    for (char& c : id) c = char(std::tolower(static_cast<unsigned char>(c)));
    return id;
}

} // namespace game
