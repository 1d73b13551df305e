// The text field: its text's frame between the borders, one keyboard broker per scene, the
// keyboard flow of a tap with a scripted keyboard, text from code, secure fields, and a field
// that goes while the keyboard is open.
#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "engine/physics/BoxCollider.h"
#include "framework/input/VellKeyboardManager.h"
#include "framework/ui/VellBitmapFontText.h"
#include "framework/ui/VellNineSliceSpriteMeshGenerator.h"
#include "framework/ui/VellSprite.h"
#include "framework/ui/VellTextField.h"
#include "framework/ui/VellView.h"

using namespace uitest;
using namespace Vellora;

namespace {

// Replaces the device keyboard with one the tests drive by hand, so that a tap, the typing and the
// closing can be followed without a platform. A tap on a field goes to the shared broker, which
// opens a keyboard through the installed service; the service records the request and keeps the
// keyboard in reach. A test then edits the typed text, marks it finished and runs a frame, in
// which the broker hands the text to the field. The service and the active field are static, so
// each test has to clear them when it ends.
struct ScriptedKeyboard : VellKeyboard {
    // finished is set by a test to end the typing; closed is set by Close and read by a test.
    bool finished = false, closed = false;
    std::string typed;
    bool done() const override { return finished; }
    std::string text() const override { return typed; }
    void Close() override { closed = true; }
};

struct ScriptedKeyboardService : VellKeyboardService {
    // The arguments of one Open call, copied so they can be checked after the call is over.
    struct Opening {
        std::string text;
        VellKeyboardType type;
        VellKeyboardOptions options;
    };
    std::vector<Opening> openings;
    std::shared_ptr<ScriptedKeyboard> last;
    std::shared_ptr<VellKeyboard> Open(const std::string& text, VellKeyboardType type, const VellKeyboardOptions& o) override {
        openings.push_back({text, type, o});
        // A new keyboard for each opening, so the finished state of an earlier edit cannot end the
        // next one at once.
        last = std::make_shared<ScriptedKeyboard>();
        // Starts with the prefill, as it would for a user who has not typed yet.
        last->typed = text;
        return last;
    }
};

class TextFieldTest : public TouchFixture {
protected:
    // keyboard is declared further down but has its own initialiser, so it exists before this body
    // runs.
    TextFieldTest() { VellKeyboardManager::SetKeyboardService(keyboard); }
    // Both settings are static and would carry over into the next test. The active control is
    // withdrawn first, while the scripted service is still installed.
    ~TextFieldTest() override {
        VellKeyboardManager::SetInputControl(nullptr, "", VellKeyboardType::Default);
        VellKeyboardManager::SetKeyboardService(nullptr);
    }
    /// A field 200 x 40 with borders 12 on the left and 8 on the right.
    VellTextField* Field(const std::string& name = "Field", Vector3 at = {200, 150, 0}) {
        GameObject* go = Make(name);
        go->GetTransform().SetPosition(at);
        // Inactive until borders, picture and font are set, so the field wakes with everything it
        // lays its text out from.
        go->SetActive(false);
        auto* g = go->AddComponent<VellNineSliceSpriteMeshGenerator>();
        // Cleared before SetFrame, or the frame would take the picture's 100 x 40 in place of 200
        // x 40.
        g->SetCopyAtlasSize(false);
        g->SetFrame(Box(0, 0, 200, 40));
        g->SetLeft(12);
        g->SetRight(8);
        go->AddComponent<VellSprite>()->SetAtlasNames({"UI/Wide"});
        auto* f = go->AddComponent<VellTextField>();
        f->Text()->SetFontAsset(font);
        go->SetActive(true);
        return f;
    }
    std::shared_ptr<ScriptedKeyboardService> keyboard = std::make_shared<ScriptedKeyboardService>();
};

TEST_F(TextFieldTest, TheTextLiesBetweenTheBordersAndTheColliderOnTheFrame) {
    VellTextField* f = Field();
    f->SetText("ab");
    const Bounds frame = f->Text()->Frame();
    // The frame spans x -100 to 100. The left border of 12 moves the start to -88 and the right
    // one of 8 moves the end to 92; with no top or bottom border the full height stays.
    EXPECT_EQ(frame.min(), Vector3(-88, -20, 0));
    EXPECT_EQ(frame.max(), Vector3(92, 20, 0));
    EXPECT_EQ(f->Text()->GetGameObject().GetName(), "textObj");
    EXPECT_EQ(f->Text()->GetTransform().GetParent(), &f->GetTransform());
    EXPECT_TRUE(f->Text()->ClampTextToFrame);
    EXPECT_EQ(f->TriggerArea()->GetSize(), Vector3(200, 40, 0));

    // Switched off before the resize, so the collider keeps its old size while the view still
    // follows.
    f->SetCopyTriggerArea(false);
    f->MeshGenerator()->SetFrame(Box(0, 0, 300, 40));
    EXPECT_EQ(f->View()->Frame().size().x, 300.0f) << "the view follows the background";
    EXPECT_EQ(f->TriggerArea()->GetSize(), Vector3(200, 40, 0)) << "the collider does not";
}

TEST_F(TextFieldTest, EveryFieldSharesTheScenesOneBroker) {
    Field("A");
    Field("B");
    int brokers = 0;
    // Goes through every object in the world by name, since a second broker would sit on an object
    // of its own.
    for (GameObject* go : world().GetAllObjects())
        if (go->GetName() == "VellKeyboardManager") {
            ++brokers;
            EXPECT_NE(go->GetComponent<VellKeyboardManager>(), nullptr);
        }
    EXPECT_EQ(brokers, 1);
}

TEST_F(TextFieldTest, ATapOpensTheKeyboardWithTheTextAndTheFinishedTextIsShown) {
    VellTextField* f = Field();
    f->KeyboardType = VellKeyboardType::EmailAddress;
    f->KeyboardAutocorrection = true;
    f->KeyboardTextPlaceholder = "name";
    f->SetText("abc");
    Tap({200, 150});
    ASSERT_EQ(keyboard->openings.size(), 1u);
    EXPECT_EQ(keyboard->openings[0].text, "abc");
    EXPECT_EQ(keyboard->openings[0].type, VellKeyboardType::EmailAddress);
    EXPECT_TRUE(keyboard->openings[0].options.autoCorrect);
    EXPECT_EQ(keyboard->openings[0].options.placeHolder, "name");

    // The user's edit, played by hand. Nothing is delivered until the frame below, when the broker
    // finds the keyboard done.
    keyboard->last->typed = "abcd";
    keyboard->last->finished = true;
    Step();
    EXPECT_EQ(f->Text()->Text(), "abcd");
    // Four characters with four vertices each, so the drawn mesh was rebuilt and not just the
    // stored string.
    EXPECT_EQ(MeshOn(&f->Text()->GetGameObject())->GetVertexCount(), 16);
    EXPECT_EQ(f->KeyboardPrePopulateText, "abcd");
    Tap({200, 150});
    ASSERT_EQ(keyboard->openings.size(), 2u);
    EXPECT_EQ(keyboard->openings[1].text, "abcd") << "the next edit starts from the last";

    f->Control()->SetState(VellControlState::Disabled);
    Tap({200, 150});
    EXPECT_EQ(keyboard->openings.size(), 2u) << "a disabled field opens nothing";
}

TEST_F(TextFieldTest, TextFromCodeRedrawsOnlyOnAChangeAndAlwaysSetsThePrefill) {
    VellTextField* f = Field();
    int redraws = 0;
    f->Text()->textChanged.Subscribe([&](VellText&) { ++redraws; });
    f->SetText("abc");
    // Spoils the prefill without touching the shown text. The repeated SetText must repair it
    // although the text is unchanged and no redraw is raised.
    f->KeyboardPrePopulateText = "other";
    f->SetText("abc");
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(f->KeyboardPrePopulateText, "abc");
    // Several rounds, because a handler added on enabling but not removed on disabling would make
    // the count grow with each one.
    for (int i = 0; i < 3; ++i) {
        f->SetEnabled(false);
        EXPECT_EQ(f->Text()->textChanged.HandlerCount(), 1) << "the owner's handler stays";
        f->SetEnabled(true);
    }
    EXPECT_EQ(f->Text()->textChanged.HandlerCount(), 2) << "ours once, beside the owner's";
}

TEST_F(TextFieldTest, ASecureFieldShowsMarksAndKeepsTheTextForTheKeyboardOnly) {
    VellTextField* f = Field();
    f->KeyboardSecure = true;
    // Five bytes but four characters: C3 A9 is one two-byte letter in UTF-8. Counting bytes would
    // show five marks.
    f->KeyboardInput("p\xC3\xA9ss");
    EXPECT_EQ(f->Text()->Text(), "****") << "one mark per character";
    EXPECT_EQ(f->KeyboardPrePopulateText, "p\xC3\xA9ss");
    Tap({200, 150});
    ASSERT_EQ(keyboard->openings.size(), 1u);
    EXPECT_EQ(keyboard->openings[0].text, "p\xC3\xA9ss");
    EXPECT_TRUE(keyboard->openings[0].options.secure);
    // Searches for the tail of the text, so a partly printed text would be caught as well.
    EXPECT_FALSE(log().Contains("ss")) << "never logged";
}

TEST_F(TextFieldTest, AFieldThatGoesWhileTheKeyboardIsOpenWithdraws) {
    VellTextField* f = Field();
    // 90 units below the first field. With areas 40 high the two do not overlap, so the tap
    // reaches this one alone.
    VellTextField* other = Field("Other", {200, 60, 0});
    Tap({200, 60});
    ASSERT_EQ(VellKeyboardManager::ActiveControl(), other);
    // A handle of the test's own keeps the keyboard alive to be examined after the broker lets go
    // of it.
    std::shared_ptr<ScriptedKeyboard> open = keyboard->last;
    world().DestroyImmediate(&other->GetGameObject());
    EXPECT_EQ(VellKeyboardManager::ActiveControl(), nullptr);
    EXPECT_TRUE(open->closed);
    open->finished = true;
    Step(); // nothing is delivered to the field that is gone

    // This field was not the active control, so its going must leave the keyboard requests as they
    // were: the single opening is the other field's.
    f->SetText("x");
    world().DestroyImmediate(&f->GetGameObject());
    EXPECT_EQ(keyboard->openings.size(), 1u) << "a field that was not asking leaves the broker alone";
}

} // namespace
