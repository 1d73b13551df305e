#include "game/derby/effects/ZOB_Shadow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"

namespace game {

void ZOB_Shadow::Start() {
    sprite = GetComponent<engine::PackedSprite>();
    if (engine::PackedSprite* s = sprite.Get()) {
        originalSpriteWidth = currentSpriteWidth = s->GetWidth();
        originalSpriteHeight = currentSpriteHeight = s->GetHeight();
    }
    sizeChangeRate = 1 / jumpTime;
}

void ZOB_Shadow::Jump() { StartCoroutine(DoJump()); }

void ZOB_Shadow::SetSize(float lerp, float fromScale, float toScale) {
    const float scale = engine::Mathf::Lerp(fromScale, toScale, lerp);
    currentSpriteWidth = originalSpriteWidth * scale;
    currentSpriteHeight = originalSpriteHeight * scale;
    if (engine::PackedSprite* s = sprite.Get()) s->SetSize(currentSpriteWidth, currentSpriteHeight);
}

engine::Routine ZOB_Shadow::DoJump() {
    sizeTimer = 0;
    float lerp = 0;
    // The size shown in a frame is the one computed before that frame's step of the factor.
    while (sizeTimer < jumpTime / 2) {
        SetSize(lerp, 1, 0.5f);
        lerp += sizeChangeRate * 2 * engine::Time::DeltaTime();
        sizeTimer += engine::Time::DeltaTime();
        co_await engine::WaitForNextFrame();
    }
    lerp = 0;
    while (sizeTimer < jumpTime) {
        SetSize(lerp, 0.5f, 1);
        lerp += sizeChangeRate * 2 * engine::Time::DeltaTime();
        sizeTimer += engine::Time::DeltaTime();
        co_await engine::WaitForNextFrame();
    }
    // The last frame of the growth shows the size from before its step: finish at full size.
    SetSize(1, 0.5f, 1);
}

} // namespace game
