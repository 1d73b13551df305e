#pragma once
/// Fills a scroll list view on its child "ScrollList" with radio buttons, built from records or
/// copied from a template, listens to each of them (the ones it makes from the moment they are
/// made) and keeps the last reported state of each id. Any number of its buttons can be on at
/// once. Buttons taken off the list are destroyed at the end of the frame.
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Geometry.h"
#include "engine/core/Object.h"
#include "framework/ui/RadioButtonStateChangeArgs.h"
#include "framework/ui/RadioButtonStruct.h"

namespace Vellora {

class VellRadioButton;
class VellScrollListView;

/// States by id, enumerated in the order the ids were first recorded; entries are never removed.
class RadioButtonStates {
public:
    using Entry = std::pair<int, ToggleButtonState>;
    void Set(int id, ToggleButtonState state);
    /// None for an id never recorded.
    const ToggleButtonState* Find(int id) const;
    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    std::vector<Entry>::const_iterator begin() const { return m_entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return m_entries.end(); }

private:
    std::vector<Entry> m_entries;
    std::unordered_map<int, std::size_t> m_index;
};

class VellRadioButtonScrollList : public engine::Behaviour {
public:
    /// Raised with the list for each change reported by a button it listens to.
    engine::Event<VellRadioButtonScrollList&, const RadioButtonStateChangeArgs&> RadioButtonToggle;

    const RadioButtonStates& ButtonStates() const { return _buttonStates; }
    /// The held list, else the view on the child "ScrollList" (made at the builder when missing).
    VellScrollListView* ScrollList();
    void SetScrollList(VellScrollListView* list);
    /// The number of buttons, and the id of the next one added.
    int ButtonCount() const { return _buttonCount; }
    void SetButtonCount(int count) { _buttonCount = count; }
    engine::GameObject* ButtonTemplate() const { return _buttonTemplate.Get(); }
    void SetButtonTemplate(engine::GameObject* button) { _buttonTemplate = button; }
    /// As the button list's.
    void SetScrollView(const engine::Bounds& frame);
    void SetScrollListSize(bool verticalList, int spaceBetweenItems);

    /// Flips the first button of that id, as a tap would but without its target call.
    void ToggleRadioButton(int id);
    /// A new "RadioButton" from the record, numbered `ButtonCount`, listened to, then the list repopulates.
    void AddButtonToScrollList(const RadioButtonStruct& radioButtonStruct);
    /// `ButtonCount` copies of the template, numbered by their place in the list.
    void CreateListFromTemplate();
    /// Empties the list; its objects go at the end of the frame. The count and the states stay.
    void ResetScrollList();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { DisconnectRadioListeners(); }
    virtual void ConnectScrollList();
    virtual void DisconnectScrollList() {}
    /// Listens to every radio button of the list's objects (once each).
    virtual void ConnectRadioListeners();
    virtual void DisconnectRadioListeners();
    virtual void ButtonToggle(VellRadioButton& sender, const RadioButtonStateChangeArgs& e);
    virtual void OnRadioButtonToggle(const RadioButtonStateChangeArgs& e);

protected:
    friend struct UiRegistration;
    void Listen(VellRadioButton* button);
    void StopListening(VellRadioButton* button);

    RadioButtonStates _buttonStates;
    engine::Ref<VellScrollListView> _scrollList;
    int _buttonCount = 0;
    engine::Ref<engine::GameObject> _buttonTemplate;

private:
    std::vector<std::pair<engine::Ref<VellRadioButton>, engine::EventToken>> m_listening;
};

} // namespace Vellora
