/*
 * Supplies the defaults each fruit starts from and the lookups that read its tables. A kind may
 * replace a whole table after construction. A lookup that misses logs the key and carries on with
 * an empty text, so callers get a usable reference either way.
 */
#include "game/derby/fruit/Fruit.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace game {

namespace {
// Lookup returns a reference, so a miss needs a string that outlives the call.
const std::string kNone;
} // namespace

Fruit::Table Fruit::SameNames(std::initializer_list<const char*> keys) {
    Table t;
    for (const char* k : keys) t.emplace(k, k);
    return t;
}

Fruit::Table Fruit::Prefixed(const std::string& prefix, std::initializer_list<const char*> keys) {
    Table t;
    // With prefix "Apple", the key "Pitch" maps to "Apple Pitch".
    for (const char* k : keys) t.emplace(k, prefix + " " + k);
    return t;
}

// Hittable kinds replace only the sounds; Zestle replaces both tables and keeps these paths.
Fruit::Fruit()
    : _sounds{{"Scream", "Scream"}},
      _animations(SameNames({"Bruised", "Burned", "Scream", "Talking", "TalkingBruised", "BurnedBruised",
                             "BurnedBruisedTalking", "SlicedBruised", "SlicedBurned", "SlicedBurnedBruised",
                             "Electrocuted"})),
      _pitchPath{"regular_linear",        "regular_slowdown",      "straight_linear",       "straight_slowdown",
                 "knuckleball1_linear",   "knuckleball1_slowdown", "knuckleball2_linear",   "knuckleball2_slowdown",
                 "sinker_linear",         "sinker_slowdown"} {}

const std::string& Fruit::Lookup(const Table& table, const std::string& key, const char* what) const {
    auto it = table.find(key);
    if (it != table.end()) return it->second;
    engine::LogError("ERROR: (" + _name + ") no " + what + " under the key, " + key + ", in this fruit's table");
    return kNone;
}

const std::string& Fruit::Sound(const std::string& key) const { return Lookup(_sounds, key, "sound"); }

const std::string& Fruit::Animation(const std::string& key) const { return Lookup(_animations, key, "animation"); }

std::string Fruit::GetPitchPath() const {
    if (_pitchPath.empty()) {
        engine::LogError("ERROR: (" + _name + ") has no pitch paths to choose from");
        return {};
    }
    // The upper bound is exclusive: ten paths draw an index from 0 to 9.
    return _pitchPath[std::size_t(engine::Random::Range(0, int(_pitchPath.size())))];
}

} // namespace game
