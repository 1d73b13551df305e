#pragma once
/// The root of a screen-space interface: the rectangles beneath it are laid out in canvas units,
/// which the canvas scales to the screen from `referenceResolution` (matching its width at 0,
/// its height at 1, between them in proportion), and its graphics are drawn over the scene in
/// tree order through an interface camera that the canvas keeps on its own object (orthographic,
/// clearing only depth, drawing only the canvas's layer: keep the canvas on a layer of its own).
/// It also routes touches and the left mouse button: each reaches the topmost touch target of
/// the topmost canvas (higher `sortingOrder` first), and a button there or above it gets the click.
#include <map>
#include <memory>
#include <vector>

#include "engine/canvas/CanvasButton.h"
#include "engine/canvas/CanvasGraphic.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace engine {

class Canvas final : public Renderer {
public:
    Vector2 referenceResolution{800.0f, 600.0f};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    /// Screen pixels per canvas unit.
    float GetScaleFactor() const;
    /// The canvas in canvas units.
    Vector2 GetSize() const;
    Camera* GetCamera() const { return m_camera.Get(); }

    /// The topmost touch target under a screen point (none when the point reaches nothing).
    GameObject* HitTest(Vector2 screenPoint);
    /// The button a screen point would click on this canvas, honouring the groups; none when
    /// the topmost target has no interactable button on it or above it.
    CanvasButton* FindClickable(Vector2 screenPoint);

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void CollectDraws(const Camera& camera, std::vector<DrawItem>& out) override;

protected:
    void OnEnlist() override;
    void OnDelist() override;

private:
    struct Node {
        GameObject* object = nullptr;
        glm::mat3 toCanvas{1.0f};
        Rect rect;
        float alpha = 1;
        bool interactable = true;
        bool blocks = true;
    };
    void Layout();
    void Visit(GameObject& go, const glm::mat3& parentToCanvas, const Rect& parentRect, float alpha,
               bool interactable, bool blocks);
    const Node* FindNode(const GameObject* go) const;
    void RouteInput();

    Ref<Camera> m_camera;
    std::shared_ptr<Material> m_material;
    std::vector<Node> m_nodes;
    std::map<int, Ref<CanvasButton>> m_pressed; // finger -> button it went down on
    int m_canvasSlot = -1;                       // place in the world's list of enabled canvases
};

} // namespace engine
