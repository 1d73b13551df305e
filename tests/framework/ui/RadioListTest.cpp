// Radio buttons and the radio list under scripted taps: the side-by-side layout, several buttons
// on at once, the states kept by id in the order first reported, the flip from code, the
// numbering after a re-enable and a reset, buttons that report from the moment they are made,
// copies of a template, and records with missing or mistyped values.
#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "engine/app/EngineSetup.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneSystem.h"
#include "engine/testing/TempFolder.h"
#include "framework/FrameworkComponents.h"
#include "framework/input/VellControlTrigger.h"
#include "framework/ui/UiComponents.h"
#include "framework/ui/VellBitmapFontText.h"
#include "framework/ui/VellLabel.h"
#include "framework/ui/VellRadioButton.h"
#include "framework/ui/VellRadioButtonScrollList.h"
#include "framework/ui/VellScrollListView.h"
#include "framework/ui/VellSprite.h"
#include "framework/ui/VellSpriteView.h"
#include "framework/ui/VellToggleSpriteButton.h"
#include "framework/ui/VellView.h"

using namespace uitest;
using namespace Vellora;

namespace {

using Strings = std::vector<std::string>;
using States = std::vector<RadioButtonStates::Entry>;

// Stands in for a game script that a button calls by name. It keeps the passed strings in order,
// so a test can check which buttons called, how often and in what sequence.
class Receiver : public Behaviour {
    FD_MESSAGES(Receiver)
public:
    Strings calls;
    void Picked(std::string text) { calls.push_back(text); }
};

const MessageTable& Receiver::Messages() {
    // The name given here has to match the record's MethodToRun. The table is a function static,
    // built on the first call and shared by all receivers.
    static const auto t = MessageTable::For<Receiver>().On("Picked", &Receiver::Picked).Build();
    return t;
}

// Results reach the tests by three routes: the receiver gets the call a tap makes, reports gets
// the list's change event, and the list itself keeps the states by id. A tap goes through all
// three, while a flip from code leaves the receiver out, so the tests compare the routes with one
// another.
class RadioListTest : public TouchFixture {
protected:
    RadioListTest() {
        // The layer is named before the list exists. A list that finds no layer called ScrollList
        // logs a warning when it makes its camera.
        LayerNames::Table names;
        names[9] = "ScrollList";
        world().GetLayerNames().Set(names);
        receiver = Make("Receiver")->AddComponent<Receiver>();
        GameObject* go = Make("RadioList");
        go->GetTransform().SetPosition({200, 150, 0});
        list = go->AddComponent<VellRadioButtonScrollList>();
        // Each change becomes one line such as "2 Cherry on". The handler captures the fixture, so
        // the fixture has to outlive the list's events.
        list->RadioButtonToggle.Subscribe([this](VellRadioButtonScrollList&, const RadioButtonStateChangeArgs& e) {
            reports.push_back(std::to_string(e.IDNum) + " " + e.Text + (e.NewState == ToggleButtonState::Active ? " on" : " off"));
        });
    }
    /// A toggle of 32 x 32 (Square both ways) beside a 100 x 40 label (Wide) in the layout font.
    RadioButtonTable Table(const std::string& text) {
        return {{"ActiveStateAtlasName", std::string("UI/Square")}, {"InActiveStateAtlasName", std::string("UI/Square")},
                {"ToggleSpriteAtlasMaterial", material},          {"LabelSpriteAtlasName", std::string("UI/Wide")},
                {"LabelSpriteMaterial", material},                {"FontAsset", font},
                {"TextMaterial", material},                       {"Text", text},
                {"ScriptToCall", Ref<GameObject>(&receiver->GetGameObject())},
                {"MethodToRun", std::string("Picked")},           {"StringToPass", text}};
    }
    void Add(const std::string& text) { list->AddButtonToScrollList(RadioButtonStruct(Table(text))); }
    /// A column of the given buttons in a 140 x 150 frame, started.
    void Column(const Strings& texts) {
        // The buttons go in first, then the frame and the direction, and the step at the end
        // starts the list with everything known.
        for (const std::string& t : texts) Add(t);
        list->SetScrollView(Box(0, 0, 140, 150));
        list->SetScrollListSize(true, 0);
        Step();
    }
    // The index is a place in the list, not an id. The two agree at first but part after a reset,
    // when place 0 holds id 3.
    VellRadioButton* Button(int index) { return list->ScrollList()->ObjectContents[size_t(index)]->GetComponent<VellRadioButton>(); }
    void TapToggle(int index) {
        // Aims at the toggle and not at the button's own centre, which lies on the label: the
        // toggle covers x -66 to -34 from that centre. The world position serves as the screen
        // point as it is.
        const Vector3 p = Button(index)->ToggleSpriteButton()->GetTransform().GetPosition();
        Tap({p.x, p.y});
    }
    States StatesNow() const { return States(list->ButtonStates().begin(), list->ButtonStates().end()); }

    std::shared_ptr<Material> material = std::make_shared<Material>();
    Receiver* receiver = nullptr;
    VellRadioButtonScrollList* list = nullptr;
    Strings reports;
};

TEST_F(RadioListTest, AButtonIsAToggleAndALabelSideBySide) {
    Column({"Apple"});
    VellRadioButton* b = Button(0);
    EXPECT_EQ(b->GetGameObject().GetName(), "RadioButton");
    VellToggleSpriteButton* toggle = b->ToggleSpriteButton();
    VellLabel* label = b->Label();
    EXPECT_EQ(toggle->GetGameObject().GetName(), "buttonObj");
    EXPECT_EQ(label->GetGameObject().GetName(), "labelObj");
    EXPECT_TRUE(toggle->CopyTriggerArea && toggle->OverrideSpriteFrame);
    EXPECT_EQ(label->LabelText()->Horizontal(), VellText::HorizontalJustification::Left);
    EXPECT_TRUE(label->LabelText()->ClampTextToFrame);
    EXPECT_EQ(label->LabelText()->Text(), "Apple");
    EXPECT_EQ(label->GetComponent<MeshRenderer>()->GetSharedMaterial(), material);
    EXPECT_EQ(label->LabelText()->TextMeshRenderer()->GetSharedMaterial(), material);

    // The toggle's right edge meets the label's left edge; the pair is centred on the button.
    EXPECT_EQ(toggle->GetTransform().GetLocalPosition().x, -50);
    // Together the parts are 32 + 100 = 132 wide, so the pair starts at -66. The toggle spans -66
    // to -34 with its centre at -50, the label -34 to 66 with its centre at 16.
    EXPECT_EQ(label->GetTransform().GetLocalPosition().x, 16);
    // The widths add up, while the height is that of the taller part, the label's 40 over the
    // toggle's 32.
    ExpectNear(b->GetItemSize(), {132, 40, 0});
    ExpectNear(b->Frame().size(), {132, 40, 0});
    EXPECT_EQ(toggle->GetComponent<BoxCollider>()->GetSize(), Vector3(32, 32, 0)) << "the trigger area fits the toggle's mesh";

    // Laid out at the list's top-left corner: the frame's left edge at x 130 in the world.
    EXPECT_NEAR(b->GetTransform().GetPosition().x - 66, 130, 1e-4f);
    // The 150 high frame around y 150 has its top at 225, so with half a height of 20 the button's
    // centre lies at 205.
    EXPECT_NEAR(b->GetTransform().GetPosition().y + 20, 225, 1e-4f);
}

TEST_F(RadioListTest, ButtonsToggleOnTheirOwnAndTheListKeepsEachIdsLastState) {
    Column({"Apple", "Banana", "Cherry"});
    // The last button is tapped before the first, so that first-seen order and id order differ and
    // the check can tell them apart.
    TapToggle(2);
    TapToggle(0);
    EXPECT_EQ(StatesNow(), (States{{2, ToggleButtonState::Active}, {0, ToggleButtonState::Active}})) << "both on, in first-seen order";
    EXPECT_TRUE(Button(0)->ToggleSpriteButton()->IsToggled());
    EXPECT_TRUE(Button(2)->ToggleSpriteButton()->IsToggled());
    EXPECT_EQ(receiver->calls, (Strings{"Cherry", "Apple"})) << "each tap calls the named target once";

    // Button 2 was on, so this turns it off. Its entry keeps the first place instead of moving
    // behind id 0.
    list->ToggleRadioButton(2);
    list->ToggleRadioButton(7); // no such id
    EXPECT_EQ(StatesNow(), (States{{2, ToggleButtonState::InActive}, {0, ToggleButtonState::Active}})) << "replaced in place";
    EXPECT_EQ(receiver->calls.size(), 2u) << "a flip from code calls no target";

    // The label's text at the moment of the change travels with it.
    Button(1)->Label()->LabelText()->SetText("Blueberry");
    TapToggle(1);
    // The flip from code is reported here although it reached no receiver. The unknown id 7 leaves
    // no line, and the last line has the new label text, not the one the button was built with.
    EXPECT_EQ(reports, (Strings{"2 Cherry on", "0 Apple on", "2 Cherry off", "1 Blueberry on"}));
}

TEST_F(RadioListTest, NumberingGoesOnAfterAReEnableAndAResetWhileTheStatesStay) {
    Column({"Apple", "Banana"});
    TapToggle(1);
    list->SetEnabled(false);
    EXPECT_EQ(list->ButtonCount(), 0);
    // The button itself does flip to on here; just the list misses it. That is why the next flip,
    // after the list is enabled again, is reported as InActive.
    Button(0)->ToggleRadioButton();
    EXPECT_EQ(StatesNow().size(), 1u) << "a disabled list hears nothing";
    list->SetEnabled(true);
    EXPECT_EQ(list->ButtonCount(), 2) << "counted again from the list";
    Add("Cherry");
    // The count of 2 taken at re-enable gives the next id, so the new button does not share an id
    // with the first two.
    EXPECT_EQ(Button(2)->IDNum, 2);
    Button(0)->ToggleRadioButton();
    EXPECT_EQ(StatesNow().back(), (RadioButtonStates::Entry{0, ToggleButtonState::InActive})) << "listened to again";

    // A Ref turns false once its object is destroyed, which lets the test see both that the button
    // survives the reset and when it goes.
    Ref<VellRadioButton> old = Button(0);
    list->ResetScrollList();
    EXPECT_TRUE(old) << "gone only at the end of the frame";
    old->ToggleRadioButton();
    // The two are Banana's tap and Apple's flip after the re-enable. The flip just above adds
    // none, although the old button is still alive.
    EXPECT_EQ(reports.size(), 2u) << "a button taken off the list reports nothing";
    Add("Damson");
    // Ids 0 to 2 were given out before the reset. States are kept by id and outlive their buttons,
    // so starting again at 0 would give a new button an old one's state.
    EXPECT_EQ(Button(0)->IDNum, 3) << "the count goes on";
    EXPECT_EQ(list->ScrollList()->Contents().size(), 1u);
    Step();
    EXPECT_FALSE(old);
    Button(0)->ToggleRadioButton();
    // Id 1 is still listed as on although its button is gone; id 3 joins at the end.
    EXPECT_EQ(StatesNow(), (States{{1, ToggleButtonState::Active}, {0, ToggleButtonState::InActive}, {3, ToggleButtonState::Active}}));
}

TEST_F(RadioListTest, CopiesOfATemplateAreNumberedByPlaceAndReportAtOnce) {
    // With no template set this is a warning and leaves the list empty, not a crash.
    list->CreateListFromTemplate();
    EXPECT_TRUE(log().Has(LogLevel::Warning, "WARNING: (RadioList) Trying to add VellRadioButtons to the scroll list"));
    EXPECT_TRUE(list->ScrollList()->ObjectContents.empty());

    test::TempFolder content;
    SceneSystem& scenes = engine::AddSceneSystem(world(), content.Path());
    // Registered ahead of the copying, since the model carries components of the framework as well
    // as of the interface.
    RegisterFrameworkComponents(scenes.GetRegistry());
    RegisterUiComponents(scenes.GetRegistry());
    GameObject* model = Make("Model");
    auto* radio = model->AddComponent<VellRadioButton>();
    radio->ToggleSpriteButton()->SpriteView()->Sprite()->SetAtlasNames({"UI/Square", "UI/Square"});
    radio->Label()->LabelText()->SetFontAsset(font);
    // An id that none of the three copies should end up with, so a copy that kept the model's id
    // would show.
    radio->IDNum = 9;
    list->SetButtonTemplate(model);
    list->SetButtonCount(3);
    list->CreateListFromTemplate();
    ASSERT_EQ(list->ScrollList()->ObjectContents.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Button(i)->IDNum, i);
    // No frame is stepped after the copies are made, so the list must already be listening to
    // them.
    Button(1)->ToggleRadioButton();
    EXPECT_EQ(StatesNow(), (States{{1, ToggleButtonState::Active}}));
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

TEST_F(RadioListTest, ARecordReadsMissingOrMistypedValuesAsEmptyAndStillBuilds) {
    RadioButtonTable table = Table("Apple");
    // Two kinds of mistake are mixed: an object where a string belongs and a string where a font
    // belongs, then two keys that are absent. Each has to read as empty without disturbing its
    // neighbours, such as the inactive state's name.
    table["ActiveStateAtlasName"] = Ref<GameObject>(&receiver->GetGameObject());
    table["FontAsset"] = std::string("resources/fonts/none");
    table.erase("Text");
    table.erase("TextMaterial");
    const RadioButtonStruct r(table);
    EXPECT_EQ(r.ActiveStateAtlasName, "");
    EXPECT_EQ(r.InActiveStateAtlasName, "UI/Square");
    EXPECT_EQ(r.FontAsset, nullptr);
    EXPECT_EQ(r.Text, "");
    EXPECT_EQ(r.TextMaterial, nullptr);
    EXPECT_EQ(r.ScriptToCall.Get(), &receiver->GetGameObject());

    // The extreme case: with no keys at all a button is still made, with an empty text and no
    // target to call.
    list->AddButtonToScrollList(RadioButtonStruct(RadioButtonTable{}));
    ASSERT_EQ(list->ScrollList()->ObjectContents.size(), 1u);
    EXPECT_EQ(Button(0)->Label()->LabelText()->Text(), "");
    EXPECT_EQ(Button(0)->ToggleSpriteButton()->Trigger()->ScriptToCall(), nullptr);
}

TEST_F(RadioListTest, AHiddenToggleKeepsItsTriggerAreaOff) {
    Column({"Apple"});
    VellRadioButton* b = Button(0);
    auto* area = b->ToggleSpriteButton()->GetComponent<BoxCollider>();
    auto* renderer = b->ToggleSpriteButton()->GetComponent<MeshRenderer>();
    b->EnableColliders(false);
    EXPECT_FALSE(area->IsEnabled());
    renderer->SetEnabled(false);
    // Turning the colliders on is a request that the toggle meets only while its renderer is on;
    // otherwise an invisible toggle could be tapped.
    b->EnableColliders(true);
    EXPECT_FALSE(area->IsEnabled());
    renderer->SetEnabled(true);
    // The renderer is on again, and the same call now takes effect.
    b->EnableColliders(true);
    EXPECT_TRUE(area->IsEnabled());
}

} // namespace
