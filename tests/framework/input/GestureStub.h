/*
 * Supplies the doubles that the gesture tests run against: a hit tester answering from a list of
 * rectangles, and two behaviours that log the messages sent to them. A test fills the target list
 * and points the loggers at one shared list, so the log shows the order of messages across
 * objects. Neither the tester nor the loggers own what their pointers refer to.
 */
#pragma once
// A stand-in for cameras and physics: each target object is a screen rectangle on its layer.
#include <memory>
#include <string>
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "framework/input/VellGestureTouch.h"
#include "framework/input/VellHitTester.h"

namespace Vellora::test {

class FakeCamera : public engine::Component {
public:
    engine::Rect rect{0, 0, 800, 600};
    std::uint32_t mask = 0xFFFFFFFFu;
};

class StubHitTester : public VellHitTester {
public:
    struct Target {
        engine::GameObject* object;
        engine::Rect rect;
    };
    // Searched from the front, and the first match wins, so list order stands in for depth where
    // rectangles overlap.
    std::vector<Target> targets;
    engine::Component* mainCamera = nullptr;

    engine::Component* MainCamera() override { return mainCamera; }
    // The cast is unchecked: a component passed here must really be a FakeCamera.
    std::uint32_t CullingMask(engine::Component& c) override { return static_cast<FakeCamera&>(c).mask; }
    engine::Rect PixelRect(engine::Component& c) override { return static_cast<FakeCamera&>(c).rect; }
    bool Raycast(engine::Component&, engine::Vector2 p, std::uint32_t mask, VellRaycastHit& hit) override {
        for (const Target& t : targets) {
            // The layer is a bit position: layer 5 is tested as 1u << 5, which is 32, so layers
            // must stay within 0 to 31.
            if (!t.object->IsAlive() || !(mask & (1u << t.object->GetLayer())) || !t.rect.Contains(p)) continue;
            // There is no real collider, so the transform fills both fields.
            hit.collider = &t.object->GetTransform();
            hit.transform = &t.object->GetTransform();
            // The point is the screen position with z 0, not a world position, and the distance is
            // left unset.
            hit.point = engine::Vector3(p, 0);
            return true;
        }
        return false;
    }
};

// Writes every message it receives, as "Name:object", into a shared list.
class MessageLog : public engine::Behaviour {
    FD_MESSAGES(MessageLog)
public:
    // Must be set before the first message arrives, because Note writes through it without a
    // check.
    std::vector<std::string>* out = nullptr;
    void Note(const char* name) { out->push_back(std::string(name) + ":" + GetName()); }
    void OnPress(VellGestureTouch* t) { lastTouch = t; Note("OnPress"); }
    void OnDragOver(VellGestureTouch* t) { lastTouch = t; Note("OnDragOver"); }
    void OnDragEnter(VellGestureTouch* t) { lastTouch = t; Note("OnDragEnter"); }
    void OnDragExit(VellGestureTouch* t) { lastTouch = t; Note("OnDragExit"); }
    void OnDragOutside(VellGestureTouch* t) { lastTouch = t; Note("OnDragOutside"); }
    void OnRelease(VellGestureTouch* t) { lastTouch = t; Note("OnRelease"); }
    void OnReleaseOutside(VellGestureTouch* t) { lastTouch = t; Note("OnReleaseOutside"); }
    void OnTouchConsumed(VellGestureTouch* t) { lastTouch = t; Note("OnTouchConsumed"); }
    // The record from the latest message, whichever it was; it belongs to the sender.
    VellGestureTouch* lastTouch = nullptr;
};

class GameMessageLog : public engine::Behaviour {
    FD_MESSAGES(GameMessageLog)
public:
    std::vector<std::string>* out = nullptr;
    void Note(const char* name) { out->push_back(std::string(name) + ":" + GetName()); }
    void OnPress() { Note("OnPress"); }
    void OnDragOut() { Note("OnDragOut"); }
    void OnDragOver() { Note("OnDragOver"); }
    void OnRelease() { Note("OnRelease"); }
    void OnReleaseOutside() { Note("OnReleaseOutside"); }
};

} // namespace Vellora::test
