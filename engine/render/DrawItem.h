#pragma once
/// What one renderer asks a camera to draw, and the pass a back end receives. Items hold plain
/// pointers that are valid for the frame in which they were made; back ends do not keep them.
#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Math.h"

namespace engine {

class Camera;
class GameObject;
class Material;
class Mesh;
class Renderer;
class Texture2D;
enum class CameraClearFlags;

struct DrawItem {
    const Material* material = nullptr;
    const Mesh* mesh = nullptr;
    /// Shown in place of the material's texture (sprites and text share one material this way).
    const Texture2D* texture = nullptr;
    Matrix4x4 model{1.0f};
    GameObject* object = nullptr;
    const Renderer* renderer = nullptr;
    int queue = 0;
    /// Distance of the item's centre along the camera's forward axis (for back-to-front order).
    float depth = 0.0f;
};

/// A run of consecutive items drawn with one call: same material, same texture, small meshes.
struct DrawBatch {
    int first = 0;
    int count = 0;
};

/// One camera's share of a frame, as the back end needs it.
struct CameraPass {
    const Camera* camera = nullptr;
    Rect pixelRect;
    Matrix4x4 view{1.0f};       ///< world to GL view space (forward is -z)
    Matrix4x4 projection{1.0f};
    CameraClearFlags clearFlags{};
    Color background;
};

} // namespace engine
