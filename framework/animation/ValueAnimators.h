#pragma once
/// The shapes every value and writing animator takes, for either generation: a blend of `start`
/// and `end` by the clock's value (colours clamped to 0..1, numbers and vectors not), an optional
/// `animatorUpdate` slot, and writers that put the blended value somewhere after the slot ran.
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "framework/animation/AnimatedMaterial.h"

namespace Vellora {

namespace blend {
inline engine::Color Of(const engine::Color& s, const engine::Color& e, float v) { return engine::Color::Lerp(s, e, v); }
inline float Of(float s, float e, float v) { return s * (1.0f - v) + e * v; }
inline engine::Vector3 Of(const engine::Vector3& s, const engine::Vector3& e, float v) { return s * (1.0f - v) + e * v; }
} // namespace blend

/// The `animatorUpdate` slot, present only where the generation has it.
template <class T, bool kPresent>
struct ValueUpdateSlot {
    engine::Slot<void(T)> animatorUpdate; // the new value, before any write
protected:
    void NotifyValue(const T& v) { animatorUpdate(v); }
};
template <class T>
struct ValueUpdateSlot<T, false> {
protected:
    void NotifyValue(const T&) {}
};

template <class Base, class T>
class ValueAnimator : public Base, public ValueUpdateSlot<T, Base::Generation::kValueCallbacks> {
public:
    using Value = T;
    T start{};
    T end{};
    T current{};

    void AnimationUpdate(typename Base::Control& control) override {
        current = blend::Of(start, end, control.currentValue);
        this->NotifyValue(current);
    }
};

/// Writes the blended vector or rotation to the animator's own transform with `Setter`.
template <class Base, auto Setter>
class TransformWriter : public Base {
public:
    void AnimationUpdate(typename Base::Control& control) override {
        Base::AnimationUpdate(control);
        (this->GetTransform().*Setter)(this->current);
    }
};

/// Writes the blended colour to the main colour of the own or shared material of the object's
/// renderer, looked up on every write (the renderer may come and go while the tween runs).
template <class Base, AnimatedMaterial kWhich>
class MaterialColorWriter : public Base {
public:
    void AnimationUpdate(typename Base::Control& control) override {
        engine::Renderer* renderer = this->template GetComponent<engine::Renderer>();
        const std::shared_ptr<engine::Material> material = renderer ? MaterialToColour(*renderer, kWhich) : nullptr;
        if (!material) {
            if (!m_warned)
                engine::LogWarning("WARNING: (" + this->GetName() + ") has no renderer with a material to colour", this);
            m_warned = true;
            return;
        }
        Base::AnimationUpdate(control);
        material->SetColor(this->current);
    }

private:
    bool m_warned = false;
};

} // namespace Vellora
