#pragma once
/// The data of one fruit kind (a plain object, not a component): its lower-case name, its kind,
/// its sound-key and animation-key tables and the pitch paths it may be thrown along. One class
/// per kind makes its configured fruit (`CreateFruit`); the catalogue keeps one of each kind and
/// every reader shares it. A new fruit starts with the defaults every kind builds on.
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/derby/fruit/FRUIT.h"

namespace game {

class Fruit {
public:
    using Table = std::map<std::string, std::string>;

    virtual ~Fruit() = default;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    FRUIT FruitType() const { return _fruitType; }
    void SetFruitType(FRUIT kind) { _fruitType = kind; }
    const Table& Sounds() const { return _sounds; }
    void SetSounds(Table sounds) { _sounds = std::move(sounds); }
    const Table& Animations() const { return _animations; }
    void SetAnimations(Table animations) { _animations = std::move(animations); }
    const std::vector<std::string>& PitchPath() const { return _pitchPath; }
    void SetPitchPath(std::vector<std::string> paths) { _pitchPath = std::move(paths); }

    /// The sound event under `key`; a key the table lacks logs one error naming fruit and key and
    /// answers the empty text.
    const std::string& Sound(const std::string& key) const;
    /// The animation under `key`, the same way.
    const std::string& Animation(const std::string& key) const;

    /// A new, configured fruit of the same class, independent of this one.
    virtual std::shared_ptr<Fruit> CreateFruit() const = 0;
    /// A uniformly drawn name of `PitchPath` (the empty text, logged, when the list is empty).
    virtual std::string GetPitchPath() const;

protected:
    Fruit();
    Fruit(const Fruit&) = default;
    Fruit& operator=(const Fruit&) = default;

    /// A table mapping each key to itself.
    static Table SameNames(std::initializer_list<const char*> keys);
    /// A table mapping each key to `prefix` + " " + key.
    static Table Prefixed(const std::string& prefix, std::initializer_list<const char*> keys);

    std::string _name;
    FRUIT _fruitType = FRUIT::Zestle;
    Table _sounds;
    Table _animations;
    std::vector<std::string> _pitchPath;

private:
    const std::string& Lookup(const Table& table, const std::string& key, const char* what) const;
};

} // namespace game
