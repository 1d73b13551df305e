#pragma once
/// A sprite of the interface kit: one frame of an atlas drawn as a quad facing -z, centred on its
/// object, and the named frame animations it plays (its own list first, then the atlas's).
/// Playing advances with the scaled frame time; a looping animation starts over at its end, any
/// other one stops on its last frame. A name the sprite lacks is warned about and changes nothing.
/// Without a size of its own the quad is the frame's size in pixels times `unitsPerPixel`.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/kit/SpriteAtlas.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class PackedSprite final : public Renderer {
public:
    std::shared_ptr<SpriteAtlas> atlas;
    /// Animations of this sprite, looked up before the atlas's.
    std::vector<SpriteAnimation> animations;
    /// Shown while no animation has a frame up (and after ClearAnim).
    std::string staticFrame;
    /// Started when the sprite starts; empty plays nothing.
    std::string playOnStart;
    float unitsPerPixel = 1.0f;

    // ---- animation --------------------------------------------------------------------------
    /// Plays from its first frame; an unknown name logs a warning and changes nothing.
    void PlayAnim(std::string_view name);
    /// Stops on the frame shown; the current animation keeps its name.
    void StopAnim();
    /// Stops and forgets the animation: the static frame shows again.
    void ClearAnim();
    void PauseAnim() { m_paused = true; }
    void UnpauseAnim() { m_paused = false; }
    bool IsPaused() const { return m_paused; }
    /// Playing: started, not stopped, not at the end of a one-shot (pausing keeps it playing).
    bool IsAnimating() const { return m_playing; }
    /// The current animation's name; empty when there is none. Setting plays it (empty clears).
    const std::string& GetCurrentAnimation() const { return m_current; }
    void SetCurrentAnimation(std::string_view name);
    bool HasAnimation(std::string_view name) const;
    const SpriteAnimation* FindAnimation(std::string_view name) const;
    /// The frame now shown (empty when none) and its place in the current animation.
    const std::string& GetCurrentFrame() const { return m_frame; }
    int GetCurrentFrameIndex() const { return m_frameIndex; }
    /// Size in pixels of a frame of an animation (0, 0 when either is unknown).
    Vector2 GetFramePixelSize(std::string_view animation, int frameIndex = 0) const;

    // ---- look -------------------------------------------------------------------------------
    /// Width and height in the object's units; 0 for either follows the frame's pixels.
    void SetSize(float width, float height);
    float GetWidth() const;
    float GetHeight() const;
    Color GetColor() const { return m_color; }
    void SetColor(Color c) { m_color = c; }
    /// Hidden sprites draw nothing (their animations go on).
    void Hide(bool hide) { m_hidden = hide; }
    bool IsHidden() const { return m_hidden; }

    // Read and written by content through SetSize / the colour accessors.
    float width = 0;
    float height = 0;

    void Start() override;
    void Update() override;
    Bounds GetLocalBounds() const override;
    void CollectDraws(const Camera& camera, std::vector<DrawItem>& out) override;

private:
    void ShowFrame(const SpriteAnimation& anim, int index);
    Vector2 QuadSize() const;
    std::string m_current;
    std::string m_frame;
    int m_frameIndex = 0;
    float m_time = 0;
    bool m_playing = false;
    bool m_paused = false;
    bool m_hidden = false;
    Color m_color = Color::White();
    std::shared_ptr<Mesh> m_mesh;
    std::shared_ptr<Material> m_defaultMaterial;
};

} // namespace engine
