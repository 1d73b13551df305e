#pragma once
/// A packed picture: one texture holding many named frames, and the named frame animations
/// drawn from it. Loaded from content as a JSON description beside its PNG:
///
///     {"texture": "fruit.png",
///      "frames": {"Apple_0": [0, 0, 32, 32], "Apple_1": [32, 0, 32, 32]},
///      "animations": {"Apple": {"frames": ["Apple_0", "Apple_1"], "fps": 8, "loop": true}}}
///
/// Frame rectangles are in pixels from the picture's top-left corner, as image editors show
/// them. Shared through std::shared_ptr by the packed sprites that show it; it owns its texture.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ContentFile.h"
#include "engine/scene/ResourceCache.h"

namespace engine {

/// Frames in order, played `fps` frames a second; a looping animation starts over at its end.
struct SpriteAnimation {
    std::string name;
    std::vector<std::string> frames;
    float fps = 10.0f;
    bool loop = true;

    /// Seconds of one pass through the frames (0 without frames or rate).
    float GetLength() const { return fps > 0 ? float(frames.size()) / fps : 0.0f; }
};

class SpriteAtlas final {
public:
    /// Reads the description; none (logged with the file's name) when it or its PNG is broken.
    static std::shared_ptr<SpriteAtlas> Load(const ContentFile& file);
    /// From parsed JSON and a texture already in memory (tools and tests).
    static std::shared_ptr<SpriteAtlas> FromJson(const Json& doc, std::shared_ptr<Texture2D> texture,
                                                 const std::string& display);

    const std::shared_ptr<Texture2D>& GetTexture() const { return m_texture; }
    /// The frame's rectangle in texture pixels, y up (as Texture2D and SpriteRenderer use).
    bool GetFrame(std::string_view name, Rect& out) const;
    bool HasFrame(std::string_view name) const;
    const SpriteAnimation* FindAnimation(std::string_view name) const;
    const std::vector<SpriteAnimation>& GetAnimations() const { return m_animations; }

    void AddFrame(std::string name, const Rect& texturePixels) { m_frames[std::move(name)] = texturePixels; }
    void AddAnimation(SpriteAnimation animation);

private:
    std::shared_ptr<Texture2D> m_texture;
    std::unordered_map<std::string, Rect> m_frames;
    std::vector<SpriteAnimation> m_animations;
};

} // namespace engine
