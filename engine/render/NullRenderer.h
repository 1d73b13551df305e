#pragma once
/// The back end that draws nothing and records what would have been drawn in the last frame:
/// per camera, the ordered draw items (material, mesh, object, queue) and how they were batched.
/// Logic tests and headless runs use it.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class GameObject;

class NullRenderer final : public RenderBackend {
public:
    struct RecordedDraw {
        std::string objectName;
        Ref<GameObject> object;
        const Material* material;
        const Mesh* mesh;
        const Texture2D* texture;
        int queue;
        float depth;
    };
    struct RecordedCamera {
        std::string cameraName;
        const Camera* camera;
        CameraPass pass;
        std::vector<RecordedDraw> draws;
        std::vector<DrawBatch> batches;
    };

    const char* GetName() const override { return "null"; }
    void BeginFrame(int width, int height) override;
    void DrawCamera(const CameraPass& pass, std::span<const DrawItem> items, std::span<const DrawBatch> batches) override;
    void EndFrame() override { ++m_framesRendered; }

    /// The cameras of the last frame, in the order they were drawn.
    const std::vector<RecordedCamera>& GetCameras() const { return m_cameras; }
    /// The last frame's record of the camera on the object of that name; none when absent.
    const RecordedCamera* FindCamera(const std::string& objectName) const;
    /// Names of the objects drawn by that camera, in order.
    std::vector<std::string> DrawnNames(const std::string& cameraObjectName) const;
    int GetFramesRendered() const { return m_framesRendered; }
    int GetFrameWidth() const { return m_width; }
    int GetFrameHeight() const { return m_height; }

private:
    std::vector<RecordedCamera> m_cameras;
    int m_framesRendered = 0;
    int m_width = 0;
    int m_height = 0;
};

} // namespace engine
