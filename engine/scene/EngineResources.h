#pragma once
/// The engine's own resource kinds as content names them: loaders for pictures, sounds, fonts,
/// materials and animation clips, and the built-in meshes a MeshFilter names ("Quad", "Cube").
/// The scene system registers the loaders in its cache at construction; what they load is owned
/// by that cache and shared with whoever holds it.
///
/// File kinds under content/ (paths in scene files leave the extension out):
///     .png                Texture2D
///     .wav, .ogg          AudioClip
///     .ttf                Font (rasterised at 48 pixels)
///     .mat.json           Material
///         {"shader": "Transparent", "color": [1, 1, 1, 1], "texture": "resources/textures/Title",
///          "colors": {"_EmisColor": [0, 0, 0]}, "floats": {"_Fade": 1}, "renderQueue": 3000}
///     .anim.json          AnimationClip
///         {"wrapMode": "Loop", "length": 2,
///          "curves": [{"path": "Arm", "property": "localEulerAngles.z",
///                      "keys": [[0, 0], [1, 90, 0, 0], {"time": 2, "value": 0}]}]}
///     (keys are [time, value] or [time, value, inTangent, outTangent] or an object)
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/ResourceCache.h"

namespace engine {

/// Registers the loaders above in `cache` (a later registration for a type replaces these).
void RegisterEngineResourceLoaders(ResourceCache& cache);

/// Names of the built-in meshes, in the order listed in messages.
const std::vector<std::string>& BuiltinMeshNames();
/// A new mesh of the built-in shape so named (unit size, centred, named after the shape); none
/// for another name. Each call makes its own, so editing one leaves the others alone.
std::shared_ptr<Mesh> CreateBuiltinMesh(std::string_view name);

/// A MeshFilter's mesh as a scene file holds it: a built-in mesh name, or null.
struct MeshName {
    std::shared_ptr<Mesh> mesh;
};

/// Reads a built-in name into a fresh mesh; writes the mesh's name when it is a built-in one
/// (a mesh made in code writes null). A clone shares the very same mesh.
template <>
struct FieldCodec<MeshName> {
    static bool Read(const Json& j, MeshName& v, ReadContext& ctx, const std::string& path);
    static Json Write(const MeshName& v, WriteContext& ctx);
};

} // namespace engine
