/*
 * Holds keys in strictly increasing time order and interpolates between the two around a given
 * time. SetKeys and AddKey enforce finite, distinct times, and Evaluate depends on that both for
 * its binary search and for dividing by the gap between two keys.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Check.h"

namespace engine {

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero below; the single key takes the end value.
    if (t0 == t1) return AnimationCurve({Keyframe(t0, v1)});
    const float slope = (v1 - v0) / (t1 - t0);
    // With both tangents equal to the slope the cubic reduces to a straight line: from (0, 0) to
    // (2, 10) the slope is 5 and time 1 gives 5.
    return AnimationCurve({Keyframe(t0, v0, slope, slope), Keyframe(t1, v1, slope, slope)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe(t0, v1)});
    // The default zero tangents flatten both ends: going from 0 to 1, a quarter of the way in time
    // gives about 0.156.
    return AnimationCurve({Keyframe(t0, v0), Keyframe(t1, v1)});
}

float AnimationCurve::Evaluate(float t) const {
    if (m_keys.empty()) return 0.0f;
    const Keyframe& first = m_keys.front();
    const Keyframe& last = m_keys.back();
    if (!(t > first.time)) return first.value; // also a NaN time
    if (t >= last.time) return last.value;

    // The segment [a, b) that holds t; times are strictly increasing, so b.time > a.time.
    auto next = std::upper_bound(m_keys.begin(), m_keys.end(), t,
                                 [](float time, const Keyframe& k) { return time < k.time; });
    // The returns above leave t strictly between the first and last key, so the search finds
    // neither the first key nor the end, and both neighbours exist.
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    // An infinite slope put into the polynomial would give infinity or NaN, so a step is answered
    // before it.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;

    const float dt = b.time - a.time;
    const float s = (t - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per second while s runs from 0 to 1, hence the factor dt.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

int AnimationCurve::AddKey(const Keyframe& key) {
    WARN_FAIL_IF_V(!std::isfinite(key.time), -1, "WARNING: (AnimationCurve) a key needs a finite time");
    auto at = std::lower_bound(m_keys.begin(), m_keys.end(), key.time,
                               [](const Keyframe& k, float time) { return k.time < time; });
    // The search stops at the first key not earlier than the new one, so a duplicate time can only
    // be here.
    if (at != m_keys.end() && at->time == key.time) return -1;
    const auto index = at - m_keys.begin(); // before inserting: insertion may move the keys
    m_keys.insert(at, key);
    return int(index);
}

void AnimationCurve::RemoveKey(int index) {
    FAIL_IF(index < 0 || index >= KeyCount(), "ERROR: (AnimationCurve) no key " + std::to_string(index) + " to remove (" +
                                                  std::to_string(KeyCount()) + " keys)");
    m_keys.erase(m_keys.begin() + index);
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    // Must come before the sort, since NaN times have no consistent order.
    std::erase_if(keys, [](const Keyframe& k) { return !std::isfinite(k.time); });
    // Stability lets the first given key win: times 1, 0, 1 sort to 0, 1, 1 and unique then drops
    // the later of the two ones.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& x, const Keyframe& y) { return x.time < y.time; });
    keys.erase(std::unique(keys.begin(), keys.end(), [](const Keyframe& x, const Keyframe& y) { return x.time == y.time; }),
               keys.end());
    m_keys = std::move(keys);
}

const Keyframe& AnimationCurve::GetKey(int index) const {
    // Static, so the reference returned for a bad index stays valid after the call.
    static const Keyframe none; // immutable neutral answer
    FAIL_IF_V(index < 0 || index >= KeyCount(), none,
              "ERROR: (AnimationCurve) no key " + std::to_string(index) + " (" + std::to_string(KeyCount()) + " keys)");
    return m_keys[size_t(index)];
}

} // namespace engine
