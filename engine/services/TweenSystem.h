#pragma once
/// Simple moves with an ease: to a point or by an offset over some seconds, once, looping or
/// ping-ponging, advanced with scaled game time at each frame begin (a paused game holds them).
/// The system owns the tweens; a tween ends by itself when its object is destroyed, holds while
/// its object is inactive, and stops when told (one tween, or every tween on an object).
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/services/Ease.h"

namespace engine {

enum class TweenLoop { None, Loop, PingPong };

struct TweenOptions {
    Ease ease = Ease::Linear;
    TweenLoop loop = TweenLoop::None;
    float delay = 0;              // seconds before the move begins (and its start point is taken)
    bool local = false;           // move the local position instead of the world position
    bool ignoreTimeScale = false; // advance with real time (moves shown over a paused game)
    std::function<void()> onComplete; // once, when a move that does not loop arrives
};

using TweenId = std::uint64_t;

class TweenSystem : public WorldSystem {
public:
    TweenId MoveTo(GameObject& target, const Vector3& position, float seconds, TweenOptions options = {});
    TweenId MoveBy(GameObject& target, const Vector3& offset, float seconds, TweenOptions options = {});
    /// Stops where it stands; no completion.
    void Stop(TweenId id);
    /// Stops every tween on this object.
    void StopAll(const GameObject& target);
    bool IsRunning(TweenId id) const;
    int CountOn(const GameObject& target) const;

    void OnFrameBegin(World& world) override;

    /// The live world's tween system; logs an error and answers none when it has none.
    static TweenSystem* Find();

private:
    struct Tween {
        TweenId id;
        Ref<GameObject> target;
        bool relative; // MoveBy: `to` is an offset until the move begins
        Vector3 from{0}, to{0};
        float seconds;
        float elapsed = 0;
        bool begun = false;
        bool stopped = false;
        TweenOptions options;
    };
    TweenId Add(GameObject& target, const Vector3& to, bool relative, float seconds, TweenOptions options);

    std::vector<Tween> m_tweens;
    TweenId m_nextId = 1;
};

} // namespace engine
