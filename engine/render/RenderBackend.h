#pragma once
/// The interface the render system draws through: the null back end (records, for tests and
/// headless runs) and the OpenGL one. Owned by the RenderSystem.
#include <span>

#include "engine/render/DrawItem.h"

namespace engine {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* GetName() const = 0;
    /// Start of a frame on a surface of that many pixels.
    virtual void BeginFrame(int /*width*/, int /*height*/) {}
    /// One camera: clear as it says, then draw the items batch by batch, in order.
    virtual void DrawCamera(const CameraPass& pass, std::span<const DrawItem> items, std::span<const DrawBatch> batches) = 0;
    virtual void EndFrame() {}
};

} // namespace engine
