/*
 * Turns the parts of an assembled character into coloured boxes and gives it an idle animation.
 * The service calls DressPlaceholderCharacter through the dresser set by UsePlaceholderLook. It
 * visits direct children carrying a CharacterPart, sizes each box by category and colours it from
 * a hash of the element, then builds the clip from where the parts stand at that moment.
 */
#include "engine/app/PlaceholderCharacters.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/EngineResources.h"
#include "engine/services/CharacterAssemblyService.h"
#include "engine/services/CharacterPart.h"

namespace engine {

namespace {

constexpr float kBobHeight = 0.04f;
constexpr float kBobSeconds = 1.2f;

// Box sizes round the places the assembler puts each kind of part.
Vector3 BoxSize(std::string_view category) {
    if (category.empty()) return {0.6f, 1.6f, 0.4f}; // the body, feet to crown
    if (category == "hair") return {0.5f, 0.2f, 0.5f};
    if (category == "gloves") return {0.8f, 0.2f, 0.2f};
    if (category == "shorts") return {0.64f, 0.4f, 0.44f};
    return {0.3f, 0.3f, 0.3f};
}

// Converts a hue in [0, 1) to RGB at fixed saturation and brightness. The hue picks one of six
// sectors and f is the place within it: 0.5 gives h = 3, sector 3 with f = 0, and so {0.36, 0.9,
// 0.9}.
Color FromHue(float hue) {
    const float s = 0.6f, v = 0.9f;
    const float h = hue * 6.0f;
    const int i = int(h) % 6;
    const float f = h - std::floor(h);
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0: return {v, t, p};
        case 1: return {q, v, p};
        case 2: return {p, v, t};
        case 3: return {p, q, v};
        case 4: return {t, p, v};
        default: return {v, p, q};
    }
}

AnimationClip IdleClip(GameObject& character) {
    AnimationClip idle("idle", WrapMode::Loop);
    Transform& t = character.GetTransform();
    for (int i = 0; i < t.GetChildCount(); ++i) {
        Transform* part = t.GetChild(i);
        if (!part->GetGameObject().GetComponent<CharacterPart>()) continue;
        // Curves write absolute positions, so the bob is built on each part's own height. A part
        // at y = 1 goes to 1.04 at 0.6 seconds and back to 1 at 1.2; equal end values keep the
        // loop from jumping.
        const float y = part->GetLocalPosition().y;
        // The child's name is the binding's path, so renaming a part later leaves its curve with
        // nothing to drive.
        idle.SetCurve(part->GetGameObject().GetName(), AnimatedProperty::LocalPositionY,
                      AnimationCurve({{0, y}, {kBobSeconds / 2, y + kBobHeight}, {kBobSeconds, y}}));
    }
    // Gives the clip its full length even when no child is a part and there are no curves to
    // measure.
    idle.SetLength(kBobSeconds);
    return idle;
}

} // namespace

Color PlaceholderColor(std::string_view element) {
    std::uint32_t h = 2166136261u; // FNV-1a: the same on every build, unlike std::hash
    // Unsigned arithmetic wraps at 32 bits, which the hash relies on.
    for (unsigned char c : element) h = (h ^ c) * 16777619u;
    return FromHue(float(h % 360u) / 360.0f);
}

void DressPlaceholderCharacter(GameObject& character) {
    std::shared_ptr<Mesh> cube; // one box shared by the parts dressed now
    Transform& t = character.GetTransform();
    for (int i = 0; i < t.GetChildCount(); ++i) {
        GameObject& go = t.GetChild(i)->GetGameObject();
        const CharacterPart* part = go.GetComponent<CharacterPart>();
        // Skipping parts that already have a renderer lets this run again on the same character
        // and dress just the new ones.
        if (!part || go.GetComponent<MeshRenderer>()) continue;
        // Made at the first part that needs it, so a call with nothing to dress creates no mesh.
        if (!cube) cube = CreateBuiltinMesh("Cube");
        go.GetTransform().SetLocalScale(BoxSize(part->category));
        go.AddComponent<MeshFilter>()->SetSharedMesh(cube);
        go.AddComponent<MeshRenderer>()->SetSharedMaterial(
            Material::Create(ShaderKind::UnlitColor, PlaceholderColor(part->element)));
    }
    // An Animation already there is left with its clips and play state, so its idle curves keep
    // the heights they were built from.
    if (character.GetComponent<Animation>()) return;
    auto* anim = character.AddComponent<Animation>();
    anim->playAutomatically = false; // shown still until someone plays it
    anim->clip = "idle";
    anim->AddClip(IdleClip(character));
}

void UsePlaceholderLook(CharacterAssemblyService& service) { service.SetDresser(&DressPlaceholderCharacter); }

} // namespace engine
