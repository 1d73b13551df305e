/*
 * Render gathers the enabled renderers once, then for each camera culls them, collects their draw
 * items, fills in depths, sorts, batches and hands the result to the back end. The renderer, item
 * and batch vectors are members, cleared and refilled so that their storage is reused between
 * frames. A renderer counts as drawn once it has appended an item for some camera.
 * UpdateVisibility compares those renderers with last frame's after EndFrame, and sends the
 * messages last.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Mesh.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {

constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// True when the box lies wholly outside one side of the camera's clip volume.
bool OutsideView(const Bounds& b, const Matrix4x4& viewProj) {
    // A clip-space point is inside when x, y and z each lie within -w..w. The box is rejected when
    // all eight corners are beyond the same plane: with four corners off the left and four off the
    // right, the counts are 4 and 4 and it is kept. The test errs towards drawing, so a box just
    // past a corner of the view may also be kept.
    const Vector3 mn = b.min(), mx = b.max();
    int outside[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the corner: i = 5 (binary 101) takes mx.x, mn.y and mx.z.
        const Vector4 c = viewProj * Vector4(i & 1 ? mx.x : mn.x, i & 2 ? mx.y : mn.y, i & 4 ? mx.z : mn.z, 1.0f);
        outside[0] += c.x < -c.w;
        outside[1] += c.x > c.w;
        outside[2] += c.y < -c.w;
        outside[3] += c.y > c.w;
        outside[4] += c.z < -c.w;
        outside[5] += c.z > c.w;
    }
    for (int n : outside)
        if (n == 8) return true;
    return false;
}

} // namespace

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend) : m_backend(std::move(backend)) {
    // Render calls through m_backend without testing it, so it must be set by the end of the
    // constructor.
    if (!m_backend) {
        LogError("RenderSystem: no back end given, drawing with the null renderer");
        m_backend = std::make_unique<NullRenderer>();
    }
}

RenderSystem::~RenderSystem() = default;

std::shared_ptr<Font> RenderSystem::GetDefaultFont() {
    // The flag goes up before the load, so after a failure later calls return the null font at
    // once instead of trying the file again.
    if (!m_defaultFontTried) {
        m_defaultFontTried = true;
        m_defaultFont = Font::LoadFromFile(kDefaultFontPath);
    }
    return m_defaultFont;
}

void RenderSystem::OnRender(World& world) { Render(world); }

void RenderSystem::SortItems(std::vector<DrawItem>& items) {
    // The sort is stable: items that tie on each key stay in the order their renderers appended
    // them. Materials must not be null here, as their ids are read.
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        const bool ta = a.queue > RenderQueue::OpaqueLast, tb = b.queue > RenderQueue::OpaqueLast;
        if (ta != tb) return !ta;
        if (a.queue != b.queue) return a.queue < b.queue;
        if (ta) return a.depth > b.depth; // far first, so nearer blends over it
        // Opaque: group by material then texture so that batches form; order within is free.
        if (a.material != b.material) return a.material->GetInstanceId() < b.material->GetInstanceId();
        // Address order means nothing in itself and may differ between runs; it just brings equal
        // textures together.
        return a.texture < b.texture;
    });
}

void RenderSystem::MakeBatches(const std::vector<DrawItem>& items, std::vector<DrawBatch>& out) {
    out.clear();
    // Vertices in the batch now open, used to hold joined batches to 65535. With 300-vertex
    // meshes, 218 fit (65400); the next would make 65700 and so opens a new batch.
    int vertices = 0;
    for (int i = 0; i < int(items.size()); ++i) {
        const DrawItem& it = items[i];
        const int n = it.mesh->GetVertexCount();
        const bool small = n <= kMaxBatchVertices;
        if (!out.empty() && small) {
            // Comparing with the batch's first item is enough, because each item that joined had
            // to match it. Its vertex count is tested too, so that a small mesh does not join a
            // large one that must stand alone.
            const DrawItem& prev = items[out.back().first];
            const bool joins = prev.material == it.material && prev.texture == it.texture &&
                               prev.mesh->GetVertexCount() <= kMaxBatchVertices && vertices + n <= 65535;
            if (joins) {
                ++out.back().count;
                vertices += n;
                continue;
            }
        }
        out.push_back({i, 1});
        vertices = n;
    }
}

void RenderSystem::Render(World& world) {
    m_lastItems = 0;
    m_lastBatches = 0;
    m_backend->BeginFrame(Screen::Width(), Screen::Height());

    // Copied: the renderers' own code runs during the walk and may change the list.
    std::vector<Renderer*>& renderers = m_renderers;
    renderers.clear();
    for (Renderer* r : world.Enlisted<Renderer>().Items())
        if (r->IsEnabled()) renderers.push_back(r);
    for (Renderer* r : renderers) r->m_seenThisFrame = false;
    // Renderers no longer in the world's list are missed by the loop above. Left set, last frame's
    // flag would keep them out of UpdateVisibility's list of those that went out of view.
    for (const Ref<Renderer>& ref : m_visible)
        if (Renderer* r = ref.Get()) r->m_seenThisFrame = false; // may have been disabled since

    const std::vector<Camera*>& cameras = m_cameras.Get(world);
    std::vector<Renderer*>& drawn = m_drawn;
    drawn.clear();
    for (Camera* cam : cameras) {
        CameraPass pass;
        pass.camera = cam;
        pass.pixelRect = cam->GetPixelRect();
        pass.view = cam->GetWorldToCameraMatrix();
        pass.projection = cam->GetProjectionMatrix();
        pass.clearFlags = cam->clearFlags;
        pass.background = cam->backgroundColor;
        if (pass.pixelRect.width <= 0 || pass.pixelRect.height <= 0) continue;
        const Matrix4x4 viewProj = pass.projection * pass.view;
        const Vector3 camPos = cam->GetTransform().GetPosition();
        const Vector3 camFwd = cam->GetTransform().GetForward();

        m_items.clear();
        for (Renderer* r : renderers) {
            if (!cam->DrawsLayer(r->GetGameObject().GetLayer())) continue;
            // Renderers with no extent (nothing known of their size) are never culled.
            const Bounds local = r->GetLocalBounds();
            if (local.extents != Vector3(0) && OutsideView(r->GetBounds(), viewProj)) continue;
            const std::size_t before = m_items.size();
            r->CollectDraws(*cam, m_items);
            // The flag lets a renderer seen by several cameras enter the drawn list once.
            if (m_items.size() != before && !r->m_seenThisFrame) {
                r->m_seenThisFrame = true;
                drawn.push_back(r);
            }
        }
        // This must come before the depth loop, the sort and the batching, which all dereference
        // the mesh or the material.
        std::erase_if(m_items, [](const DrawItem& d) { return !d.material || !d.mesh || d.mesh->GetTriangles().empty(); });
        for (DrawItem& d : m_items) {
            const Vector3 centre = math::MultiplyPoint(d.model, d.mesh->GetBounds().center);
            // Depth is measured along the camera's forward axis, not as straight distance: from a
            // camera at the origin facing (0, 0, 1), a centre at (3, 0, 4) has depth 4, not 5.
            d.depth = math::Dot(centre - camPos, camFwd);
        }
        SortItems(m_items);
        MakeBatches(m_items, m_batches);
        // The back end gets views of vectors that the next camera refills, so it must copy
        // whatever it keeps.
        m_backend->DrawCamera(pass, m_items, m_batches);
        m_lastItems += int(m_items.size());
        m_lastBatches += int(m_batches.size());
    }
    m_backend->EndFrame();
    UpdateVisibility(drawn);
}

void RenderSystem::UpdateVisibility(const std::vector<Renderer*>& drawn) {
    // The same renderers drawn in the same order as last frame: nothing became or left visible.
    bool same = drawn.size() == m_visible.size();
    // A destroyed renderer's Ref yields null and so counts as a difference. A mere change of order
    // also gets past this test, but then both message lists stay empty.
    for (size_t i = 0; same && i < drawn.size(); ++i) same = m_visible[i].Get() == drawn[i];
    if (same) return;
    // Messages go out after the frame's drawing so a handler may change the scene freely.
    std::vector<Ref<Renderer>> became, left;
    for (Renderer* r : drawn)
        if (!r->m_visible) became.emplace_back(r);
    for (const Ref<Renderer>& ref : m_visible)
        if (Renderer* r = ref.Get(); r && !r->m_seenThisFrame) left.push_back(ref);
    // The list and the flags are brought fully up to date before the first message, so a handler
    // that asks IsVisible gets this frame's answer.
    m_visible.clear();
    for (Renderer* r : drawn) {
        r->m_visible = true;
        m_visible.emplace_back(r);
    }
    for (const Ref<Renderer>& ref : left)
        if (Renderer* r = ref.Get()) r->m_visible = false;
    // Each Ref is resolved again just before use, because an earlier handler may have destroyed
    // the renderer.
    for (const Ref<Renderer>& ref : became)
        if (Renderer* r = ref.Get()) r->GetGameObject().SendMessage("OnBecameVisible");
    for (const Ref<Renderer>& ref : left)
        if (Renderer* r = ref.Get()) r->GetGameObject().SendMessage("OnBecameInvisible");
}

} // namespace engine
