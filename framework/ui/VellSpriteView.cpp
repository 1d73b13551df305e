/*
 * Passes frames and rebuild requests between a view, a sprite and a mesh generator. Frames go both
 * ways: layouts and frame changes call SetFrame on the generator, while a finished mesh can send
 * its own frame back to the view through OnGeneratedMesh. The exchange normally ends because the
 * generator ignores a frame equal to its own, and m_relayingOut stops it when the two keep
 * disagreeing. Sprite changes do not go through the view but rebuild the mesh directly. Handlers
 * check that the sprite view still exists before they report to its owners.
 */
#include "framework/ui/VellSpriteView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "framework/ui/SafeCall.h"
#include "framework/ui/UiTolerance.h"
#include "framework/ui/VellClampMeshModifier.h"
#include "framework/ui/VellExtensions.h"
#include "framework/ui/VellRectSpriteMeshGenerator.h"
#include "framework/ui/VellSprite.h"
#include "framework/ui/VellView.h"

namespace Vellora {

// ---- collaborators ----------------------------------------------------------------------------

VellView* VellSpriteView::View() {
    if (!_view) SetView(VellExtensions::FindOrAddComponent<VellView>(GetGameObject()));
    return _view.Get();
}

void VellSpriteView::SetView(VellView* view) {
    if (_view.Get() == view) return;
    if (_view) DisconnectView();
    // Must be set before ConnectView, which reads it back through View().
    _view = view;
    if (view) ConnectView();
}

VellSprite* VellSpriteView::Sprite() {
    if (!_sprite) SetSprite(VellExtensions::FindOrAddComponent<VellSprite>(GetGameObject()));
    return _sprite.Get();
}

void VellSpriteView::SetSprite(VellSprite* sprite) {
    if (_sprite.Get() == sprite) return;
    if (_sprite) DisconnectSprite();
    _sprite = sprite;
    if (sprite) ConnectSprite();
}

VellSpriteMeshGenerator* VellSpriteView::MeshGenerator() {
    if (!_meshGenerator) {
        VellSpriteMeshGenerator* g = GetComponent<VellSpriteMeshGenerator>();
        SetMeshGenerator(g ? g : GetGameObject().AddComponent<VellRectSpriteMeshGenerator>());
    }
    return _meshGenerator.Get();
}

void VellSpriteView::SetMeshGenerator(VellSpriteMeshGenerator* generator) {
    if (_meshGenerator.Get() == generator) return;
    if (VellSpriteMeshGenerator* old = _meshGenerator.Get()) {
        // Works on the held handle, so it must run before _meshGenerator takes the new generator.
        // Clearing the slot first also keeps the old one from reporting here while it is
        // destroyed.
        DisconnectMeshGenerator();
        GetWorld().DestroyImmediate(old); // the object keeps one generator
    }
    _meshGenerator = generator;
    if (generator) ConnectMeshGenerator();
}

VellClampMeshModifier* VellSpriteView::ClampMeshModifier() {
    // The modifier has no slots to wire, so it is stored without a connect step.
    if (!_clampMeshModifier) _clampMeshModifier = VellExtensions::FindOrAddComponent<VellClampMeshModifier>(GetGameObject());
    return _clampMeshModifier.Get();
}

void VellSpriteView::SetClampMeshModifier(VellClampMeshModifier* modifier) {
    if (_clampMeshModifier.Get() != modifier) _clampMeshModifier = modifier;
}

// ---- lifecycle ----------------------------------------------------------------------------------

void VellSpriteView::AddCompanions() {
    // Each is added only when absent, so an object that already has its own filter or renderer
    // keeps it.
    if (!GetComponent<engine::MeshFilter>()) GetGameObject().AddComponent<engine::MeshFilter>();
    if (!GetComponent<engine::MeshRenderer>()) GetGameObject().AddComponent<engine::MeshRenderer>();
}

void VellSpriteView::OnEnable() {
    // Connecting comes first so that the mesh built next reaches OnGeneratedMesh. GenerateMesh is
    // then called directly, because SetFrame builds nothing when the frame has not changed.
    ConnectComponents();
    if (VellSpriteMeshGenerator* g = MeshGenerator()) g->GenerateMesh();
}

void VellSpriteView::OnDisable() { DisconnectComponents(); }

// ---- wiring -------------------------------------------------------------------------------------
// The collaborators' slots are assigned, replacing whatever they held. Each handler holds a handle
// to this sprite view and does nothing once it is gone.

void VellSpriteView::ConnectComponents() {
    ConnectView();
    ConnectSprite();
    ConnectMeshGenerator();
}

void VellSpriteView::DisconnectComponents() {
    DisconnectView();
    DisconnectSprite();
    DisconnectMeshGenerator();
}

void VellSpriteView::ConnectView() {
    // On first use View() already connects by way of SetView; the assignments below then run a
    // second time with equal handlers, which changes nothing.
    VellView* view = View();
    if (!view) return;
    engine::Ref<VellSpriteView> self(this);
    view->viewDidLayout = [self](VellView& v) {
        if (VellSpriteView* s = self.Get()) s->OnViewDidLayout(v);
    };
    view->FrameChanged = [self](const engine::Bounds& frame) {
        if (VellSpriteView* s = self.Get()) s->OnFrameChanged(frame);
    };
}

void VellSpriteView::DisconnectView() {
    if (VellView* view = _view.Get()) view->viewDidLayout = nullptr;
}

void VellSpriteView::ConnectSprite() {
    VellSprite* sprite = Sprite();
    if (!sprite) return;
    engine::Ref<VellSpriteView> self(this);
    sprite->anchorPointChanged = [self](VellSprite& s) {
        if (VellSpriteView* v = self.Get()) v->OnSpriteAnchorPointChanged(s);
    };
    sprite->indexChanged = [self](VellSprite& s) {
        if (VellSpriteView* v = self.Get()) v->OnSpriteIndexChanged(s);
    };
}

void VellSpriteView::DisconnectSprite() {
    if (VellSprite* sprite = _sprite.Get()) {
        sprite->anchorPointChanged = nullptr;
        sprite->indexChanged = nullptr;
    }
}

void VellSpriteView::ConnectMeshGenerator() {
    VellSpriteMeshGenerator* generator = MeshGenerator();
    if (!generator) return;
    engine::Ref<VellSpriteView> self(this);
    generator->generatedMesh = [self](VellMeshGenerator& g) {
        if (VellSpriteView* v = self.Get()) v->OnGeneratedMesh(g);
    };
}

void VellSpriteView::DisconnectMeshGenerator() {
    if (VellSpriteMeshGenerator* generator = _meshGenerator.Get()) generator->generatedMesh = nullptr;
}

// ---- handlers -----------------------------------------------------------------------------------

void VellSpriteView::OnViewDidLayout(VellView& /*sender*/) {
    engine::Ref<VellSpriteView> self(this);
    VellView* view = View();
    VellSpriteMeshGenerator* generator = MeshGenerator();
    // Rebuilds only when the frame differs from the generator's, so a layout that changes nothing
    // costs no mesh.
    if (view && generator) generator->SetFrame(view->Frame());
    if (self) CallSlot(viewDidLayout, *this);
}

void VellSpriteView::OnFrameChanged(const engine::Bounds& frame) {
    if (VellSpriteMeshGenerator* generator = MeshGenerator()) generator->SetFrame(frame);
}

void VellSpriteView::OnSpriteAnchorPointChanged(VellSprite& /*sender*/) {
    engine::Ref<VellSpriteView> self(this);
    // The view's frame has not changed, so the rebuild is asked for directly; GenerateMesh reads
    // the sprite's anchor again before it builds. Owners' generatedMesh handlers can run within
    // this call, hence the check before the slot.
    if (VellSpriteMeshGenerator* generator = MeshGenerator()) generator->GenerateMesh();
    if (self) CallSlot(spriteAnchorChanged, *this);
}

void VellSpriteView::OnSpriteIndexChanged(VellSprite& /*sender*/) {
    engine::Ref<VellSpriteView> self(this);
    // An index without an atlas item takes the same path: a generator that copies the atlas size
    // then sets its frame to zero size.
    if (VellSpriteMeshGenerator* generator = MeshGenerator()) generator->GenerateMesh();
    if (self) CallSlot(spriteIndexChanged, *this);
}

void VellSpriteView::OnGeneratedMesh(VellMeshGenerator& /*sender*/) {
    engine::Ref<VellSpriteView> self(this);
    VellView* view = View();
    VellSpriteMeshGenerator* generator = MeshGenerator();
    // Say the layout gives 200 by 200 and the generator copies a 64 by 32 picture: the frames
    // differ, so the view takes 64 by 32 and lays out again. If that layout keeps 64 by 32, the
    // generator sees no change and the exchange ends. If it forces 200 by 200 back, the generator
    // builds once more and this handler is entered again with m_relayingOut set.
    if (view && generator && !BoxesEqual(view->Frame(), generator->Frame())) {
        if (!m_relayingOut) {
            // Setting the frame can run handlers that destroy the view or this object, so both are
            // checked before Layout.
            engine::Ref<VellView> relaid(view);
            m_relayingOut = true;
            view->SetFrame(generator->Frame());
            if (self && relaid) relaid->Layout();
            // The flag is a member, so it must not be written once this object is gone.
            if (!self) return;
            m_relayingOut = false;
        } else if (!m_warnedResizeLoop) {
            // A mesh made by our own re-layout: its frame fights the layout's, so the view keeps the layout's.
            m_warnedResizeLoop = true;
            engine::LogWarning("WARNING: (" + GetName() + ") VellSpriteView layout and sprite frame keep resizing each other", this);
        }
    }
    // Raised even when the view kept the layout's frame. For a mesh built during the re-layout,
    // the inner call raises first and the outer one after it.
    if (self) generatedMesh.Raise(*this);
}

} // namespace Vellora
