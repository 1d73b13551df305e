#pragma once
/// The OpenGL 3.3 core back end (through libepoxy). It draws every frame into a framebuffer
/// object of the screen's size, which can be read back (tests, screenshots) and, in a window,
/// copied to the window's back buffer. Needs a current OpenGL context for its whole life (the
/// runner's Window, or a hidden one in tests); it owns the GPU copies of meshes and textures.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/Texture2D.h"

struct __GLsync;

namespace engine {

class GLRenderer final : public RenderBackend {
public:
    /// Starts on the current context; IsReady() is false (logged) when there is none, it is
    /// older than 3.3, or the shaders do not build. A renderer that is not ready draws nothing.
    GLRenderer();
    ~GLRenderer() override;
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    bool IsReady() const { return m_ready; }
    const char* GetName() const override { return "opengl"; }
    void BeginFrame(int width, int height) override;
    void DrawCamera(const CameraPass& pass, std::span<const DrawItem> items, std::span<const DrawBatch> batches) override;
    void EndFrame() override;

    /// Copy each finished frame to the current window's back buffer (the runner swaps it).
    void SetPresentToWindow(bool present) { m_present = present; }

    /// The last frame's pixels (rows bottom to top, like Texture2D); none before the first frame.
    std::shared_ptr<Texture2D> ReadPixels() const;
    /// Writes the last frame as a PNG; false (logged) when it cannot.
    bool SaveScreenshot(const std::string& path) const;

    /// GL draw calls made in the last frame.
    int GetLastDrawCalls() const { return m_lastDrawCalls; }

private:
    struct GpuMesh;
    struct GpuTexture;
    bool Start();
    void EnsureTarget(int width, int height);
    GpuMesh* UploadMesh(const Mesh& mesh);
    unsigned TextureFor(const Texture2D* texture);
    void ApplyMaterial(const Material& m, const Texture2D* texture, const Matrix4x4& mvp);
    void DrawBatched(std::span<const DrawItem> items, const Matrix4x4& viewProj);
    void Sweep();
    void WaitForLastFrame();

    bool m_ready = false;
    bool m_present = false;
    unsigned m_program = 0;
    int m_uMvp = -1, m_uColor = -1, m_uEmis = -1, m_uFade = -1, m_uUseTex = -1, m_uTex = -1;
    unsigned m_fbo = 0, m_colorRb = 0, m_depthRb = 0;
    int m_width = 0, m_height = 0;
    bool m_hasFrame = false;
    unsigned m_streamVao = 0, m_streamVbo = 0, m_streamIbo = 0;
    unsigned m_white = 0;
    long m_frame = 0;
    int m_drawCalls = 0;
    int m_lastDrawCalls = 0;
    __GLsync* m_frameDone = nullptr; // the last unshown frame's fence
    std::unordered_map<std::uint64_t, std::unique_ptr<GpuMesh>> m_meshes;
    std::unordered_map<std::uint64_t, std::unique_ptr<GpuTexture>> m_textures;
    std::vector<float> m_streamVerts;
    std::vector<std::uint32_t> m_streamIndices;
};

} // namespace engine
