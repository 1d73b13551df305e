/*
 * Keeps a list of curve bindings and writes their values onto a tree of objects. Both written-name
 * and enum setters end in a search for an existing binding with the same path, property and
 * material name, so a clip holds at most one of each, and then refresh the length. Sampling looks
 * every path up afresh from the given root and evaluates each curve at exactly the time passed in;
 * a caller that wants looping puts its play time through WrapTime first. FindUnboundCurves repeats
 * the sampling lookups without writing, so the two must agree on what counts as unbound.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/MaterialAnimationHook.h"
#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

constexpr std::string_view kMaterialPrefix = "material.";

struct NamedProperty {
    std::string_view name;
    AnimatedProperty property;
};
// Read in both directions: PropertyName goes from enum to text, SetCurve from text to enum.
// MaterialFloat has no row because its text is built from the prefix and the material's property
// name.
constexpr NamedProperty kNames[] = {
    {"localPosition.x", AnimatedProperty::LocalPositionX}, {"localPosition.y", AnimatedProperty::LocalPositionY},
    {"localPosition.z", AnimatedProperty::LocalPositionZ}, {"localEulerAngles.x", AnimatedProperty::LocalEulerX},
    {"localEulerAngles.y", AnimatedProperty::LocalEulerY}, {"localEulerAngles.z", AnimatedProperty::LocalEulerZ},
    {"localScale.x", AnimatedProperty::LocalScaleX},       {"localScale.y", AnimatedProperty::LocalScaleY},
    {"localScale.z", AnimatedProperty::LocalScaleZ},
};

// An empty path means the root itself, so only a non-empty path can come back null.
Transform* Resolve(GameObject& root, const std::string& path) {
    return path.empty() ? &root.GetTransform() : root.GetTransform().Find(path);
}

} // namespace

std::string CurveBinding::PropertyName() const {
    if (property == AnimatedProperty::MaterialFloat) return std::string(kMaterialPrefix) + materialProperty;
    for (const NamedProperty& n : kNames)
        if (n.property == property) return std::string(n.name);
    return {};
}

// The pointer leads into m_bindings, so it holds only until a binding is added or the list is
// cleared.
CurveBinding* AnimationClip::Find(const std::string& path, AnimatedProperty property, const std::string& material) {
    for (CurveBinding& b : m_bindings)
        if (b.path == path && b.property == property && b.materialProperty == material) return &b;
    return nullptr;
}

void AnimationClip::SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve) {
    FAIL_IF(property == AnimatedProperty::MaterialFloat,
            "ERROR: (AnimationClip) '" + name + "': a material curve needs its property name (SetMaterialCurve)");
    // Bindings other than MaterialFloat keep an empty material name, so the empty argument makes
    // path and property alone decide the match.
    if (CurveBinding* b = Find(path, property, {})) b->curve = std::move(curve);
    else m_bindings.push_back({std::move(path), property, {}, std::move(curve)});
    UpdateLength();
}

void AnimationClip::SetMaterialCurve(std::string path, std::string materialProperty, AnimationCurve curve) {
    FAIL_IF(materialProperty.empty(), "ERROR: (AnimationClip) '" + name + "': a material curve needs a property name");
    if (CurveBinding* b = Find(path, AnimatedProperty::MaterialFloat, materialProperty)) b->curve = std::move(curve);
    else m_bindings.push_back({std::move(path), AnimatedProperty::MaterialFloat, std::move(materialProperty), std::move(curve)});
    UpdateLength();
}

// Curves ending at 0.5 and 2 seconds give a length of 2. The maximum starts at 0, so keys at
// negative times alone never make the length negative.
void AnimationClip::UpdateLength() {
    if (m_lengthSet) return;
    m_length = 0;
    for (const CurveBinding& b : m_bindings) m_length = std::max(m_length, b.curve.LastKeyTime());
}

// The prefix is tested first: "material._Fade" becomes a material curve for "_Fade", while
// "localScale.y" is looked up in kNames.
bool AnimationClip::SetCurve(std::string path, std::string_view propertyName, AnimationCurve curve) {
    if (propertyName.starts_with(kMaterialPrefix)) {
        std::string material(propertyName.substr(kMaterialPrefix.size()));
        // Checked here as well as in SetMaterialCurve, which returns nothing and so could not
        // report the refusal as false.
        FAIL_IF_V(material.empty(), false,
                  "ERROR: (AnimationClip) '" + name + "': a material curve needs a property name");
        SetMaterialCurve(std::move(path), std::move(material), std::move(curve));
        return true;
    }
    for (const NamedProperty& n : kNames)
        if (n.name == propertyName) {
            SetCurve(std::move(path), n.property, std::move(curve));
            return true;
        }
    LogError("ERROR: (AnimationClip) '" + name + "': cannot animate '" + std::string(propertyName) + "'");
    return false;
}

// The length drops to 0 unless SetLength fixed it, in which case it stays.
void AnimationClip::ClearCurves() {
    m_bindings.clear();
    UpdateLength();
}

void AnimationClip::SetLength(float seconds) {
    // The negated comparison refuses NaN along with negative values; infinity passes it and needs
    // its own test.
    FAIL_IF(!(seconds >= 0.0f) || std::isinf(seconds),
            "ERROR: (AnimationClip) '" + name + "': length must be zero or more seconds");
    m_length = seconds;
    // From here on UpdateLength leaves the length alone, whatever curves are set or cleared.
    m_lengthSet = true;
}

float AnimationClip::WrapTime(float t) const {
    // An empty or zero-length clip has one moment only, and Repeat or PingPong over a zero length
    // would have no meaning.
    if (!(m_length > 0.0f)) return 0.0f;
    // With a length of 2, a time of 2.5 becomes 0.5 under Loop, 1.5 under PingPong and 2 under the
    // two clamping modes.
    switch (wrapMode) {
    case WrapMode::Loop: return Mathf::Repeat(t, m_length);
    case WrapMode::PingPong: return Mathf::PingPong(t, m_length);
    case WrapMode::Once:
    case WrapMode::ClampForever: break;
    }
    return Mathf::Clamp(t, 0.0f, m_length);
}

int AnimationClip::SampleAnimation(GameObject& root, float clipTime) const {
    // Euler components are gathered per object and written once: writing them one by one would
    // read back a rotation whose Euler triple may differ from the one being built.
    struct EulerWrite {
        Transform* target;
        Vector3 degrees;
    };
    std::vector<EulerWrite> eulers;
    const MaterialAnimationHook* hook = root.GetWorld().GetSystem<MaterialAnimationHook>();
    int unbound = 0;

    for (const CurveBinding& b : m_bindings) {
        Transform* t = Resolve(root, b.path);
        if (!t) {
            ++unbound;
            continue;
        }
        const float v = b.curve.Evaluate(clipTime);
        switch (b.property) {
        case AnimatedProperty::LocalPositionX:
        case AnimatedProperty::LocalPositionY:
        case AnimatedProperty::LocalPositionZ: {
            // The whole vector is read back first so that axes without a curve keep their present
            // value.
            Vector3 p = t->GetLocalPosition();
            // Relies on X, Y and Z standing next to each other in the enum: LocalPositionZ minus
            // LocalPositionX is 2, the index of z. The scale and Euler cases index the same way.
            p[int(b.property) - int(AnimatedProperty::LocalPositionX)] = v;
            t->SetLocalPosition(p);
            break;
        }
        case AnimatedProperty::LocalScaleX:
        case AnimatedProperty::LocalScaleY:
        case AnimatedProperty::LocalScaleZ: {
            Vector3 s = t->GetLocalScale();
            s[int(b.property) - int(AnimatedProperty::LocalScaleX)] = v;
            t->SetLocalScale(s);
            break;
        }
        case AnimatedProperty::LocalEulerX:
        case AnimatedProperty::LocalEulerY:
        case AnimatedProperty::LocalEulerZ: {
            auto it = std::find_if(eulers.begin(), eulers.end(), [t](const EulerWrite& e) { return e.target == t; });
            // The first Euler curve for an object starts from its current angles, which supplies
            // the axes no curve drives; later ones change the same entry.
            if (it == eulers.end()) it = eulers.insert(eulers.end(), {t, t->GetLocalEulerAngles()});
            it->degrees[int(b.property) - int(AnimatedProperty::LocalEulerX)] = v;
            break;
        }
        case AnimatedProperty::MaterialFloat:
            // The hook can exist before the renderer has filled in setFloat, so both are tested.
            if (hook && hook->setFloat) hook->setFloat(t->GetGameObject(), b.materialProperty, v);
            else ++unbound;
            break;
        }
    }
    for (const EulerWrite& e : eulers) e.target->SetLocalEulerAngles(e.degrees);
    return unbound;
}

std::vector<std::string> AnimationClip::FindUnboundCurves(GameObject& root) const {
    const MaterialAnimationHook* hook = root.GetWorld().GetSystem<MaterialAnimationHook>();
    std::vector<std::string> out;
    for (const CurveBinding& b : m_bindings) {
        const bool noHook = b.property == AnimatedProperty::MaterialFloat && !(hook && hook->setFloat);
        // A curve lacking both its object and the hook is listed once. A binding on the root shows
        // just the property, one below it reads like "Arm/localPosition.x".
        if (!Resolve(root, b.path) || noHook) out.push_back((b.path.empty() ? "" : b.path + "/") + b.PropertyName());
    }
    return out;
}

} // namespace engine
