#pragma once
/// A fruit that can be pitched: it adds the names of the two pooled effect templates that show
/// it pitched and batted. `HittableRow` is what the eight hittable rows share: each builds its
/// fruit from its kind alone.
#include <memory>
#include <string>

#include "game/derby/fruit/Fruit.h"

namespace game {

class HittableFruit : public Fruit {
public:
    const std::string& PitchedBallTemplateName() const { return _pitchedBallTemplateName; }
    void SetPitchedBallTemplateName(std::string name) { _pitchedBallTemplateName = std::move(name); }
    const std::string& HitBallTemplateName() const { return _hitBallTemplateName; }
    void SetHitBallTemplateName(std::string name) { _hitBallTemplateName = std::move(name); }

protected:
    HittableFruit() = default;
    /// Name and kind from `kind`, the templates "p_Ball_Pitched_" / "p_Ball_Hit_" + its member
    /// name, and the eight sound keys mapped to the member name, a space and the key.
    void Configure(FRUIT kind);

    std::string _pitchedBallTemplateName;
    std::string _hitBallTemplateName;
};

template <class Self, FRUIT Kind>
class HittableRow : public HittableFruit {
public:
    static constexpr FRUIT kKind = Kind;
    std::shared_ptr<Fruit> CreateFruit() const override {
        auto f = std::make_shared<Self>();
        f->Configure(Kind);
        return f;
    }
};

} // namespace game
