#pragma once
/// How a surface is drawn: one of our own few shaders, a main colour, named colours and floats
/// (such as "_EmisColor" and "_Fade"), a texture and a render queue. Shared through
/// std::shared_ptr; a renderer makes its own copy on first GetMaterial() (see Renderer.h).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/render/Texture2D.h"

namespace engine {

enum class ShaderKind {
    UnlitTexture, ///< texture x colour, opaque
    UnlitColor,   ///< colour only, opaque
    Transparent,  ///< texture x colour, alpha blended, no depth write
    Additive,     ///< texture x colour added to what is behind
    ScreenFade,   ///< colour over everything at opacity 1 - "_Fade" (kept to 0..1): 0 covers, 1 is clear
};

/// Render queues: lower draws first; above OpaqueLast the queue is drawn back to front.
namespace RenderQueue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int AlphaTest = 2450;
inline constexpr int OpaqueLast = 2500;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
} // namespace RenderQueue

class Material final : public Object {
public:
    explicit Material(ShaderKind shader = ShaderKind::UnlitTexture, std::string name = "Material");
    /// A copy with its own identity (a renderer's instance, or a variation made in code).
    Material(const Material& other);
    static std::shared_ptr<Material> Create(ShaderKind shader, Color color = Color::White(),
                                            std::shared_ptr<Texture2D> texture = nullptr);

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    ShaderKind GetShader() const { return m_shader; }
    /// Changing the shader resets the queue to that shader's default.
    void SetShader(ShaderKind shader);
    /// "Unlit/Texture", "Unlit/Color", "Transparent", "Additive", "ScreenFade".
    static std::string_view ShaderName(ShaderKind shader);
    /// The shader named so; false (logged) for a name we do not have.
    static bool FindShader(std::string_view name, ShaderKind& out);

    /// The main colour, also readable as the colour "_Color".
    Color GetColor() const { return GetColor("_Color"); }
    void SetColor(Color c) { SetColor("_Color", c); }
    /// A named colour; unset names answer white, except "_EmisColor" which answers black.
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, Color c);
    /// A named float; unset names answer 0, except "_Fade" which answers 1.
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float v);
    bool HasProperty(std::string_view name) const;

    const std::shared_ptr<Texture2D>& GetMainTexture() const { return m_texture; }
    void SetMainTexture(std::shared_ptr<Texture2D> t) { m_texture = std::move(t); }

    int GetRenderQueue() const { return m_queue; }
    void SetRenderQueue(int queue) { m_queue = queue; }
    /// Drawn back to front after every opaque queue.
    bool IsTransparent() const { return m_queue > RenderQueue::OpaqueLast; }

private:
    static int DefaultQueue(ShaderKind shader);
    std::string m_name;
    ShaderKind m_shader;
    int m_queue;
    std::map<std::string, Color, std::less<>> m_colors;
    std::map<std::string, float, std::less<>> m_floats;
    std::shared_ptr<Texture2D> m_texture;
};

} // namespace engine
