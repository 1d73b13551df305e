#pragma once
/// The talking fruit that comments on the play ("zestle"); not hittable. Its sound keys map to
/// "Zestle " + key and its six commentator animations to themselves.
#include <memory>

#include "game/derby/fruit/Fruit.h"

namespace game {

class Zestle final : public Fruit {
public:
    std::shared_ptr<Fruit> CreateFruit() const override;
};

} // namespace game
