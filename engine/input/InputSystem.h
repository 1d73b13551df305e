#pragma once
/// The input of a world: collects what the platform reports between frames (SDL events from the
/// window runner, or a ScriptedInput in tests) and latches it once per frame, at the input moment,
/// into the touches, mouse and keys that the game reads through `Input` for the rest of the frame.
/// The world owns it (`world.AddSystem<InputSystem>(width, height)`).
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <SDL_events.h>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

/// Numbered as phones report them.
enum class DeviceOrientation : std::uint8_t {
    Unknown = 0, Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4, FaceUp = 5, FaceDown = 6
};

class InputSystem : public WorldSystem {
public:
    static constexpr int kMouseButtonCount = 3; // left, right, middle
    /// The finger id of the mouse standing in for a touch.
    static constexpr int kMousePointerId = 1000;

    /// The screen size is in the units of the window's mouse events; it scales finger positions
    /// and flips y. A resize event from the window updates it.
    explicit InputSystem(int screenWidth = 0, int screenHeight = 0);

    void SetScreenSize(int width, int height);
    int GetScreenWidth() const { return m_width; }
    int GetScreenHeight() const { return m_height; }

    // ---- feed: what happened since the last frame ---------------------------------------------
    /// Finger events become touches, mouse events the mouse (each ignoring the other's synthetic
    /// copies), key presses keys (repeats ignored); losing focus lets go of everything held.
    void HandleSdlEvent(const SDL_Event& event);
    /// `source` tells fingers apart until they lift. A finger gets `preferredFingerId` when that id
    /// is free, else the lowest free id. False when ignored (a second finger without multi-touch).
    bool FeedTouchDown(std::int64_t source, Vector2 position, int preferredFingerId = -1);
    /// False when no finger of that source is down.
    bool FeedTouchMove(std::int64_t source, Vector2 position);
    bool FeedTouchUp(std::int64_t source, Vector2 position);
    bool FeedTouchCancel(std::int64_t source);
    void FeedMousePosition(Vector2 position);
    void FeedMouseButton(int button, bool down);
    /// A press of Backspace also types '\b', and of Return '\r', into this frame's text.
    void FeedKey(KeyCode key, bool down);
    /// Characters typed (UTF-8), as the window's text input reports them.
    void FeedText(std::string_view utf8);
    /// Releases every held key and button and cancels every finger (the window lost focus, so
    /// their releases would never arrive).
    void ReleaseAll();

    // ---- device values: fixed on a desktop, set by tests ----------------------------------------
    /// Defaults to a phone held upright in landscape: gravity along -x, orientation LandscapeLeft.
    void SetAcceleration(Vector3 a) { m_acceleration = a; }
    Vector3 GetAcceleration() const { return m_acceleration; }
    void SetDeviceOrientation(DeviceOrientation o) { m_orientation = o; }
    DeviceOrientation GetDeviceOrientation() const { return m_orientation; }
    /// Off: only one finger at a time becomes a touch; further fingers are ignored until they lift.
    void SetMultiTouchEnabled(bool enabled) { m_multiTouch = enabled; }
    bool IsMultiTouchEnabled() const { return m_multiTouch; }

    // ---- this frame ---------------------------------------------------------------------------
    void OnInput(World& world) override;
    /// Turns what was fed since the last call into this frame's state (OnInput calls it with the
    /// frame's unscaled time).
    void Latch(float unscaledDeltaTime);

    int GetTouchCount() const { return int(m_touches.size()); }
    /// In the order the fingers went down. Out of range: logged, and a Canceled touch with id -1.
    Touch GetTouch(int index) const;
    const std::vector<Touch>& GetTouches() const { return m_touches; }

    Vector2 GetMousePosition() const { return m_mousePosition; }
    /// Held now / went down this frame / went up this frame. Buttons: 0 left, 1 right, 2 middle.
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    /// The first touch when there is one; otherwise, while the left mouse button is down, a touch
    /// at the mouse (id kMousePointerId): Began on the press frame, Moved when the mouse moved
    /// since the last frame, else Stationary, and Ended on the release frame. False for neither.
    bool GetPrimaryPointer(Touch& out) const;

    /// A key pressed and released between two frames reads down and up in the same frame, not held.
    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    bool AnyKey() const;     // a key or mouse button is held
    bool AnyKeyDown() const; // a key or mouse button went down this frame
    /// What was typed since the last frame, in order: UTF-8 characters, '\b' for each backspace
    /// and '\r' for each Return.
    const std::string& GetInputString() const { return m_inputString; }

private:
    struct RawTouch {
        std::int64_t source;
        int fingerId;
        Vector2 downPosition;
        Vector2 position;
        Vector2 lastReported;
        bool reported = false; // its Began has been latched
        bool lifted = false;
        bool canceled = false;
        bool finished = false; // its Ended or Canceled has been latched
    };
    RawTouch* FindDown(std::int64_t source);
    int FreeFingerId(int preferred) const;
    bool ButtonInRange(int button) const;

    int m_width = 0;
    int m_height = 0;
    Vector3 m_acceleration{-1, 0, 0};
    DeviceOrientation m_orientation = DeviceOrientation::LandscapeLeft;
    bool m_multiTouch = true;

    // fed since the last latch
    std::vector<RawTouch> m_raw; // in the order the fingers went down
    Vector2 m_rawMouse{0};
    std::bitset<kMouseButtonCount> m_rawButtons, m_pendingButtonDown, m_pendingButtonUp;
    std::bitset<kKeyCodeCount> m_rawKeys, m_pendingKeyDown, m_pendingKeyUp;
    std::string m_rawText;

    // latched for this frame
    std::vector<Touch> m_touches;
    Vector2 m_mousePosition{0};
    Vector2 m_mouseDelta{0};
    float m_latchDeltaTime = 0;
    std::bitset<kMouseButtonCount> m_buttons, m_buttonDown, m_buttonUp;
    std::bitset<kKeyCodeCount> m_keys, m_keyDown, m_keyUp;
    std::string m_inputString;
};

} // namespace engine
