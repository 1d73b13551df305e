// What scene files may say about the engine's own components: every class with the fields that
// configure it. Run-time state (velocities, play positions, live particles) is left out, so a
// clone starts from its original's settings rather than from the middle of its life.
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/effects/ParticleEmitter.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/render/effects/TrailRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/EngineResources.h"

namespace engine {

namespace {

// The order here is the order in which constraints are written. Combined flags are left out
// because the bit test in ConstraintList would match one of them as soon as a single axis of it is
// frozen.
constexpr RigidbodyConstraints kSingleConstraints[] = {kFreezePositionX, kFreezePositionY, kFreezePositionZ,
                                                       kFreezeRotationX, kFreezeRotationY, kFreezeRotationZ};

/// Constraints are written as the list of single axes frozen, and read as any named flags.
std::vector<RigidbodyConstraints> ConstraintList(const Rigidbody& b) {
    // With Y position and X rotation frozen, the result is kFreezePositionY followed by
    // kFreezeRotationX. A body without constraints gives an empty list, which SetConstraintList
    // turns back into kConstraintsNone.
    std::vector<RigidbodyConstraints> out;
    for (RigidbodyConstraints c : kSingleConstraints)
        if (b.GetConstraints() & c) out.push_back(c);
    return out;
}

// Replaces the whole mask instead of adding to it, so an empty list in a file clears constraints
// that a template had set up in code or defaults. Repeated or overlapping names change nothing,
// because the flags are joined with OR.
void SetConstraintList(Rigidbody& b, const std::vector<RigidbodyConstraints>& list) {
    std::uint32_t mask = kConstraintsNone;
    for (RigidbodyConstraints c : list) mask |= c;
    b.SetConstraints(mask);
}

/// Every renderer holds its shared materials the same way.
template <class R>
TypeBuilder<R>& Materials(TypeBuilder<R>& b) {
    // Hands back the builder for R, so that the caller can go on chaining R's own fields. The list
    // is passed to the renderer whole, in one call: a file that gives "materials" must name all of
    // them, not just the ones to add.
    return b.Property("materials", &Renderer::GetSharedMaterials,
                      [](R& r, const std::vector<std::shared_ptr<Material>>& ms) { r.SetSharedMaterials(ms); });
}

// Describes the value types that component fields below are made of. The strings are the spellings
// used in content, so renaming one makes files with the old spelling unreadable, even though the
// code still compiles.
void RegisterEnums(ComponentRegistry& r) {
    // The last three names are shorthand for reading. ConstraintList writes single axes, so a body
    // read with "FreezePosition" is written back with the three position axes listed one by one.
    r.RegisterEnum<RigidbodyConstraints>("RigidbodyConstraints",
                                         {{"FreezePositionX", kFreezePositionX},
                                          {"FreezePositionY", kFreezePositionY},
                                          {"FreezePositionZ", kFreezePositionZ},
                                          {"FreezeRotationX", kFreezeRotationX},
                                          {"FreezeRotationY", kFreezeRotationY},
                                          {"FreezeRotationZ", kFreezeRotationZ},
                                          {"FreezePosition", kFreezePosition},
                                          {"FreezeRotation", kFreezeRotation},
                                          {"FreezeAll", kFreezeAll}});
    // An enumerator added to CameraClearFlags needs an entry here before content can name it; the
    // same goes for the other enums in this function.
    r.RegisterEnum<CameraClearFlags>("CameraClearFlags", {{"Skybox", CameraClearFlags::Skybox},
                                                          {"SolidColor", CameraClearFlags::SolidColor},
                                                          {"Depth", CameraClearFlags::Depth},
                                                          {"Nothing", CameraClearFlags::Nothing}});
    r.RegisterEnum<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                              {"UpperCenter", TextAnchor::UpperCenter},
                                              {"UpperRight", TextAnchor::UpperRight},
                                              {"MiddleLeft", TextAnchor::MiddleLeft},
                                              {"MiddleCenter", TextAnchor::MiddleCenter},
                                              {"MiddleRight", TextAnchor::MiddleRight},
                                              {"LowerLeft", TextAnchor::LowerLeft},
                                              {"LowerCenter", TextAnchor::LowerCenter},
                                              {"LowerRight", TextAnchor::LowerRight}});
    r.RegisterEnum<TextAlignment>("TextAlignment", {{"Left", TextAlignment::Left},
                                                    {"Center", TextAlignment::Center},
                                                    {"Right", TextAlignment::Right}});
    // One description serves both the camera's "rect" and the sprite's "spriteRect", so a change
    // to these keys affects both.
    r.RegisterStruct<Rect>("Rect")
        .Field("x", &Rect::x)
        .Field("y", &Rect::y)
        .Field("width", &Rect::width)
        .Field("height", &Rect::height);
}

// Everything here is a Property, so values read from a file pass through the same setters that
// other code calls, instead of being written straight into members.
void RegisterPhysics(ComponentRegistry& r) {
    // The chain order is not the order of reading: ResolveFields follows the sorted keys of the
    // file, so "angularDrag" and "constraints" are set before "mass". For constraints, two free
    // functions act as getter and setter, since the stored mask has to be turned into a list and
    // back.
    r.Register<Rigidbody>("Rigidbody")
        .Property("mass", &Rigidbody::GetMass, &Rigidbody::SetMass)
        .Property("drag", &Rigidbody::GetDrag, &Rigidbody::SetDrag)
        .Property("angularDrag", &Rigidbody::GetAngularDrag, &Rigidbody::SetAngularDrag)
        .Property("useGravity", &Rigidbody::GetUseGravity, &Rigidbody::SetUseGravity)
        .Property("isKinematic", &Rigidbody::IsKinematic, &Rigidbody::SetKinematic)
        .Property("constraints", &ConstraintList, &SetConstraintList)
        .Property("maxAngularVelocity", &Rigidbody::GetMaxAngularVelocity, &Rigidbody::SetMaxAngularVelocity);
    // "isTrigger" and "center" belong to Collider but are listed again for each shape. A setting
    // added to Collider must therefore be added to both registrations, or content can set it on
    // one shape and gets an unknown field error on the other.
    r.Register<BoxCollider>("BoxCollider")
        .Property("isTrigger", &Collider::IsTrigger, &Collider::SetTrigger)
        .Property("center", &Collider::GetCenter, &Collider::SetCenter)
        .Property("size", &BoxCollider::GetSize, &BoxCollider::SetSize);
    r.Register<SphereCollider>("SphereCollider")
        .Property("isTrigger", &Collider::IsTrigger, &Collider::SetTrigger)
        .Property("center", &Collider::GetCenter, &Collider::SetCenter)
        .Property("radius", &SphereCollider::GetRadius, &SphereCollider::SetRadius);
}

void RegisterAudio(ComponentRegistry& r) {
    // Only "playOnAwake" is read straight into its member; the other six values go through
    // setters. Whether the source is playing is not listed, so a copy carries the settings alone.
    r.Register<AudioSource>("AudioSource")
        .Property("clip", &AudioSource::clip, &AudioSource::SetClip)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Property("volume", &AudioSource::volume, &AudioSource::SetVolume)
        .Property("pitch", &AudioSource::pitch, &AudioSource::SetPitch)
        .Property("loop", &AudioSource::loop, &AudioSource::SetLoop)
        .Property("mute", &AudioSource::mute, &AudioSource::SetMute)
        .Property("spatial", &AudioSource::spatial, &AudioSource::SetSpatial);
    // Its volume and pause belong to the whole world, not to the component.
    r.Register<AudioListener>("AudioListener");
}

void RegisterRender(ComponentRegistry& r) {
    // "rect" is the one value with accessors; the others are plain members. "orthographicSize" and
    // "fieldOfView" are both written whatever `orthographic` says, so a copy also keeps the
    // setting that its current projection does not use.
    r.Register<Camera>("Camera")
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("depth", &Camera::depth)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Property("rect", &Camera::GetRect, &Camera::SetRect);
    // The mesh travels inside a MeshName, so the reading and writing follow that type and not the
    // bare mesh handle. The two lambdas only wrap and unwrap it.
    r.Register<MeshFilter>("MeshFilter")
        .Property(
            "mesh", [](const MeshFilter& f) { return MeshName{f.GetSharedMesh()}; },
            [](MeshFilter& f, const MeshName& m) { f.SetSharedMesh(m.mesh); });
    // Materials takes its builder by non-const reference, so the builder gets a variable first.
    // The materials are all that is registered for this class; the mesh itself is set on the
    // MeshFilter.
    auto mesh = r.Register<MeshRenderer>("MeshRenderer");
    Materials(mesh);
    // The sprite's rectangle is read before its texture (file keys come in name order), and a
    // texture set over a rectangle keeps it; with no rectangle the whole texture is shown.
    auto sprite = r.Register<SpriteRenderer>("SpriteRenderer");
    // SetSprite takes texture and rectangle together, so each setter passes on the current value
    // of the other. With a rectangle 32 wide and 16 high, "spriteRect" is set first beside the
    // present texture, then "texture" arrives and is passed with that same 32 by 16. Renaming a
    // key so that the texture sorts first would reverse these steps.
    Materials(sprite)
        .Property("texture", &SpriteRenderer::GetTexture,
                  [](SpriteRenderer& s, const std::shared_ptr<Texture2D>& t) { s.SetSprite(t, s.GetSpriteRect()); })
        .Property("spriteRect", &SpriteRenderer::GetSpriteRect,
                  [](SpriteRenderer& s, const Rect& px) { s.SetSprite(s.GetTexture(), px); })
        .Field("color", &SpriteRenderer::color)
        .Field("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit)
        .Field("pivot", &SpriteRenderer::pivot)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY);
    auto text = r.Register<TextMesh>("TextMesh");
    // Apart from the materials these are plain members with no setter to run, so the sorted order
    // of the keys has no effect on the result.
    Materials(text)
        .Field("text", &TextMesh::text)
        .Field("font", &TextMesh::font)
        .Field("fontSize", &TextMesh::fontSize)
        .Field("characterSize", &TextMesh::characterSize)
        .Field("lineSpacing", &TextMesh::lineSpacing)
        .Field("anchor", &TextMesh::anchor)
        .Field("alignment", &TextMesh::alignment)
        .Field("color", &TextMesh::color);
}

void RegisterEffects(ComponentRegistry& r) {
    // Plain members throughout, stored as read. Each one is also written by WriteNode, so a
    // setting added to the class but not listed here is lost in a clone, which then has the
    // default of a new component.
    r.Register<ParticleSystem>("ParticleSystem")
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("loop", &ParticleSystem::loop)
        .Field("duration", &ParticleSystem::duration)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("emissionRate", &ParticleSystem::emissionRate)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("shapeAngle", &ParticleSystem::shapeAngle);
    // The two ends of a range are separate keys, and "maxSize" is read before "minSize". As plain
    // members they are stored without comparing one to the other, so a new minimum is never
    // measured against an old maximum during loading.
    r.Register<ParticleEmitter>("ParticleEmitter")
        .Field("emit", &ParticleEmitter::emit)
        .Field("minSize", &ParticleEmitter::minSize)
        .Field("maxSize", &ParticleEmitter::maxSize)
        .Field("minEnergy", &ParticleEmitter::minEnergy)
        .Field("maxEnergy", &ParticleEmitter::maxEnergy)
        .Field("minEmission", &ParticleEmitter::minEmission)
        .Field("maxEmission", &ParticleEmitter::maxEmission)
        .Field("worldVelocity", &ParticleEmitter::worldVelocity)
        .Field("localVelocity", &ParticleEmitter::localVelocity)
        .Field("rndVelocity", &ParticleEmitter::rndVelocity)
        .Field("color", &ParticleEmitter::color);
    // Holds the settings of a trail, not the points it has laid down so far.
    r.Register<TrailRenderer>("TrailRenderer")
        .Field("time", &TrailRenderer::time)
        .Field("startWidth", &TrailRenderer::startWidth)
        .Field("endWidth", &TrailRenderer::endWidth)
        .Field("startColor", &TrailRenderer::startColor)
        .Field("endColor", &TrailRenderer::endColor)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance);
}

void RegisterAnim(ComponentRegistry& r) {
    // In name order "clip" is set before "clips", so SetClips runs on a component whose `clip`
    // already has its value from the file. A change to that setter has to respect this.
    r.Register<Animation>("Animation")
        .Field("clip", &Animation::clip)
        .Field("playAutomatically", &Animation::playAutomatically)
        .Field("speed", &Animation::speed)
        .Property("clips", &Animation::GetClips, &Animation::SetClips);
}

} // namespace

// Has to run before the first file is read, because ReadComponent looks types up by name and fails
// on one it does not find. WriteNode needs the same entries to copy live objects.
void RegisterEngineComponents(ComponentRegistry& registry) {
    // Known by name so that references and clones can name it; content sets it through the
    // object's own position, rotation and scale, never as a listed component.
    registry.Register<Transform>("Transform");
    // Enums and Rect go first, ahead of the component types whose fields use them.
    RegisterEnums(registry);
    // A new engine component belongs in one of these groups. Until it is registered, files cannot
    // list it and a clone leaves it out with a warning.
    RegisterPhysics(registry);
    RegisterAudio(registry);
    RegisterRender(registry);
    RegisterEffects(registry);
    RegisterAnim(registry);
}

} // namespace engine
