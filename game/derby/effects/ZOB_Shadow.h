#pragma once
/// A shadow sprite that can jump: asked to, it shrinks to half its width and height over the
/// first half of `jumpTime` and grows back over the second half, ending at its full size.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/kit/PackedSprite.h"

namespace game {

class ZOB_Shadow : public engine::Behaviour {
public:
    float jumpTime = 1; // seconds, set on the scene object

    /// Starts one jump.
    void Jump();

    void Start() override;

protected:
    engine::Routine DoJump();
    /// One half of the jump: from one size to another over `jumpTime` / 2.
    void SetSize(float lerp, float fromScale, float toScale);

    engine::Ref<engine::PackedSprite> sprite;
    float sizeTimer = 0;
    float originalSpriteWidth = 0, originalSpriteHeight = 0;
    float currentSpriteWidth = 0, currentSpriteHeight = 0;
    float sizeChangeRate = 1;
};

} // namespace game
