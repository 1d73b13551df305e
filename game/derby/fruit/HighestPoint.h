#pragma once
/// The highest point of a batted fruit's flight, kept at each tick of its life: the height, when
/// it was reached and how far along x the fruit then was.
#include "engine/core/Math.h"

namespace game {

struct HighestPoint {
    static void Record(const engine::Vector3& at, float lifeTime, float& maxHeight, float& maxHeightTime,
                       float& distanceAtMaxHeight) {
        if (at.y <= maxHeight) return;
        maxHeight = at.y;
        maxHeightTime = lifeTime;
        distanceAtMaxHeight = at.x;
    }
};

} // namespace game
