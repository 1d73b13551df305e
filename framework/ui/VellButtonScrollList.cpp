/*
 * Fills a scroll list with buttons, either copies of a template or buttons built from atlas names.
 * The list is found or created on first use, so even reading it through ScrollList can create one.
 * New buttons are appended to the list's object contents, and PopulateScrollArea is called
 * afterwards. Enabling takes the button count from the list, and disabling sets it to zero.
 */
#include "framework/ui/VellButtonScrollList.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Instantiate.h"
#include "framework/input/VellControlTrigger.h"
#include "framework/ui/VellButtonSpriteView.h"
#include "framework/ui/ScrollListBuilding.h"
#include "framework/ui/VellExtensions.h"
#include "framework/ui/VellScrollListView.h"
#include "framework/ui/VellSprite.h"
#include "framework/ui/VellSpriteMeshGenerator.h"
#include "framework/ui/VellView.h"

namespace Vellora {

VellScrollListView* VellButtonScrollList::ScrollList() {
    if (!_scrollList) SetScrollList(ScrollListBuilding::FindOrCreate(*this));
    return _scrollList.Get();
}

void VellButtonScrollList::SetScrollList(VellScrollListView* list) {
    // Also ends a recursion: ConnectScrollList calls back into this method with the list just
    // stored, so the list has to be stored before connecting.
    if (_scrollList.Get() == list) return;
    if (_scrollList) DisconnectScrollList();
    _scrollList = list;
    if (list) ConnectScrollList();
}

void VellButtonScrollList::OnEnable() {
    ConnectScrollList();
    // Buttons already in the list are counted, whatever the count was before.
    if (VellScrollListView* list = _scrollList.Get()) _buttonCount = int(list->ObjectContents.size());
}

void VellButtonScrollList::OnDisable() {
    DisconnectScrollList();
    _buttonCount = 0;
}

void VellButtonScrollList::ConnectScrollList() { SetScrollList(ScrollList()); }

void VellButtonScrollList::DisconnectScrollList() {
    // Drops the callback but keeps the reference, so the next enabling finds the same list while
    // it exists.
    if (VellScrollListView* list = _scrollList.Get()) list->didScroll = nullptr;
}

void VellButtonScrollList::Init(int numButtons, engine::GameObject* button) {
    // Count and template come first, because PopulateButtons works from both.
    SetButtonCount(numButtons);
    SetButtonTemplate(button);
    PopulateButtons();
}

void VellButtonScrollList::PopulateButtons() {
    VellScrollListView* list = ScrollList();
    if (!list) return;
    engine::Ref<VellScrollListView> held(list);
    // Appends without clearing and leaves the count alone: with a count of 3, two calls on an
    // empty list leave six entries. Without a template nothing is added.
    for (int i = 0; i < _buttonCount; ++i)
        if (engine::GameObject* t = _buttonTemplate.Get())
            if (engine::GameObject* copy = engine::Instantiate(*t)) list->ObjectContents.push_back(copy);
    if (held) held->PopulateScrollArea();
}

void VellButtonScrollList::SetScrollView(const engine::Bounds& frame) {
    if (VellScrollListView* list = ScrollList()) ScrollListBuilding::SetScrollView(*list, frame);
}

void VellButtonScrollList::SetScrollListSize(bool verticalList, int spaceBetweenItems) {
    if (VellScrollListView* list = ScrollList()) ScrollListBuilding::SetScrollListSize(*list, verticalList, spaceBetweenItems);
}

void VellButtonScrollList::ResetScrollList() {
    VellScrollListView* list = ScrollList();
    if (!list) return;
    // The entries go before their objects are destroyed. Without a scroller, emptying the list is
    // all that happens.
    list->SetContents({});
    list->ObjectContents.clear();
    engine::Transform* scroller = list->Scroller();
    if (!scroller) return;
    // Destroying a child shifts the child indexes, so the children are gathered first; the
    // references let the loop skip one that is already gone.
    std::vector<engine::Ref<engine::GameObject>> children;
    for (int i = 0; i < scroller->GetChildCount(); ++i) children.emplace_back(&scroller->GetChild(i)->GetGameObject());
    for (const engine::Ref<engine::GameObject>& child : children)
        if (child) GetWorld().DestroyImmediate(child.Get());
}

void VellButtonScrollList::AddButtonToScrollList(engine::GameObject* button) {
    VellScrollListView* list = ScrollList();
    if (!list) return;
    list->ObjectContents.push_back(button);
    // Keeps the count in step with the entry just appended.
    ++_buttonCount;
    list->PopulateScrollArea();
}

void VellButtonScrollList::AddButtonToScrollList(const std::string& unpressedAtlasName, const std::string& pressedAtlasName,
                                                 std::shared_ptr<engine::Material> mat, engine::GameObject* scriptToCall,
                                                 const std::string& methodToRun, const std::string& stringToPass) {
    // Tested at the end, since building the button may run code that destroys this component.
    engine::Ref<VellButtonScrollList> self(this);
    engine::GameObject* go = GetWorld().CreateGameObject("Button");
    VellButtonSpriteView* button = VellExtensions::FindOrAddComponent<VellButtonSpriteView>(*go);
    if (!button) return;
    // Normal, Over and Active are the control states that pick these frames.
    if (VellSprite* sprite = button->Sprite()) {
        sprite->SetAtlasNameAtIndex(unpressedAtlasName, 0);
        sprite->SetAtlasNameAtIndex(unpressedAtlasName, 1);
        sprite->SetAtlasNameAtIndex(pressedAtlasName, 2);
    }
    VellSpriteMeshGenerator* generator = button->MeshGenerator();
    if (generator)
        if (auto* renderer = generator->GetComponent<engine::MeshRenderer>()) renderer->SetSharedMaterial(std::move(mat));
    if (VellControlTrigger* trigger = button->Trigger()) {
        trigger->SetScriptToCall(scriptToCall);
        trigger->SetMethodToRun(methodToRun);
        trigger->SetStringToPass(stringToPass);
    }
    // Runs once the frames and the material are set; the button joins the list after that, fully
    // built.
    if (generator) generator->GenerateMesh();
    if (self) AddButtonToScrollList(go);
}

} // namespace Vellora
