/*
 * Fills a scroll list with radio buttons and gathers their state changes in one place. Buttons
 * come either from a record, through AddButtonToScrollList, or as copies of a template, through
 * CreateListFromTemplate; both append to the list's ObjectContents and then have it repopulate.
 * While the component is enabled, a change in a listened button reaches ButtonToggle, which
 * records the state by id and raises the list's own event. The button count supplies the next id
 * and the number of template copies, and is taken afresh from the list's contents on enabling.
 */
#include "framework/ui/VellRadioButtonScrollList.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Instantiate.h"
#include "framework/input/VellControlTrigger.h"
#include "framework/ui/ScrollListBuilding.h"
#include "framework/ui/VellBitmapFontText.h"
#include "framework/ui/VellExtensions.h"
#include "framework/ui/VellLabel.h"
#include "framework/ui/VellRadioButton.h"
#include "framework/ui/VellScrollListView.h"
#include "framework/ui/VellSprite.h"
#include "framework/ui/VellSpriteMeshGenerator.h"
#include "framework/ui/VellToggleSpriteButton.h"

namespace Vellora {

// ---- states -------------------------------------------------------------------------------------

void RadioButtonStates::Set(int id, ToggleButtonState state) {
    // A known id is overwritten in place and keeps its position: after setting ids 5, 2 and 5
    // again, enumeration gives 5 with its latest state, then 2.
    if (auto it = m_index.find(id); it != m_index.end()) {
        m_entries[it->second].second = state;
        return;
    }
    // The index is the size before the entry is appended, which is exactly the slot the entry
    // takes next. Slots stay valid because entries are not removed.
    m_index.emplace(id, m_entries.size());
    m_entries.emplace_back(id, state);
}

// The pointer leads into the vector, so a later Set that adds an id may invalidate it; copy the
// state if it must outlive that.
const ToggleButtonState* RadioButtonStates::Find(int id) const {
    auto it = m_index.find(id);
    return it == m_index.end() ? nullptr : &m_entries[it->second].second;
}

// ---- values -------------------------------------------------------------------------------------

VellScrollListView* VellRadioButtonScrollList::ScrollList() {
    if (!_scrollList) SetScrollList(ScrollListBuilding::FindOrCreate(*this));
    return _scrollList.Get();
}

// The early return for the same list is what ends the circle of ScrollList, SetScrollList and
// ConnectScrollList, which call one another. The field must therefore be assigned before
// connecting.
void VellRadioButtonScrollList::SetScrollList(VellScrollListView* list) {
    if (_scrollList.Get() == list) return;
    if (_scrollList) DisconnectScrollList();
    _scrollList = list;
    if (list) ConnectScrollList();
}

void VellRadioButtonScrollList::SetScrollView(const engine::Bounds& frame) {
    if (VellScrollListView* list = ScrollList()) ScrollListBuilding::SetScrollView(*list, frame);
}

void VellRadioButtonScrollList::SetScrollListSize(bool verticalList, int spaceBetweenItems) {
    if (VellScrollListView* list = ScrollList()) ScrollListBuilding::SetScrollListSize(*list, verticalList, spaceBetweenItems);
}

// ---- lifecycle ----------------------------------------------------------------------------------

void VellRadioButtonScrollList::OnEnable() {
    engine::Ref<VellRadioButtonScrollList> self(this);
    ConnectScrollList();
    if (!self) return;
    // The count becomes the number of entries in the list, empty ones included, and replaces any
    // count set before enabling.
    if (VellScrollListView* list = _scrollList.Get()) _buttonCount = int(list->ObjectContents.size());
    ConnectRadioListeners();
}

void VellRadioButtonScrollList::OnDisable() {
    DisconnectRadioListeners();
    DisconnectScrollList();
    // The recorded states are kept; the count is read from the list again on the next enable.
    _buttonCount = 0;
}

// Reading ScrollList already finds or creates the list and stores it, so the setter normally has
// nothing left to do.
void VellRadioButtonScrollList::ConnectScrollList() { SetScrollList(ScrollList()); }

// ---- listening ----------------------------------------------------------------------------------

void VellRadioButtonScrollList::Listen(VellRadioButton* button) {
    if (!button) return;
    // Entries whose button no longer exists are cleared out first, so the list of subscriptions
    // does not keep growing as buttons come and go.
    std::erase_if(m_listening, [](const auto& l) { return !l.first; });
    if (std::any_of(m_listening.begin(), m_listening.end(), [button](const auto& l) { return l.first.Get() == button; })) return;
    engine::Ref<VellRadioButtonScrollList> self(this);
    const engine::EventToken token =
        button->RadioButtonStateChange.Subscribe([self](VellRadioButton& sender, const RadioButtonStateChangeArgs& e) {
            if (VellRadioButtonScrollList* list = self.Get()) list->ButtonToggle(sender, e);
        });
    // The token is kept with the button because unsubscribing needs both.
    m_listening.emplace_back(button, token);
}

// The predicate unsubscribes as it selects: entries of other live buttons stay, the given button's
// entry goes, and so do those whose button is gone. A null button therefore only clears out the
// latter.
void VellRadioButtonScrollList::StopListening(VellRadioButton* button) {
    std::erase_if(m_listening, [button](const auto& l) {
        VellRadioButton* b = l.first.Get();
        if (b && b != button) return false;
        if (b) b->RadioButtonStateChange.Unsubscribe(l.second);
        return true;
    });
}

void VellRadioButtonScrollList::ConnectRadioListeners() {
    // The field is read rather than the getter, so listening does not create a scroll list.
    VellScrollListView* list = _scrollList.Get();
    if (!list) return;
    for (const engine::Ref<engine::GameObject>& go : list->ObjectContents)
        if (go) Listen(go->GetComponent<VellRadioButton>());
}

void VellRadioButtonScrollList::DisconnectRadioListeners() {
    for (const auto& [button, token] : m_listening)
        if (VellRadioButton* b = button.Get()) b->RadioButtonStateChange.Unsubscribe(token);
    m_listening.clear();
}

void VellRadioButtonScrollList::ButtonToggle(VellRadioButton& /*sender*/, const RadioButtonStateChangeArgs& e) {
    // The state is stored before the event is raised, so a handler that reads ButtonStates already
    // sees the new value.
    _buttonStates.Set(e.IDNum, e.NewState);
    OnRadioButtonToggle(e);
}

void VellRadioButtonScrollList::OnRadioButtonToggle(const RadioButtonStateChangeArgs& e) {
    if (RadioButtonToggle.HasHandlers()) RadioButtonToggle.Raise(*this, e);
}

// ---- building -----------------------------------------------------------------------------------

void VellRadioButtonScrollList::ToggleRadioButton(int id) {
    VellScrollListView* list = ScrollList();
    if (!list) return;
    for (const engine::Ref<engine::GameObject>& go : list->ObjectContents) {
        VellRadioButton* button = go ? go->GetComponent<VellRadioButton>() : nullptr;
        if (button && button->IDNum == id) {
            button->ToggleRadioButton();
            // The loop must end here: toggling runs handlers that may change ObjectContents and
            // invalidate the iteration. It also means that only the first button with a duplicated
            // id is flipped.
            return;
        }
    }
}

void VellRadioButtonScrollList::AddButtonToScrollList(const RadioButtonStruct& record) {
    // Setting up the parts and generating their meshes can run handlers that destroy this
    // component or the new button, so both are held and checked before the button is numbered.
    engine::Ref<VellRadioButtonScrollList> self(this);
    engine::GameObject* go = GetWorld().CreateGameObject("RadioButton");
    VellRadioButton* button = VellExtensions::FindOrAddComponent<VellRadioButton>(*go);
    if (!button) return;
    engine::Ref<VellRadioButton> held(button);

    // Reading the toggle, and the label further down, makes the child objects of a new button and
    // connects them to it.
    VellToggleSpriteButton* toggle = button->ToggleSpriteButton();
    VellSpriteView* toggleView = toggle ? toggle->SpriteView() : nullptr;
    if (toggleView) {
        if (VellSprite* sprite = toggleView->Sprite()) {
            sprite->SetAtlasNameAtIndex(record.InActiveStateAtlasName, 0);
            sprite->SetAtlasNameAtIndex(record.ActiveStateAtlasName, 1);
        }
        if (VellSpriteMeshGenerator* g = toggleView->MeshGenerator())
            if (auto* renderer = g->GetComponent<engine::MeshRenderer>()) renderer->SetSharedMaterial(record.ToggleSpriteAtlasMaterial);
    }
    if (VellControlTrigger* trigger = toggle ? toggle->Trigger() : nullptr) {
        trigger->SetScriptToCall(record.ScriptToCall.Get());
        trigger->SetMethodToRun(record.MethodToRun);
        trigger->SetStringToPass(record.StringToPass);
    }
    VellLabel* label = button->Label();
    if (label) {
        if (VellSprite* sprite = label->Sprite()) sprite->SetAtlasNameAtIndex(record.LabelSpriteAtlasName, 0);
        if (VellSpriteMeshGenerator* g = label->MeshGenerator())
            if (auto* renderer = g->GetComponent<engine::MeshRenderer>()) renderer->SetSharedMaterial(record.LabelSpriteMaterial);
        if (VellBitmapFontText* text = label->LabelText()) {
            text->SetFontAsset(record.FontAsset);
            if (engine::MeshRenderer* renderer = text->TextMeshRenderer()) renderer->SetSharedMaterial(record.TextMaterial);
            text->SetText(record.Text);
        }
    }
    // Meshes are requested after the atlas names, materials and text are in place, so they are
    // generated from the record's values.
    if (toggleView)
        if (VellSpriteMeshGenerator* g = toggleView->MeshGenerator()) g->GenerateMesh();
    // Generating the toggle's mesh may have destroyed the button, and the label with it, hence the
    // second check.
    if (label && held)
        if (VellSpriteMeshGenerator* g = label->MeshGenerator()) g->GenerateMesh();
    if (!self || !held) return;

    // The id is the count before it grows: with 3 buttons the new one gets 3 and the count becomes
    // 4. It is set before Listen, so the list records nothing under the button's default id.
    button->IDNum = _buttonCount;
    VellScrollListView* list = ScrollList();
    if (list) list->ObjectContents.push_back(go);
    ++_buttonCount;
    // A button added while the component is disabled is picked up by ConnectRadioListeners on the
    // next enable, through its place in ObjectContents.
    if (IsActiveAndEnabled()) Listen(button);
    if (list) list->PopulateScrollArea();
}

void VellRadioButtonScrollList::CreateListFromTemplate() {
    VellScrollListView* list = ScrollList();
    if (!list) return;
    engine::GameObject* t = _buttonTemplate.Get();
    if (!t) {
        engine::LogWarning("WARNING: (" + GetName() +
                               ") Trying to add VellRadioButtons to the scroll list, but the item template is not set. "
                               "Set ButtonTemplate before populating the list from it.",
                           this);
        return;
    }
    // Instantiating can run code that destroys the list, so it is held by reference and checked on
    // each pass and again before populating.
    engine::Ref<VellScrollListView> held(list);
    for (int index = 0; index < _buttonCount && held; ++index) {
        engine::GameObject* copy = engine::Instantiate(*t);
        if (!copy || !held) continue;
        held->ObjectContents.push_back(copy);
        // Numbered by place in the list, which is the copy's own place only in a list begun empty.
        engine::GameObject* at = held->ObjectContents.size() > size_t(index) ? held->ObjectContents[size_t(index)].Get() : nullptr;
        // In a list begun empty, a count of 3 gives the copies the ids 0, 1 and 2. The count
        // itself is not changed here.
        if (VellRadioButton* button = at ? at->GetComponent<VellRadioButton>() : nullptr) button->IDNum = index;
        if (IsActiveAndEnabled()) Listen(copy->GetComponent<VellRadioButton>());
    }
    // The list is populated once, after the last copy, rather than for each one.
    if (held) held->PopulateScrollArea();
}

void VellRadioButtonScrollList::ResetScrollList() {
    VellScrollListView* list = ScrollList();
    if (!list) return;
    // Subscriptions are removed while ObjectContents still names the buttons; once it is cleared
    // they can no longer be reached through it.
    for (const engine::Ref<engine::GameObject>& go : list->ObjectContents)
        if (go) StopListening(go->GetComponent<VellRadioButton>());
    list->SetContents({});
    list->ObjectContents.clear();
    // Destruction waits for the end of the frame, so the child count holds steady and a rising
    // index reaches each child. All children of the scroller go, whether or not they are radio
    // buttons.
    if (engine::Transform* scroller = list->Scroller())
        for (int i = 0; i < scroller->GetChildCount(); ++i) GetWorld().Destroy(&scroller->GetChild(i)->GetGameObject());
}

} // namespace Vellora
