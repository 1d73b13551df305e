#pragma once
/// The spinning ball icon of the sprite-kit loading panel. It starts (or adopts) the scene
/// loader's asynchronous load, holds the new scene's activation, and spins the ball one turn a
/// second while the commentator looks down, left, up and right with each quarter turn. Once the
/// ball has turned eleven quarters and the load is nearly done, the commentator says "Go" and a
/// second later the hold is released. A fresh copy of the icon's template serves each load.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/kit/PackedSprite.h"
#include "engine/scene/AsyncOperation.h"

namespace game {

class LoadingIconManager : public engine::Behaviour {
public:
    /// Quarter turns counted before the release may come: more than ten.
    static constexpr int kQuarterTurns = 10;
    static constexpr float kNearlyLoaded = 0.89f;

    engine::Ref<engine::GameObject> BallIcon;
    engine::Ref<engine::PackedSprite> ZestleSprite;

    /// Starts loading the named scene through the scene loader and runs the icon over it.
    void StartLoad(const std::string& LevelToLoad);
    /// Runs the icon over the load the scene loader is already running.
    void StartLoad();

    int State() const { return _state; }
    int DelayComplete() const { return _delayComplete; }
    const std::shared_ptr<engine::AsyncOperation>& LoadOperation() const { return _loadOperation; }

private:
    void Begin(bool requestLoad, const std::string& level);
    engine::Routine LoadRoutine();
    /// Plays the quadrant's animation and counts the quarter turn.
    void Advance(int nextState, const char* animation);

    std::shared_ptr<engine::AsyncOperation> _loadOperation;
    engine::Ref<engine::Transform> _ballIconTransform;
    int _state = 0;
    int _delayComplete = 0;
};

} // namespace game
