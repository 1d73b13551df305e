#pragma once
/// The clocks of a world. `TimeState` is owned by the world and advanced only by its frame loop
/// (tests pass the frame time, so nothing reads the wall clock); `Time` is the static face the
/// game reads.
namespace engine {

struct TimeState {
    float deltaTime = 0;          // scaled, bounded by maximumDeltaTime
    float unscaledDeltaTime = 0;  // as given to the frame
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    double time = 0;              // scaled game time at the start of this frame
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;
    double timeSinceLevelLoad = 0;
    double fixedTime = 0;
    float maximumDeltaTime = 1.0f / 3.0f;
    int targetFrameRate = -1;     // -1: as fast as the platform allows
    long frameCount = 0;
    bool inFixedTimeStep = false;
};

struct Time {
    /// Inside a fixed step this answers the fixed step, as the physics code expects.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float TimeScale();
    static void SetTimeScale(float scale);
    static float GameTime();          // scaled seconds since start-up
    static float UnscaledTime();
    static float RealtimeSinceStartup();
    static float TimeSinceLevelLoad();
    static float FixedTime();
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    static long FrameCount();
    static bool InFixedTimeStep();
};

} // namespace engine
