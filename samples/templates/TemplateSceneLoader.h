#pragma once
/// What the template scenes' loaders share: when the object wakes, the application enters the
/// member's game state, the scene's gesture manager is made (touches hit-tested through the
/// interface camera on layer 8 alone, one touch tracked), then the font and the atlas managers,
/// then the screen interface, framed to the screen and laid out. The members say which state and
/// which interface template.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/scene/Template.h"

namespace samples {

class TemplateSceneLoader : public engine::Behaviour {
public:
    /// Layer 8 alone: the template scenes put their interface there.
    static constexpr unsigned kInterfaceLayerMask = 256;
    static constexpr int kTrackedTouches = 1;
    /// How far in front of the interface camera's plane the interface stands.
    static constexpr float kInterfaceDepth = 5;

    engine::Ref<engine::Camera> PerspectiveCamera; // nothing reads it
    engine::Ref<engine::Camera> GuiCamera;
    engine::TemplateRef pGestureManager; ///< holds a VellGestureManager
    engine::TemplateRef pFontManager;
    engine::TemplateRef pAtlasManager;

    void Awake() override;

protected:
    TemplateSceneLoader() = default;
    /// The member's game state.
    virtual void EnterState() = 0;
    /// The member's interface, a VellView at its root.
    virtual const engine::TemplateRef& InterfaceTemplate() const = 0;

private:
    void MakeGestureManager();
    void MakeInterface();
};

} // namespace samples
