/*
 * Moves objects along a straight line between two points, with an ease shaping the progress.
 * MoveTo and MoveBy both store a tween through Add, and OnFrameBegin advances the stored ones.
 * Stopping only sets a mark; the marked tweens are erased in one sweep after the loop, and
 * completions run after that sweep.
 */
#include "engine/services/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Check.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
Vector3 PositionOf(const Transform& t, bool local) { return local ? t.GetLocalPosition() : t.GetPosition(); }
void Place(Transform& t, bool local, const Vector3& p) {
    if (local) t.SetLocalPosition(p);
    else t.SetPosition(p);
}
} // namespace

TweenSystem* TweenSystem::Find() {
    World* w = World::Current();
    TweenSystem* s = w ? w->GetSystem<TweenSystem>() : nullptr;
    FAIL_IF_V(!s, nullptr, "TweenSystem: the world has no tween system");
    return s;
}

TweenId TweenSystem::MoveTo(GameObject& target, const Vector3& position, float seconds, TweenOptions options) {
    return Add(target, position, false, seconds, std::move(options));
}

TweenId TweenSystem::MoveBy(GameObject& target, const Vector3& offset, float seconds, TweenOptions options) {
    return Add(target, offset, true, seconds, std::move(options));
}

TweenId TweenSystem::Add(GameObject& target, const Vector3& to, bool relative, float seconds, TweenOptions options) {
    // Written as a negated test so that a NaN duration is caught along with zero and negative
    // ones.
    if (!(seconds > 0) && options.loop != TweenLoop::None) {
        LogWarning("TweenSystem: a looping move needs a duration; it moves once", &target);
        options.loop = TweenLoop::None;
    }
    Tween t;
    t.id = m_nextId++;
    t.target = Ref<GameObject>(&target);
    t.relative = relative;
    t.to = to;
    // A negative or non-finite duration becomes 0, and a one-time move then arrives on the first
    // frame past its delay.
    t.seconds = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    t.options = std::move(options);
    m_tweens.push_back(std::move(t));
    return m_tweens.back().id;
}

void TweenSystem::Stop(TweenId id) {
    for (Tween& t : m_tweens)
        if (t.id == id) t.stopped = true;
}

void TweenSystem::StopAll(const GameObject& target) {
    for (Tween& t : m_tweens)
        if (t.target.Get() == &target) t.stopped = true;
}

bool TweenSystem::IsRunning(TweenId id) const {
    return std::any_of(m_tweens.begin(), m_tweens.end(),
                       [&](const Tween& t) { return t.id == id && !t.stopped && t.target; });
}

int TweenSystem::CountOn(const GameObject& target) const {
    return int(std::count_if(m_tweens.begin(), m_tweens.end(),
                             [&](const Tween& t) { return !t.stopped && t.target.Get() == &target; }));
}

void TweenSystem::OnFrameBegin(World& world) {
    const TimeState& time = world.GetTime();
    std::vector<std::function<void()>> completions;
    // Tweens added by a completion start moving on the next frame.
    const size_t count = m_tweens.size();
    for (size_t i = 0; i < count; ++i) {
        Tween& t = m_tweens[i];
        GameObject* go = t.target.Get();
        if (t.stopped || !go) {
            // A tween whose object is gone is marked too, so the sweep below removes it.
            t.stopped = true;
            continue;
        }
        // Skipped before the clock advances, so an inactive object's delay is held as well as its
        // move.
        if (!go->IsActiveInHierarchy()) continue;
        t.elapsed += t.options.ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime;
        if (t.elapsed < t.options.delay) continue;
        Transform& tr = go->GetTransform();
        if (!t.begun) {
            t.begun = true;
            // The start is read when the delay is over, not when the tween was added, so an offset
            // counts from where the object stands by then.
            t.from = PositionOf(tr, t.options.local);
            if (t.relative) t.to = t.from + t.to;
        }
        // Counts durations since the delay. With delay 1, seconds 2 and elapsed 4.5, run is 1.75:
        // Loop gives p 0.75, PingPong gives 2 - 1.75 = 0.25, and a single move is capped at 1.
        const float run = t.seconds > 0 ? (t.elapsed - t.options.delay) / t.seconds : 1.0f;
        float p;
        switch (t.options.loop) {
        case TweenLoop::Loop: p = run - std::floor(run); break;
        case TweenLoop::PingPong: {
            const float cycle = std::fmod(run, 2.0f);
            p = cycle <= 1 ? cycle : 2 - cycle;
            break;
        }
        case TweenLoop::None:
        default: p = std::min(run, 1.0f); break;
        }
        const float e = Evaluate(t.options.ease, p);
        // The end point is set exactly, not through the ease's rounding.
        Place(tr, t.options.local, p >= 1 ? t.to : t.from + (t.to - t.from) * e);
        if (t.options.loop == TweenLoop::None && run >= 1) {
            t.stopped = true;
            // Moved out because the tween is erased before its completion is called.
            if (t.options.onComplete) completions.push_back(std::move(t.options.onComplete));
        }
    }
    std::erase_if(m_tweens, [](const Tween& t) { return t.stopped; });
    // By now the loop and the sweep are over, so a completion may add or stop tweens without
    // upsetting an iteration.
    for (auto& c : completions) c();
}

} // namespace engine
