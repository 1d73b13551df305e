/*
 * Fills the given world with three objects: a camera, a tilted quad and a title. The world creates
 * and keeps them; the pointers here serve only to configure each one, and calling it twice would
 * add a second set.
 */
#include "engine/app/DemoScene.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"

namespace engine {

void BuildDemoScene(World& world) {
    GameObject* camGo = world.CreateGameObject("Main Camera");
    camGo->SetTag("MainCamera");
    // The quad and the title both lie at z = 0, ten units from the camera along z.
    camGo->GetTransform().SetPosition({0, 0, -10});
    Camera* cam = camGo->AddComponent<Camera>();
    cam->backgroundColor = {0.12f, 0.45f, 0.75f, 1};

    GameObject* quad = world.CreateGameObject("Quad");
    // Only x and y are stretched, as the quad is flat; the tilt is 15 degrees about z.
    quad->GetTransform().SetLocalScale({3, 3, 1});
    quad->GetTransform().SetEulerAngles({0, 0, 15});
    quad->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::CreateQuad());
    quad->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create(ShaderKind::UnlitColor, {1.0f, 0.55f, 0.1f, 1}));

    GameObject* title = world.CreateGameObject("Title");
    title->GetTransform().SetPosition({0, 3, 0});
    TextMesh* text = title->AddComponent<TextMesh>();
    text->text = "Fruit Derby";
    text->anchor = TextAnchor::MiddleCenter;
    text->alignment = TextAlignment::Center;
    text->color = Color::Yellow();
}

} // namespace engine
