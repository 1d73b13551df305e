#pragma once
/// The empty hop scene's loader: at start it loads the scene named by `LevelToLoad` at once, or
/// does nothing while the name is empty. The name is kept for the rest of the run, so every later
/// visit of the hop scene goes to the same place.
#include <string>

#include "engine/core/Component.h"

namespace game {

class Loader : public engine::Behaviour {
public:
    static inline std::string LevelToLoad;

    void Start() override;
};

} // namespace game
