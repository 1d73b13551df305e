/*
 * Lays out a tree of interface objects, draws it through a camera of its own and turns presses
 * into button clicks. Layout flattens the active children into m_nodes, parents before children,
 * each with its rectangle, its transform to canvas units and the group settings it inherits.
 * CollectDraws walks that list forwards to draw back to front, and HitTest walks it backwards to
 * find the topmost item. Both rebuild the list first, so a pointer to a node lasts only until the
 * next layout.
 */
#include "engine/canvas/Canvas.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {

// Interface items sit this far in front of the camera, each later one a little nearer so that
// the back-to-front order of transparent items is the tree order.
constexpr float kFarDepth = 500.0f;
// Item 0 lies at depth 500 and item 100 at 499. The near plane of 0.1 set in Awake leaves room for
// about 49,990 steps.
constexpr float kDepthStep = 0.01f;

// Scales, then rotates, then moves a point. With scale (2, 1), a quarter turn and translation (10,
// 0), the point (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
glm::mat3 Affine2D(Vector2 translate, float radians, Vector2 scale) {
    const float c = std::cos(radians), s = std::sin(radians);
    glm::mat3 m(1.0f);
    m[0] = glm::vec3(c * scale.x, s * scale.x, 0);
    m[1] = glm::vec3(-s * scale.y, c * scale.y, 0);
    m[2] = glm::vec3(translate, 1);
    return m;
}

// The 2D translation moves from the third column to the fourth, and z passes through unchanged, so
// the depth chosen for an item survives.
Matrix4x4 To4x4(const glm::mat3& m) {
    Matrix4x4 out(1.0f);
    out[0] = Vector4(m[0].x, m[0].y, 0, 0);
    out[1] = Vector4(m[1].x, m[1].y, 0, 0);
    out[3] = Vector4(m[2].x, m[2].y, 0, 1);
    return out;
}

std::vector<Canvas*> CanvasesTopFirst(World& w) {
    std::vector<Canvas*> all = w.Enlisted<Canvas>().Items();
    // Sorts a copy, and the stable sort keeps canvases of equal order in list order, which agrees
    // with how Update picks its top canvas.
    std::stable_sort(all.begin(), all.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder > b->sortingOrder; });
    return all;
}

// The button a point clicks: decided by the topmost canvas that has a target under the point.
CanvasButton* ClickableAt(World& w, Vector2 p) {
    // The first canvas hit settles the matter even when it has no button there, so a plain panel
    // shields the buttons of canvases below it.
    for (Canvas* c : CanvasesTopFirst(w))
        if (c->HitTest(p)) return c->FindClickable(p);
    return nullptr;
}

} // namespace

void Canvas::OnEnlist() {
    Renderer::OnEnlist();
    GetWorld().Enlisted<Canvas>().Add(*this, m_canvasSlot);
}

void Canvas::OnDelist() {
    Renderer::OnDelist();
    GetWorld().Enlisted<Canvas>().Remove(m_canvasSlot);
}

float Canvas::GetScaleFactor() const {
    const float w = float(Screen::Width()), h = float(Screen::Height());
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    // Blended in log space so that halving one side and doubling the other cancel out.
    const float lw = std::log2(w / referenceResolution.x), lh = std::log2(h / referenceResolution.y);
    const float t = Mathf::Clamp01(matchWidthOrHeight);
    // On a 1600x600 screen with an 800x600 reference, lw is 1 and lh is 0: a match of 0 gives
    // scale 2, 1 gives 1, and 0.5 gives about 1.41.
    return std::exp2(lw + (lh - lw) * t);
}

Vector2 Canvas::GetSize() const {
    const float s = GetScaleFactor();
    return {float(Screen::Width()) / s, float(Screen::Height()) / s};
}

void Canvas::Awake() {
    Camera* c = GetComponent<Camera>();
    if (!c) c = GetGameObject().AddComponent<Camera>();
    c->orthographic = true;
    // Only depth is cleared, so the picture drawn by earlier cameras stays visible behind the
    // interface.
    c->clearFlags = CameraClearFlags::Depth;
    c->nearClipPlane = 0.1f;
    c->farClipPlane = kFarDepth * 2;
    // One bit for this object's layer, so layer 5 gives 32. It is read only here; a later change
    // of layer does not reach the mask.
    c->cullingMask = 1u << GetGameObject().GetLayer();
    m_camera = c;
    m_material = std::make_shared<Material>(ShaderKind::Transparent, "Canvas");
    // Gives the camera its size and depth at once, without waiting for the first late update.
    LateUpdate();
}

void Canvas::LateUpdate() {
    if (Camera* c = m_camera.Get()) {
        // Half the screen height makes one camera unit one pixel, which the matrix in CollectDraws
        // relies on.
        c->orthographicSize = float(Screen::Height()) * 0.5f;
        c->depth = 100.0f + float(sortingOrder);
    }
}

void Canvas::Visit(GameObject& go, const glm::mat3& parentToCanvas, const Rect& parentRect, float alpha,
                   bool interactable, bool blocks) {
    // Returning here leaves out the whole subtree, for drawing and for hits alike.
    if (!go.IsActiveInHierarchy()) return;
    Node n;
    n.object = &go;
    if (RectTransform* rt = go.GetComponent<RectTransform>()) {
        n.rect = rt->ComputeLocalRect(parentRect);
        const Transform& t = go.GetTransform();
        const float angle = glm::radians(t.GetLocalEulerAngles().z);
        n.toCanvas = parentToCanvas * Affine2D(rt->ComputePivotPosition(parentRect), angle, Vector2(t.GetLocalScale()));
        // Written back so that the RectTransform knows the sizes of its latest layout.
        rt->m_size = {n.rect.width, n.rect.height};
        rt->m_parentSize = {parentRect.width, parentRect.height};
        rt->m_laidOut = true;
    } else {
        // An object without a RectTransform adds nothing of its own: its children are laid out
        // against the rectangle and transform above it.
        n.rect = parentRect;
        n.toCanvas = parentToCanvas;
    }
    if (CanvasGroup* g = go.GetComponent<CanvasGroup>(); g && g->IsEnabled()) {
        alpha *= g->alpha;
        // A group that ignores its parents can turn input back on beneath a group that turned it
        // off; otherwise one refusal anywhere above is enough.
        interactable = g->ignoreParentGroups ? g->interactable : interactable && g->interactable;
        blocks = g->ignoreParentGroups ? g->blocksRaycasts : blocks && g->blocksRaycasts;
    }
    n.alpha = alpha;
    n.interactable = interactable;
    n.blocks = blocks;
    m_nodes.push_back(n);
    const Transform& t = go.GetTransform();
    const glm::mat3 here = n.toCanvas;
    const Rect rect = n.rect;
    for (int i = 0; i < t.GetChildCount(); ++i)
        Visit(t.GetChild(i)->GetGameObject(), here, rect, alpha, interactable, blocks);
}

void Canvas::Layout() {
    m_nodes.clear();
    const Vector2 size = GetSize();
    const Rect root(0, 0, size.x, size.y);
    const Transform& t = GetTransform();
    // The walk starts at the children, so the canvas object itself never becomes a node and can be
    // neither drawn nor hit.
    for (int i = 0; i < t.GetChildCount(); ++i)
        Visit(t.GetChild(i)->GetGameObject(), glm::mat3(1.0f), root, 1.0f, true, true);
}

const Canvas::Node* Canvas::FindNode(const GameObject* go) const {
    for (const Node& n : m_nodes)
        if (n.object == go) return &n;
    return nullptr;
}

GameObject* Canvas::HitTest(Vector2 screenPoint) {
    if (!IsActiveAndEnabled()) return nullptr;
    Layout();
    // Nodes are in canvas units, not pixels: at scale 2 the pixel (300, 200) is the point (150,
    // 100).
    const Vector2 p = screenPoint / GetScaleFactor();
    for (auto it = m_nodes.rbegin(); it != m_nodes.rend(); ++it) {
        if (!it->blocks) continue;
        CanvasGraphic* g = it->object->GetComponent<CanvasGraphic>();
        if (!g || !g->IsEnabled() || !g->raycastTarget) continue;
        // Taking the point into the item's own space lets a rotated or scaled item be tested as a
        // plain upright rectangle.
        const glm::vec3 local = glm::inverse(it->toCanvas) * glm::vec3(p, 1.0f);
        const Rect& r = it->rect;
        if (local.x >= r.x && local.x <= r.xMax() && local.y >= r.y && local.y <= r.yMax()) return it->object;
    }
    return nullptr;
}

CanvasButton* Canvas::FindClickable(Vector2 screenPoint) {
    // HitTest also refreshes m_nodes, which the FindNode call below reads.
    GameObject* hit = HitTest(screenPoint);
    for (GameObject* go = hit; go && go != &GetGameObject();) {
        if (CanvasButton* b = go->GetComponent<CanvasButton>(); b && b->IsEnabled()) {
            const Node* n = FindNode(go);
            // The nearest enabled button ends the search. If it or its groups refuse input the
            // answer is none, and a button further up does not get the click instead.
            return b->interactable && n && n->interactable ? b : nullptr;
        }
        Transform* parent = go->GetTransform().GetParent();
        go = parent ? &parent->GetGameObject() : nullptr;
    }
    return nullptr;
}

void Canvas::Update() {
    // One canvas routes for all of them, so a touch reaches only the topmost one: the first made
    // of those with the highest sorting order.
    const Canvas* top = nullptr;
    for (const Canvas* c : GetWorld().Enlisted<Canvas>().Items())
        if (!top || c->sortingOrder > top->sortingOrder) top = c;
    if (top != this) return;
    RouteInput();
}

void Canvas::RouteInput() {
    InputSystem* input = GetWorld().GetSystem<InputSystem>();
    if (!input) return;
    World& w = GetWorld();
    auto began = [&](int finger, Vector2 p) {
        // Drops what an earlier press with the same id left behind, so a press that lands on no
        // button cannot end as a click on the old one.
        m_pressed.erase(finger);
        if (CanvasButton* b = ClickableAt(w, p)) m_pressed[finger] = b;
    };
    auto ended = [&](int finger, Vector2 p) {
        auto it = m_pressed.find(finger);
        if (it == m_pressed.end()) return;
        CanvasButton* pressed = it->second.Get();
        // The entry goes before Click runs, because a click handler may do anything and the
        // iterator must not be used after it.
        m_pressed.erase(it);
        if (pressed && ClickableAt(w, p) == pressed) pressed->Click();
    };
    for (const Touch& t : input->GetTouches()) {
        if (t.phase == TouchPhase::Began) began(t.fingerId, t.position);
        else if (t.phase == TouchPhase::Ended) ended(t.fingerId, t.position);
        else if (t.phase == TouchPhase::Canceled) m_pressed.erase(t.fingerId);
    }
    // The mouse shares the map with the touches, so its key must differ from every finger id in
    // use.
    constexpr int kMouse = 1000;
    if (input->GetMouseButtonDown(0)) began(kMouse, input->GetMousePosition());
    if (input->GetMouseButtonUp(0)) ended(kMouse, input->GetMousePosition());
}

void Canvas::CollectDraws(const Camera& camera, std::vector<DrawItem>& out) {
    if (&camera != m_camera.Get()) return;
    Layout();
    const float s = GetScaleFactor();
    const float W = float(Screen::Width()), H = float(Screen::Height());
    // Items are placed relative to the camera and then taken to world space, so the interface
    // fills the view wherever the canvas object stands.
    const Matrix4x4 cameraToWorld = glm::inverse(camera.GetWorldToCameraMatrix());
    int order = 0;
    for (const Node& n : m_nodes) {
        CanvasGraphic* g = n.object->GetComponent<CanvasGraphic>();
        if (!g || !g->IsEnabled()) continue;
        Color tint = g->color;
        tint.a *= n.alpha;
        CanvasQuads quads;
        g->Build(n.rect, tint, quads);
        // An item with nothing to draw uses up no depth step.
        if (quads.triangles.empty()) continue;
        if (!g->m_mesh) g->m_mesh = std::make_shared<Mesh>();
        Mesh& mesh = *g->m_mesh;
        // Rewritten only on change: the back end re-uploads a mesh whose version moved.
        if (mesh.GetVertices() != quads.positions || mesh.GetUV() != quads.uv || mesh.GetColors() != quads.colors) {
            mesh.Clear();
            mesh.SetName(n.object->GetName());
            std::vector<Vector3> normals(quads.positions.size(), math::Back);
            mesh.SetVertices(std::move(quads.positions));
            mesh.SetUV(std::move(quads.uv));
            mesh.SetColors(std::move(quads.colors));
            mesh.SetNormals(std::move(normals));
            mesh.SetTriangles(std::move(quads.triangles));
        }
        const float depth = kFarDepth - kDepthStep * float(order++);
        // Read from right to left: item to canvas units, canvas units to pixels, then the origin
        // to the lower left corner of the view. On an 800x600 screen at scale 2, canvas point
        // (200, 150) becomes (400, 300) and lands on (0, 0), the centre. The depth is negated
        // because the camera looks along negative z.
        const Matrix4x4 screen = glm::translate(Matrix4x4(1.0f), Vector3(-W * 0.5f, -H * 0.5f, -depth)) *
                                 glm::scale(Matrix4x4(1.0f), Vector3(s, s, 1.0f)) * To4x4(n.toCanvas);
        DrawItem item = MakeItem(*m_material, mesh, cameraToWorld * screen, g->GetTexture());
        item.object = n.object;
        out.push_back(item);
    }
}

} // namespace engine
