/*
 * Turns a mesh and its materials into draw items, one for each submesh, and reports a bounding
 * sphere in world space. The first entry of sharedMaterials has a special role: SetSharedMaterial
 * replaces it, and material() swaps it for a private clone. ownsMaterial_ remembers that this swap
 * has happened, so later calls return the same clone.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/StateWriter.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Stands in for missing materials in Emit. It is created on first use and shared by all renderers,
// so it must not be modified.
const std::shared_ptr<Material>& DefaultMaterial() {
    static const std::shared_ptr<Material> m = Material::Create(Color::White(), "Default");
    return m;
}

// The first three columns are the images of the local axes, so their lengths are the scale along
// each axis.
float MaxAxisScale(const Matrix4& m) {
    return std::max({glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))});
}

}  // namespace

const std::shared_ptr<Material>& MeshRenderer::sharedMaterial() const {
    // A lasting null pointer, so that the method can return a reference even when the list is
    // empty.
    static const std::shared_ptr<Material> none;
    return sharedMaterials.empty() ? none : sharedMaterials.front();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (sharedMaterials.empty())
        sharedMaterials.push_back(std::move(m));
    else
        sharedMaterials.front() = std::move(m);
    // The new material may be shared with others, so the next material() call must clone again.
    ownsMaterial_ = false;
}

Material& MeshRenderer::material() {
    if (!ownsMaterial_) {
        const std::shared_ptr<Material>& shared = sharedMaterial();
        auto own = shared ? shared->Clone() : Material::Create(Color::White(), "Default (Instance)");
        if (sharedMaterials.empty())
            sharedMaterials.push_back(std::move(own));
        else
            sharedMaterials.front() = std::move(own);
        ownsMaterial_ = true;
    }
    return *sharedMaterials.front();
}

bool MeshRenderer::GetWorldBounds(Vector3& center, float& radius) const {
    if (!mesh || mesh->triangles.empty()) return false;
    const Matrix4& m = transform().localToWorldMatrix();
    center = Vector3(m * Vector4(mesh->bounds().center, 1.f));
    // The largest axis scale keeps the sphere big enough under uneven scaling: extents of length 3
    // scaled by (2, 1, 1) give a radius of 6.
    radius = glm::length(mesh->bounds().extents) * MaxAxisScale(m);
    return true;
}

void MeshRenderer::Emit(const Camera&, std::vector<DrawItem>& out) const {
    if (!mesh) return;
    const Matrix4& model = transform().localToWorldMatrix();
    const int count = mesh->subMeshCount();
    for (int i = 0; i < count; ++i) {
        const Material* mat = nullptr;
        // With two materials and four submeshes the picks are 0, 1, 1, 1. A null entry falls
        // through to the default below.
        if (!sharedMaterials.empty())
            mat = sharedMaterials[std::min(static_cast<size_t>(i), sharedMaterials.size() - 1)].get();
        if (!mat) mat = DefaultMaterial().get();
        DrawItem& item = out.emplace_back();
        item.kind = DrawItem::Kind::Mesh;
        // The item borrows plain pointers to mesh, texture and renderer, so these must outlive the
        // draw list.
        item.mesh = mesh.get();
        item.subMesh = i;
        item.owner = this;
        item.texture = mat->mainTexture.get();
        item.model = model;
        item.color = mat->finalColor();
        item.uvScaleOffset = {mat->mainTextureScale, mat->mainTextureOffset};
        item.blend = mat->blendMode;
        item.lit = mat->lit;
        item.flatShading = mat->flatShading;
        item.doubleSided = mat->doubleSided;
        item.sortingOrder = sortingOrder;
        item.sequence = drawSequence();
    }
}

void MeshRenderer::ExportState(StateWriter& out) const {
    out.Field("mesh", mesh ? std::string_view(mesh->name) : std::string_view());
    out.Field("material", sharedMaterial() ? std::string_view(sharedMaterial()->name) : std::string_view());
}

}  // namespace engine
