/*
 * At start, spawns the list object and builds its radio buttons from one reused table: the shared
 * sprites, materials and font are entered once, and "Text" is replaced before each button is made.
 */
#include "samples/demos/RadioBtnScrollListTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "framework/ui/RadioButtonStruct.h"

namespace samples {

void RadioBtnScrollListTest::Start() {
    engine::GameObject* go = GetWorld().CreateGameObject(kListName);
    go->SetLayer(GetGameObject().GetLayer());
    go->GetTransform().SetPosition(GetTransform().GetPosition());
    radionBtnList = go->AddComponent<Vellora::VellRadioButtonScrollList>();

    Vellora::RadioButtonTable table;
    table["ActiveStateAtlasName"] = ActiveStateAtlasName;
    table["InActiveStateAtlasName"] = InActiveStateAtlasName;
    table["ToggleSpriteAtlasMaterial"] = ToggleSpriteMaterial;
    table["LabelSpriteAtlasName"] = LabelSpriteAtlasName;
    table["LabelSpriteMaterial"] = LabelSpriteMaterial;
    table["FontAsset"] = FontAsset;
    table["TextMaterial"] = TextMaterial;
    for (const char* text : kTexts) {
        // Assigning by key overwrites the last text: the first button is made with "These are",
        // the second with "not the".
        table["Text"] = std::string(text);
        if (Vellora::VellRadioButtonScrollList* list = radionBtnList.Get())
            list->AddButtonToScrollList(Vellora::RadioButtonStruct(table));
    }
    if (Vellora::VellRadioButtonScrollList* list = radionBtnList.Get()) {
        // Centre 0,0 and size 200 span -100 to 100 on both axes.
        list->SetScrollView(engine::Bounds({0, 0, 0}, {200, 200, 0}));
        list->SetScrollListSize(true, 0);
    }
}

} // namespace samples
