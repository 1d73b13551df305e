/*
 * Turns platform events into per-frame input in two stages. The Feed methods, called directly or
 * through HandleSdlEvent, update raw state and pending press and release flags; Latch then copies
 * these into the state the queries read and clears what was pending. Feeding between latches
 * therefore never changes what a frame sees. Raw touches outlive a latch: an entry stays in m_raw
 * until its Ended or Canceled phase has been reported, which takes at least two latches.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <string>

#include "engine/core/Check.h"

namespace engine {

InputSystem::InputSystem(int screenWidth, int screenHeight) { SetScreenSize(screenWidth, screenHeight); }

void InputSystem::SetScreenSize(int width, int height) {
    // A rejected size leaves the old one in place. Zero is accepted and is the default; finger
    // positions then all scale to 0.
    FAIL_IF(width < 0 || height < 0, "ERROR: (Input) screen size must not be negative: " + std::to_string(width) +
                                         " x " + std::to_string(height));
    m_width = width;
    m_height = height;
}

// ---- feed -------------------------------------------------------------------------------------

void InputSystem::HandleSdlEvent(const SDL_Event& e) {
    const float w = float(m_width), h = float(m_height);
    switch (e.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // SDL copies mouse clicks into touches; the mouse is reported as itself.
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
        // SDL gives finger positions as fractions with y down, while the game's y runs up: on an
        // 800 x 600 screen, (0.5, 0.25) becomes (400, 450).
        const Vector2 p{e.tfinger.x * w, (1.0f - e.tfinger.y) * h};
        const std::int64_t source = e.tfinger.fingerId;
        if (e.type == SDL_FINGERDOWN) FeedTouchDown(source, p);
        else if (e.type == SDL_FINGERMOTION) FeedTouchMove(source, p);
        else FeedTouchUp(source, p);
        return;
    }
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return; // touches are reported as touches
        // Mouse events are in whole units, so the extra 1 maps rows onto 0 to h - 1: with h = 600,
        // row 0 becomes 599 and row 599 becomes 0.
        FeedMousePosition({float(e.motion.x), h - 1.0f - float(e.motion.y)});
        return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) return;
        // Further buttons stay at -1: they still move the mouse but are not fed as presses, which
        // FeedMouseButton would log as an error.
        int button = -1;
        if (e.button.button == SDL_BUTTON_LEFT) button = 0;
        else if (e.button.button == SDL_BUTTON_RIGHT) button = 1;
        else if (e.button.button == SDL_BUTTON_MIDDLE) button = 2;
        FeedMousePosition({float(e.button.x), h - 1.0f - float(e.button.y)});
        if (button >= 0) FeedMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
        return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const KeyCode key = KeyCodeFromSdl(e.key.keysym.sym);
        if (e.key.repeat) {
            // Held keys repeat; only the first press counts as a key, but a held Backspace types on.
            if (e.type == SDL_KEYDOWN && key == KeyCode::Backspace) m_rawText += '\b';
            return;
        }
        // Keys without a KeyCode are dropped here because FeedKey logs an error for None.
        if (key != KeyCode::None) FeedKey(key, e.type == SDL_KEYDOWN);
        return;
    }
    case SDL_TEXTINPUT:
        FeedText(e.text.text);
        return;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SetScreenSize(e.window.data1, e.window.data2);
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
        return;
    default:
        return;
    }
}

// The pointer leads into m_raw, so it holds only until an entry is added or erased. Entries
// already lifted or canceled are skipped, which makes a second lift of the same finger return
// false to its feeder.
InputSystem::RawTouch* InputSystem::FindDown(std::int64_t source) {
    // The newest entry wins: a finger may lift and land again before a frame reports the lift.
    for (auto it = m_raw.rbegin(); it != m_raw.rend(); ++it)
        if (it->source == source && !it->lifted && !it->canceled) return &*it;
    return nullptr;
}

// Ids of lifted fingers count as used until Latch erases their entries, so two touches of one
// frame never share an id. With 0 and 2 in use and no preference, the answer is 1.
int InputSystem::FreeFingerId(int preferred) const {
    auto used = [this](int id) {
        return std::any_of(m_raw.begin(), m_raw.end(), [id](const RawTouch& r) { return r.fingerId == id; });
    };
    if (preferred >= 0 && !used(preferred)) return preferred;
    int id = 0;
    while (used(id)) ++id;
    return id;
}

bool InputSystem::FeedTouchDown(std::int64_t source, Vector2 position, int preferredFingerId) {
    if (FindDown(source)) return false; // already down: a duplicate report
    if (!m_multiTouch) {
        // One finger at a time: a finger still waiting to report its lift counts as down too.
        if (!m_raw.empty()) return false;
    }
    // All three positions start at the landing point; later moves change only `position`, so Began
    // can still report where the finger landed.
    RawTouch r{source, FreeFingerId(preferredFingerId), position, position, position};
    m_raw.push_back(r);
    return true;
}

bool InputSystem::FeedTouchMove(std::int64_t source, Vector2 position) {
    RawTouch* r = FindDown(source);
    if (!r) return false;
    r->position = position;
    return true;
}

bool InputSystem::FeedTouchUp(std::int64_t source, Vector2 position) {
    RawTouch* r = FindDown(source);
    if (!r) return false;
    // The lift position is kept so that the Ended touch carries the last stretch of movement in
    // its delta.
    r->position = position;
    r->lifted = true;
    return true;
}

bool InputSystem::FeedTouchCancel(std::int64_t source) {
    RawTouch* r = FindDown(source);
    if (!r) return false;
    r->canceled = true;
    return true;
}

// Only the last position before a latch counts; those in between are overwritten.
void InputSystem::FeedMousePosition(Vector2 position) { m_rawMouse = position; }

bool InputSystem::ButtonInRange(int button) const {
    FAIL_IF_V(button < 0 || button >= kMouseButtonCount, false,
              "ERROR: (Input) mouse button " + std::to_string(button) + " does not exist (0 left, 1 right, 2 middle)");
    return true;
}

void InputSystem::FeedMouseButton(int button, bool down) {
    if (!ButtonInRange(button)) return;
    // An unchanged state raises no edge, so duplicate reports are harmless and ReleaseAll can feed
    // a release for everything. Pending flags are only ever set here, so a press and release in
    // one gap leaves both standing for Latch.
    if (m_rawButtons[button] == down) return;
    m_rawButtons[button] = down;
    (down ? m_pendingButtonDown : m_pendingButtonUp)[button] = true;
}

void InputSystem::FeedKey(KeyCode key, bool down) {
    FAIL_IF(key == KeyCode::None || int(key) >= kKeyCodeCount, "ERROR: (Input) not a key: " + std::to_string(int(key)));
    const int k = int(key);
    if (m_rawKeys[k] == down) return;
    m_rawKeys[k] = down;
    (down ? m_pendingKeyDown : m_pendingKeyUp)[k] = true;
    // This comes after the unchanged test, so a second down report types nothing; HandleSdlEvent
    // adds the repeats of a held Backspace itself. Sharing m_rawText with FeedText keeps
    // characters and control codes in typing order.
    if (down && key == KeyCode::Backspace) m_rawText += '\b';
    if (down && key == KeyCode::Return) m_rawText += '\r';
}

void InputSystem::FeedText(std::string_view utf8) { m_rawText += utf8; }

// Going through the feeds makes the next latch report ordinary release edges. A finger not yet
// reported still shows Began first and Canceled a frame later.
void InputSystem::ReleaseAll() {
    for (int b = 0; b < kMouseButtonCount; ++b) FeedMouseButton(b, false);
    for (int k = 1; k < kKeyCodeCount; ++k) FeedKey(KeyCode(k), false);
    for (RawTouch& r : m_raw)
        if (!r.lifted) r.canceled = true;
}

// ---- latch ------------------------------------------------------------------------------------

void InputSystem::OnInput(World& world) { Latch(world.GetTime().unscaledDeltaTime); }

// Meant to run once per frame: a second call would replace the touches and wipe the edges and text
// of the first.
void InputSystem::Latch(float dt) {
    m_touches.clear();
    for (RawTouch& r : m_raw) {
        Touch t;
        t.fingerId = r.fingerId;
        if (!r.reported) {
            // A finger that lands and lifts between two frames still shows Began first, then
            // its lift in the next frame, so that no tap is lost.
            r.reported = true;
            // The next delta is measured from here. A finger that lands at x = 10 and reaches 30
            // before the first latch shows Began at 10, then Moved with a delta of 20.
            r.lastReported = r.downPosition;
            t.phase = TouchPhase::Began;
            t.position = r.downPosition;
            m_touches.push_back(t);
            continue;
        }
        t.position = r.position;
        t.deltaPosition = r.position - r.lastReported;
        t.deltaTime = dt;
        // Ending phases are tested before movement, so a finger that moved and lifted in the same
        // gap reads Ended, with its delta still filled in.
        if (r.canceled) t.phase = TouchPhase::Canceled;
        else if (r.lifted) t.phase = TouchPhase::Ended;
        else if (t.deltaPosition != Vector2(0)) t.phase = TouchPhase::Moved;
        else t.phase = TouchPhase::Stationary;
        r.lastReported = r.position;
        r.finished = r.lifted || r.canceled;
        m_touches.push_back(t);
    }
    // Lifted fingers have now reported their last phase; their ids become free.
    std::erase_if(m_raw, [](const RawTouch& r) { return r.finished; });

    // Must precede the next line, which overwrites the old position.
    m_mouseDelta = m_rawMouse - m_mousePosition;
    m_mousePosition = m_rawMouse;
    m_latchDeltaTime = dt;
    // Held state is copied, since it lasts across frames; edges and text are exchanged for empty
    // ones so that they show for a single latch.
    m_buttons = m_rawButtons;
    m_buttonDown = std::exchange(m_pendingButtonDown, {});
    m_buttonUp = std::exchange(m_pendingButtonUp, {});
    m_keys = m_rawKeys;
    m_keyDown = std::exchange(m_pendingKeyDown, {});
    m_keyUp = std::exchange(m_pendingKeyUp, {});
    m_inputString = std::exchange(m_rawText, {});
}

// ---- queries ----------------------------------------------------------------------------------

Touch InputSystem::GetTouch(int index) const {
    FAIL_IF_V(index < 0 || index >= int(m_touches.size()), Touch{},
              "ERROR: (Input) touch " + std::to_string(index) + " does not exist (" +
                  std::to_string(m_touches.size()) + " touches this frame)");
    return m_touches[size_t(index)];
}

// The range test must come first, as indexing a bitset does no checking of its own.
bool InputSystem::GetMouseButton(int button) const { return ButtonInRange(button) && m_buttons[button]; }
bool InputSystem::GetMouseButtonDown(int button) const { return ButtonInRange(button) && m_buttonDown[button]; }
bool InputSystem::GetMouseButtonUp(int button) const { return ButtonInRange(button) && m_buttonUp[button]; }

bool InputSystem::GetPrimaryPointer(Touch& out) const {
    if (!m_touches.empty()) {
        out = m_touches.front();
        return true;
    }
    Touch t;
    t.fingerId = kMousePointerId;
    t.position = m_mousePosition;
    // Tested before the held state because, after a click within one gap, m_buttons[0] is already
    // false while both edges are set.
    if (m_buttonDown[0]) {
        t.phase = TouchPhase::Began; // a click within one gap still shows its press
    } else if (m_buttons[0]) {
        t.deltaPosition = m_mouseDelta;
        t.deltaTime = m_latchDeltaTime;
        t.phase = m_mouseDelta != Vector2(0) ? TouchPhase::Moved : TouchPhase::Stationary;
    } else if (m_buttonUp[0]) {
        t.deltaPosition = m_mouseDelta;
        t.deltaTime = m_latchDeltaTime;
        t.phase = TouchPhase::Ended;
    } else {
        // `out` is left untouched here.
        return false;
    }
    out = t;
    return true;
}

// A key outside the table answers false without a log, unlike a bad mouse button.
bool InputSystem::GetKey(KeyCode key) const { return int(key) < kKeyCodeCount && m_keys[int(key)]; }
bool InputSystem::GetKeyDown(KeyCode key) const { return int(key) < kKeyCodeCount && m_keyDown[int(key)]; }
bool InputSystem::GetKeyUp(KeyCode key) const { return int(key) < kKeyCodeCount && m_keyUp[int(key)]; }
bool InputSystem::AnyKey() const { return m_keys.any() || m_buttons.any(); }
// Can be true while AnyKey is false, when a key was tapped between two latches.
bool InputSystem::AnyKeyDown() const { return m_keyDown.any() || m_buttonDown.any(); }

} // namespace engine
