/*
 * Each test builds a small scene, steps the world so that its render system draws with real
 * OpenGL, then reads the frame back and compares single pixels with colours worked out by hand.
 * SetUp fixes the order this needs: the window with its context first, then the renderer, then the
 * render system that takes the renderer over, while the fixture keeps a plain pointer for reading
 * results. The cameras see 10 units of height on 64 pixels, so a unit is 6.4 pixels high, and
 * pixel rows count from the bottom.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/testing/OffscreenWindow.h"
#include "engine/app/Window.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

using namespace engine;

namespace {

// Side of the square frame in pixels. The probe positions are written as fractions of it, but
// several sit only a few pixels from an edge, so a smaller value could move them across.
constexpr int kSize = 64;

// Renders with real OpenGL on SDL's offscreen driver. A machine that cannot make the context
// fails here with the reason: these tests must not pass by skipping.
class GLRenderTest : public test::OffscreenWindow, public test::RenderFixture {
protected:
    // OffscreenWindow is the first base, so it is built before RenderFixture and destroyed after
    // it. What RenderFixture holds is released while the window still exists.
    GLRenderTest() : OffscreenWindow(kSize, kSize) {}
    // The checks sit here and not in the constructor because ASSERT macros return from a void
    // function. When one fails in SetUp, the test body does not run, so no test uses a null gl.
    void SetUp() override {
        ASSERT_TRUE(window) << "no OpenGL 3.3 context on SDL's offscreen driver: " << reason;
        Screen::SetResolution(kSize, kSize);
        auto backend = std::make_unique<GLRenderer>();
        ASSERT_TRUE(backend->IsReady()) << "the OpenGL renderer did not start: " << LastLog();
        // Taken before the move below, which leaves backend empty.
        gl = backend.get();
        world().AddSystem<RenderSystem>(std::move(backend));
    }
    // Calling back() on an empty list is undefined, hence the test for empty first.
    std::string LastLog() { return log().Lines().empty() ? "(nothing logged)" : log().Lines().back().text; }

    // Steps the world before reading, so each call draws a new frame and shows whatever the test
    // changed since the last one. If no frame can be read the result is -1 in each channel, which
    // matches no wanted colour, so the test fails instead of crashing.
    Color Pixel(int x, int y) {
        Step();
        auto frame = gl->ReadPixels();
        return frame ? frame->GetPixel(x, y) : Color{-1, -1, -1, -1};
    }
    // Compares red, green and blue but not alpha. The tolerance of 0.02 is about 5 steps of an
    // 8-bit channel, which leaves room for 0.5 being stored as 127 or 128.
    static void ExpectColor(Color got, Color want, const std::string& what, float tol = 0.02f) {
        EXPECT_NEAR(got.r, want.r, tol) << what;
        EXPECT_NEAR(got.g, want.g, tol) << what;
        EXPECT_NEAR(got.b, want.b, tol) << what;
    }
    Camera* BlueCamera() {
        Camera* c = MakeOrthoCamera("Cam");
        c->backgroundColor = Color::Blue();
        return c;
    }

    // Borrowed: the render system owns the renderer. Set in SetUp and valid while that system
    // lives.
    GLRenderer* gl = nullptr;
};

TEST_F(GLRenderTest, RedTexturedQuadOnBlueClear) {
    BlueCamera();
    auto red = std::make_shared<Texture2D>(4, 4, Color::Red());
    MakeQuad("Quad", Material::Create(ShaderKind::UnlitTexture, Color::White(), red), {0, 0, 0}, 4);
    ExpectColor(Pixel(kSize / 2, kSize / 2), Color::Red(), "centre");
    ExpectColor(Pixel(0, 0), Color::Blue(), "bottom-left corner");
    ExpectColor(Pixel(kSize - 1, kSize - 1), Color::Blue(), "top-right corner");
    // The quad spans 4 of the 10 units of height: 40% of the pixels each way.
    ExpectColor(Pixel(kSize / 2, int(kSize * 0.32f)), Color::Red(), "just inside the lower edge");
    // The lower edge lies at 32 - 12.8 = 19.2 pixels. int(64 * 0.32) is 20 and int(64 * 0.28) is
    // 17, so the two probes stand on either side of it.
    ExpectColor(Pixel(kSize / 2, int(kSize * 0.28f)), Color::Blue(), "just outside the lower edge");
    // Five frames have been drawn by now, so a count that ran on from frame to frame would not be
    // 1.
    EXPECT_EQ(gl->GetLastDrawCalls(), 1);
}

TEST_F(GLRenderTest, LayerOutsideTheCullingMaskIsNotDrawn) {
    Camera* cam = BlueCamera();
    MeshRenderer* q = MakeQuad("Quad", Material::Create(ShaderKind::UnlitColor, Color::Red()), {0, 0, 0}, 4);
    q->GetGameObject().SetLayer(9);
    // One bit per layer: this clears bit 9 and leaves the others set. The second mask below shows
    // the same quad, which proves that the blue result came from the mask and not from a misplaced
    // quad.
    cam->cullingMask = ~(1u << 9);
    ExpectColor(Pixel(kSize / 2, kSize / 2), Color::Blue(), "layer 9 culled");
    cam->cullingMask = 1u << 9;
    ExpectColor(Pixel(kSize / 2, kSize / 2), Color::Red(), "layer 9 drawn");
}

TEST_F(GLRenderTest, TransparentQuadInAHigherQueueCoversAnOpaqueOne) {
    BlueCamera();
    // Made first: drawn in creation order the wall would paint over it, as glass writes no depth.
    MakeQuad("Glass", Material::Create(ShaderKind::Transparent, {0, 1, 0, 0.5f}), {0, 0, 0.3f}, 4);
    // Larger than the glass and behind it, so it shows as a border around it. Green at alpha 0.5
    // over red gives half of each: (0.5, 0.5, 0).
    MakeQuad("Wall", Material::Create(ShaderKind::UnlitColor, Color::Red()), {0, 0, 0.4f}, 6);
    ExpectColor(Pixel(kSize / 2, kSize / 2), {0.5f, 0.5f, 0}, "glass over wall");
    // The wall's left edge is at 32 - 19.2 = 12.8 and the glass's at 19.2. Pixel 4 is therefore
    // outside both, and pixel 16 below is on the wall alone.
    ExpectColor(Pixel(4, kSize / 2), Color::Blue(), "outside both");
    ExpectColor(Pixel(int(kSize * 0.25f), kSize / 2), Color::Red(), "wall only");
}

struct ShaderCase {
    const char* name;
    ShaderKind shader;
    Color color;
    Color emission;
    float fade;
    Color want; // over the blue clear colour
};

TEST_F(GLRenderTest, EachShaderOverBlue) {
    // The grey texture is 0.5 in each channel. Transparent: red 1 * 0.5 from the texture, times
    // alpha 0.5, is 0.25, and half of the blue remains. Additive: 0.5 red is added and the blue
    // stays whole. Fade 0.25 covers three quarters, so a quarter of the blue shows. The plain
    // colour shader ignores the texture, so its red stays 1.
    const ShaderCase cases[] = {
        {"unlit colour", ShaderKind::UnlitColor, Color::Red(), Color::Black(), 1, Color::Red()},
        {"unlit texture x colour", ShaderKind::UnlitTexture, {1, 1, 0, 1}, Color::Black(), 1, {0.5f, 0.5f, 0}},
        {"transparent half red x grey", ShaderKind::Transparent, {1, 0, 0, 0.5f}, Color::Black(), 1, {0.25f, 0, 0.5f}},
        {"additive red x grey", ShaderKind::Additive, Color::Red(), Color::Black(), 1, {0.5f, 0, 1}},
        {"screen fade a quarter revealed", ShaderKind::ScreenFade, Color::Black(), Color::Black(), 0.25f, {0, 0, 0.25f}},
        {"screen fade at 0 covers", ShaderKind::ScreenFade, Color::Red(), Color::Black(), 0, Color::Red()},
        {"screen fade past 1 is clear", ShaderKind::ScreenFade, Color::Red(), Color::Black(), 1.2f, Color::Blue()},
        {"screen fade below 0 still covers", ShaderKind::ScreenFade, Color::Black(), Color::Black(), -0.1f, Color::Black()},
        {"emission adds", ShaderKind::UnlitColor, {0.2f, 0, 0, 1}, {0, 0.5f, 0, 1}, 1, {0.2f, 0.5f, 0}},
    };
    BlueCamera();
    auto grey = std::make_shared<Texture2D>(2, 2, Color{0.5f, 0.5f, 0.5f, 1});
    // Starts without a material. Each case gives it a new one before the next frame is drawn, so
    // no value carries over from the case before.
    MeshRenderer* q = MakeQuad("Quad", nullptr, {0, 0, 0}, 4);
    for (const ShaderCase& c : cases) {
        auto m = Material::Create(c.shader, c.color, grey);
        m->SetColor("_EmisColor", c.emission);
        m->SetFloat("_Fade", c.fade);
        q->SetSharedMaterial(m);
        ExpectColor(Pixel(kSize / 2, kSize / 2), c.want, c.name);
    }
    // Here _Fade was never set. A missing value read as 0 would cover the blue with red, as the
    // case at 0 does.
    q->SetSharedMaterial(Material::Create(ShaderKind::ScreenFade, Color::Red()));
    ExpectColor(Pixel(kSize / 2, kSize / 2), Color::Blue(), "a screen fade with no fade value set is clear");
}

TEST_F(GLRenderTest, ViewportsAndBatchedQuadsLandWhereTheCameraMathSays) {
    Camera* left = BlueCamera();
    left->SetRect({0, 0, 0.5f, 1});
    Camera* right = MakeOrthoCamera("Right", 1);
    right->SetRect({0.5f, 0, 0.5f, 1});
    right->backgroundColor = Color::Green();
    // Draws no layer, so this camera only clears its half and adds nothing to the draw count.
    right->cullingMask = 0;
    auto m = Material::Create(ShaderKind::UnlitColor, Color::Red());
    MakeQuad("A", m, {-1.5f, 2, 0}, 0.5f);
    MakeQuad("B", m, {1, -3, 0}, 0.5f);
    Step();
    // Both quads share the material and the fixture's mesh, which is what lets one call draw them.
    EXPECT_EQ(gl->GetLastDrawCalls(), 1); // one batch
    for (const Vector3 p : {Vector3(-1.5f, 2, 0), Vector3(1, -3, 0)}) {
        // The probe comes from the camera's own maths, so this fails when that maths and the
        // drawing disagree. The quads are only 0.5 * 6.4 = 3.2 pixels high, so a small shift
        // already misses.
        const Vector3 s = left->WorldToScreenPoint(p);
        ExpectColor(Pixel(int(s.x), int(s.y)), Color::Red(), "quad at its screen point");
    }
    // x 16 is the middle of the left half and x 48 of the right. Each keeping its own colour shows
    // that neither clear spills into the other viewport.
    ExpectColor(Pixel(kSize / 4, 1), Color::Blue(), "left viewport clear");
    ExpectColor(Pixel(kSize * 3 / 4, kSize / 2), Color::Green(), "right viewport clear");
}

TEST_F(GLRenderTest, TextureRowsAndSpritePicturesKeepTheirPlace) {
    BlueCamera();
    // Bottom row red, top row green; left column then right column differ in blue.
    auto tex = std::make_shared<Texture2D>(2, 2);
    tex->SetPixel(0, 0, Color::Red());
    tex->SetPixel(1, 0, {1, 0, 1, 1});
    tex->SetPixel(0, 1, Color::Green());
    tex->SetPixel(1, 1, {0, 1, 1, 1});
    // Without this the probes would read blends: the quad covers 6.4 to 57.6, its texel centres
    // are at 19.2 and 44.8, and the probes at 24 and 40 lie between them.
    tex->filterMode = FilterMode::Point;
    MakeQuad("Quad", Material::Create(ShaderKind::UnlitTexture, Color::White(), tex), {0, 0, 0}, 8);
    ExpectColor(Pixel(kSize / 2 - 8, kSize / 2 - 8), Color::Red(), "bottom-left of the picture");
    ExpectColor(Pixel(kSize / 2 + 8, kSize / 2 + 8), {0, 1, 1}, "top-right of the picture");

    // Removed at once, as it would otherwise share the centre of the view with the sprite.
    world().DestroyImmediate(world().Find("Quad"));
    GameObject* s = Make("Sprite");
    SpriteRenderer* sprite = s->AddComponent<SpriteRenderer>();
    sprite->SetSprite(tex, {1, 1, 1, 1}); // the top-right texel alone
    sprite->pixelsPerUnit = 0.25f;         // one texel is four units
    ExpectColor(Pixel(kSize / 2, kSize / 2), {0, 1, 1}, "sprite picture");
    // The sprite covers 19.2 to 44.8, so row 16 is just below it.
    ExpectColor(Pixel(kSize / 2, int(kSize * 0.25f)), Color::Blue(), "sprite edge");
    // The texel (0, 1, 1) times (1, 0, 0) is black, which differs both from the untinted picture
    // and from the blue behind it.
    sprite->color = {1, 0, 0, 1};
    ExpectColor(Pixel(kSize / 2, kSize / 2), Color::Black(), "tinted by its colour");
}

TEST_F(GLRenderTest, TextMeshDrawsGlyphsOnlyWhereTheTextIs) {
    Camera* cam = BlueCamera();
    cam->backgroundColor = Color::Black();
    TextMesh* t = Make("Text")->AddComponent<TextMesh>();
    t->text = "I";
    t->characterSize = 8; // an em of 8 units on a 10-unit-high view
    t->anchor = TextAnchor::MiddleCenter;
    Step();
    auto frame = gl->ReadPixels();
    ASSERT_TRUE(frame);
    // A pixel counts as lit when its red is above 0.5, which the black clear colour cannot reach.
    int lit = 0, litLeft = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (frame->GetPixel(x, y).r > 0.5f) {
                ++lit;
                if (x < kSize / 4) ++litLeft;
            }
    EXPECT_GT(lit, 40);        // a tall bar
    // That is 1024 of 4096 pixels. A filled em square would be about 51 by 51, some 2600 pixels,
    // so a solid box in place of the letter fails here.
    EXPECT_LT(lit, kSize * 16); // narrow
    EXPECT_EQ(litLeft, 0);      // centred
}

TEST_F(GLRenderTest, ScreenshotIsAPngThatReadsBackTheSame) {
    BlueCamera();
    MakeQuad("Quad", Material::Create(ShaderKind::UnlitColor, Color::Red()), {2, 2, 0}, 2);
    Step();
    test::TempFolder dir;
    const std::string path = dir.Path() + "/shot.png";
    ASSERT_TRUE(gl->SaveScreenshot(path));
    auto back = Texture2D::LoadFromFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetWidth(), kSize);
    EXPECT_EQ(back->GetName(), "shot");
    // No step lies between the screenshot and this read, so both hold the same frame and are
    // compared exactly, without a tolerance.
    auto frame = gl->ReadPixels();
    EXPECT_EQ(back->GetRawData(), frame->GetRawData());
    // Upper right is red in both: the file was not written upside down.
    ExpectColor(back->GetPixel(kSize * 7 / 10, kSize * 7 / 10), Color::Red(), "upper right");
    // The quad covers 38.4 to 51.2 each way. Pixel 44 is inside it and pixel 19 outside.
    ExpectColor(back->GetPixel(kSize * 3 / 10, kSize * 3 / 10), Color::Blue(), "lower left");

    // A folder that does not exist gives false and a log line, not a crash.
    EXPECT_FALSE(gl->SaveScreenshot(dir.Path() + "/no/such/folder/shot.png"));
    EXPECT_TRUE(log().Contains("GLRenderer: cannot write the screenshot"));
}

} // namespace
