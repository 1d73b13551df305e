#pragma once
// Shared by the toolkit's tests: a world with a scene system (for text resources) and an atlas
// manager over descriptions written in the test, and small helpers for meshes.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Resources.h"
#include "engine/testing/WorldFixture.h"
#include "framework/ui/VellAtlasManager.h"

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

inline Bounds Box(float cx, float cy, float w, float h, float cz = 0) { return Bounds({cx, cy, cz}, {w, h, 0}); }

} // namespace uitest
