/*
 * Forwards static calls to the InputSystem of World::Current(), looked up anew on each call, so no
 * pointer outlives a change of world. When the lookup fails, System() logs the error and the
 * method answers a default value: zero, false, an empty string or Unknown. Touches, mouse and keys
 * come from the last Latch, so repeated reads within a frame agree.
 */
#include "engine/input/Input.h"

#include "engine/core/Check.h"

namespace engine {

namespace {
// One error covers both no current world and a world without the system; callers must test the
// result for null.
InputSystem* System() {
    World* w = World::Current();
    InputSystem* s = w ? w->GetSystem<InputSystem>() : nullptr;
    FAIL_IF_V(!s, nullptr, "ERROR: (Input) the world has no InputSystem");
    return s;
}
} // namespace

int Input::TouchCount() {
    auto* s = System();
    return s ? s->GetTouchCount() : 0;
}
// InputSystem::GetTouch handles an index out of range, with a default Touch as well.
Touch Input::GetTouch(int index) {
    auto* s = System();
    return s ? s->GetTouch(index) : Touch{};
}
bool Input::MultiTouchEnabled() {
    auto* s = System();
    return s && s->IsMultiTouchEnabled();
}
// Applies to the next finger that lands; fingers already down carry on.
void Input::SetMultiTouchEnabled(bool enabled) {
    if (auto* s = System()) s->SetMultiTouchEnabled(enabled);
}
Vector2 Input::MousePosition() {
    auto* s = System();
    return s ? s->GetMousePosition() : Vector2(0);
}
bool Input::GetMouseButton(int button) {
    auto* s = System();
    return s && s->GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    auto* s = System();
    return s && s->GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    auto* s = System();
    return s && s->GetMouseButtonUp(button);
}
bool Input::GetPrimaryPointer(Touch& out) {
    auto* s = System();
    return s && s->GetPrimaryPointer(out);
}
bool Input::GetKey(KeyCode key) {
    auto* s = System();
    return s && s->GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
    auto* s = System();
    return s && s->GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    auto* s = System();
    return s && s->GetKeyUp(key);
}
bool Input::AnyKey() {
    auto* s = System();
    return s && s->AnyKey();
}
bool Input::AnyKeyDown() {
    auto* s = System();
    return s && s->AnyKeyDown();
}
std::string Input::InputString() {
    auto* s = System();
    return s ? s->GetInputString() : std::string();
}
Vector3 Input::Acceleration() {
    auto* s = System();
    return s ? s->GetAcceleration() : Vector3(0);
}
DeviceOrientation Input::GetDeviceOrientation() {
    auto* s = System();
    return s ? s->GetDeviceOrientation() : DeviceOrientation::Unknown;
}

} // namespace engine
