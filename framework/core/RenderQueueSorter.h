#pragma once
/// Sets the drawing order of groups of materials once, when it wakes, then removes itself (its
/// object stays). The materials are shared: every renderer using one sees its new queue.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace Vellora {

/// Materials that draw in one render queue.
struct QueueGroup {
    std::int32_t queue = engine::RenderQueue::Geometry;
    std::vector<std::shared_ptr<engine::Material>> materials;
};

class RenderQueueSorter : public engine::Component {
public:
    /// Applied in order: a material in two groups ends in the later group's queue.
    std::vector<QueueGroup> queueGroups;

    void Awake() override;
};

} // namespace Vellora
