/*
 * At start, spawns a scroll list object and fills it with buttons that report back by name. Each
 * button gets this tester's object and the text "ButtonTest", which the message table maps to the
 * method that logs the press.
 */
#include "samples/demos/ButtonSpriteScrollListTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace samples {

const engine::MessageTable& ButtonSpriteScrollListTest::Messages() {
    // Built on the first call and shared by every instance; the name must match the text passed in
    // Start.
    static const auto table = engine::MessageTable::For<ButtonSpriteScrollListTest>()
                                  .On("ButtonTest", &ButtonSpriteScrollListTest::ButtonTest)
                                  .Build();
    return table;
}

void ButtonSpriteScrollListTest::ButtonTest() { engine::Log("ButtonTest", this); }

void ButtonSpriteScrollListTest::Start() {
    engine::GameObject* go = GetWorld().CreateGameObject(kListName);
    go->SetLayer(GetGameObject().GetLayer());
    go->GetTransform().SetPosition(GetTransform().GetPosition());
    buttonList = go->AddComponent<Vellora::VellButtonScrollList>();
    for (int i = 0; i < kButtons; ++i)
        if (Vellora::VellButtonScrollList* list = buttonList.Get())
            list->AddButtonToScrollList(NormalStateAtlasName, ActiveStateAtlasName, ButtonMaterial, &GetGameObject(), "ButtonTest");
    if (Vellora::VellButtonScrollList* list = buttonList.Get()) {
        // Centre 250,150 less half of 500,300 puts the lower-left corner at 0,0, the list object's
        // own position.
        list->SetScrollView(engine::Bounds({250, 150, 0}, {500, 300, 0}));
        list->SetScrollListSize(true, 5);
    }
}

} // namespace samples
