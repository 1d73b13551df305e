#pragma once
/// Fills a scroll list view on its child "ScrollList" with buttons: copies of a template, or
/// sprite buttons built from atlas names and a named target call. Every change repopulates the
/// whole list. Buttons taken off the list are destroyed at once.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Geometry.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Material;
} // namespace engine

namespace Vellora {

class VellScrollListView;

class VellButtonScrollList : public engine::Behaviour {
public:
    /// The held list, else the view on the child "ScrollList" (made at the builder when missing).
    VellScrollListView* ScrollList();
    void SetScrollList(VellScrollListView* list);
    int ButtonCount() const { return _buttonCount; }
    void SetButtonCount(int count) { _buttonCount = count; }
    engine::GameObject* ButtonTemplate() const { return _buttonTemplate.Get(); }
    void SetButtonTemplate(engine::GameObject* button) { _buttonTemplate = button; }
    /// Held only; nothing draws with it.
    const std::shared_ptr<engine::Material>& ButtonMaterial() const { return _buttonMaterial; }
    void SetButtonMaterial(std::shared_ptr<engine::Material> material) { _buttonMaterial = std::move(material); }

    /// `ButtonCount` = numButtons, `ButtonTemplate` = button, then `PopulateButtons`.
    void Init(int numButtons, engine::GameObject* button);
    /// `ButtonCount` copies of the template (none without one) join the list, then it repopulates.
    void PopulateButtons();
    /// The list's frame becomes `frame`, and its screen rectangle the view's projected one.
    void SetScrollView(const engine::Bounds& frame);
    /// Scrolls along one axis only, with that axis's padding; sizes itself from the items.
    void SetScrollListSize(bool verticalList, int spaceBetweenItems);
    /// Empties the list and destroys the scroller's children now; `ButtonCount` stays.
    void ResetScrollList();
    void AddButtonToScrollList(engine::GameObject* button);
    /// A new "Button" with a sprite button view: frames 0 and 1 unpressed, 2 pressed.
    void AddButtonToScrollList(const std::string& unpressedAtlasName, const std::string& pressedAtlasName,
                               std::shared_ptr<engine::Material> mat, engine::GameObject* scriptToCall,
                               const std::string& methodToRun, const std::string& stringToPass = "");

    void OnEnable() override;
    void OnDisable() override;
    virtual void ConnectScrollList();
    /// Clears the list's `didScroll`.
    virtual void DisconnectScrollList();

protected:
    friend struct UiRegistration;
    engine::Ref<VellScrollListView> _scrollList;
    int _buttonCount = 0;
    engine::Ref<engine::GameObject> _buttonTemplate;
    std::shared_ptr<engine::Material> _buttonMaterial;
};

} // namespace Vellora
