#pragma once
/// Makes one object show one atlas sprite inside a view frame: binds the object's view, sprite
/// and sprite mesh generator (finding or adding each on first use) and keeps them in step. A
/// laid-out or resized view gives its frame to the generator; a new index or anchor rebuilds the
/// mesh; a mesh whose frame differs from the view's (the generator copied the picture's size)
/// gives the view that frame and lays it out again. Each step ends in a slot of the sprite view,
/// so owners follow it without wiring the three themselves.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Geometry.h"
#include "engine/core/Object.h"

namespace Vellora {

class VellClampMeshModifier;
class VellMeshGenerator;
class VellSprite;
class VellSpriteMeshGenerator;
class VellView;

class VellSpriteView : public engine::Behaviour {
public:
    using Callback = engine::Slot<void(VellSpriteView&)>;
    Callback viewDidLayout;       ///< after the view's frame went to the generator at the end of a layout pass
    Callback spriteAnchorChanged; ///< after the mesh was rebuilt for a new anchor point
    Callback spriteIndexChanged;  ///< after the mesh was rebuilt for a new index
    /// After each new mesh, once the view took its frame. An event: some owners assign it, others add to it.
    engine::Event<VellSpriteView&> generatedMesh;

    // Collaborators: a read finds or adds one while none is held; a write of another one
    // disconnects the old (a replaced generator is destroyed at once) and connects the new.
    virtual VellView* View();
    virtual void SetView(VellView* view);
    virtual VellSprite* Sprite();
    virtual void SetSprite(VellSprite* sprite);
    /// The object's sprite mesh generator of any kind; a rectangle generator when it has none.
    virtual VellSpriteMeshGenerator* MeshGenerator();
    virtual void SetMeshGenerator(VellSpriteMeshGenerator* generator);
    /// Held for owners and subclasses; never put in the generator's list by the sprite view.
    virtual VellClampMeshModifier* ClampMeshModifier();
    virtual void SetClampMeshModifier(VellClampMeshModifier* modifier);

    /// A sprite view needs a mesh holder and a mesh renderer on its object.
    void AddCompanions() override;
    /// Connects, then builds the first mesh.
    void OnEnable() override;
    void OnDisable() override;

    virtual void ConnectComponents();
    virtual void DisconnectComponents();
    virtual void ConnectView();
    /// Clears the view's layout slot only: its frame slot keeps reaching the generator while disabled.
    virtual void DisconnectView();
    virtual void ConnectSprite();
    virtual void DisconnectSprite();
    virtual void ConnectMeshGenerator();
    virtual void DisconnectMeshGenerator();

    virtual void OnViewDidLayout(VellView& sender);
    virtual void OnSpriteAnchorPointChanged(VellSprite& sender);
    virtual void OnSpriteIndexChanged(VellSprite& sender);
    virtual void OnGeneratedMesh(VellMeshGenerator& sender);
    virtual void OnFrameChanged(const engine::Bounds& frame);

protected:
    engine::Ref<VellView> _view;
    engine::Ref<VellSprite> _sprite;
    engine::Ref<VellSpriteMeshGenerator> _meshGenerator;
    engine::Ref<VellClampMeshModifier> _clampMeshModifier;

private:
    // Set while a new mesh's frame is laid out: a layout that resizes the view while the
    // generator copies the picture's size would otherwise bounce between the two for ever.
    bool m_relayingOut = false;
    bool m_warnedResizeLoop = false;
};

} // namespace Vellora
