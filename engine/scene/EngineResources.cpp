/*
 * Turns material and animation clip descriptions into live objects, builds the cube mesh in code,
 * reads and writes mesh names for scene fields, and hooks a loader for each resource type into a
 * cache. A description is parsed to JSON, then walked key by key; the values go through readers
 * that leave the first error in a shared context, and the loader ends by logging that one error
 * and returning null. A material's texture path goes back into the same cache, so loading a
 * material can set off a texture load. A half-filled material or clip is dropped on failure, so
 * callers get a complete object or none.
 */
#include "engine/scene/EngineResources.h"

#include <cmath>
#include <limits>

#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ContentFile.h"

namespace engine {

namespace {

// Extends a JSON path by one object key, so At("/floats", "_Fade") gives "/floats/_Fade". List
// positions are appended by the callers as plain numbers instead.
std::string At(const std::string& path, const std::string& key) { return path + "/" + JsonPointerKey(key); }

/// One description file being read: values go through the scene fields' own codecs so that a
/// material's colour or texture reads exactly as a component's does, with the same messages.
struct DescriptionReader {
    // Held by reference: the ContentFile has to outlive the reader, which it does as a local of
    // the load functions.
    const ContentFile& file;
    ReadContext ctx;

    // Only the cache is set in the context. With no externals list, a texture written as
    // {"external": n} is refused, so a description can name one only by path or null.
    DescriptionReader(const ContentFile& f, ResourceCache& cache) : file(f) { ctx.resources = &cache; }

    /// Logs the first error (unless its cause logged its own line) and answers none.
    template <class T>
    std::shared_ptr<T> Fail() const {
        // An empty error path means the document root and is shown as "/". T only gives the null
        // pointer its type, so a loader can return this call directly.
        if (!ctx.errorLogged) LogContentError(file.display, ctx.errorPath.empty() ? "/" : ctx.errorPath, ctx.error);
        return nullptr;
    }
    bool Parse(Json& out) {
        // LoadContentJson is counted on to report its own failure; FailLogged records that, so
        // Fail adds no second line for the same file.
        if (!LoadContentJson(file.fullPath, file.display, out)) return ctx.FailLogged();
        if (!out.is_object()) return ctx.Fail("/", "expected an object");
        return true;
    }
};

// ---- materials --------------------------------------------------------------------------------

constexpr ShaderKind kShaders[] = {ShaderKind::UnlitTexture, ShaderKind::UnlitColor, ShaderKind::Transparent,
                                   ShaderKind::Additive, ShaderKind::ScreenFade};

std::string ShaderList() {
    std::string out;
    for (ShaderKind k : kShaders) out += (out.empty() ? "" : ", ") + std::string(Material::ShaderName(k));
    return out;
}

// Matches the exact name, case included, and leaves out as it was on failure. The path is fixed
// because a shader is only read from the top level of a material.
bool ReadShader(const Json& j, ShaderKind& out, ReadContext& ctx) {
    if (!j.is_string()) return ctx.Fail("/shader", "expected a shader name");
    const std::string name = j.get<std::string>();
    for (ShaderKind k : kShaders)
        if (Material::ShaderName(k) == name) {
            out = k;
            return true;
        }
    return ctx.Fail("/shader", "no shader \"" + name + "\" (" + ShaderList() + ")");
}

// Builds the material from its shader first, then applies the other keys in whatever order the
// JSON yields them. Every key is optional: an empty object gives a plain UnlitTexture material
// named after the file.
std::shared_ptr<Material> LoadMaterial(const ContentFile& f, ResourceCache& cache) {
    DescriptionReader r(f, cache);
    ReadContext& ctx = r.ctx;
    Json j;
    if (!r.Parse(j)) return r.Fail<Material>();
    // The shader goes first: setting it resets the queue to the shader's own.
    ShaderKind shader = ShaderKind::UnlitTexture;
    // Looked up ahead of the loop so that key order cannot matter: with {"renderQueue": 3100,
    // "shader": "Transparent"} the material is made as Transparent and the loop then sets 3100,
    // which stays.
    if (auto it = j.find("shader"); it != j.end() && !ReadShader(*it, shader, ctx)) return r.Fail<Material>();
    auto m = std::make_shared<Material>(shader, f.name);
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const std::string at = At("", key);
        const Json& v = it.value();
        // Already applied above; without this skip the key would reach the last branch and be
        // refused as unknown.
        if (key == "shader") continue;
        if (key == "color") {
            Color c;
            if (!FieldCodec<Color>::Read(v, c, ctx, at)) return r.Fail<Material>();
            m->SetColor(c);
        } else if (key == "colors" || key == "floats") {
            // Both groups share one walk because they differ only in the value's codec and the
            // setter called.
            if (!v.is_object()) {
                ctx.Fail(at, "expected an object of named values");
                return r.Fail<Material>();
            }
            for (auto p = v.begin(); p != v.end(); ++p) {
                if (p.key().empty()) {
                    ctx.Fail(at, "a value needs a name");
                    return r.Fail<Material>();
                }
                if (key == "colors") {
                    Color c;
                    if (!FieldCodec<Color>::Read(p.value(), c, ctx, At(at, p.key()))) return r.Fail<Material>();
                    m->SetColor(p.key(), c);
                } else {
                    float x = 0;
                    if (!FieldCodec<float>::Read(p.value(), x, ctx, At(at, p.key()))) return r.Fail<Material>();
                    m->SetFloat(p.key(), x);
                }
            }
        } else if (key == "texture") {
            std::shared_ptr<Texture2D> t;
            // A null here is accepted and sets no texture. If the picture exists but fails to
            // load, the codec marks the error as logged, so the material fails without a line of
            // its own.
            if (!FieldCodec<std::shared_ptr<Texture2D>>::Read(v, t, ctx, at)) return r.Fail<Material>();
            m->SetMainTexture(std::move(t));
        } else if (key == "renderQueue") {
            int q = 0;
            // The int codec refuses fractions and numbers written with a decimal point, so 3000 is
            // read but 3000.0 is not.
            if (!FieldCodec<int>::Read(v, q, ctx, at)) return r.Fail<Material>();
            m->SetRenderQueue(q);
        } else {
            // A misspelt key fails the whole material instead of being ignored, so the mistake
            // shows up in the log.
            ctx.Fail(at, "unknown key");
            return r.Fail<Material>();
        }
    }
    return m;
}

// ---- animation clips ----------------------------------------------------------------------------

constexpr std::string_view kMaterialPrefix = "material.";

// Accepts "material." followed by at least one character, without asking whether a material has
// such a value, or the exact name of a built-in property.
bool KnownProperty(std::string_view name) {
    if (name.starts_with(kMaterialPrefix)) return name.size() > kMaterialPrefix.size();
    // Relies on the fixed properties being numbered from 0 without gaps and standing before
    // MaterialFloat in the enum; one added after it would not be recognised here.
    for (int p = 0; p < int(AnimatedProperty::MaterialFloat); ++p) {
        CurveBinding b;
        b.property = AnimatedProperty(p);
        if (b.PropertyName() == name) return true;
    }
    return false;
}

bool ReadWrapMode(const Json& j, WrapMode& out, ReadContext& ctx) {
    static constexpr std::pair<std::string_view, WrapMode> kModes[] = {
        {"Once", WrapMode::Once}, {"Loop", WrapMode::Loop}, {"PingPong", WrapMode::PingPong},
        {"ClampForever", WrapMode::ClampForever}};
    if (j.is_string())
        for (const auto& [n, m] : kModes)
            if (n == j.get<std::string>()) {
                out = m;
                return true;
            }
    return ctx.Fail("/wrapMode", "expected Once, Loop, PingPong or ClampForever");
}

// Collects the curve's parts in any key order and adds it to the clip once all are known. A
// missing "path" leaves the target name empty; "property" and "keys" are required.
bool ReadCurve(const Json& j, AnimationClip& clip, ReadContext& ctx, const std::string& path) {
    if (!j.is_object()) return ctx.Fail(path, "expected a curve");
    std::string target, property;
    std::vector<Keyframe> keys;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string at = At(path, it.key());
        if (it.key() == "path") {
            if (!FieldCodec<std::string>::Read(*it, target, ctx, at)) return false;
        } else if (it.key() == "property") {
            if (!FieldCodec<std::string>::Read(*it, property, ctx, at)) return false;
            if (!KnownProperty(property))
                return ctx.Fail(at, "no animated property \"" + property +
                                        "\" (localPosition.x, localEulerAngles.y, localScale.z, material._Fade, ...)");
        } else if (it.key() == "keys") {
            // An empty list is refused here with the path of the list itself, so the later check
            // for no keys catches a curve that has no "keys" at all.
            if (!it->is_array() || it->empty()) return ctx.Fail(at, "expected a list of keys");
            for (size_t i = 0; i < it->size(); ++i) {
                Keyframe k;
                if (!FieldCodec<Keyframe>::Read((*it)[i], k, ctx, at + "/" + std::to_string(i))) return false;
                keys.push_back(k);
            }
        } else {
            return ctx.Fail(at, "unknown key");
        }
    }
    if (property.empty()) return ctx.Fail(path, "a curve needs a \"property\"");
    if (keys.empty()) return ctx.Fail(path, "a curve needs \"keys\"");
    AnimationCurve curve(keys);
    // Keys that share a time collapse into one inside the curve, so a smaller count reveals them:
    // times 0, 1, 1 give 2 keys against the 3 read.
    if (curve.KeyCount() != int(keys.size())) return ctx.Fail(At(path, "keys"), "two keys at the same time");
    // The number of bindings tells whether the curve was new: if SetCurve leaves it unchanged, the
    // clip already had a curve for this target and property. The clip may be altered by then, but
    // the caller discards it on failure.
    const size_t before = clip.GetBindings().size();
    clip.SetCurve(target, property, std::move(curve));
    if (clip.GetBindings().size() == before) return ctx.Fail(path, "a second curve for the same property");
    return true;
}

// Reads the top-level keys straight into a new clip; those left out keep the clip's own defaults.
// Errors inside a curve carry its position, as in "/curves/0/keys/2".
std::shared_ptr<AnimationClip> LoadClip(const ContentFile& f, ResourceCache& cache) {
    DescriptionReader r(f, cache);
    ReadContext& ctx = r.ctx;
    Json j;
    if (!r.Parse(j)) return r.Fail<AnimationClip>();
    auto clip = std::make_shared<AnimationClip>(f.name);
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string at = At("", it.key());
        if (it.key() == "wrapMode") {
            if (!ReadWrapMode(*it, clip->wrapMode, ctx)) return r.Fail<AnimationClip>();
        } else if (it.key() == "length") {
            float len = 0;
            if (!FieldCodec<float>::Read(*it, len, ctx, at)) return r.Fail<AnimationClip>();
            // Written as a negated comparison so that NaN fails too. Infinity is tested apart
            // because a number such as 1e300 fits JSON's double but overflows the float.
            if (!(len >= 0) || std::isinf(len)) {
                ctx.Fail(at, "expected zero or more seconds");
                return r.Fail<AnimationClip>();
            }
            clip->SetLength(len);
        } else if (it.key() == "curves") {
            if (!it->is_array()) {
                ctx.Fail(at, "expected a list of curves");
                return r.Fail<AnimationClip>();
            }
            for (size_t i = 0; i < it->size(); ++i)
                if (!ReadCurve((*it)[i], *clip, ctx, at + "/" + std::to_string(i))) return r.Fail<AnimationClip>();
        } else {
            ctx.Fail(at, "unknown key");
            return r.Fail<AnimationClip>();
        }
    }
    return clip;
}

// ---- built-in meshes ------------------------------------------------------------------------------

std::shared_ptr<Mesh> MakeCube() {
    // Each face: outward normal n and in-face axes u, v with cross(u, v) = -n, the orientation of
    // CreateQuad's face (u = +x, v = +y, n = -z), so the same winding faces outwards.
    struct Face {
        Vector3 n, u, v;
    };
    // When adding or editing a face, keep cross(u, v) equal to -n: for the top, x cross z is -y,
    // the opposite of its normal +y. Otherwise that face turns inwards.
    static constexpr Face kFaces[] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    for (const Face& f : kFaces) {
        // Taken before the face's corners are added, as the triangle indices below count from it.
        const int base = int(vertices.size());
        // Halving all three axes puts the corners at plus or minus 0.5, which gives a cube of side
        // 1 centred on the origin.
        const Vector3 c = f.n * 0.5f, u = f.u * 0.5f, v = f.v * 0.5f;
        // Corners run around the face in the same order as the texture coordinates below. The
        // first face gets (-0.5, -0.5, -0.5), (0.5, -0.5, -0.5), (0.5, 0.5, -0.5) and (-0.5, 0.5,
        // -0.5).
        vertices.insert(vertices.end(), {c - u - v, c + u - v, c + u + v, c - u + v});
        // Faces share no vertices, since a corner needs a different normal on each of its three
        // faces; hence 24 vertices, not 8.
        normals.insert(normals.end(), 4, f.n);
        uv.insert(uv.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        // Two triangles split the face along the diagonal from corner 0 to corner 2. The second
        // face has base 4 and gets 4, 6, 5 and 4, 7, 6.
        triangles.insert(triangles.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
    auto m = std::make_shared<Mesh>();
    // This name is what the MeshName codec writes to a scene file, so it must stay equal to the
    // one CreateBuiltinMesh accepts.
    m->SetName("Cube");
    m->SetVertices(std::move(vertices));
    m->SetNormals(std::move(normals));
    m->SetUV(std::move(uv));
    m->SetTriangles(std::move(triangles));
    return m;
}

bool IsBuiltinMeshName(std::string_view name) {
    for (const std::string& n : BuiltinMeshNames())
        if (n == name) return true;
    return false;
}

} // namespace

const std::vector<std::string>& BuiltinMeshNames() {
    // Keep in step with CreateBuiltinMesh: a shape missing here would be written as null and left
    // out of messages, while one listed only here could not be created.
    static const std::vector<std::string> kNames = {"Quad", "Cube"};
    return kNames;
}

std::shared_ptr<Mesh> CreateBuiltinMesh(std::string_view name) {
    if (name == "Quad") return Mesh::CreateQuad();
    if (name == "Cube") return MakeCube();
    return nullptr;
}

bool FieldCodec<MeshName>::Read(const Json& j, MeshName& v, ReadContext& ctx, const std::string& path) {
    if (j.is_null()) {
        v.mesh = nullptr;
        return true;
    }
    // The object form {"external": n} is only understood while reading back a clone; ReadShared
    // refuses it otherwise.
    if (j.is_object()) {
        std::shared_ptr<void> shared;
        if (!detail::ReadShared(j, shared, ctx, path)) return false;
        // The cast checks nothing at run time, so slot n must be one that Write filled with a
        // mesh.
        v.mesh = std::static_pointer_cast<Mesh>(shared);
        return true;
    }
    if (!j.is_string()) return ctx.Fail(path, "expected a mesh name or null");
    v.mesh = CreateBuiltinMesh(j.get<std::string>());
    if (v.mesh) return true;
    std::string names;
    for (const std::string& n : BuiltinMeshNames()) names += (names.empty() ? "" : ", ") + n;
    return ctx.Fail(path, "no built-in mesh \"" + j.get<std::string>() + "\" (" + names + ")");
}

Json FieldCodec<MeshName>::Write(const MeshName& v, WriteContext& ctx) {
    // In a clone the pointer itself is handed over, so no content path is needed and a mesh made
    // in code is kept as well.
    if (ctx.externals) return detail::WriteShared(v.mesh, {}, ctx);
    if (v.mesh && IsBuiltinMeshName(v.mesh->GetName())) return v.mesh->GetName();
    return nullptr;
}

void RegisterEngineResourceLoaders(ResourceCache& cache) {
    cache.RegisterLoader<Texture2D>({".png"}, [](const ContentFile& f) -> std::shared_ptr<Texture2D> {
        std::string bytes;
        if (!ReadWholeFile(f.fullPath, bytes)) {
            // Reported here because the decoder below never sees a file that could not be read.
            LogContentError(f.display, "", "cannot read the file");
            return nullptr;
        }
        // Decoded under its display name so that a broken picture's one line names the file.
        auto t = Texture2D::LoadFromMemory(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), f.display);
        if (t) t->SetName(f.name);
        return t;
    });
    cache.RegisterLoader<AudioClip>({".wav", ".ogg"},
                                    [](const ContentFile& f) { return AudioClip::Load(f.fullPath); });
    cache.RegisterLoader<Font>({".ttf"}, [](const ContentFile& f) { return Font::LoadFromFile(f.fullPath); });
    // The cache owns these loaders, so capturing it by reference cannot outlive it.
    cache.RegisterLoader<Material>({".mat.json"}, [&cache](const ContentFile& f) { return LoadMaterial(f, cache); });
    // Clips are read through the same DescriptionReader as materials, which needs the cache to set
    // up its context.
    cache.RegisterLoader<AnimationClip>({".anim.json"},
                                        [&cache](const ContentFile& f) { return LoadClip(f, cache); });
}

} // namespace engine
