#pragma once
/// The tween clock shared by both generations: advances a normalised time 0..1 (or back) over
/// `duration` seconds, eases it into a value between `startValue` and `endValue`, counts passes
/// and reports every change through single-handler slots. What is animated is up to whoever binds
/// the slots (the animators). `Derived` is the generation's control class, which decides at which
/// frame moments `Tick` runs; the three static events are per generation.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "framework/animation/EasingTable.h"

namespace Vellora {

enum class PlayState : std::int32_t { Stopped = 0, Paused = 1, Playing = 2, Reversing = 3 };
/// What stopping does to time and value: leave them (Constant) or seek to the beginning (Reset).
enum class EndBehaviour : std::int32_t { Constant = 0, Reset = 1 };
enum class LoopType : std::int32_t { Repeat = 0, PingPong = 1 };

template <class Derived, class Generation>
class TweenClock : public engine::Behaviour {
public:
    using Easing = EasingTable<Generation>;
    using Ease = typename Easing::EaseType;
    using Callback = engine::Slot<void(Derived&)>;

    /// Every enabled control of this generation joins these with Pause, Resume and Stop.
    static inline engine::Event<> PauseAllEvent;
    static inline engine::Event<> ResumeAllEvent;
    static inline engine::Event<> StopAllEvent;

    Callback updateDelegate;      // after every change of currentValue
    Callback stateChangeDelegate; // after every change of state, and by every Stop
    Callback completionDelegate;  // last in every Stop
    Callback loopDelegate;        // at every loop turn

    /// The function the tick calls; replaced only by SetEaseType (or by a caller).
    typename Easing::Function tweener = Easing::GetTweeningFunction(Ease::easeInOutExpo);

    EndBehaviour endBehaviour = EndBehaviour::Constant;
    LoopType loopType = LoopType::Repeat;
    std::int32_t loopCount = 0; // passes after the first; -1 is endless
    float startDelay = 0;       // seconds still to wait; the ticks consume it
    float startValue = 0;
    float endValue = 1;
    float duration = 1;         // seconds per pass; 0 or less ends a pass at once
    float currentTime = 0;      // normalised, 0..1
    float currentValue = 0;
    float currentOffset = 0;    // currentValue minus its value before the last change
    bool ignoreTimeScale = false;

    ~TweenClock() override { LeaveStaticEvents(); }

    Ease GetEaseType() const { return _easeType; }
    void SetEaseType(Ease type) {
        _easeType = type;
        tweener = Easing::GetTweeningFunction(type);
    }
    PlayState playState() const { return m_PlayState; }
    std::int32_t Loops() const { return loops; }
    float LocalDeltaTime() const { return localDeltaTime; }

    void Play() { Run(PlayState::Playing); }
    void Reverse() { Run(PlayState::Reversing); }
    void Pause();
    void Resume();
    /// Always runs in full, also when already stopped, so completion may be reported again.
    void Stop();
    void SeekToBeginning() { Seek(0.0f, startValue); }
    void SeekToEnd() { Seek(1.0f, endValue); }
    bool IsPlaying() const { return m_PlayState == PlayState::Playing || m_PlayState == PlayState::Reversing; }
    /// Seconds until the last pass ends (-1 when endless), counting the direction of this pass.
    float TimeRemaining() const;

    static void PauseAll() { if (PauseAllEvent.HasHandlers()) PauseAllEvent.Raise(); }
    static void ResumeAll() { if (ResumeAllEvent.HasHandlers()) ResumeAllEvent.Raise(); }
    static void StopAll() { if (StopAllEvent.HasHandlers()) StopAllEvent.Raise(); }

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// One advance by `frameDelta` seconds (the frame's scaled delta or the fixed step).
    void Tick(float frameDelta);

private:
    Derived& Self() { return static_cast<Derived&>(*this); }
    void Run(PlayState to);
    void Seek(float time, float value);
    void LeaveStaticEvents();
    static float RealTimeNow();

    Ease _easeType = Ease::easeInOutExpo;
    PlayState m_PlayState = PlayState::Stopped;
    PlayState m_PreviousState = PlayState::Stopped;
    std::int32_t loops = 0;
    float lastRealTime = 0;
    float localDeltaTime = 0;
    engine::EventToken m_pauseToken = 0, m_resumeToken = 0, m_stopToken = 0;
    bool m_joined = false;
    bool m_reportedNoTweener = false;
};

} // namespace Vellora
