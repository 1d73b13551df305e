#pragma once
// Where a test's click lands: the screen point of an object as the player sees it, for the front
// end's tests and the whole game's walk.
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <vector>

namespace frontendtest {

using namespace engine;

/// Where the object sits on the screen: a canvas element by its rectangles, anything else
/// through the camera that draws its layer. False when nothing shows it.
inline bool ScreenPoint(const GameObject& target, Vector2& point) {
    std::vector<const GameObject*> chain; // from the target up to the canvas's child
    for (const GameObject* go = &target; go;) {
        if (const Canvas* canvas = go->GetComponent<Canvas>()) {
            Rect parent(0, 0, canvas->GetSize().x, canvas->GetSize().y);
            Vector2 at(0);
            for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
                if (const RectTransform* rt = (*it)->GetComponent<RectTransform>()) {
                    at += rt->ComputePivotPosition(parent);
                    parent = rt->ComputeLocalRect(parent);
                }
            }
            point = (at + Vector2(parent.x + parent.width / 2, parent.y + parent.height / 2)) * canvas->GetScaleFactor();
            return true;
        }
        chain.push_back(go);
        const Transform* up = go->GetTransform().GetParent();
        go = up ? &up->GetGameObject() : nullptr;
    }
    Camera* drawing = nullptr;
    for (Camera* c : Camera::GetAllCameras())
        if (c->DrawsLayer(target.GetLayer())) drawing = c;
    if (!drawing) return false;
    point = Vector2(drawing->WorldToScreenPoint(target.GetTransform().GetPosition()));
    return true;
}

} // namespace frontendtest
