// The canvas interface: layout in canvas units, groups, clicks with bound calls, images and
// text layout.
#include <any>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb_truetype.h>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/CanvasImage.h"
#include "engine/canvas/CanvasText.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/TextLayout.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/ContentFile.h"
#include "engine/testing/WorldFixture.h"

using namespace engine;

namespace {

// The text tests read this font from the system at a fixed path and stop at their first ASSERT
// when it is not installed.
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

/// Receives the calls a canvas button makes by name.
class Loader : public Behaviour {
    FD_MESSAGES(Loader)
public:
    void Load(int level) { calls.push_back("Load " + std::to_string(level)); }
    void Open(std::string url) { calls.push_back("Open " + url); }
    void Change() { calls.push_back("Change"); }
    // Kept in order of arrival, so a test can check the sequence of calls as well as their
    // arguments.
    std::vector<std::string> calls;
};

// Maps the names a button may call to methods; a call's method text must match one of these
// strings. The static table is built on the first use and shared by all Loaders.
const MessageTable& Loader::Messages() {
    static const auto table = MessageTable::For<Loader>()
                                  .On("Load", &Loader::Load)
                                  .On("Open", &Loader::Open)
                                  .On("Change", &Loader::Change)
                                  .Build();
    return table;
}

class CanvasTest : public test::WorldFixture {
protected:
    CanvasTest() {
        // The fixture has a static function named Screen as well. Before "::" the compiler looks
        // only for types and namespaces, so this still means the engine's class.
        Screen::SetResolution(640, 480);
        input = &world().AddSystem<InputSystem>(640, 480);
        // Opens no window: it records what would be drawn, and the drawing tests read that record
        // after a step.
        world().AddSystem<RenderSystem>(std::make_unique<NullRenderer>());
        script = std::make_unique<ScriptedInput>(*input);
        GameObject* go = Make("Canvas");
        go->SetLayer(5);
        canvas = go->AddComponent<Canvas>();
        // 640 x 480 pixels over 320 x 240 units gives a scale of 2, which the pixel helper below
        // relies on. A test that changes the resolution can no longer use that helper.
        canvas->referenceResolution = {320, 240};
    }
    // A null parent means the canvas itself. With the anchors left at their defaults, pos is
    // measured from the parent's centre, so {0, 0} on the canvas is the point (160, 120).
    GameObject* Element(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
        GameObject* go = Make(name);
        go->SetLayer(5);
        // False keeps the local values as they are, without making up for the parent's placement.
        go->GetTransform().SetParent(&(parent ? parent : &canvas->GetGameObject())->GetTransform(), false);
        go->GetTransform().SetLocalPosition({pos.x, pos.y, 0});
        RectTransform* rt = go->AddComponent<RectTransform>();
        rt->sizeDelta = size;
        return go;
    }
    CanvasButton* ButtonAt(const std::string& name, GameObject* parent, Vector2 pos) {
        GameObject* go = Element(name, parent, pos, {80, 40});
        go->AddComponent<CanvasImage>();
        CanvasButton* b = go->AddComponent<CanvasButton>();
        // The name is captured by copy, since the parameter is only a reference and the handler
        // runs long after this call returns.
        b->onClick.Subscribe([this, name] { clicks.push_back(name); });
        return b;
    }
    // Canvas units to screen pixels: the canvas is twice the reference size on this screen.
    static Vector2 Screen(Vector2 canvasUnits) { return canvasUnits * 2.0f; }
    // A click needs a press and a release, and the two frames stepped here let both be handled
    // before the caller looks at the result.
    void TapAt(Vector2 screen) {
        script->Tap(1, screen);
        StepFrames(2);
    }

    InputSystem* input = nullptr;
    std::unique_ptr<ScriptedInput> script;
    Canvas* canvas = nullptr;
    std::vector<std::string> clicks;
};

using Lines = std::vector<std::string>;

TEST_F(CanvasTest, ScalesToTheReferenceResolution) {
    EXPECT_FLOAT_EQ(canvas->GetScaleFactor(), 2.0f);
    EXPECT_EQ(canvas->GetSize(), Vector2(320, 240));
    // A wider screen: halfway (in log space) between matching width and height.
    Screen::SetResolution(1280, 480);
    // Width asks for 1280 / 320 = 4 and height for 480 / 240 = 2. Halfway between them in log
    // space is the square root of 8, about 2.83.
    EXPECT_NEAR(canvas->GetScaleFactor(), std::sqrt(4.0f * 2.0f), 1e-4);
    // At 1 only the height counts: the scale is 2 again, and the canvas becomes 1280 / 2 = 640
    // units wide.
    canvas->matchWidthOrHeight = 1;
    EXPECT_FLOAT_EQ(canvas->GetScaleFactor(), 2.0f);
    EXPECT_EQ(canvas->GetSize(), Vector2(640, 240));
}

TEST_F(CanvasTest, AnchorsPivotPositionRotationAndScalePlaceTheRectangle) {
    // Bottom-right corner anchor, pivot at its own bottom-right, 10 units in from the corner.
    GameObject* corner = Element("Corner", nullptr, {-10, 10}, {100, 40});
    auto* rt = corner->GetComponent<RectTransform>();
    // With anchor and pivot both at the bottom right, the position {-10, 10} puts the right edge
    // at 310 and the bottom at 10. The rectangle covers x 210 to 310 and y 10 to 50, and y grows
    // upwards.
    rt->anchorMin = rt->anchorMax = rt->pivot = {1, 0};
    corner->AddComponent<CanvasImage>();
    EXPECT_EQ(canvas->HitTest(Screen({305, 15})), corner);
    EXPECT_EQ(canvas->HitTest(Screen({205, 15})), nullptr);
    EXPECT_EQ(canvas->HitTest(Screen({305, 55})), nullptr);

    // Stretched over its parent with a margin of 5 on each side.
    GameObject* fill = Element("Fill", corner, {0, 0}, {-10, -10});
    auto* frt = fill->GetComponent<RectTransform>();
    frt->anchorMin = {0, 0};
    // With anchors at opposite corners, sizeDelta is added to the parent's size: 100 x 40 becomes
    // 90 x 30. It covers x 215 to 305 and y 15 to 45, so the point at x = 307 falls in the margin
    // and reaches the parent.
    frt->anchorMax = {1, 1};
    fill->AddComponent<CanvasImage>();
    EXPECT_EQ(canvas->HitTest(Screen({300, 20})), fill);
    EXPECT_EQ(canvas->HitTest(Screen({307, 20})), corner);
    EXPECT_EQ(frt->GetSize(), Vector2(90, 30));

    // Turned a quarter and doubled: a 20 x 10 bar at the centre stands 20 wide and 40 high.
    GameObject* bar = Element("Bar", nullptr, {0, 0}, {20, 10});
    bar->AddComponent<CanvasImage>();
    bar->GetTransform().SetLocalEulerAngles({0, 0, 90});
    // Centred on (160, 120), the turned bar covers x 150 to 170 and y 100 to 140. Unturned it
    // would reach only y 130, and the first point would miss it.
    bar->GetTransform().SetLocalScale({2, 2, 1});
    EXPECT_EQ(canvas->HitTest(Screen({160, 138})), bar);
    EXPECT_EQ(canvas->HitTest(Screen({172, 120})), nullptr);
}

TEST_F(CanvasTest, WidthSetAlongTheHorizontalAxis) {
    GameObject* bar = Element("ExperienceBar", nullptr, {0, 0}, {10, 20});
    auto* rt = bar->GetComponent<RectTransform>();
    rt->anchorMin = {0, 0.5f};
    // The anchors span the left half of the canvas, 160 units, so the bar starts out 160 + 10 =
    // 170 wide.
    rt->anchorMax = {0.5f, 0.5f};
    rt->pivot = {0, 0.5f};
    bar->AddComponent<CanvasImage>();
    canvas->HitTest(Vector2(0)); // a layout, as a frame makes
    // The size asked for is the final width and not sizeDelta, which has to become 90 - 160 = -70.
    // The pivot on the left edge keeps that edge at 0, so the bar ends at x = 90. The height is
    // left alone.
    rt->SetSizeWithCurrentAnchors(RectAxis::Horizontal, 90);
    EXPECT_EQ(canvas->HitTest(Screen({89, 120})), bar);
    EXPECT_EQ(canvas->HitTest(Screen({91, 120})), nullptr);
    EXPECT_EQ(rt->GetSize(), Vector2(90, 20));
}

TEST_F(CanvasTest, TouchReachesTheTopmostInteractableButton) {
    ButtonAt("Under", nullptr, {0, 0});
    // Buttons are 80 x 40, so Under covers x 120 to 200 and Over x 140 to 220. They share 140 to
    // 200.
    ButtonAt("Over", nullptr, {20, 0});
    Step();
    TapAt(Screen({175, 120})); // inside both: the later sibling is on top
    TapAt(Screen({130, 120})); // only the first
    TapAt(Screen({20, 20}));   // neither
    EXPECT_EQ(clicks, (Lines{"Over", "Under"}));
}

TEST_F(CanvasTest, GroupThatIsNotInteractableStopsItsButtons) {
    GameObject* menu = Element("Menu", nullptr, {0, 0}, {320, 240});
    CanvasGroup* group = menu->AddComponent<CanvasGroup>();
    GameObject* panel = Element("Panel", menu, {0, 0}, {200, 100});
    ButtonAt("Play", panel, {0, 0});
    Step();
    // The group sits two levels above the button, so the switch has to reach down through the
    // panel.
    group->interactable = false;
    TapAt(Screen({160, 120}));
    EXPECT_TRUE(clicks.empty());

    // A press made while interactable does not click once the group is switched off.
    group->interactable = true;
    script->Press(1, Screen({160, 120}));
    Step();
    // Switched off between press and release: the state at the release decides, not the one at the
    // press.
    group->interactable = false;
    script->Release(1);
    Step();
    EXPECT_TRUE(clicks.empty());

    // A nested group cannot undo its parent's switch unless it ignores its parents.
    CanvasGroup* inner = panel->AddComponent<CanvasGroup>();
    TapAt(Screen({160, 120}));
    EXPECT_TRUE(clicks.empty());
    // Cuts the panel off from the menu's group, so only its own setting counts and the click goes
    // through while the menu is still off.
    inner->ignoreParentGroups = true;
    TapAt(Screen({160, 120}));
    EXPECT_EQ(clicks, (Lines{"Play"}));

    // With the parent switched on again, the inner group no longer has to ignore it. The list
    // keeps the earlier click, hence two entries.
    group->interactable = true;
    inner->ignoreParentGroups = false;
    TapAt(Screen({160, 120}));
    EXPECT_EQ(clicks, (Lines{"Play", "Play"}));
}

TEST_F(CanvasTest, GroupThatDoesNotBlockLetsTouchesThrough) {
    ButtonAt("Behind", nullptr, {0, 0});
    GameObject* veil = Element("Veil", nullptr, {0, 0}, {320, 240});
    // An image without a button is enough to stop a touch: the veil covers the whole canvas and
    // comes later in the tree than the button.
    veil->AddComponent<CanvasImage>();
    Step();
    TapAt(Screen({160, 120}));
    EXPECT_TRUE(clicks.empty()); // the veil is on top and stops it
    // Takes the veil out of hit testing only. It stays active and in front, and the touch lands on
    // the button behind it.
    veil->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    TapAt(Screen({160, 120}));
    EXPECT_EQ(clicks, (Lines{"Behind"}));
}

TEST_F(CanvasTest, ButtonNotInteractableOrWithAnInactiveParentTakesNoClick) {
    CanvasButton* b = ButtonAt("Play", nullptr, {0, 0});
    Step();
    b->interactable = false;
    TapAt(Screen({160, 120}));
    // Switched back on first, so that the second tap tests the inactive object and nothing else.
    b->interactable = true;
    b->GetGameObject().SetActive(false);
    TapAt(Screen({160, 120}));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(CanvasTest, BoundCallsGoOutWithNoArgumentAnIntegerOrAText) {
    Loader* loader = Make("Loader")->AddComponent<Loader>();
    CanvasButton* b = ButtonAt("Play", nullptr, {0, 0});
    // The argument kind picks which value is passed, the integer or the text, and the other one is
    // not used. Calls go out in list order, and the onClick subscribers are told as well.
    b->calls = {{&loader->GetGameObject(), "Load", CallArgument::Int, 3, ""},
                {&loader->GetGameObject(), "Open", CallArgument::Text, 0, "about"},
                {&loader->GetGameObject(), "Change", CallArgument::None, 0, ""}};
    Step();
    TapAt(Screen({160, 120}));
    EXPECT_EQ(loader->calls, (Lines{"Load 3", "Open about", "Change"}));
    EXPECT_EQ(clicks, (Lines{"Play"}));
}

TEST_F(CanvasTest, DrawsInTreeOrderOnlyThroughItsOwnCamera) {
    GameObject* a = Element("Back", nullptr, {0, 0}, {50, 50});
    a->AddComponent<CanvasImage>();
    GameObject* b = Element("Front", nullptr, {0, 0}, {50, 50});
    b->AddComponent<CanvasImage>();
    // Created last but drawn second: order follows the tree, parent before children and a whole
    // branch before the next sibling. The inactive element further down is left out.
    GameObject* c = Element("Child", a, {0, 0}, {10, 10});
    c->AddComponent<CanvasImage>();
    GameObject* hidden = Element("Hidden", nullptr, {0, 0}, {10, 10});
    hidden->AddComponent<CanvasImage>();
    hidden->SetActive(false);
    GameObject* scene = Make("SceneCamera");
    scene->GetTransform().SetPosition({0, 0, -10});
    scene->AddComponent<Camera>();
    Step();
    auto* nr = world().GetSystem<RenderSystem>()->GetBackendAs<NullRenderer>();
    EXPECT_EQ(nr->DrawnNames("Canvas"), (Lines{"Back", "Child", "Front"}));
    EXPECT_TRUE(nr->DrawnNames("SceneCamera").empty());
    // The interface camera comes after the scene's and keeps the scene's colours.
    ASSERT_EQ(nr->GetCameras().size(), 2u);
    EXPECT_EQ(nr->GetCameras().back().cameraName, "Canvas");
    EXPECT_EQ(nr->GetCameras().back().pass.clearFlags, CameraClearFlags::Depth);
}

TEST_F(CanvasTest, GroupAlphaFadesEveryGraphicBeneath) {
    GameObject* menu = Element("Menu", nullptr, {0, 0}, {100, 100});
    menu->AddComponent<CanvasGroup>()->alpha = 0.5f;
    CanvasImage* img = Element("Icon", menu, {0, 0}, {10, 10})->AddComponent<CanvasImage>();
    img->color = Color(1, 0, 0, 0.8f);
    Step();
    auto* nr = world().GetSystem<RenderSystem>()->GetBackendAs<NullRenderer>();
    const auto* cam = nr->FindCamera("Canvas");
    // Guards the reads below against a null camera or an empty list. Only the icon is drawn, as
    // the menu has no graphic of its own.
    ASSERT_TRUE(cam && cam->draws.size() == 1);
    // The group's alpha multiplies the image's own, 0.5 x 0.8 = 0.4, and the result is carried in
    // the vertex colours.
    EXPECT_NEAR(cam->draws[0].mesh->GetColors()[0].a, 0.4f, 1e-5);
}

// ---- images --------------------------------------------------------------------------------

TEST_F(CanvasTest, FilledImageCoversItsFillAmountFromItsOrigin) {
    // Built on its own, with no object or canvas: Build needs only a rectangle, a colour and
    // somewhere to put the quads.
    CanvasImage img;
    img.type = ImageType::Filled;
    img.sprite = Sprite::Create(std::make_shared<Texture2D>(100, 10));
    // Origin 0 fills from the left or the bottom and origin 1 from the right. A quarter from the
    // right of 100 units covers 75 to 100, with u from 0.75 to 1, so the picture is cut and not
    // squeezed. An amount of 1.5 counts as 1.
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        Vector2 min, max, uvMin, uvMax;
    } cases[] = {
        {FillMethod::Horizontal, 0, 0.25f, {0, 0}, {25, 10}, {0, 0}, {0.25f, 1}},
        {FillMethod::Horizontal, 1, 0.25f, {75, 0}, {100, 10}, {0.75f, 0}, {1, 1}},
        {FillMethod::Vertical, 0, 0.5f, {0, 0}, {100, 5}, {0, 0}, {1, 0.5f}},
        {FillMethod::Horizontal, 0, 1.5f, {0, 0}, {100, 10}, {0, 0}, {1, 1}},
    };
    for (const Case& c : cases) {
        img.fillMethod = c.method;
        img.fillOrigin = c.origin;
        img.fillAmount = c.amount;
        CanvasQuads q;
        img.Build(Rect(0, 0, 100, 10), Color::White(), q);
        ASSERT_EQ(q.positions.size(), 4u);
        // Vertices 0 and 2 are opposite corners of the quad, its minimum and its maximum.
        EXPECT_EQ(Vector2(q.positions[0]), c.min) << c.amount;
        EXPECT_EQ(Vector2(q.positions[2]), c.max) << c.amount;
        EXPECT_EQ(q.uv[0], c.uvMin) << c.amount;
        EXPECT_EQ(q.uv[2], c.uvMax) << c.amount;
    }
    // Nothing to show gives no quad at all, not one of zero width.
    img.fillAmount = 0;
    CanvasQuads none;
    img.Build(Rect(0, 0, 100, 10), Color::White(), none);
    EXPECT_TRUE(none.positions.empty());
}

TEST_F(CanvasTest, SlicedImageKeepsItsBorderAtItsSize) {
    CanvasImage img;
    img.type = ImageType::Sliced;
    img.sprite = Sprite::Create(std::make_shared<Texture2D>(30, 30), {}, Vector4(10, 10, 10, 10));
    CanvasQuads q;
    img.Build(Rect(0, 0, 200, 50), Color::White(), q);
    ASSERT_EQ(q.positions.size(), 36u); // nine quads
    EXPECT_EQ(Vector2(q.positions[2]), Vector2(10, 10));   // bottom-left corner keeps 10 x 10
    // Quad 4 is the centre of the nine, and its far corner lies one border in from the top right:
    // 200 - 10 and 50 - 10. Its near corner samples the texture at 10 / 30, where the border ends.
    EXPECT_EQ(Vector2(q.positions[4 * 4 + 2]), Vector2(190, 40)); // the middle stretches
    EXPECT_NEAR(q.uv[4 * 4].x, 1.0f / 3.0f, 1e-6);
    // Too small for its borders: they shrink together.
    CanvasQuads small;
    // The side borders need 20 units and get 10, so each shrinks to 5. The height of 50 has room
    // for both of its borders, which stay at 10.
    img.Build(Rect(0, 0, 10, 50), Color::White(), small);
    EXPECT_EQ(Vector2(small.positions[2]), Vector2(5, 10));
}

// ---- text ----------------------------------------------------------------------------------

TEST_F(CanvasTest, TextLayoutOfAKnownStringHasTheFontsWidth) {
    auto font = Font::LoadFromFile(kDejaVu, 48);
    ASSERT_TRUE(font);
    // Expected from the font file itself: the sum of the advances at that pixel height.
    std::string ttf;
    // The font info keeps a pointer into these bytes and does not copy them, so the string must
    // live and stay unchanged as long as it is used.
    ASSERT_TRUE(ReadWholeFile(kDejaVu, ttf));
    stbtt_fontinfo info;
    ASSERT_TRUE(stbtt_InitFont(&info, reinterpret_cast<const unsigned char*>(ttf.data()), 0));
    const float scale = stbtt_ScaleForPixelHeight(&info, 48);
    float expected = 0;
    for (char ch : std::string("Fruit Derby")) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, ch, &advance, &bearing);
        // Advances come in the font's own units and are scaled to 48 pixels. No kerning is added,
        // so the layout must agree with the plain sum.
        expected += float(advance) * scale;
    }
    EXPECT_NEAR(LayoutText(*font, "Fruit Derby", 48).width, expected, 0.05f);
    // The same font measured at half the size it was loaded at must give half the width.
    EXPECT_NEAR(MeasureTextWidth(*font, "Fruit Derby", 24), expected / 2, 0.05f);
    // Text of several lines is as wide as its widest line, here the middle one.
    EXPECT_NEAR(MeasureTextWidth(*font, "ab\nFruit Derby\nc", 48), expected, 0.05f);

    // Centred lines share the block's middle; right-aligned ones its right edge.
    const TextLayout centred = LayoutText(*font, "W\nWWW", 48, TextAlignment::Center, TextAnchor::UpperCenter);
    // One quad for each W and none for the line break. Quad 0 is the upper line and quad 2 the
    // middle letter of the lower one.
    ASSERT_EQ(centred.quads.size(), 4u);
    // Minimum plus maximum is twice the centre, so equal sums mean the two letters share a centre.
    EXPECT_NEAR(centred.quads[0].min.x + centred.quads[0].max.x, centred.quads[2].min.x + centred.quads[2].max.x, 0.05f);
    EXPECT_EQ(centred.lines, 2);
}

TEST_F(CanvasTest, CanvasTextHugsTheCornerOfItsRectangle) {
    auto font = Font::LoadFromFile(kDejaVu, 32);
    ASSERT_TRUE(font);
    CanvasText text;
    text.font = font;
    text.text = "Score";
    // Half the size the font was loaded at, so the glyphs are scaled down when the quads are
    // built.
    text.fontSize = 16;
    const float width = text.GetPreferredWidth();
    ASSERT_GT(width, 10);
    const Rect rect(0, 0, 200, 50);
    for (TextAnchor a : {TextAnchor::LowerRight, TextAnchor::UpperLeft, TextAnchor::MiddleCenter}) {
        text.alignment = a;
        CanvasQuads q;
        text.Build(rect, Color::White(), q);
        // Start values lie far outside the rectangle, so the first vertex replaces all four.
        float lo = 1e9f, hi = -1e9f, bottom = 1e9f, top = -1e9f;
        for (const Vector3& p : q.positions) {
            lo = std::min(lo, p.x), hi = std::max(hi, p.x);
            bottom = std::min(bottom, p.y), top = std::max(top, p.y);
        }
        if (a == TextAnchor::LowerRight) {
            // With y upwards, the lower right of the rectangle is (200, 0). The text must end near
            // 200, begin no more than its own width before that, and stay in the bottom 20 units.
            EXPECT_NEAR(hi, 200, 2.0f);
            EXPECT_GT(lo, 200 - width - 1);
            EXPECT_GT(bottom, -1.0f);
            EXPECT_LT(top, 20.0f);
        } else if (a == TextAnchor::UpperLeft) {
            EXPECT_NEAR(lo, 0, 2.0f);
            // The upper edge is at y = 50, so a single line of 16 units stays above 30.
            EXPECT_LT(top, 50.5f);
            EXPECT_GT(bottom, 30.0f);
        } else {
            // Half of the lowest plus the highest value is the middle of the glyphs, checked
            // against the rectangle's centre at (100, 25).
            EXPECT_NEAR((lo + hi) * 0.5f, 100, 2.0f);
            EXPECT_NEAR((bottom + top) * 0.5f, 25, 4.0f);
        }
    }
}

} // namespace
