/*
 * Records what it is asked to draw instead of drawing it. BeginFrame empties the record, each
 * DrawCamera appends one entry, and the lookups read those entries until the next BeginFrame.
 */
#include "engine/render/NullRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace engine {

void NullRenderer::BeginFrame(int width, int height) {
    m_cameras.clear();
    m_width = width;
    m_height = height;
}

void NullRenderer::DrawCamera(const CameraPass& pass, std::span<const DrawItem> items, std::span<const DrawBatch> batches) {
    RecordedCamera rec;
    rec.camera = pass.camera;
    // The name is copied now, so later lookups need not touch the camera; a pass without one gets
    // an empty name.
    rec.cameraName = pass.camera ? pass.camera->GetName() : std::string();
    rec.pass = pass;
    rec.draws.reserve(items.size());
    for (const DrawItem& d : items)
        rec.draws.push_back({d.object ? d.object->GetName() : std::string(), Ref<GameObject>(d.object), d.material,
                             d.mesh, d.texture, d.queue, d.depth});
    rec.batches.assign(batches.begin(), batches.end());
    m_cameras.push_back(std::move(rec));
}

const NullRenderer::RecordedCamera* NullRenderer::FindCamera(const std::string& objectName) const {
    // If names repeat, the earliest drawn camera wins. The result points into m_cameras, so
    // BeginFrame invalidates it.
    for (const auto& c : m_cameras)
        if (c.cameraName == objectName) return &c;
    return nullptr;
}

std::vector<std::string> NullRenderer::DrawnNames(const std::string& cameraObjectName) const {
    std::vector<std::string> out;
    if (const RecordedCamera* c = FindCamera(cameraObjectName))
        for (const auto& d : c->draws) out.push_back(d.objectName);
    return out;
}

} // namespace engine
