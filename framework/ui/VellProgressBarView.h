#pragma once
/// A horizontal bar of two sprite views on child objects, "BarBackgroundSprite" and
/// "BarForegroundSprite", both nine-slice meshes. The foreground is cropped by a clamp modifier to
/// the value's share of the bar's frame from its left edge; unless told otherwise, the bar's frame
/// follows the background mesh, so the bar lays itself out around its sprites.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Vellora {

class VellClampMeshModifier;
class VellSpriteView;
class VellView;

class VellProgressBarView : public engine::Behaviour {
public:
    using Callback = engine::Slot<void(VellProgressBarView&)>;
    Callback valueChanged; ///< after each accepted value change
    Callback didLayout;    ///< when the bar's view has laid out

    /// Found or added on the bar's object on first read; a new one is disconnected from and connected to.
    virtual VellView* View();
    virtual void SetView(VellView* view);
    /// Created on first read (at local (0, 0, -0.5), carrying the clamp modifier).
    virtual VellSpriteView* BarForegroundSprite();
    virtual void SetBarForegroundSprite(VellSpriteView* sprite);
    /// Created on first read (at local (0, 0, 0)).
    virtual VellSpriteView* BarBackgroundSprite();
    virtual void SetBarBackgroundSprite(VellSpriteView* sprite);
    virtual bool CopyViewArea() const { return _copyViewArea; }
    virtual void SetCopyViewArea(bool copy) { _copyViewArea = copy; }
    virtual engine::Vector3 ViewAreaOffset() const { return _viewAreaOffset; }
    virtual void SetViewAreaOffset(const engine::Vector3& offset) { _viewAreaOffset = offset; }
    virtual engine::Vector3 ViewAreaPadding() const { return _viewAreaPadding; }
    virtual void SetViewAreaPadding(const engine::Vector3& padding) { _viewAreaPadding = padding; }

    virtual void OnViewDidLayout(VellView& sender);
    virtual void OnGeneratedMesh(VellSpriteView& sender);
    /// The direct child of that name (made when missing) with a sprite view drawing a nine-slice mesh.
    virtual VellSpriteView* FindOrCreateProgressBarSprite(const std::string& spriteName);
    virtual void ConnectComponents();
    virtual void DisconnectComponents();
    virtual void ConnectView();
    virtual void DisconnectView();
    virtual void ConnectChildSprites();
    virtual void DisconnectChildSprites();
    /// The clamp keeps the left `value` of the frame; the foreground is rebuilt.
    virtual void UpdateClampModifier();
    /// The frame follows the meshes (when CopyViewArea), is laid out, and the clamp follows it.
    virtual void UpdateDisplay();

    float ProgressBarValue() const { return _progressBarValue; }
    /// Clamped to 0..1; a value approximately equal to the current one, or not a number, is ignored.
    void SetProgressBarValue(float value);
    /// The foreground sprite view's clamp modifier.
    VellClampMeshModifier* ProgressClampModifier();

    void OnEnable() override { ConnectComponents(); }
    void OnDisable() override { DisconnectComponents(); }

protected:
    friend struct UiRegistration;
    float _progressBarValue = 0;
    engine::Ref<VellView> _view;
    engine::Ref<VellSpriteView> _barForegroundSprite;
    engine::Ref<VellSpriteView> _barBackgroundSprite;
    bool _copyViewArea = true;
    engine::Vector3 _viewAreaOffset{0};
    engine::Vector3 _viewAreaPadding{0};
};

} // namespace Vellora
