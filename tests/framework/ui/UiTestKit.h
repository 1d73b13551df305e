#pragma once
// Shared by the toolkit's tests: a world with a scene system (for text resources) and an atlas
// manager over descriptions written in the test, and small helpers for meshes.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Resources.h"
#include "engine/testing/WorldFixture.h"
#include "framework/input/VellGestureManager.h"
#include "framework/ui/VellAtlasManager.h"
#include "framework/ui/VellFontManager.h"

namespace uitest {

using namespace engine;

inline std::shared_ptr<TextAsset> Description(std::string atlas, std::string text) {
    auto t = std::make_shared<TextAsset>();
    t->name = std::move(atlas);
    t->text = std::move(text);
    return t;
}

/// {"assetName": name, "w": w, "h": h, "l": l, "r": r, "t": t, "b": b}
inline std::string Entry(const std::string& name, int w, int h, float l = 0, float r = 1, float t = 1, float b = 0) {
    return "{\"assetName\": \"" + name + "\", \"w\": " + std::to_string(w) + ", \"h\": " + std::to_string(h) +
           ", \"l\": " + std::to_string(l) + ", \"r\": " + std::to_string(r) + ", \"t\": " + std::to_string(t) +
           ", \"b\": " + std::to_string(b) + "}";
}

inline std::string Textures(const std::vector<std::string>& entries) {
    std::string s = "{\"textures\": [";
    for (size_t i = 0; i < entries.size(); ++i) s += (i ? ", " : "") + entries[i];
    return s + "]}";
}

/// A world with one atlas manager holding the atlas "UI": Wide 100 x 40, Odd 101 x 41, Square 32 x 32.
class UiFixture : public test::WorldFixture {
protected:
    UiFixture() {
        atlas = Make("Atlas")->AddComponent<Vellora::VellAtlasManager>();
        atlas->SetAtlasData({Description("UI", Textures({Entry("Wide", 100, 40, 0.0f, 0.5f, 1.0f, 0.75f),
                                                         Entry("Odd", 101, 41, 0.5f, 1.0f, 1.0f, 0.75f),
                                                         Entry("Square", 32, 32, 0.0f, 0.25f, 0.5f, 0.25f)}))});
    }
    static std::shared_ptr<Mesh> MeshOn(GameObject* go) {
        auto* f = go->GetComponent<MeshFilter>();
        return f ? f->GetSharedMesh() : nullptr;
    }
    Vellora::VellAtlasManager* atlas = nullptr;
};

inline void ExpectNear(const Vector3& a, const Vector3& b, const char* what = "", float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

inline void ExpectNear(const Vector2& a, const Vector2& b, const char* what = "", float tol = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
}

inline void ExpectNear(const Rect& a, const Rect& b, const char* what = "", float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.width, b.width, tol) << what;
    EXPECT_NEAR(a.height, b.height, tol) << what;
}

inline Bounds Box(float cx, float cy, float w, float h, float cz = 0) { return Bounds({cx, cy, cz}, {w, h, 0}); }

/// One glyph line of a font description.
inline std::string Glyph(int id, const std::string& letter, int w, int h, int advance, int xoffset = 0, int yoffset = 0,
                         int x = 0, int y = 0) {
    return "char id=" + std::to_string(id) + " x=" + std::to_string(x) + " y=" + std::to_string(y) +
           " width=" + std::to_string(w) + " height=" + std::to_string(h) + " xoffset=" + std::to_string(xoffset) +
           " yoffset=" + std::to_string(yoffset) + " xadvance=" + std::to_string(advance) + " page=0 chnl=15 letter=\"" +
           letter + "\"\n";
}

/// The layout font: line height 20 on a 128 x 64 texture; letters a-z and A-Z 8 x 12 advancing
/// 10 at offset (0, 0); digits the same at offset (2, 3); space advancing 5; "-" 4 wide advancing
/// 4; "." 2 wide advancing 3; "#" 60 wide; "é"; the pair A V kerned by -2.
inline std::string LayoutFont(int lineHeight = 20) {
    std::string s = "info face=\"Layout\" size=12\ncommon lineHeight=" + std::to_string(lineHeight) +
                    " base=16 scaleW=128 scaleH=64 pages=1\npage id=0 file=\"Layout.png\"\n";
    for (char c = 'a'; c <= 'z'; ++c) s += Glyph(c, std::string(1, c), 8, 12, 10, 0, 0, (c - 'a') * 4, 0);
    for (char c = 'A'; c <= 'Z'; ++c) s += Glyph(c, std::string(1, c), 8, 12, 10, 0, 0, (c - 'A') * 4, 20);
    for (char c = '0'; c <= '9'; ++c) s += Glyph(c, std::string(1, c), 8, 12, 10, 2, 3, (c - '0') * 4, 40);
    s += Glyph(32, "space", 0, 0, 5) + Glyph(45, "-", 4, 12, 4) + Glyph(46, ".", 2, 12, 3) + Glyph(35, "#", 60, 12, 60) +
         Glyph(233, "\xC3\xA9", 8, 12, 10);
    return s + "kernings count=1\nkerning first=65 second=86 amount=-2\n";
}

/// A world with the atlas "UI" and a font manager listing the layout font (as `font`).
class FontFixture : public UiFixture {
protected:
    FontFixture() {
        font = Description("Layout", LayoutFont());
        fonts = Make("Fonts")->AddComponent<Vellora::VellFontManager>();
        fonts->SetFontList({font});
    }
    std::shared_ptr<TextAsset> font;
    Vellora::VellFontManager* fonts = nullptr;
};

/// A 400 x 300 screen under an interface camera (one unit a pixel, the origin at the bottom-left
/// corner), physics for the widgets' touch colliders, and the framework's gesture manager
/// hit-testing through that camera; fingers are scripted.
class TouchFixture : public FontFixture {
protected:
    TouchFixture() : input(world().AddSystem<InputSystem>(400, 300)), script(input) {
        world().AddSystem<PhysicsSystem>();
        world().AddSystem<RenderSystem>(std::make_unique<NullRenderer>());
        m_oldWidth = Screen::Width();
        m_oldHeight = Screen::Height();
        Screen::SetResolution(400, 300);
        GameObject* cam = Make("UICamera");
        cam->GetTransform().SetPosition({200, 150, -500});
        camera = cam->AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 150;
        camera->nearClipPlane = 1;
        gestures = Make("Gestures")->AddComponent<Vellora::VellGestureManager>();
        gestures->raycastCameras.push_back(camera);
        gestures->layerMasks.push_back(0xFFFFFFFFu);
    }
    ~TouchFixture() override { Screen::SetResolution(m_oldWidth, m_oldHeight); }

    void Tap(Vector2 at) {
        script.Press(0, at);
        Step();
        script.Release(0);
        Step();
    }
    /// Presses at the first point, moves through the others a frame each, releases at the last.
    void Drag(const std::vector<Vector2>& path) {
        script.Press(0, path.front());
        Step();
        for (size_t i = 1; i < path.size(); ++i) {
            script.MoveTo(0, path[i]);
            Step();
        }
        script.Release(0);
        Step();
    }

    InputSystem& input;
    ScriptedInput script;
    Camera* camera = nullptr;
    Vellora::VellGestureManager* gestures = nullptr;

private:
    int m_oldWidth = 0, m_oldHeight = 0;
};

} // namespace uitest
