#pragma once
/// Plays a derby game by itself, through the same scripted touches a player's finger would make:
/// it leaves the instruction pages, closes hint messages, taps the pitch button after a drawn
/// delay, sometimes arms Zip or Zoom while the player holds one, drags through the pitched fruit
/// with a swipe the swing's recognisers accept, and declines the starfruit offer. Every choice is
/// drawn from `engine::Random`, so one seed plays one game.
///
/// When the game has finished it prints
///     RESULT score=S distance=D hits=H pitches=P best=B
/// and asks the world to quit with 0; a run whose frames end first prints "RESULT unfinished ..."
/// with the same fields and quits with 3.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class KitButton;
class ScriptedInput;
class World;
} // namespace engine

namespace game {

class HRD_Manager_HomeRunDerby;

class DerbyAutoplay : public engine::Behaviour {
public:
    static constexpr const char* kScene = "HRD_GameScene";
    static constexpr int kFinishedCode = 0;
    static constexpr int kUnfinishedCode = 3;

    /// From now on every load of the derby scene in `world` gets an autoplay object of its own;
    /// the answer leaves `engine::SceneManager::sceneLoaded` again (before the world goes).
    static engine::EventToken AttachToDerbyLoads(engine::World& world);

    /// The line printed at the end (without "RESULT "): the game's score, distance, hits,
    /// pitches and best hit.
    std::string Totals() const;
    bool HasFinished() const { return m_finished; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    /// One drag through the pitched fruit, in screen pixels.
    struct Drag {
        engine::Vector2 direction{1, 0};
        float pixelsPerFrame = 0;
        float offset = 0;   // across the drag, from the fruit's centre
        int step = 0;       // touches made so far (0: not yet pressed)
        int meetStep = 3;   // the fruit lies between touches meetStep-1 and meetStep
        int lastStep = 6;
    };

    HRD_Manager_HomeRunDerby* Manager() const;
    /// Taps the button's middle through the interface camera; false when it is not on screen.
    bool TapButton(engine::KitButton* button);
    bool TapNamed(const std::string& name);
    engine::Camera* InterfaceCamera() const;
    engine::Camera* FieldCamera() const;
    void PlanPitch();
    void StartDrag();
    void ContinueDrag();
    std::optional<engine::Vector2> DragPoint(int step) const;
    void Finish();

    std::unique_ptr<engine::ScriptedInput> m_input;
    engine::EventToken m_finishedToken = 0;
    bool m_joined = false;
    bool m_finished = false;
    bool m_reported = false;
    int m_waitFrames = -1;     // until the pitch button is tapped (-1: no pitch planned)
    int m_settleFrames = 0;    // after a tap, before the next decision
    bool m_swungThisPitch = false;
    int m_pitchSeen = -1;      // the manager's pitch count the drag was made for
    float m_meetX = 1.5f;      // where along the field the drag meets the fruit
    engine::Vector3 m_lastFruit{0};
    bool m_haveLastFruit = false;
    std::optional<Drag> m_drag;
};

} // namespace game
