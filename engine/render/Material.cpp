/*
 * Keeps a surface's colours and floats in maps keyed by property name, beside its shader kind,
 * queue and texture. Setters add or overwrite an entry, while getters answer a default for a
 * missing name without storing it. The queue is derived from the shader at construction and again
 * in SetShader, so a custom queue has to be set after the shader.
 */
#include "engine/render/Material.h"

#include "engine/core/Check.h"

namespace engine {

namespace {
struct ShaderEntry {
    ShaderKind kind;
    std::string_view name;
};
// Read in both directions, by ShaderName and FindShader. A kind with no row here is reported as
// "Unlit/Texture".
constexpr ShaderEntry kShaders[] = {
    {ShaderKind::UnlitTexture, "Unlit/Texture"}, {ShaderKind::UnlitColor, "Unlit/Color"},
    {ShaderKind::Transparent, "Transparent"},    {ShaderKind::Additive, "Additive"},
    {ShaderKind::ScreenFade, "ScreenFade"},
};
} // namespace

Material::Material(ShaderKind shader, std::string name)
    : m_name(std::move(name)), m_shader(shader), m_queue(DefaultQueue(shader)) {
    // Stored from the start, so HasProperty("_Color") is true even on an untouched material.
    m_colors.emplace("_Color", Color::White());
}

// The colour and float maps are duplicated, so later edits stay separate, but both materials point
// at the same texture.
Material::Material(const Material& other)
    : Object(), m_name(other.m_name), m_shader(other.m_shader), m_queue(other.m_queue), m_colors(other.m_colors),
      m_floats(other.m_floats), m_texture(other.m_texture) {}

std::shared_ptr<Material> Material::Create(ShaderKind shader, Color color, std::shared_ptr<Texture2D> texture) {
    auto m = std::make_shared<Material>(shader);
    m->SetColor(color);
    m->SetMainTexture(std::move(texture));
    return m;
}

int Material::DefaultQueue(ShaderKind shader) {
    switch (shader) {
    case ShaderKind::UnlitTexture:
    case ShaderKind::UnlitColor: return RenderQueue::Geometry;
    case ShaderKind::Transparent:
    case ShaderKind::Additive: return RenderQueue::Transparent;
    case ShaderKind::ScreenFade: return RenderQueue::Overlay;
    }
    return RenderQueue::Geometry;
}

void Material::SetShader(ShaderKind shader) {
    m_shader = shader;
    // Overwrites a queue set by hand: 3500 becomes 2000 after switching to UnlitColor.
    m_queue = DefaultQueue(shader);
}

std::string_view Material::ShaderName(ShaderKind shader) {
    for (const auto& e : kShaders)
        if (e.kind == shader) return e.name;
    return "Unlit/Texture";
}

bool Material::FindShader(std::string_view name, ShaderKind& out) {
    for (const auto& e : kShaders)
        if (e.name == name) {
            // Written only on a match, so the caller's value survives a failed lookup.
            out = e.kind;
            return true;
        }
    LogError("Material: no shader named '" + std::string(name) + "'");
    return false;
}

Color Material::GetColor(std::string_view name) const {
    if (auto it = m_colors.find(name); it != m_colors.end()) return it->second;
    return name == "_EmisColor" ? Color::Black() : Color::White();
}

void Material::SetColor(std::string_view name, Color c) { m_colors.insert_or_assign(std::string(name), c); }

float Material::GetFloat(std::string_view name) const {
    if (auto it = m_floats.find(name); it != m_floats.end()) return it->second;
    // With "_Fade" unset, ScreenFade's opacity is 1 - 1 = 0, so a new fade material hides nothing.
    return name == "_Fade" ? 1.0f : 0.0f;
}

void Material::SetFloat(std::string_view name, float v) { m_floats.insert_or_assign(std::string(name), v); }

bool Material::HasProperty(std::string_view name) const {
    // The texture lives outside both maps, so "_MainTex" counts only while one is held.
    return m_colors.find(name) != m_colors.end() || m_floats.find(name) != m_floats.end() ||
           (name == "_MainTex" && m_texture);
}

} // namespace engine
