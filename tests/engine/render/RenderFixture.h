/*
 * Puts cameras and quads into a test world with one call each, so that a render test states only
 * what it varies. Each helper makes a named object, places it, adds its components and returns a
 * pointer to the one the test will want to change. The object stays in the world, and the caller
 * owns nothing.
 */
#pragma once
// Helpers shared by the render tests: a world with a render system and quick scene parts.
#include <memory>
#include <string>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/testing/WorldFixture.h"

namespace engine::test {

class RenderFixture : public WorldFixture {
protected:
    Camera* MakeOrthoCamera(const std::string& name, float depth = 0, Vector3 pos = {0, 0, -10}) {
        GameObject* go = Make(name);
        go->GetTransform().SetPosition(pos);
        Camera* c = go->AddComponent<Camera>();
        c->orthographic = true;
        // Half the height of the view: 10 units from bottom to top, on which the pixel positions
        // in the tests rest.
        c->orthographicSize = 5;
        c->depth = depth;
        return c;
    }
    MeshRenderer* MakeQuad(const std::string& name, std::shared_ptr<Material> m, Vector3 pos = {0, 0, 0},
                           float size = 1.0f) {
        GameObject* go = Make(name);
        go->GetTransform().SetPosition(pos);
        go->GetTransform().SetLocalScale({size, size, 1});
        go->AddComponent<MeshFilter>()->SetSharedMesh(m_quad);
        MeshRenderer* r = go->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(std::move(m));
        return r;
    }
    // One mesh for all quads of a test, so that those with the same material can be drawn in one
    // batch.
    std::shared_ptr<Mesh> m_quad = Mesh::CreateQuad();
};

} // namespace engine::test
