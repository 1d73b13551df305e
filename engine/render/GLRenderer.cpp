/*
 * Draws camera passes with OpenGL 3.3 into an offscreen framebuffer, then copies the result to the
 * window or leaves it to be read back. A frame is BeginFrame, one DrawCamera per camera, then
 * EndFrame, all with the same context current. Single items draw from cached GPU copies of their
 * meshes, while runs of several are merged into one streamed buffer; both go through
 * ApplyMaterial, which sets the uniforms, blending and depth state. Cached copies follow their
 * sources by version number and are freed by Sweep once they go unused. If starting fails, the
 * frame calls do nothing.
 */
#include "engine/render/GLRenderer.h"

#include <algorithm>
#include <cstring>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>
#include <stb_image_write.h>

#include "engine/core/Check.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {

// GPU copies unused for this many frames are freed (their source is gone or no longer drawn).
constexpr long kUnusedFrames = 120;
// Must agree with the order in AppendVertices and the offsets in SetVertexLayout.
constexpr int kFloatsPerVertex = 9; // position 3, uv 2, colour 4

// One program serves the whole shader set; what differs between kinds is blending, depth and
// which inputs count (see ApplyMaterial).
constexpr const char* kVertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uMvp;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = uMvp * vec4(aPos, 1.0);
}
)";

// Emission is added after the tint and texture, so it shows even where they are black. The fade
// scales alpha alone and therefore acts only when blending is on.
constexpr const char* kFragmentSource = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform vec3 uEmis;
uniform float uFade;
uniform int uUseTex;
out vec4 oColor;
void main() {
    vec4 c = vColor * uColor;
    if (uUseTex != 0) c *= texture(uTex, vUV);
    c.rgb += uEmis;
    c.a *= uFade;
    oColor = c;
}
)";

// Returns 0 on failure, which GL never uses as a shader name, so the caller can test the result
// directly.
unsigned Compile(GLenum kind, const char* src) {
    const GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        LogError(std::string("GLRenderer: shader does not compile: ") + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Records the layout in the bound vertex array and ties it to the bound array buffer, so both must
// be bound first. A vertex takes 36 bytes, with UVs at byte 12 and colour at byte 20.
void SetVertexLayout() {
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
}

// Appends the mesh's vertices, positions through `model`; missing UVs read 0, colours white.
void AppendVertices(const Mesh& mesh, const Matrix4x4* model, std::vector<float>& out) {
    const auto& p = mesh.GetVertices();
    const auto& uv = mesh.GetUV();
    const auto& col = mesh.GetColors();
    // A list whose length differs from the vertex count is ignored as a whole, so the loop cannot
    // read past its end.
    const bool hasUv = uv.size() == p.size(), hasCol = col.size() == p.size();
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vector3 v = model ? math::MultiplyPoint(*model, p[i]) : p[i];
        const Vector2 t = hasUv ? uv[i] : Vector2(0);
        const Color c = hasCol ? col[i] : Color::White();
        out.insert(out.end(), {v.x, v.y, v.z, t.x, t.y, c.r, c.g, c.b, c.a});
    }
}

} // namespace

// Owns its GL names and deletes them on destruction, so it is held by unique_ptr and must die
// while the context is current. Version is that of the mesh data last uploaded, and lastUsed is a
// frame number for Sweep.
struct GLRenderer::GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    std::uint64_t version = 0;
    GLsizei indexCount = 0;
    long lastUsed = 0;
    ~GpuMesh() {
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
        glDeleteVertexArrays(1, &vao);
    }
};

// Besides the version of its pixels, remembers the sampling modes last set, so a change of mode
// alone costs no new upload.
struct GLRenderer::GpuTexture {
    GLuint id = 0;
    std::uint64_t version = 0;
    FilterMode filter{};
    TextureWrapMode wrap{};
    long lastUsed = 0;
    ~GpuTexture() { glDeleteTextures(1, &id); }
};

GLRenderer::GLRenderer() { m_ready = Start(); }

GLRenderer::~GLRenderer() {
    // A failed start may mean that there is no context, so no GL call is made here.
    if (!m_ready) return;
    WaitForLastFrame();
    m_meshes.clear();
    m_textures.clear();
    glDeleteProgram(m_program);
    glDeleteFramebuffers(1, &m_fbo);
    glDeleteRenderbuffers(1, &m_colorRb);
    glDeleteRenderbuffers(1, &m_depthRb);
    glDeleteBuffers(1, &m_streamVbo);
    glDeleteBuffers(1, &m_streamIbo);
    glDeleteVertexArrays(1, &m_streamVao);
    glDeleteTextures(1, &m_white);
}

bool GLRenderer::Start() {
    // epoxy answers 0 when no context is current.
    const int version = epoxy_gl_version();
    FAIL_IF_V(version == 0, false, "GLRenderer: no current OpenGL context");
    // The version is ten times the major number plus the minor: 3.2 arrives as 32, is refused, and
    // is printed as 3.2 by the division and remainder.
    FAIL_IF_V(version < 33, false, "GLRenderer: OpenGL " + std::to_string(version / 10) + "." +
                                       std::to_string(version % 10) + " is older than 3.3");
    const GLuint vs = Compile(GL_VERTEX_SHADER, kVertexSource);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentSource);
    if (!vs || !fs) return false;
    m_program = glCreateProgram();
    glAttachShader(m_program, vs);
    glAttachShader(m_program, fs);
    glLinkProgram(m_program);
    // The shaders are still attached, so GL only marks them now and frees them together with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(m_program, GL_LINK_STATUS, &linked);
    FAIL_IF_V(!linked, false, "GLRenderer: shader program does not link");
    m_uMvp = glGetUniformLocation(m_program, "uMvp");
    m_uColor = glGetUniformLocation(m_program, "uColor");
    m_uEmis = glGetUniformLocation(m_program, "uEmis");
    m_uFade = glGetUniformLocation(m_program, "uFade");
    m_uUseTex = glGetUniformLocation(m_program, "uUseTex");
    m_uTex = glGetUniformLocation(m_program, "uTex");

    glGenVertexArrays(1, &m_streamVao);
    glGenBuffers(1, &m_streamVbo);
    glGenBuffers(1, &m_streamIbo);
    // The vertex array remembers the index buffer bound while it is current, as well as the
    // attribute layout. DrawBatched relies on this and binds no index buffer itself.
    glBindVertexArray(m_streamVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_streamVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_streamIbo);
    SetVertexLayout();
    glBindVertexArray(0);

    // Stands in wherever a material has no texture: multiplying by white leaves the colour
    // unchanged.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &m_white);
    glBindTexture(GL_TEXTURE_2D, m_white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps, and this texture has only one level; without
    // this it would count as incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // GL calls report no failure themselves, so one check here covers the setup above.
    const GLenum err = glGetError();
    FAIL_IF_V(err != GL_NO_ERROR, false, "GLRenderer: OpenGL error " + std::to_string(err) + " while starting");
    return true;
}

// Creates the target on first use and afterwards replaces only its storage, when the size changes.
void GLRenderer::EnsureTarget(int width, int height) {
    if (m_fbo && width == m_width && height == m_height) return;
    if (!m_fbo) {
        glGenFramebuffers(1, &m_fbo);
        glGenRenderbuffers(1, &m_colorRb);
        glGenRenderbuffers(1, &m_depthRb);
    }
    m_width = width;
    m_height = height;
    // New storage has undefined contents, so ReadPixels must refuse until another frame has ended.
    m_hasFrame = false;
    glBindRenderbuffer(GL_RENDERBUFFER, m_colorRb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depthRb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colorRb);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depthRb);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        LogError("GLRenderer: frame target " + std::to_string(width) + "x" + std::to_string(height) + " is incomplete");
}

void GLRenderer::BeginFrame(int width, int height) {
    if (!m_ready) return;
    // Without a window this holds the processor to at most one frame ahead of the GPU; when
    // presenting there is no fence and it returns at once.
    WaitForLastFrame();
    ++m_frame;
    m_drawCalls = 0;
    EnsureTarget(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    // What no camera covers reads black, as on the device.
    glClearColor(0, 0, 0, 1);
    // Clearing obeys the depth mask, and a transparent draw at the end of the last frame leaves it
    // off; the old depths would then survive the clear.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Both sides of a triangle are drawn, so winding order does not matter.
    glDisable(GL_CULL_FACE);
    // The program and texture unit 0 stay selected for the whole frame. ApplyMaterial relies on
    // both, as uniforms go to the program in use.
    glUseProgram(m_program);
    glUniform1i(m_uTex, 0);
    glActiveTexture(GL_TEXTURE0);
}

// Finds or makes the GPU copy of a mesh and refills it when the mesh's version has moved on. The
// pointer stays good until Sweep or the destructor removes the entry.
GLRenderer::GpuMesh* GLRenderer::UploadMesh(const Mesh& mesh) {
    auto& slot = m_meshes[mesh.GetInstanceId()];
    if (!slot) {
        slot = std::make_unique<GpuMesh>();
        glGenVertexArrays(1, &slot->vao);
        glGenBuffers(1, &slot->vbo);
        glGenBuffers(1, &slot->ibo);
        glBindVertexArray(slot->vao);
        glBindBuffer(GL_ARRAY_BUFFER, slot->vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->ibo);
        SetVertexLayout();
    }
    slot->lastUsed = m_frame;
    if (slot->version != mesh.GetVersion()) {
        slot->version = mesh.GetVersion();
        // The stream vectors serve as scratch space here. That does not disturb DrawBatched, which
        // fills and uploads them within one call.
        m_streamVerts.clear();
        AppendVertices(mesh, nullptr, m_streamVerts);
        // Bound before the index upload below, because the index buffer binding belongs to the
        // vertex array; otherwise the indices would go to whichever mesh was bound last.
        glBindVertexArray(slot->vao);
        glBindBuffer(GL_ARRAY_BUFFER, slot->vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_streamVerts.size() * sizeof(float)), m_streamVerts.data(), GL_STATIC_DRAW);
        const auto& t = mesh.GetTriangles();
        m_streamIndices.assign(t.begin(), t.end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m_streamIndices.size() * sizeof(std::uint32_t)),
                     m_streamIndices.data(), GL_STATIC_DRAW);
        slot->indexCount = GLsizei(t.size());
    }
    return slot.get();
}

// Returns the GL name to sample from, white for null. For a real texture it also leaves that
// texture bound, which the upload and parameter calls need.
unsigned GLRenderer::TextureFor(const Texture2D* tex) {
    if (!tex) return m_white;
    auto& slot = m_textures[tex->GetInstanceId()];
    if (!slot) {
        slot = std::make_unique<GpuTexture>();
        glGenTextures(1, &slot->id);
    }
    slot->lastUsed = m_frame;
    glBindTexture(GL_TEXTURE_2D, slot->id);
    if (slot->version != tex->GetVersion()) {
        slot->version = tex->GetVersion();
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex->GetWidth(), tex->GetHeight(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     tex->GetRawData().data());
        // Matches no real mode, so the block below runs after each upload. A new texture needs
        // this even when its modes equal the zero defaults, since GL's own default filter expects
        // mipmaps.
        slot->filter = FilterMode(-1);
    }
    if (slot->filter != tex->filterMode || slot->wrap != tex->wrapMode) {
        slot->filter = tex->filterMode;
        slot->wrap = tex->wrapMode;
        const GLint f = tex->filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        const GLint w = tex->wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
    }
    return slot->id;
}

// Sets all the state that one draw depends on, so draws can follow each other in any order without
// inheriting blending or depth settings. The matrix must suit the vertices: with the model matrix
// for a cached mesh, without it for a batch.
void GLRenderer::ApplyMaterial(const Material& m, const Texture2D* texture, const Matrix4x4& mvp) {
    const ShaderKind kind = m.GetShader();
    const bool textured = kind != ShaderKind::UnlitColor && kind != ShaderKind::ScreenFade;
    // The item's own texture wins over the material's, so one material can serve many sprites.
    const Texture2D* tex = texture ? texture : m.GetMainTexture().get();
    glBindTexture(GL_TEXTURE_2D, textured ? TextureFor(tex) : m_white);
    glUniform1i(m_uUseTex, textured ? 1 : 0);
    const Color c = m.GetColor();
    glUniform4f(m_uColor, c.r, c.g, c.b, c.a);
    const Color e = m.GetColor("_EmisColor");
    glUniform3f(m_uEmis, e.r, e.g, e.b);
    // The fade value reveals: 0 covers the scene with the colour, 1 and above leave it clear.
    const float fade = kind == ShaderKind::ScreenFade ? 1.0f - std::clamp(m.GetFloat("_Fade"), 0.0f, 1.0f) : 1.0f;
    // Other kinds get 1, which leaves their alpha as it is.
    glUniform1f(m_uFade, fade);
    glUniformMatrix4fv(m_uMvp, 1, GL_FALSE, glm::value_ptr(mvp));

    switch (kind) {
    case ShaderKind::UnlitTexture:
    case ShaderKind::UnlitColor:
        // The queue decides: an opaque shader put in a transparent queue still blends.
        if (m.IsTransparent()) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            // Blended surfaces are still hidden by nearer opaque ones but write no depth, so they
            // do not hide what is drawn behind them later.
            glDepthMask(GL_FALSE);
        } else {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
        glEnable(GL_DEPTH_TEST);
        break;
    case ShaderKind::Transparent:
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        break;
    case ShaderKind::Additive:
        glEnable(GL_BLEND);
        // The destination keeps its full weight, so this can only brighten, and overlapping
        // additive items give the same sum in any order.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        break;
    case ShaderKind::ScreenFade:
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // A fade covers the view whatever its distance, so nearer geometry must not cut holes in
        // it.
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        break;
    }
    // Letting equal depths pass means that a surface drawn later on the same plane shows over the
    // earlier one.
    glDepthFunc(GL_LEQUAL);
}

// Takes at least one item, and all must share the first one's material and texture, since only
// those are applied.
void GLRenderer::DrawBatched(std::span<const DrawItem> items, const Matrix4x4& viewProj) {
    // Small meshes sharing a material: transformed here into one stream, drawn with one call.
    m_streamVerts.clear();
    m_streamIndices.clear();
    for (const DrawItem& d : items) {
        // Indices count from each mesh's own first vertex and must be shifted. After one quad of 4
        // vertices the stream holds 36 floats, so base is 4 and the next mesh's index 0 becomes 4.
        const std::uint32_t base = std::uint32_t(m_streamVerts.size() / kFloatsPerVertex);
        AppendVertices(*d.mesh, &d.model, m_streamVerts);
        for (int i : d.mesh->GetTriangles()) m_streamIndices.push_back(base + std::uint32_t(i));
    }
    // The vertices are already in world space, so the model matrix is left out here; including it
    // would move them twice.
    ApplyMaterial(*items.front().material, items.front().texture, viewProj);
    glBindVertexArray(m_streamVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_streamVbo);
    // Each batch replaces the buffer's whole store, so data that an earlier draw may still be
    // reading is not overwritten in place.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_streamVerts.size() * sizeof(float)), m_streamVerts.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m_streamIndices.size() * sizeof(std::uint32_t)),
                 m_streamIndices.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, GLsizei(m_streamIndices.size()), GL_UNSIGNED_INT, nullptr);
    ++m_drawCalls;
}

// Draws the batches in the order given; sorting is the caller's task. Each batch must lie within
// items and hold at least one, because its first item is read without a check.
void GLRenderer::DrawCamera(const CameraPass& pass, std::span<const DrawItem> items, std::span<const DrawBatch> batches) {
    if (!m_ready) return;
    const int x = int(pass.pixelRect.x + 0.5f), y = int(pass.pixelRect.y + 0.5f);
    const int w = int(pass.pixelRect.width + 0.5f), h = int(pass.pixelRect.height + 0.5f);
    glViewport(x, y, w, h);
    // The viewport does not limit glClear, but the scissor does. Without it, a camera with a small
    // rectangle would wipe the whole target, including what earlier cameras drew.
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    GLbitfield clear = 0;
    // Skybox is cleared to the background colour just like SolidColor.
    if (pass.clearFlags == CameraClearFlags::SolidColor || pass.clearFlags == CameraClearFlags::Skybox) {
        glClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
        clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
    } else if (pass.clearFlags == CameraClearFlags::Depth) {
        // Keeps the colours already drawn, so this camera's items appear on top of them. With
        // Nothing, earlier depths stay too and can hide its items.
        clear = GL_DEPTH_BUFFER_BIT;
    }
    if (clear) {
        // An earlier camera may have ended on a blended draw with depth writes off.
        glDepthMask(GL_TRUE);
        glClear(clear);
    }
    const Matrix4x4 viewProj = pass.projection * pass.view;
    for (const DrawBatch& b : batches) {
        std::span<const DrawItem> run = items.subspan(std::size_t(b.first), std::size_t(b.count));
        if (run.size() > 1) {
            DrawBatched(run, viewProj);
            continue;
        }
        const DrawItem& d = run.front();
        GpuMesh* gm = UploadMesh(*d.mesh);
        ApplyMaterial(*d.material, d.texture, viewProj * d.model);
        // UploadMesh binds the vertex array only when it creates or refills a copy, so the binding
        // cannot be left to it.
        glBindVertexArray(gm->vao);
        glDrawElements(GL_TRIANGLES, gm->indexCount, GL_UNSIGNED_INT, nullptr);
        ++m_drawCalls;
    }
    glBindVertexArray(0);
    // The scissor would also crop the copy to the window in EndFrame.
    glDisable(GL_SCISSOR_TEST);
}

// Closes the frame and makes it readable. It must follow a BeginFrame, which uses up the previous
// fence before a new one is stored here.
void GLRenderer::EndFrame() {
    if (!m_ready) return;
    m_lastDrawCalls = m_drawCalls;
    m_hasFrame = true;
    if (m_present) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Source and destination have the same size, so pixels are copied one to one. Showing the
        // window's back buffer is left to the caller.
        glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, m_width, m_height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    } else {
        // Nothing paces a frame that no window shows: the next one waits for this one's
        // commands (see BeginFrame), or the driver's queue and its memory grow without end.
        m_frameDone = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    }
    // Runs after all drawing, so no copy is freed while DrawCamera still holds a pointer to it.
    Sweep();
}

void GLRenderer::WaitForLastFrame() {
    if (!m_frameDone) return;
    // Waits in steps of a tenth of a second for as long as the GPU is busy. The flush makes sure
    // that the fence has been sent at all, and a failed wait ends the loop instead of repeating
    // forever.
    while (glClientWaitSync(m_frameDone, GL_SYNC_FLUSH_COMMANDS_BIT, 100000000) == GL_TIMEOUT_EXPIRED) {
    }
    glDeleteSync(m_frameDone);
    m_frameDone = nullptr;
}

// A copy last used in frame 10 survives frame 130, where the difference is 120, and goes in frame
// 131. If its source is drawn again later, a new copy is made and filled.
void GLRenderer::Sweep() {
    std::erase_if(m_meshes, [&](const auto& kv) { return m_frame - kv.second->lastUsed > kUnusedFrames; });
    std::erase_if(m_textures, [&](const auto& kv) { return m_frame - kv.second->lastUsed > kUnusedFrames; });
}

// Copies the target back into a new texture, rows bottom to top as GL delivers them. It waits for
// the GPU to finish the frame, so it is costly in a running loop.
std::shared_ptr<Texture2D> GLRenderer::ReadPixels() const {
    FAIL_IF_V(!m_ready || !m_hasFrame, nullptr, "GLRenderer: no frame to read back");
    std::vector<std::uint8_t> rgba(std::size_t(m_width) * m_height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    auto tex = std::make_shared<Texture2D>(m_width, m_height);
    tex->SetName("Frame");
    tex->SetRawData(std::move(rgba));
    return tex;
}

bool GLRenderer::SaveScreenshot(const std::string& path) const {
    const std::shared_ptr<Texture2D> frame = ReadPixels();
    if (!frame) return false;
    // PNG rows run top to bottom.
    const std::size_t row = std::size_t(m_width) * 4;
    // A second buffer takes the rows in reverse: with a height of 720, row 0 goes to row 719.
    std::vector<std::uint8_t> top(frame->GetRawData().size());
    for (int y = 0; y < m_height; ++y)
        std::memcpy(&top[std::size_t(m_height - 1 - y) * row], &frame->GetRawData()[std::size_t(y) * row], row);
    // The last argument is the distance between rows in bytes, not pixels.
    FAIL_IF_V(!stbi_write_png(path.c_str(), m_width, m_height, 4, top.data(), int(row)), false,
              "GLRenderer: cannot write the screenshot '" + path + "'");
    return true;
}

} // namespace engine
