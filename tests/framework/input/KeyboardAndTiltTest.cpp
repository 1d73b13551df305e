/*
 * Drives the keyboard manager and the tilt controller frame by frame with fake keyboards and
 * scripted input. In the keyboard tests a client is handed to the manager, which opens a fake
 * keyboard through the installed service. The test then sets that keyboard's text and done flag,
 * or types desktop keys, and checks what reaches the client. The tilt tests turn an angle into an
 * acceleration, run one frame and count the events.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "GestureFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneSystem.h"
#include "engine/testing/TempFolder.h"
#include "framework/input/VellKeyboardManager.h"
#include "framework/input/Vell_TiltController.h"

using namespace Vellora;
using namespace Vellora::test;

namespace {

// The test sets the text and the done flag by hand; Close only records that it was called.
struct FakeKeyboard : VellKeyboard {
    bool isDone = false, closed = false;
    std::string typed;
    VellKeyboardOptions options;
    bool done() const override { return isDone; }
    std::string text() const override { return typed; }
    void Close() override { closed = true; }
};

struct FakeService : VellKeyboardService {
    // Replaced on each Open, so a test that needs an earlier keyboard keeps its own pointer to it.
    std::shared_ptr<FakeKeyboard> last;
    std::shared_ptr<VellKeyboard> Open(const std::string& text, VellKeyboardType, const VellKeyboardOptions& o) override {
        last = std::make_shared<FakeKeyboard>();
        last->typed = text;
        last->options = o;
        return last;
    }
};

struct Client : IVellKeyboard {
    std::vector<std::string> got;
    void KeyboardInput(const std::string& s) override { got.push_back(s); }
};

class KeyboardTest : public GestureFixture {
protected:
    KeyboardTest() {
        VellKeyboardManager::SetKeyboardService(service);
        Make("Keyboard")->AddComponent<VellKeyboardManager>();
    }
    ~KeyboardTest() override {
        // The manager's state is static and outlives the test, while the client was a local of the
        // test body and is already gone. Clearing the control keeps a stale pointer from reaching
        // the next test.
        VellKeyboardManager::SetInputControl(nullptr, "", VellKeyboardType::Default);
        VellKeyboardManager::SetKeyboardService(nullptr);
    }
    // Initialised before the constructor body runs, so it is already valid when the body installs
    // it.
    std::shared_ptr<FakeService> service = std::make_shared<FakeService>();
};

TEST_F(KeyboardTest, DeliversTheFinishedTextOnceAndPassesTheOptions) {
    Client c;
    VellKeyboardManager::SetInputControl(&c, "abc", VellKeyboardType::Default, true, false, true, false, "name");
    ASSERT_TRUE(service->last);
    EXPECT_TRUE(service->last->options.secure);
    EXPECT_TRUE(service->last->options.autoCorrect);
    Step();
    EXPECT_TRUE(c.got.empty());
    service->last->typed = "abcd";
    service->last->isDone = true;
    // One frame would be enough to deliver; the second shows that the text is not sent again.
    StepFrames(2);
    EXPECT_EQ(c.got, (Strings{"abcd"}));
    EXPECT_EQ(VellKeyboardManager::ActiveControl(), nullptr);
}

TEST_F(KeyboardTest, NoControlClosesTheKeyboardAndASceneLoadDropsTheRequest) {
    Client c;
    VellKeyboardManager::SetInputControl(&c, "x", VellKeyboardType::Default);
    auto kb = service->last;
    VellKeyboardManager::SetInputControl(nullptr, "", VellKeyboardType::Default);
    EXPECT_TRUE(kb->closed);
    EXPECT_FALSE(VellKeyboardManager::InputString().has_value());

    VellKeyboardManager::SetInputControl(&c, "y", VellKeyboardType::Default);
    // Marked done before the scene load, so a request that survived would deliver "y" in the next
    // step.
    service->last->isDone = true;
    VellKeyboardManager::OnSceneLoaded();
    Step();
    EXPECT_TRUE(c.got.empty());
}

TEST_F(KeyboardTest, DesktopTypingEditsTheTextAndReturnDeliversIt) {
    using engine::KeyCode;
    // A keyboard-less frame step ends typing with a manager that types once per frame.
    auto typeFrame = [&](auto feed) {
        // Input has to be queued before the step, since the typing update afterwards works on that
        // frame's input.
        feed();
        Step();
        VellKeyboardManager::UpdateDesktopTyping();
    };
    Client c;
    VellKeyboardManager::SetInputControl(&c, "Ki", VellKeyboardType::Default);
    auto kb = service->last;
    typeFrame([&] { script.Type("w\xC3\xA9"); }); // "wé": two bytes for one character
    EXPECT_EQ(VellKeyboardManager::InputString(), "Kiw\xC3\xA9");
    typeFrame([&] {
        // One backspace must remove both bytes of the last character, leaving "Kiw", before the
        // "i" is added. Removing a single byte would leave a broken character in the middle.
        script.KeyDown(KeyCode::Backspace);
        script.KeyUp(KeyCode::Backspace);
        script.Type("i");
    });
    EXPECT_EQ(VellKeyboardManager::InputString(), "Kiwi");
    typeFrame([&] {});
    EXPECT_EQ(VellKeyboardManager::InputString(), "Kiwi") << "a frame without typing changes nothing";
    EXPECT_TRUE(c.got.empty());
    typeFrame([&] {
        script.KeyDown(KeyCode::Return);
        script.Type("!"); // after Return: nobody waits for it any more
    });
    EXPECT_EQ(c.got, (Strings{"Kiwi"}));
    EXPECT_EQ(VellKeyboardManager::ActiveControl(), nullptr);
    EXPECT_TRUE(kb->closed);
    typeFrame([&] {
        // No control is active now, so neither the text nor its line feed may reach the client.
        script.KeyUp(KeyCode::Return);
        script.Type("more\n");
    });
    EXPECT_EQ(c.got.size(), 1u);

    // A line feed delivers as Return does; backspaces past the start erase nothing more.
    VellKeyboardManager::SetInputControl(&c, "a", VellKeyboardType::Default);
    // The first backspace empties "a", the second finds nothing to erase, then "ok" is typed and
    // the line feed delivers it.
    typeFrame([&] { script.Type("\b\bok\n"); });
    EXPECT_EQ(c.got, (Strings{"Kiwi", "ok"}));
}

// A real scene load drops the request, whether the manager is kept across the load or went with
// the old scene (a manager made afterwards must not hand text to the old client), and for an
// additive load too.
TEST_F(KeyboardTest, LoadingASceneDropsTheRequest) {
    engine::test::TempFolder content;
    const std::filesystem::path root(content.Path());
    std::filesystem::create_directories(root / "scenes");
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before the scene system is made.
    std::ofstream(root / "build.json") << R"({"scenes": ["Next"]})";
    std::ofstream(root / "scenes" / "Next.json") << R"({"objects": [{"name": "Thing"}]})";
    world().AddSystem<engine::SceneSystem>(world(), content.Path());

    struct Row { engine::LoadSceneMode mode; bool keepManager; };
    for (Row row : {Row{engine::LoadSceneMode::Single, true}, Row{engine::LoadSceneMode::Single, false},
                    Row{engine::LoadSceneMode::Additive, false}}) {
        SCOPED_TRACE(testing::Message() << int(row.mode) << " keep " << row.keepManager);
        engine::GameObject* manager = Make("Kept");
        manager->AddComponent<VellKeyboardManager>();
        if (row.keepManager) world().DontDestroyOnLoad(manager);
        Client c;
        VellKeyboardManager::SetInputControl(&c, "x", VellKeyboardType::Default);
        auto kb = service->last;
        ASSERT_TRUE(engine::SceneManager::LoadScene("Next", row.mode));
        EXPECT_EQ(VellKeyboardManager::ActiveControl(), nullptr);
        EXPECT_EQ(VellKeyboardManager::KeyBoard(), nullptr);
        if (!world().FindObjectOfType<VellKeyboardManager>()) Make("Later")->AddComponent<VellKeyboardManager>();
        // Set only after the load, so a request kept by any manager, old or new, would show up as
        // "x" in the client.
        kb->isDone = true;
        StepFrames(2);
        EXPECT_TRUE(c.got.empty());
        // Removes the managers left over, so the next row starts with only the one it makes
        // itself.
        for (VellKeyboardManager* k : world().FindObjectsOfType<VellKeyboardManager>()) world().DestroyImmediate(&k->GetGameObject());
    }
}

class TiltTest : public GestureFixture {
protected:
    void Angle(float degrees) {
        // Degrees become radians offset by half a turn: 180 gives r = 0 and acceleration (0, 1),
        // 90 gives r = -pi/2 and about (-1, 0).
        const float r = (degrees - 180.0f) / 57.29578f;
        input.SetAcceleration({std::sin(r), std::cos(r), 0});
        Step();
    }
};

TEST_F(TiltTest, LandscapeLeftFiresOnceUntilReArmed) {
    auto* tilt = Make("Tilt")->AddComponent<Vell_TiltController>();
    tilt->landscapeLeft = true;
    int left = 0, right = 0;
    tilt->TiltLeft.Subscribe([&] { ++left; });
    tilt->TiltRight.Subscribe([&] { ++right; });
    input.SetDeviceOrientation(engine::DeviceOrientation::LandscapeLeft);
    // Going back to 100 is not enough to re-arm, so the 111 after it adds nothing and the count
    // stays at one.
    for (float a : {90.f, 110.5f, 112.f, 100.f, 111.f}) Angle(a);
    EXPECT_EQ(left, 1);
    // 93 is close enough to 90 to re-arm, so 111 fires left again; 69 lies on the other side and
    // gives the one right tilt.
    for (float a : {93.f, 111.f, 69.f}) Angle(a);
    EXPECT_EQ(left, 2);
    EXPECT_EQ(right, 1);
}

TEST_F(TiltTest, PortraitAndNoFlags) {
    auto* tilt = Make("Tilt")->AddComponent<Vell_TiltController>();
    int left = 0, right = 0;
    tilt->TiltLeft.Subscribe([&] { ++left; });
    tilt->TiltRight.Subscribe([&] { ++right; });
    input.SetDeviceOrientation(engine::DeviceOrientation::Portrait);
    Angle(25);
    EXPECT_EQ(left, 0); // no orientation flag set
    EXPECT_NEAR(tilt->RotationAngle(), 25, 0.01);
    tilt->portrait = true;
    // Neither near upright (0.5) nor upside down (180) counts as a tilt to a side.
    Angle(0.5f);
    Angle(180);
    EXPECT_EQ(left + right, 0);
    Angle(25);
    // 330 is 30 degrees to the other side of 0. No level angle comes in between, so a left tilt
    // does not hold back a right one.
    Angle(330);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 1);
}

} // namespace
