#pragma once
/// A named clip of key-framed curves, each driving one value of the animated object or of an
/// object beneath it: a component of its local position, rotation (Euler degrees) or scale, or a
/// named material value. Clips are shared read-only by the Animation components that play them.
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationCurve.h"

namespace engine {

class GameObject;

/// What happens past the end of a clip.
enum class WrapMode : std::uint8_t {
    Once,         // stops at the end, holding the last pose
    Loop,         // starts over
    PingPong,     // runs back and forth
    ClampForever, // holds the last pose and keeps playing
};

enum class AnimatedProperty : std::uint8_t {
    LocalPositionX, LocalPositionY, LocalPositionZ,
    LocalEulerX, LocalEulerY, LocalEulerZ,
    LocalScaleX, LocalScaleY, LocalScaleZ,
    /// A named material float, or one component of a named colour written "_EmisColor.r".
    /// Materials belong to the renderer, so the value goes through the world's MaterialAnimationHook.
    MaterialFloat,
};

struct CurveBinding {
    /// Names below the animated object separated by '/'; empty for the object itself.
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPositionX;
    std::string materialProperty; // MaterialFloat only
    AnimationCurve curve;

    /// The property as content files write it: "localPosition.x", "localEulerAngles.z",
    /// "localScale.y", "material._Fade", "material._EmisColor.r".
    std::string PropertyName() const;
};

class AnimationClip {
public:
    explicit AnimationClip(std::string name = {}, WrapMode wrap = WrapMode::Once)
        : name(std::move(name)), wrapMode(wrap) {}

    std::string name;
    WrapMode wrapMode;

    /// Sets (or replaces) the curve driving that property of that object.
    void SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve);
    void SetMaterialCurve(std::string path, std::string materialProperty, AnimationCurve curve);
    /// By the property's written name (see CurveBinding::PropertyName); an unknown name is
    /// logged and false.
    bool SetCurve(std::string path, std::string_view propertyName, AnimationCurve curve);
    void ClearCurves();
    const std::vector<CurveBinding>& GetBindings() const { return m_bindings; }

    /// Seconds; the last key time over all curves unless set.
    float GetLength() const { return m_length; }
    void SetLength(float seconds);

    /// Where in the clip a play time falls under the wrap mode: in [0, length].
    float WrapTime(float time) const;
    /// Writes every curve's value at `clipTime` (not wrapped) onto `root` and the objects below.
    /// Returns how many curves found nothing to drive (no object at the path, or no material hook).
    int SampleAnimation(GameObject& root, float clipTime) const;
    /// "path/property" of each curve that would find nothing to drive on `root`.
    std::vector<std::string> FindUnboundCurves(GameObject& root) const;

private:
    void UpdateLength();
    CurveBinding* Find(const std::string& path, AnimatedProperty property, const std::string& material);

    std::vector<CurveBinding> m_bindings;
    float m_length = 0;
    bool m_lengthSet = false;
};

} // namespace engine
