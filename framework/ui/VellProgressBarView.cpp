/*
 * Shows a value from 0 to 1 by cropping a foreground sprite to that share of the view's frame,
 * over a background sprite. A new value goes through UpdateClampModifier(), which sets the crop
 * box and rebuilds the foreground mesh. A new background mesh leads to UpdateDisplay(), which may
 * first fit the view to the sprites and then renews the crop. The view and both sprites are found
 * or made when first asked for, and handlers hold a Ref to the bar so that they do nothing once it
 * is gone.
 */
#include "framework/ui/VellProgressBarView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshFilter.h"
#include "framework/ui/SafeCall.h"
#include "framework/ui/UiTolerance.h"
#include "framework/ui/VellClampMeshModifier.h"
#include "framework/ui/VellExtensions.h"
#include "framework/ui/VellNineSliceSpriteMeshGenerator.h"
#include "framework/ui/VellSpriteView.h"
#include "framework/ui/VellView.h"

namespace Vellora {

using engine::Bounds;
using engine::Vector3;

namespace {
constexpr const char* kForeground = "BarForegroundSprite";
constexpr const char* kBackground = "BarBackgroundSprite";

// Gives null for a missing sprite or mesh holder, so UpdateDisplay() needs to test only the mesh.
std::shared_ptr<engine::Mesh> MeshOf(VellSpriteView* sprite) {
    engine::MeshFilter* holder = sprite ? sprite->GetComponent<engine::MeshFilter>() : nullptr;
    return holder ? holder->GetSharedMesh() : nullptr;
}
} // namespace

// ---- accessors ----------------------------------------------------------------------------------

VellView* VellProgressBarView::View() {
    if (!_view) SetView(VellExtensions::FindOrAddComponent<VellView>(GetGameObject()));
    return _view.Get();
}

void VellProgressBarView::SetView(VellView* view) {
    if (_view.Get() == view) return;
    // The old view must be released while `_view` still points to it. The new one is stored before
    // ConnectView(), because that calls View(), which would otherwise look for a view again.
    DisconnectView();
    _view = view;
    if (view) ConnectView();
}

VellSpriteView* VellProgressBarView::BarForegroundSprite() {
    if (!_barForegroundSprite) {
        VellSpriteView* fg = FindOrCreateProgressBarSprite(kForeground);
        // Stored before ProgressClampModifier() is called below, since that asks for the
        // foreground again while the field is empty and would recurse.
        _barForegroundSprite = fg;
        if (!fg) return nullptr;
        fg->GetTransform().SetLocalPosition({0, 0, -0.5f}); // in front of the background
        VellClampMeshModifier* clamp = ProgressClampModifier();
        if (VellSpriteMeshGenerator* g = fg->MeshGenerator()) g->AddMeshModifier(clamp);
    }
    return _barForegroundSprite.Get();
}

// Stores the sprite only; the depth and modifier set-up in BarForegroundSprite() runs just for a
// child which that getter found or made.
void VellProgressBarView::SetBarForegroundSprite(VellSpriteView* sprite) {
    if (_barForegroundSprite.Get() != sprite) _barForegroundSprite = sprite;
}

VellSpriteView* VellProgressBarView::BarBackgroundSprite() {
    if (!_barBackgroundSprite) _barBackgroundSprite = FindOrCreateProgressBarSprite(kBackground);
    return _barBackgroundSprite.Get();
}

void VellProgressBarView::SetBarBackgroundSprite(VellSpriteView* sprite) {
    if (_barBackgroundSprite.Get() != sprite) _barBackgroundSprite = sprite;
}

VellClampMeshModifier* VellProgressBarView::ProgressClampModifier() {
    VellSpriteView* fg = _barForegroundSprite ? _barForegroundSprite.Get() : BarForegroundSprite();
    return fg ? fg->ClampMeshModifier() : nullptr;
}

void VellProgressBarView::SetProgressBarValue(float value) {
    if (std::isnan(value)) {
        // A ratio of nothing to nothing (0 / 0) is no value: the bar keeps the one it shows.
        engine::LogWarning("WARNING: (" + GetName() + ") VellProgressBarView value is not a number and is ignored", this);
        return;
    }
    // Values beyond the range, infinities included, end at 0 or 1, so 1.3 fills the bar. A value
    // about equal to the current one rebuilds nothing and raises nothing.
    value = engine::Mathf::Clamp01(value);
    if (Approximately(value, _progressBarValue)) return;
    _progressBarValue = value;
    // Rebuilding the mesh can run handlers that destroy this bar, so the Ref is tested before the
    // members are used again. The value is already stored, so handlers read the new one.
    engine::Ref<VellProgressBarView> self(this);
    UpdateClampModifier();
    if (self) CallSlot(valueChanged, *this);
}

// ---- children -----------------------------------------------------------------------------------

VellSpriteView* VellProgressBarView::FindOrCreateProgressBarSprite(const std::string& spriteName) {
    VellView* view = View();
    engine::GameObject& go = VellExtensions::FindOrCreateChild(view ? view->CachedTransform() : GetTransform(), spriteName);
    VellSpriteView* sprite = VellExtensions::FindOrAddComponent<VellSpriteView>(go);
    if (!sprite) return nullptr;
    sprite->SetMeshGenerator(VellExtensions::FindOrAddComponent<VellNineSliceSpriteMeshGenerator>(go));
    return sprite;
}

// ---- wiring -------------------------------------------------------------------------------------

void VellProgressBarView::ConnectComponents() {
    ConnectView();
    ConnectChildSprites();
}

void VellProgressBarView::DisconnectComponents() {
    DisconnectView();
    DisconnectChildSprites();
}

void VellProgressBarView::ConnectView() {
    VellView* view = View();
    if (!view) return;
    engine::Ref<VellProgressBarView> self(this);
    view->viewDidLayout = [self](VellView& v) {
        if (VellProgressBarView* bar = self.Get()) bar->OnViewDidLayout(v);
    };
}

void VellProgressBarView::DisconnectView() {
    // Reads the field instead of calling View(), so that disconnecting does not create a view.
    if (VellView* view = _view.Get()) view->viewDidLayout = nullptr;
}

void VellProgressBarView::ConnectChildSprites() {
    engine::Ref<VellProgressBarView> self(this);
    if (VellSpriteView* bg = BarBackgroundSprite())
        bg->generatedMesh.Assign([self](VellSpriteView& s) {
            if (VellProgressBarView* bar = self.Get()) bar->OnGeneratedMesh(s);
        });
    if (VellSpriteView* fg = BarForegroundSprite()) fg->SetEnabled(true);
    // The sprites may have built their meshes before the handler was set, so the display is
    // brought up to date once here.
    if (self) UpdateDisplay();
}

void VellProgressBarView::DisconnectChildSprites() {
    if (VellSpriteView* bg = _barBackgroundSprite.Get()) bg->generatedMesh.Clear();
}

void VellProgressBarView::OnViewDidLayout(VellView& /*sender*/) { CallSlot(didLayout, *this); }

// Only the background reports here: UpdateDisplay() ends by rebuilding the foreground mesh, so a
// handler on that sprite could lead back into itself.
void VellProgressBarView::OnGeneratedMesh(VellSpriteView& /*sender*/) { UpdateDisplay(); }

// ---- display ------------------------------------------------------------------------------------

void VellProgressBarView::UpdateClampModifier() {
    VellView* view = View();
    VellClampMeshModifier* clamp = ProgressClampModifier();
    if (!view || !clamp) return;
    const Bounds f = view->Frame();
    const Vector3 mn = f.min(), mx = f.max();
    Bounds kept;
    // The left edge stays and the right one follows the value: a frame from -50 to 50 at 0.25
    // keeps -50 to -25.
    kept.SetMinMax(mn, {mn.x + f.size().x * _progressBarValue, mx.y, mx.z});
    clamp->SetFrame(kept);
    if (VellSpriteView* fg = BarForegroundSprite())
        if (VellSpriteMeshGenerator* g = fg->MeshGenerator()) g->GenerateMesh();
}

void VellProgressBarView::UpdateDisplay() {
    engine::Ref<VellProgressBarView> self(this);
    VellView* view = View();
    if (!view) return;
    const std::shared_ptr<engine::Mesh> back = MeshOf(BarBackgroundSprite());
    const std::shared_ptr<engine::Mesh> front = MeshOf(BarForegroundSprite());
    // Without a background mesh, the frame's own centre is used and the size starts from zero.
    Vector3 centre = view->Frame().center, size(0);
    if (back && back->GetVertexCount() > 0) {
        centre = back->GetBounds().center;
        size = back->GetBounds().size();
    }
    if (front && front->GetVertexCount() > 0) {
        const Vector3 s = front->GetBounds().size();
        // The foreground may be cropped, so the larger extent counts on each axis: a 100 x 20
        // background and a 25 x 24 foreground give 100 x 24, flat in z.
        size = {std::max(size.x, s.x), std::max(size.y, s.y), 0.0f};
    }
    if (CopyViewArea()) {
        // Setting the frame can run other code, so the view is checked again before its layout.
        engine::Ref<VellView> relaid(view);
        view->SetFrame(Bounds(centre + _viewAreaOffset, size + _viewAreaPadding));
        if (relaid) relaid->Layout();
    }
    // Comes last because the crop box is cut from the view's frame, which may just have changed.
    if (self) UpdateClampModifier();
}

} // namespace Vellora
