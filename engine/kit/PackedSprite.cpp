/*
 * Turns elapsed time into a frame name and draws that frame as one textured quad. PlayAnim picks
 * an animation and shows its first frame, Update moves the frame on while playing, and
 * CollectDraws looks the frame name up in the atlas at draw time. The sprite keeps names rather
 * than pointers, so the animation is looked up again on each playing update. Size queries and
 * drawing share QuadSize, so the bounds match the quad.
 */
#include "engine/kit/PackedSprite.h"

#include <cmath>

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

// The first match wins, so an animation of the sprite's own hides one of the same name in the
// atlas. The result points into one of the two lists and holds only until that list changes.
const SpriteAnimation* PackedSprite::FindAnimation(std::string_view name) const {
    for (const SpriteAnimation& a : animations)
        if (a.name == name) return &a;
    return atlas ? atlas->FindAnimation(name) : nullptr;
}

bool PackedSprite::HasAnimation(std::string_view name) const { return !name.empty() && FindAnimation(name); }

void PackedSprite::PlayAnim(std::string_view name) {
    const SpriteAnimation* anim = FindAnimation(name);
    WARN_FAIL_IF(!anim, "WARNING: (" + GetName() + ") the sprite has no animation \"" + std::string(name) + "\"");
    m_current = anim->name;
    m_time = 0;
    m_paused = false;
    // With no frames there is nothing to step through: ShowFrame falls back to the static frame
    // and the sprite does not count as playing.
    m_playing = !anim->frames.empty();
    ShowFrame(*anim, 0);
}

void PackedSprite::SetCurrentAnimation(std::string_view name) {
    if (name.empty()) ClearAnim();
    else PlayAnim(name);
}

void PackedSprite::StopAnim() { m_playing = false; }

void PackedSprite::ClearAnim() {
    m_playing = false;
    m_paused = false;
    m_current.clear();
    m_frameIndex = 0;
    m_frame = staticFrame;
}

void PackedSprite::ShowFrame(const SpriteAnimation& anim, int index) {
    m_frameIndex = index;
    m_frame = index >= 0 && index < int(anim.frames.size()) ? anim.frames[size_t(index)] : staticFrame;
}

void PackedSprite::Start() {
    if (m_frame.empty()) m_frame = staticFrame;
    if (!playOnStart.empty()) PlayAnim(playOnStart);
}

void PackedSprite::Update() {
    if (!m_playing || m_paused) return;
    const SpriteAnimation* anim = FindAnimation(m_current);
    // The animations can change after PlayAnim, so they are checked again. Past this test the
    // frame count is above zero, which the modulo below needs.
    if (!anim || anim->frames.empty() || anim->fps <= 0) {
        m_playing = false;
        return;
    }
    m_time += Time::DeltaTime();
    const int count = int(anim->frames.size());
    // The small addend makes up for rounding: a product of 2.99999 gives frame 3, where a plain
    // floor would hold frame 2 for one more update.
    int index = int(std::floor(m_time * anim->fps + 1e-4f));
    if (anim->loop) {
        index %= count;
    } else if (index >= count) {
        // Of four frames, index 4 becomes 3 and playing ends; a looping animation would wrap to 0.
        index = count - 1;
        m_playing = false;
    }
    ShowFrame(*anim, index);
}

Vector2 PackedSprite::GetFramePixelSize(std::string_view animation, int frameIndex) const {
    const SpriteAnimation* anim = FindAnimation(animation);
    Rect r;
    if (!anim || !atlas || frameIndex < 0 || frameIndex >= int(anim->frames.size()) ||
        !atlas->GetFrame(anim->frames[size_t(frameIndex)], r))
        return Vector2(0);
    return {r.width, r.height};
}

void PackedSprite::SetSize(float w, float h) {
    width = w;
    height = h;
}

Vector2 PackedSprite::QuadSize() const {
    Rect r;
    const bool hasFrame = atlas && atlas->GetFrame(m_frame, r);
    // Each side falls back by itself: width 50 and height 0 with a 32 by 16 frame at one unit per
    // pixel give 50 by 16.
    const float w = width > 0 ? width : hasFrame ? r.width * unitsPerPixel : 0.0f;
    const float h = height > 0 ? height : hasFrame ? r.height * unitsPerPixel : 0.0f;
    return {w, h};
}

float PackedSprite::GetWidth() const { return QuadSize().x; }
float PackedSprite::GetHeight() const { return QuadSize().y; }

Bounds PackedSprite::GetLocalBounds() const {
    const Vector2 s = QuadSize();
    return Bounds(Vector3(0), Vector3(s.x, s.y, 0));
}

void PackedSprite::CollectDraws(const Camera&, std::vector<DrawItem>& out) {
    Rect r;
    if (m_hidden || !atlas || !atlas->GetTexture() || !atlas->GetFrame(m_frame, r)) return;
    const Vector2 s = QuadSize();
    if (s.x <= 0 || s.y <= 0) return;
    const float tw = float(atlas->GetTexture()->GetWidth()), th = float(atlas->GetTexture()->GetHeight());
    const float u0 = r.x / tw, u1 = r.xMax() / tw, v0 = r.y / th, v1 = r.yMax() / th;
    const float x0 = -s.x * 0.5f, y0 = -s.y * 0.5f, x1 = s.x * 0.5f, y1 = s.y * 0.5f;
    if (!m_mesh) {
        m_mesh = std::make_shared<Mesh>();
        m_mesh->SetName("PackedSprite");
    }
    // Rewritten only when the frame, size or colour changed: the back end re-uploads on change.
    const auto& v = m_mesh->GetVertices();
    const auto& uv = m_mesh->GetUV();
    const auto& c = m_mesh->GetColors();
    // The size test comes first because a new mesh has no vertices to index. Two opposite corners
    // settle the whole rectangle, and all four vertices share one colour.
    const bool same = v.size() == 4 && v[0] == Vector3(x0, y0, 0) && v[2] == Vector3(x1, y1, 0) &&
                      uv[0] == Vector2(u0, v0) && uv[2] == Vector2(u1, v1) && c[0] == m_color;
    if (!same) {
        m_mesh->Clear();
        m_mesh->SetVertices({{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}});
        m_mesh->SetUV({{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}});
        m_mesh->SetColors({m_color, m_color, m_color, m_color});
        m_mesh->SetNormals({math::Back, math::Back, math::Back, math::Back});
        m_mesh->SetTriangles({0, 2, 1, 0, 3, 2});
    }
    const Material* material = GetSharedMaterial().get();
    if (!material) {
        if (!m_defaultMaterial) m_defaultMaterial = std::make_shared<Material>(ShaderKind::Transparent, "PackedSprite");
        material = m_defaultMaterial.get();
    }
    out.push_back(MakeItem(*material, *m_mesh, GetTransform().GetLocalToWorldMatrix(), atlas->GetTexture().get()));
}

} // namespace engine
