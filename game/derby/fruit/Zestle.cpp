/*
 * Configures the commentator fruit directly, without the template names that hittable kinds carry.
 */
#include "game/derby/fruit/Zestle.h"

namespace game {

std::shared_ptr<Fruit> Zestle::CreateFruit() const {
    auto f = std::make_shared<Zestle>();
    f->_name = FruitId(FRUIT::Zestle);
    f->_fruitType = FRUIT::Zestle;
    // Both tables are replaced, not extended: default keys such as "Bruised" or "Scream" now miss
    // and log an error.
    f->_animations = SameNames({"Talk", "Laugh", "Surprise", "Mortified1", "Mortified2", "Mortified3"});
    f->_sounds = Prefixed("Zestle", {"Ready", "CommentsBruised", "CommentsBurned", "CommentsSliced",
                                     "CommentsEvicerated", "CommentsElectrocuted", "CommentsNormal", "HitOutfield",
                                     "Strike", "Idle", "VeryHighHit"});
    return f;
}

} // namespace game
