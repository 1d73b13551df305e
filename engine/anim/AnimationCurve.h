#pragma once
/// A value over time, given by keys with in and out tangents and evaluated as a cubic Hermite
/// spline between neighbouring keys. Before the first key and after the last the curve holds
/// that key's value. Curves are plain values: copy them freely.
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    /// Slopes (value per second) arriving at and leaving the key. An infinite out tangent (or
    /// in tangent of the next key) makes the segment a step: it holds this key's value.
    float inTangent = 0;
    float outTangent = 0;

    Keyframe() = default;
    Keyframe(float t, float v, float in = 0, float out = 0) : time(t), value(v), inTangent(in), outTangent(out) {}
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    /// Keys are sorted by time; of keys sharing a time the first given is kept.
    explicit AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

    /// A straight line through two keys (one key when the times are equal).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    /// Starts and ends at rest: zero tangents at both keys.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    /// 0 for a curve without keys.
    float Evaluate(float time) const;

    /// Inserts a key in time order; -1 (and no change) when a key already has that time.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    void RemoveKey(int index);
    void SetKeys(std::vector<Keyframe> keys);
    const std::vector<Keyframe>& GetKeys() const { return m_keys; }
    int KeyCount() const { return int(m_keys.size()); }
    const Keyframe& GetKey(int index) const;

    /// Time of the last key (0 without keys): the length of a curve that starts at 0.
    float LastKeyTime() const { return m_keys.empty() ? 0.0f : m_keys.back().time; }
    float FirstKeyTime() const { return m_keys.empty() ? 0.0f : m_keys.front().time; }

private:
    std::vector<Keyframe> m_keys; // strictly increasing times
};

} // namespace engine
