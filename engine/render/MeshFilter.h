#pragma once
/// Holds the mesh a MeshRenderer on the same object draws; shares it with anything else that
/// holds it.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter final : public Component {
public:
    const std::shared_ptr<Mesh>& GetSharedMesh() const { return m_mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> m) { m_mesh = std::move(m); }
    /// The mesh to edit; with none yet, an empty one is made and held.
    const std::shared_ptr<Mesh>& GetMesh() {
        if (!m_mesh) m_mesh = std::make_shared<Mesh>();
        return m_mesh;
    }
    void SetMesh(std::shared_ptr<Mesh> m) { m_mesh = std::move(m); }

private:
    std::shared_ptr<Mesh> m_mesh;
};

} // namespace engine
