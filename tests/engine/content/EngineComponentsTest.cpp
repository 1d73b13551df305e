// Every engine component as a scene file holds it: each configuration field, set away from its
// default, arrives on the loaded component and survives a clone (which goes through the fields'
// write side and back).
#include <functional>
#include <map>
#include <set>

#include <gtest/gtest.h>
#include <sndfile.h>
#include <stb_image_write.h>

#include "ContentTestSupport.h"
#include "engine/anim/Animation.h"
#include "engine/app/QuitOnBackKey.h"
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

using namespace contenttest;

namespace {

// Checks that component values written in scene JSON reach the live components and survive
// cloning. One big scene gives values to the components' registered fields, and a table pairs each
// component and field with an assertion; the first test holds both against the type registry so
// that they cannot drift apart. The next test writes the resource files, loads the scene, runs the
// table on the loaded objects, clones them and runs it again on the copies. The remaining tests
// use small scenes for constraint flags, rejected values and mesh sharing.
constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// One object per component class (the colliders share the body's), every field away from its default.
constexpr const char* kEveryComponent = R"({"objects": [
  {"name": "Body", "components": [
    {"type": "Rigidbody", "mass": 2.5, "drag": 0.5, "angularDrag": 0.25, "useGravity": false, "isKinematic": true,
     "constraints": ["FreezePositionY", "FreezeRotation"], "maxAngularVelocity": 12.5},
    {"type": "BoxCollider", "isTrigger": true, "center": [0, 1, 0], "size": [2, 3, 4]}]},
  {"name": "Ball", "components": [
    {"type": "SphereCollider", "isTrigger": true, "center": [0, 0, 1], "radius": 1.5}]},
  {"name": "Speaker", "components": [
    {"type": "AudioSource", "clip": "resources/sounds/beep", "playOnAwake": false, "volume": 0.25, "pitch": 1.5,
     "loop": true, "mute": true, "spatial": true}]},
  {"name": "Ears", "components": [{"type": "AudioListener", "enabled": false}]},
  {"name": "Cam", "components": [
    {"type": "Camera", "orthographic": true, "orthographicSize": 7, "fieldOfView": 45, "nearClipPlane": 0.5,
     "farClipPlane": 250, "cullingMask": 5, "depth": 2, "clearFlags": "Depth", "backgroundColor": [0.1, 0.2, 0.3, 0.4],
     "rect": {"x": 0.1, "y": 0.2, "width": 0.5, "height": 0.6}}]},
  {"name": "Box", "components": [
    {"type": "MeshFilter", "mesh": "Cube"},
    {"type": "MeshRenderer", "materials": ["resources/materials/red", "resources/materials/glow"]}]},
  {"name": "Sprite", "components": [
    {"type": "SpriteRenderer", "materials": ["resources/materials/glow"], "texture": "resources/textures/dot",
     "spriteRect": {"x": 1, "y": 0, "width": 2, "height": 3}, "color": [0.5, 0.5, 1, 1], "pixelsPerUnit": 32,
     "pivot": [0, 1], "flipX": true, "flipY": true}]},
  {"name": "Label", "components": [
    {"type": "TextMesh", "materials": ["resources/materials/red"], "text": "Play ball", "font": "resources/fonts/sans",
     "fontSize": 24, "characterSize": 0.5, "lineSpacing": 1.25, "anchor": "LowerRight", "alignment": "Right",
     "color": [1, 0, 0, 1]}]},
  {"name": "Sparks", "components": [
    {"type": "ParticleSystem", "playOnAwake": false, "loop": false, "duration": 2, "startLifetime": 1.5,
     "startSpeed": 3, "startSize": 0.25, "startColor": [1, 0.5, 0, 1], "emissionRate": 40, "maxParticles": 64,
     "gravityModifier": 0.5, "shapeAngle": 10}]},
  {"name": "OldSparks", "components": [
    {"type": "ParticleEmitter", "emit": false, "minSize": 0.2, "maxSize": 0.4, "minEnergy": 1, "maxEnergy": 2,
     "minEmission": 5, "maxEmission": 9, "worldVelocity": [0, 1, 0], "localVelocity": [0, 0, 2],
     "rndVelocity": [0.5, 0.5, 0.5], "color": [0, 1, 0, 0.5]}]},
  {"name": "Trail", "components": [
    {"type": "TrailRenderer", "time": 0.75, "startWidth": 0.3, "endWidth": 0.1, "startColor": [1, 1, 0, 1],
     "endColor": [1, 0, 0, 0.5], "minVertexDistance": 0.05}]},
  {"name": "Dancer", "components": [
    {"type": "Animation", "clip": "wave", "playAutomatically": false, "speed": 2, "clips": ["resources/anims/wave"]}]},
  {"name": "Quitter", "components": [{"type": "QuitOnBackKey"}]}
]})";

// One row of the table. The component string is the registered type name, which also finds the
// carrying object in the scene; the field string is the registered field name, or empty for a
// component that registers no fields.
struct FieldCheck {
    const char* component;
    const char* field;
    std::function<void(GameObject&)> check;
};

/// Only called once RunChecks has seen the component on the object.
template <class T>
T& C(GameObject& go) {
    return *go.GetComponent<T>();
}

// Compares each channel within an absolute 1e-6, which leaves room for rounding in decimal values
// such as 0.1 and 0.3.
void ExpectColor(const Color& got, const Color& want) {
    EXPECT_NEAR(got.r, want.r, 1e-6f);
    EXPECT_NEAR(got.g, want.g, 1e-6f);
    EXPECT_NEAR(got.b, want.b, 1e-6f);
    EXPECT_NEAR(got.a, want.a, 1e-6f);
}

// Compares each axis by EXPECT_FLOAT_EQ, which allows a few units in the last place, so the
// tolerance scales with the value.
void ExpectVec(const Vector3& got, const Vector3& want) {
    EXPECT_FLOAT_EQ(got.x, want.x);
    EXPECT_FLOAT_EQ(got.y, want.y);
    EXPECT_FLOAT_EQ(got.z, want.z);
}

// Lists material names in slot order. An empty slot becomes "(none)" instead of being skipped, so
// a lost material shows up as a readable mismatch and the later slots keep their positions.
std::vector<std::string> MaterialNames(const Renderer& r) {
    std::vector<std::string> out;
    for (const auto& m : r.GetSharedMaterials()) out.push_back(m ? m->GetName() : "(none)");
    return out;
}

// The table is built once, on the first call, and shared by the tests that walk it. Adding a
// registered field to a component means adding a value to kEveryComponent and a row here; the
// registry test fails if either is absent.
const std::vector<FieldCheck>& Checks() {
    static const std::vector<FieldCheck> kChecks = {
        {"Rigidbody", "mass", [](GameObject& g) { EXPECT_FLOAT_EQ(C<Rigidbody>(g).GetMass(), 2.5f); }},
        {"Rigidbody", "drag", [](GameObject& g) { EXPECT_FLOAT_EQ(C<Rigidbody>(g).GetDrag(), 0.5f); }},
        {"Rigidbody", "angularDrag", [](GameObject& g) { EXPECT_FLOAT_EQ(C<Rigidbody>(g).GetAngularDrag(), 0.25f); }},
        {"Rigidbody", "useGravity", [](GameObject& g) { EXPECT_FALSE(C<Rigidbody>(g).GetUseGravity()); }},
        {"Rigidbody", "isKinematic", [](GameObject& g) { EXPECT_TRUE(C<Rigidbody>(g).IsKinematic()); }},
        {"Rigidbody", "constraints",
         [](GameObject& g) { EXPECT_EQ(C<Rigidbody>(g).GetConstraints(), std::uint32_t(kFreezePositionY | kFreezeRotation)); }},
        {"Rigidbody", "maxAngularVelocity",
         [](GameObject& g) { EXPECT_FLOAT_EQ(C<Rigidbody>(g).GetMaxAngularVelocity(), 12.5f); }},
        {"BoxCollider", "isTrigger", [](GameObject& g) { EXPECT_TRUE(C<BoxCollider>(g).IsTrigger()); }},
        {"BoxCollider", "center", [](GameObject& g) { ExpectVec(C<BoxCollider>(g).GetCenter(), {0, 1, 0}); }},
        {"BoxCollider", "size", [](GameObject& g) { ExpectVec(C<BoxCollider>(g).GetSize(), {2, 3, 4}); }},
        {"SphereCollider", "isTrigger", [](GameObject& g) { EXPECT_TRUE(C<SphereCollider>(g).IsTrigger()); }},
        {"SphereCollider", "center", [](GameObject& g) { ExpectVec(C<SphereCollider>(g).GetCenter(), {0, 0, 1}); }},
        {"SphereCollider", "radius", [](GameObject& g) { EXPECT_FLOAT_EQ(C<SphereCollider>(g).GetRadius(), 1.5f); }},
        {"AudioSource", "clip",
         [](GameObject& g) {
             // A fatal assertion inside a lambda leaves only that lambda: it guards the
             // dereferences below it, while RunChecks goes on to the next row.
             ASSERT_TRUE(C<AudioSource>(g).clip());
             EXPECT_EQ(C<AudioSource>(g).clip()->name(), "beep");
             // Must match the sample count that WriteResources puts into beep.wav; 2205 samples at
             // 22050 Hz last 0.1 seconds.
             EXPECT_EQ(C<AudioSource>(g).clip()->samples(), 2205);
         }},
        {"AudioSource", "playOnAwake", [](GameObject& g) { EXPECT_FALSE(C<AudioSource>(g).playOnAwake); }},
        {"AudioSource", "volume", [](GameObject& g) { EXPECT_FLOAT_EQ(C<AudioSource>(g).volume(), 0.25f); }},
        {"AudioSource", "pitch", [](GameObject& g) { EXPECT_FLOAT_EQ(C<AudioSource>(g).pitch(), 1.5f); }},
        {"AudioSource", "loop", [](GameObject& g) { EXPECT_TRUE(C<AudioSource>(g).loop()); }},
        {"AudioSource", "mute", [](GameObject& g) { EXPECT_TRUE(C<AudioSource>(g).mute()); }},
        {"AudioSource", "spatial", [](GameObject& g) { EXPECT_TRUE(C<AudioSource>(g).spatial()); }},
        {"AudioListener", "", [](GameObject& g) { EXPECT_FALSE(C<AudioListener>(g).IsEnabled()); }},
        {"Camera", "orthographic", [](GameObject& g) { EXPECT_TRUE(C<Camera>(g).orthographic); }},
        {"Camera", "orthographicSize", [](GameObject& g) { EXPECT_FLOAT_EQ(C<Camera>(g).orthographicSize, 7); }},
        {"Camera", "fieldOfView", [](GameObject& g) { EXPECT_FLOAT_EQ(C<Camera>(g).fieldOfView, 45); }},
        {"Camera", "nearClipPlane", [](GameObject& g) { EXPECT_FLOAT_EQ(C<Camera>(g).nearClipPlane, 0.5f); }},
        {"Camera", "farClipPlane", [](GameObject& g) { EXPECT_FLOAT_EQ(C<Camera>(g).farClipPlane, 250); }},
        {"Camera", "cullingMask", [](GameObject& g) { EXPECT_EQ(C<Camera>(g).cullingMask, 5u); }},
        {"Camera", "depth", [](GameObject& g) { EXPECT_FLOAT_EQ(C<Camera>(g).depth, 2); }},
        {"Camera", "clearFlags", [](GameObject& g) { EXPECT_EQ(C<Camera>(g).clearFlags, CameraClearFlags::Depth); }},
        {"Camera", "backgroundColor", [](GameObject& g) { ExpectColor(C<Camera>(g).backgroundColor, {0.1f, 0.2f, 0.3f, 0.4f}); }},
        {"Camera", "rect", [](GameObject& g) { EXPECT_EQ(C<Camera>(g).GetRect(), Rect(0.1f, 0.2f, 0.5f, 0.6f)); }},
        {"MeshFilter", "mesh",
         [](GameObject& g) {
             ASSERT_TRUE(C<MeshFilter>(g).GetSharedMesh());
             EXPECT_EQ(C<MeshFilter>(g).GetSharedMesh()->GetName(), "Cube");
             // A cube of 6 faces with 4 vertices each has 24; sharing the corners between faces
             // would give 8.
             EXPECT_EQ(C<MeshFilter>(g).GetSharedMesh()->GetVertexCount(), 24);
         }},
        {"MeshRenderer", "materials",
         [](GameObject& g) { EXPECT_EQ(MaterialNames(C<MeshRenderer>(g)), (Lines{"red", "glow"})); }},
        {"SpriteRenderer", "materials", [](GameObject& g) { EXPECT_EQ(MaterialNames(C<SpriteRenderer>(g)), (Lines{"glow"})); }},
        {"SpriteRenderer", "texture",
         [](GameObject& g) {
             ASSERT_TRUE(C<SpriteRenderer>(g).GetTexture());
             // The expected name is the file name without folder or extension:
             // resources/textures/dot.png gives "dot".
             EXPECT_EQ(C<SpriteRenderer>(g).GetTexture()->GetName(), "dot");
         }},
        {"SpriteRenderer", "spriteRect", [](GameObject& g) { EXPECT_EQ(C<SpriteRenderer>(g).GetSpriteRect(), Rect(1, 0, 2, 3)); }},
        {"SpriteRenderer", "color", [](GameObject& g) { ExpectColor(C<SpriteRenderer>(g).color, {0.5f, 0.5f, 1, 1}); }},
        {"SpriteRenderer", "pixelsPerUnit", [](GameObject& g) { EXPECT_FLOAT_EQ(C<SpriteRenderer>(g).pixelsPerUnit, 32); }},
        {"SpriteRenderer", "pivot", [](GameObject& g) { EXPECT_EQ(C<SpriteRenderer>(g).pivot, Vector2(0, 1)); }},
        {"SpriteRenderer", "flipX", [](GameObject& g) { EXPECT_TRUE(C<SpriteRenderer>(g).flipX); }},
        {"SpriteRenderer", "flipY", [](GameObject& g) { EXPECT_TRUE(C<SpriteRenderer>(g).flipY); }},
        {"TextMesh", "materials", [](GameObject& g) { EXPECT_EQ(MaterialNames(C<TextMesh>(g)), (Lines{"red"})); }},
        {"TextMesh", "text", [](GameObject& g) { EXPECT_EQ(C<TextMesh>(g).text, "Play ball"); }},
        {"TextMesh", "font",
         [](GameObject& g) {
             ASSERT_TRUE(C<TextMesh>(g).font);
             EXPECT_EQ(C<TextMesh>(g).font->GetName(), "sans");
         }},
        {"TextMesh", "fontSize", [](GameObject& g) { EXPECT_EQ(C<TextMesh>(g).fontSize, 24); }},
        {"TextMesh", "characterSize", [](GameObject& g) { EXPECT_FLOAT_EQ(C<TextMesh>(g).characterSize, 0.5f); }},
        {"TextMesh", "lineSpacing", [](GameObject& g) { EXPECT_FLOAT_EQ(C<TextMesh>(g).lineSpacing, 1.25f); }},
        {"TextMesh", "anchor", [](GameObject& g) { EXPECT_EQ(C<TextMesh>(g).anchor, TextAnchor::LowerRight); }},
        {"TextMesh", "alignment", [](GameObject& g) { EXPECT_EQ(C<TextMesh>(g).alignment, TextAlignment::Right); }},
        {"TextMesh", "color", [](GameObject& g) { ExpectColor(C<TextMesh>(g).color, {1, 0, 0, 1}); }},
        {"ParticleSystem", "playOnAwake", [](GameObject& g) { EXPECT_FALSE(C<ParticleSystem>(g).playOnAwake); }},
        {"ParticleSystem", "loop", [](GameObject& g) { EXPECT_FALSE(C<ParticleSystem>(g).loop); }},
        {"ParticleSystem", "duration", [](GameObject& g) { EXPECT_FLOAT_EQ(C<ParticleSystem>(g).duration, 2); }},
        {"ParticleSystem", "startLifetime", [](GameObject& g) { EXPECT_FLOAT_EQ(C<ParticleSystem>(g).startLifetime, 1.5f); }},
        {"ParticleSystem", "startSpeed", [](GameObject& g) { EXPECT_FLOAT_EQ(C<ParticleSystem>(g).startSpeed, 3); }},
        {"ParticleSystem", "startSize", [](GameObject& g) { EXPECT_FLOAT_EQ(C<ParticleSystem>(g).startSize, 0.25f); }},
        {"ParticleSystem", "startColor", [](GameObject& g) { ExpectColor(C<ParticleSystem>(g).startColor, {1, 0.5f, 0, 1}); }},
        {"ParticleSystem", "emissionRate", [](GameObject& g) { EXPECT_FLOAT_EQ(C<ParticleSystem>(g).emissionRate, 40); }},
        {"ParticleSystem", "maxParticles", [](GameObject& g) { EXPECT_EQ(C<ParticleSystem>(g).maxParticles, 64); }},
        {"ParticleSystem", "gravityModifier", [](GameObject& g) { EXPECT_FLOAT_EQ(C<ParticleSystem>(g).gravityModifier, 0.5f); }},
        {"ParticleSystem", "shapeAngle", [](GameObject& g) { EXPECT_FLOAT_EQ(C<ParticleSystem>(g).shapeAngle, 10); }},
        {"ParticleEmitter", "emit", [](GameObject& g) { EXPECT_FALSE(C<ParticleEmitter>(g).emit); }},
        {"ParticleEmitter", "minSize", [](GameObject& g) { EXPECT_FLOAT_EQ(C<ParticleEmitter>(g).minSize, 0.2f); }},
        {"ParticleEmitter", "maxSize", [](GameObject& g) { EXPECT_FLOAT_EQ(C<ParticleEmitter>(g).maxSize, 0.4f); }},
        {"ParticleEmitter", "minEnergy", [](GameObject& g) { EXPECT_FLOAT_EQ(C<ParticleEmitter>(g).minEnergy, 1); }},
        {"ParticleEmitter", "maxEnergy", [](GameObject& g) { EXPECT_FLOAT_EQ(C<ParticleEmitter>(g).maxEnergy, 2); }},
        {"ParticleEmitter", "minEmission", [](GameObject& g) { EXPECT_FLOAT_EQ(C<ParticleEmitter>(g).minEmission, 5); }},
        {"ParticleEmitter", "maxEmission", [](GameObject& g) { EXPECT_FLOAT_EQ(C<ParticleEmitter>(g).maxEmission, 9); }},
        {"ParticleEmitter", "worldVelocity", [](GameObject& g) { ExpectVec(C<ParticleEmitter>(g).worldVelocity, {0, 1, 0}); }},
        {"ParticleEmitter", "localVelocity", [](GameObject& g) { ExpectVec(C<ParticleEmitter>(g).localVelocity, {0, 0, 2}); }},
        {"ParticleEmitter", "rndVelocity",
         [](GameObject& g) { ExpectVec(C<ParticleEmitter>(g).rndVelocity, {0.5f, 0.5f, 0.5f}); }},
        {"ParticleEmitter", "color", [](GameObject& g) { ExpectColor(C<ParticleEmitter>(g).color, {0, 1, 0, 0.5f}); }},
        {"TrailRenderer", "time", [](GameObject& g) { EXPECT_FLOAT_EQ(C<TrailRenderer>(g).time, 0.75f); }},
        {"TrailRenderer", "startWidth", [](GameObject& g) { EXPECT_FLOAT_EQ(C<TrailRenderer>(g).startWidth, 0.3f); }},
        {"TrailRenderer", "endWidth", [](GameObject& g) { EXPECT_FLOAT_EQ(C<TrailRenderer>(g).endWidth, 0.1f); }},
        {"TrailRenderer", "startColor", [](GameObject& g) { ExpectColor(C<TrailRenderer>(g).startColor, {1, 1, 0, 1}); }},
        {"TrailRenderer", "endColor", [](GameObject& g) { ExpectColor(C<TrailRenderer>(g).endColor, {1, 0, 0, 0.5f}); }},
        {"TrailRenderer", "minVertexDistance",
         [](GameObject& g) { EXPECT_FLOAT_EQ(C<TrailRenderer>(g).minVertexDistance, 0.05f); }},
        {"Animation", "clip", [](GameObject& g) { EXPECT_EQ(C<Animation>(g).clip, "wave"); }},
        {"Animation", "playAutomatically", [](GameObject& g) { EXPECT_FALSE(C<Animation>(g).playAutomatically); }},
        {"Animation", "speed", [](GameObject& g) { EXPECT_FLOAT_EQ(C<Animation>(g).speed, 2); }},
        {"Animation", "clips",
         [](GameObject& g) {
             // The scene names the clip twice, by path in "clips" and by bare name in "clip". A
             // count of 1 shows that the second mention adds no further clip.
             ASSERT_EQ(C<Animation>(g).GetClipCount(), 1);
             const AnimationClip* wave = C<Animation>(g).GetClip("wave");
             ASSERT_TRUE(wave);
             // This value is not in the scene: it comes from wave.anim.json, so it shows that the
             // clip file itself was read.
             EXPECT_EQ(wave->wrapMode, WrapMode::Loop);
             EXPECT_FALSE(C<Animation>(g).IsPlaying()) << "playAutomatically is off";
         }},
        {"QuitOnBackKey", "", [](GameObject& g) { EXPECT_TRUE(C<QuitOnBackKey>(g).IsEnabled()); }},
    };
    return kChecks;
}

// Adds to the content world the resource files that kEveryComponent refers to, and a way to run
// the whole table against either the loaded objects or their clones.
class EngineComponentsTest : public ContentFixture {
protected:
    /// The resources the scene names, each made here.
    void WriteResources() {
        // When opening for writing, libsndfile takes the sample rate, channel count and format
        // from this struct, so all three are set before sf_open; the rest stays zero.
        SF_INFO info{};
        info.samplerate = 22050;
        info.channels = 1;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        // The folders for sound, texture and font are made by hand because those files do not go
        // through Write, which makes its own.
        std::filesystem::create_directories(PathOf("resources/sounds"));
        SNDFILE* f = sf_open(PathOf("resources/sounds/beep.wav").c_str(), SFM_WRITE, &info);
        ASSERT_TRUE(f);
        // With one channel a frame is a single sample, so the vector's size is also the frame
        // count that sf_writef_float expects and returns.
        std::vector<float> samples(2205, 0.25f);
        ASSERT_EQ(sf_writef_float(f, samples.data(), sf_count_t(samples.size())), sf_count_t(samples.size()));
        // Closing completes the WAV file, so it has to happen before the scene is loaded and the
        // clip is read back.
        sf_close(f);

        // 4 by 4 pixels with 4 channels make 64 zero bytes. The picture's content does not matter,
        // since the checks read only the texture's name.
        const unsigned char px[4 * 4 * 4] = {};
        std::filesystem::create_directories(PathOf("resources/textures"));
        // The last argument is the length of a row in bytes: 4 pixels times 4 channels is 16.
        ASSERT_TRUE(stbi_write_png(PathOf("resources/textures/dot.png").c_str(), 4, 4, 4, px, 16));

        std::filesystem::create_directories(PathOf("resources/fonts"));
        // This overload throws if the source is missing or the target already exists, so the test
        // needs the DejaVu font installed at kFontFile and a content folder that has no sans.ttf
        // yet.
        std::filesystem::copy_file(kFontFile, PathOf("resources/fonts/sans.ttf"));

        Write("resources/materials/red.mat.json", R"({"shader": "Unlit/Color", "color": [1, 0, 0]})");
        Write("resources/materials/glow.mat.json", R"({"shader": "Additive"})");
        // The Loop wrap mode is what the Animation "clips" row expects to find on the loaded clip,
        // so the two change together.
        Write("resources/anims/wave.anim.json",
              R"({"wrapMode": "Loop", "curves": [{"property": "localEulerAngles.z", "keys": [[0, 0], [1, 30]]}]})");
    }

    /// Component type -> the object of the scene that carries it.
    std::map<std::string, std::string> CarrierNames() const {
        // Two types may map to one object: BoxCollider and Rigidbody both give "Body". A type that
        // appeared on two objects would keep only the later one, so each type should appear once
        // in the scene.
        std::map<std::string, std::string> out;
        const Json doc = Json::parse(kEveryComponent);
        for (const Json& o : doc["objects"])
            for (const Json& c : o["components"]) out[c["type"].get<std::string>()] = o["name"].get<std::string>();
        return out;
    }

    // Runs every table row against the object whose name is the carrier's name plus the suffix: an
    // empty suffix picks "Speaker", "(Clone)" picks "Speaker(Clone)". A missing object or
    // component ends the whole run, while a wrong value fails its own row and the loop continues.
    void RunChecks(const std::string& suffix) {
        const auto carriers = CarrierNames();
        for (const FieldCheck& fc : Checks()) {
            // Puts the component, field and suffix into each failure message, for example
            // "Camera.depth(Clone)", since the lambdas themselves do not say which object they
            // were given.
            SCOPED_TRACE(std::string(fc.component) + "." + fc.field + suffix);
            // The at() lookup throws if a row names a component type that no object in the scene
            // carries.
            GameObject* go = world().Find(carriers.at(fc.component) + suffix);
            ASSERT_TRUE(go);
            // The row knows its component only as a string, so presence is tested by comparing
            // registered names. It has to be settled before the check runs, because C dereferences
            // the component without testing for null.
            bool present = false;
            // Asking for Component visits everything on the object, and a component the registry
            // does not know is passed over. One match is enough, so "Body" satisfies both its
            // Rigidbody rows and its BoxCollider rows.
            for (Component* c : go->GetComponents<Component>())
                if (const TypeInfo* info = scenes->GetRegistry().FindFor(*c)) present |= info->name == fc.component;
            ASSERT_TRUE(present);
            fc.check(*go);
        }
    }
};

// Walks the components of the scene and asks the registry for each one's fields, needing no files
// and no loading. Because the walk starts from the scene, a new component type comes under this
// test once kEveryComponent has an object that carries it.
TEST_F(EngineComponentsTest, EveryRegisteredFieldIsInTheSceneAndChecked) {
    // The scene and the table must hold every registered field: a field added to a registration
    // without a value in this scene would otherwise go untried.
    std::set<std::pair<std::string, std::string>> checked;
    for (const FieldCheck& fc : Checks()) checked.insert({fc.component, fc.field});
    const Json doc = Json::parse(kEveryComponent);
    for (const Json& o : doc["objects"])
        for (const Json& c : o["components"]) {
            const std::string type = c["type"].get<std::string>();
            const TypeInfo* info = scenes->GetRegistry().Find(type);
            // Fatal because info is dereferenced from here on; an unknown type name ends the test.
            ASSERT_TRUE(info) << type;
            EXPECT_TRUE(info->create) << type << " can be added from content";
            // A component without fields would pass the loop below untested, so it must have a row
            // with an empty field name, as QuitOnBackKey does.
            if (info->fields.empty()) {
                EXPECT_TRUE(checked.count({type, ""})) << type;
            }
            // Each field needs both halves: a value in the JSON, so that something is loaded, and
            // a table row, so that the result is looked at. The failures are non-fatal, so one run
            // lists all the gaps.
            for (const FieldInfo& f : info->fields) {
                EXPECT_TRUE(c.contains(f.name)) << type << "." << f.name << " is missing from the scene";
                EXPECT_TRUE(checked.count({type, f.name})) << type << "." << f.name << " has no check";
            }
        }
}

// The resources go to disk before the load, since the scene refers to them by path. The originals
// are checked before cloning, so a failure in the second pass alone points to the clone and not to
// the file reading.
TEST_F(EngineComponentsTest, EachValueArrivesFromTheFileAndSurvivesAClone) {
    WriteResources();
    WriteScene("Every", kEveryComponent);
    ASSERT_TRUE(scenes->LoadScene("Every"));
    EXPECT_EQ(ProblemLines(), Lines{});
    RunChecks("");

    // A clone writes each field and reads it back; it must come out the same.
    for (const auto& [type, name] : CarrierNames()) {
        GameObject* original = world().Find(name);
        ASSERT_TRUE(original) << name;
        // The map is keyed by type, so "Body" comes up once for BoxCollider and again for
        // Rigidbody. Looking for an existing clone first keeps the second visit from making
        // another "Body(Clone)".
        if (!world().Find(name + "(Clone)")) {
            ASSERT_TRUE(scenes->Instantiate(*original)) << name;
        }
    }
    EXPECT_EQ(ProblemLines(), Lines{});
    RunChecks("(Clone)");
    // Compares the clip handles themselves, not their contents: an equal but separate copy of the
    // clip would fail here.
    EXPECT_EQ(world().Find("Speaker(Clone)")->GetComponent<AudioSource>()->clip(),
              world().Find("Speaker")->GetComponent<AudioSource>()->clip())
        << "a clone shares the clip";
    // Runs one frame with originals and clones side by side, to catch problems that are logged
    // only when the components update.
    Step();
    EXPECT_EQ(ProblemLines(), Lines{});
}

// Loads a Rigidbody with different forms of the constraints array and compares the combined bit
// mask.
TEST_F(EngineComponentsTest, ConstraintsReadAsNamedFlagsOrNumbers) {
    struct Case {
        // The bare JSON array, spliced into the scene text below as the value of "constraints".
        const char* json;
        std::uint32_t want;
    };
    // The entries of an array are combined into one mask, and names and numbers may be mixed: in
    // the last case "FreezeRotationY" and the number 2 give kFreezeRotationY | kFreezePositionX.
    // An empty array means no constraints.
    const Case cases[] = {
        {R"([])", kConstraintsNone},
        {R"(["FreezeAll"])", kFreezeAll},
        {R"(["FreezePositionX", "FreezePositionZ"])", kFreezePositionX | kFreezePositionZ},
        {R"(["FreezeRotationY", 2])", kFreezeRotationY | kFreezePositionX},
    };
    // Each pass rewrites the same scene file and loads it again, so the "B" that is found must
    // come from the newest file and not from the pass before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        WriteScene("Flags", std::string(R"({"objects": [{"name": "B", "components": [{"type": "Rigidbody", "constraints": )") +
                                c.json + "}]}]}");
        ASSERT_TRUE(scenes->LoadScene("Flags"));
        EXPECT_EQ(world().Find("B")->GetComponent<Rigidbody>()->GetConstraints(), c.want);
    }
    EXPECT_EQ(ProblemLines(), Lines{});
}

// Covers an unknown name, a wrong JSON type and a missing resource. Each must make the load fail
// with a single error whose path leads to the offending value.
TEST_F(EngineComponentsTest, BadValuesAreOneErrorNamingTheField) {
    struct Case {
        const char* component;
        // The message after the common prefix. It starts with a path into the JSON document, which
        // goes down to the array element where there is one: "materials/0" is the first material.
        const char* error;
    };
    const Case cases[] = {
        {R"({"type": "MeshFilter", "mesh": "Sphere"})", "/objects/0/components/0/mesh: no built-in mesh \"Sphere\" (Quad, Cube)"},
        {R"({"type": "MeshFilter", "mesh": 3})", "/objects/0/components/0/mesh: expected a mesh name or null"},
        {R"({"type": "Camera", "clearFlags": "Sky"})", "/objects/0/components/0/clearFlags: \"Sky\" is not a value of CameraClearFlags"},
        {R"({"type": "TextMesh", "font": "resources/fonts/none"})",
         "/objects/0/components/0/font: no resource \"resources/fonts/none\""},
        {R"({"type": "MeshRenderer", "materials": ["resources/materials/none"]})",
         "/objects/0/components/0/materials/0: no resource \"resources/materials/none\""},
        {R"({"type": "Rigidbody", "constraints": ["FreezeTime"]})", "/objects/0/components/0/constraints/0: \"FreezeTime\" is not a value of RigidbodyConstraints"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        // ProblemLines returns everything logged since the last clear, so without this the second
        // case would see two errors instead of one.
        log().Clear();
        // The component is the only one on the only object, which is why every expected path
        // begins with /objects/0/components/0.
        WriteScene("Bad", std::string(R"({"objects": [{"name": "X", "components": [)") + c.component + "]}]}");
        EXPECT_FALSE(scenes->LoadScene("Bad"));
        const Lines errors = ProblemLines();
        // Fatal because errors[0] is read next; the printed list shows what was logged when the
        // count is wrong.
        ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
        EXPECT_EQ(errors[0], std::string("ERROR: (content/scenes/Bad.json) ") + c.error);
        EXPECT_FALSE(world().Find("X")) << "a failed load leaves nothing";
    }
}

// Covers who shares a mesh: two objects that name the same built-in mesh in a file get separate
// ones, while a clone keeps the very mesh that its original holds.
TEST_F(EngineComponentsTest, EachMeshFilterGetsItsOwnBuiltInMesh) {
    WriteScene("Two", R"({"objects": [
        {"name": "A", "components": [{"type": "MeshFilter", "mesh": "Quad"}]},
        {"name": "B", "components": [{"type": "MeshFilter", "mesh": "Quad"}]},
        {"name": "C", "components": [{"type": "MeshFilter", "mesh": null}]}]})");
    ASSERT_TRUE(scenes->LoadScene("Two"));
    auto a = world().Find("A")->GetComponent<MeshFilter>()->GetSharedMesh();
    auto b = world().Find("B")->GetComponent<MeshFilter>()->GetSharedMesh();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b) << "editing one object's quad must leave the other's alone";
    EXPECT_EQ(a->GetVertexCount(), 4);
    // A null mesh is a valid value, not an error: the scene loads and the filter stays empty.
    EXPECT_EQ(world().Find("C")->GetComponent<MeshFilter>()->GetSharedMesh(), nullptr);
    // A mesh made in code has no name a file could hold; its clone still shares it.
    auto made = std::make_shared<Mesh>();
    // Object C is used because its filter is empty, so the mesh found on the copy can only be the
    // one set here.
    world().Find("C")->GetComponent<MeshFilter>()->SetSharedMesh(made);
    GameObject* copy = scenes->Instantiate(*world().Find("C"));
    ASSERT_TRUE(copy);
    // Pointer equality shows that the clone was given the mesh itself, although there was no file
    // name through which it could be looked up again.
    EXPECT_EQ(copy->GetComponent<MeshFilter>()->GetSharedMesh(), made);
    EXPECT_EQ(ProblemLines(), Lines{});
}

} // namespace
