// Draws a mesh with its materials: material i colours submesh i (the last material serves any
// further submeshes). Materials are shared unless material() is asked for, which gives this
// renderer its own copy.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/Drawable.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer : public Drawable {
public:
    std::shared_ptr<Mesh> mesh;
    std::vector<std::shared_ptr<Material>> sharedMaterials;

    /// The first shared material (null when there is none).
    const std::shared_ptr<Material>& sharedMaterial() const;
    /// Puts `m` first among the shared materials.
    void SetSharedMaterial(std::shared_ptr<Material> m);
    /// This renderer's own material: the first use copies the shared one, so that changes
    /// no longer reach other renderers.
    Material& material();

    bool GetWorldBounds(Vector3& center, float& radius) const override;
    void Emit(const Camera& camera, std::vector<DrawItem>& out) const override;
    void ExportState(StateWriter& out) const override;

private:
    bool ownsMaterial_ = false;
};

}  // namespace engine
