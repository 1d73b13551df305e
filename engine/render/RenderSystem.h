#pragma once
/// The platform system that draws the world once a frame through its back end (null or OpenGL):
/// every enabled camera by depth; in each, the renderers on layers in its culling mask whose
/// bounds meet its view, opaque queues first (grouped by material), then by queue, transparent
/// queues back to front; consecutive small meshes sharing a material and texture go in one batch.
/// Added to a world with world.AddSystem<RenderSystem>(backend); it owns the back end and the
/// default font.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawItem.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Font;
class Renderer;

class RenderSystem final : public WorldSystem {
public:
    /// Meshes with more vertices than this are drawn on their own, never batched.
    static constexpr int kMaxBatchVertices = 300;

    /// A null back end is replaced by a NullRenderer (logged).
    explicit RenderSystem(std::unique_ptr<RenderBackend> backend);
    ~RenderSystem() override;

    RenderBackend& GetBackend() { return *m_backend; }
    template <class T>
    T* GetBackendAs() { return dynamic_cast<T*>(m_backend.get()); }

    void OnRender(World& world) override;
    /// Draws one frame now (OnRender calls it; tools and benchmarks may too).
    void Render(World& world);

    /// The font 3D texts use when they name none: DejaVu Sans, rasterised on first use; none
    /// (logged once) when the file is missing.
    std::shared_ptr<Font> GetDefaultFont();

    /// Counts of the last frame, over all cameras.
    int GetLastDrawItemCount() const { return m_lastItems; }
    int GetLastBatchCount() const { return m_lastBatches; }

    /// Orders items as the frame draws them and cuts them into batches (exposed for tests).
    static void SortItems(std::vector<DrawItem>& items);
    static void MakeBatches(const std::vector<DrawItem>& items, std::vector<DrawBatch>& out);

private:
    void UpdateVisibility(const std::vector<Renderer*>& drawn);

    std::unique_ptr<RenderBackend> m_backend;
    std::shared_ptr<Font> m_defaultFont;
    bool m_defaultFontTried = false;
    std::vector<Ref<Renderer>> m_visible;
    std::vector<Renderer*> m_renderers; // this frame's, copied from the world's list
    std::vector<Renderer*> m_drawn;
    CamerasByDepth m_cameras;
    std::vector<DrawItem> m_items;
    std::vector<DrawBatch> m_batches;
    int m_lastItems = 0;
    int m_lastBatches = 0;
};

} // namespace engine
