#pragma once
/// The interface kit's manager, one per scene: routes this frame's touches and the left mouse
/// button through the kit's camera to the topmost control that accepts touches (the nearest
/// along the ray), and holds the kit's global input block: while it is set no touch reaches a
/// control, and a press made before it does not end in a tap. Without a camera of its own it
/// uses the camera on its object, or adds an interface camera there: orthographic, one unit a
/// screen pixel, drawing only its object's layer.
#include <map>

#include "engine/core/Component.h"
#include "engine/kit/KitButton.h"
#include "engine/render/Camera.h"

namespace engine {

class KitManager final : public Behaviour {
public:
    /// The camera touches go through; set in content or found as described above.
    Ref<Camera> camera;
    /// Depth of the interface camera the manager adds for itself.
    float cameraDepth = 10.0f;
    /// The added camera clears the screen to `backgroundColor` first (a menu with no other
    /// camera); otherwise it clears only depth and draws over what is there.
    bool clearScreen = false;
    Color backgroundColor{0, 0, 0, 1};

    /// The live world's manager; none when the scene has none.
    static KitManager* Instance();
    static bool Exists() { return Instance() != nullptr; }

    void SetInputBlocked(bool blocked) { m_blocked = blocked; }
    bool IsInputBlocked() const { return m_blocked; }

    Camera* GetCamera() const { return camera.Get(); }
    /// The control the screen point reaches; none when it reaches nothing.
    KitButton* HitTest(Vector2 screenPoint) const;

    void Awake() override;
    void Update() override;

private:
    void Began(int finger, Vector2 position);
    void Ended(int finger, Vector2 position);
    bool m_blocked = false;
    bool m_ownCamera = false;
    bool m_warnedNoInput = false;
    std::map<int, Ref<KitButton>> m_pressed; // finger -> the control it went down on
};

} // namespace engine
