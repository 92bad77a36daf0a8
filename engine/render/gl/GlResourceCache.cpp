/*
 * Keeps GL copies of meshes and textures in two maps that share one frame counter. Get finds or
 * creates the entry for an id, uploads when there is no GL object yet or the version differs, and
 * stamps the entry with the current frame. EndFrame advances that counter and compares the stamps
 * with it to find idle copies, so it has to run once per frame for the idle limit to mean frames.
 * The GL context must be current for uploads, sweeps and Release.
 */
#include "engine/render/gl/GlResourceCache.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/gl/GlShaders.h"

namespace engine {

namespace {

// Interleaved layout of the vertex buffer: eight floats, so with 4-byte floats the stride is 32
// bytes and the offsets are 0, 12 and 24.
struct MeshVertex {
    float position[3];
    float normal[3];
    float uv[2];
};

void DeleteMesh(GlResourceCache::MeshBuffers& b) {
    glDeleteVertexArrays(1, &b.vao);
    glDeleteBuffers(1, &b.vbo);
    glDeleteBuffers(1, &b.ibo);
    b = {};
}

}  // namespace

GlResourceCache::~GlResourceCache() {
    Release();
}

// Pointers and texture names returned by Get are invalid afterwards; a later Get uploads afresh.
void GlResourceCache::Release() {
    for (auto& [id, b] : meshes_) DeleteMesh(b);
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
    meshes_.clear();
    textures_.clear();
}

const GlResourceCache::MeshBuffers* GlResourceCache::Get(const Mesh& mesh) {
    // Checked before the map lookup, so an empty mesh does not create an entry.
    if (mesh.triangles.empty() || mesh.vertices.empty()) return nullptr;
    MeshBuffers& b = meshes_[mesh.id()];
    // A new entry has version 0, which a mesh might also report, so the missing vertex array is
    // tested as well.
    if (b.vao == 0 || b.version != mesh.version()) Upload(mesh, b);
    b.lastUsed = frame_;
    // Points into the map, whose elements stay put when it grows; it holds until the entry is
    // swept or Release runs.
    return &b;
}

void GlResourceCache::Upload(const Mesh& mesh, MeshBuffers& b) {
    if (b.vao == 0) {
        glGenVertexArrays(1, &b.vao);
        glGenBuffers(1, &b.vbo);
        glGenBuffers(1, &b.ibo);
    }
    const size_t n = mesh.vertices.size();
    // An array whose length differs from the vertex count is ignored as a whole: normals then
    // point up and uv is zero.
    const bool hasNormals = mesh.normals.size() == n, hasUv = mesh.uv.size() == n;
    std::vector<MeshVertex> vertices(n);
    for (size_t i = 0; i < n; ++i) {
        const Vector3& p = mesh.vertices[i];
        const Vector3 nrm = hasNormals ? mesh.normals[i] : Vector3(0.f, 1.f, 0.f);
        const Vector2 uv = hasUv ? mesh.uv[i] : Vector2(0.f);
        vertices[i] = {{p.x, p.y, p.z}, {nrm.x, nrm.y, nrm.z}, {uv.x, uv.y}};
    }
    // The device must never read past the vertices: a stray index points at vertex 0 instead,
    // which keeps every submesh's offsets as they are.
    std::vector<uint32_t> indices = mesh.triangles;
    size_t stray = 0;
    for (uint32_t& i : indices)
        if (i >= n) {
            i = 0;
            ++stray;
        }
    if (stray > 0)
        Log::Error("Mesh '" + mesh.name + "': " + std::to_string(stray) + " indices past its " +
                   std::to_string(n) + " vertices are drawn as vertex 0 (call Apply after changing it)");

    // Bound before the index buffer, because the vertex array records the element buffer binding
    // and the attribute pointers set below.
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    constexpr auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(glsl::kPosition);
    glVertexAttribPointer(glsl::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          glsl::BufferOffset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(glsl::kNormal);
    glVertexAttribPointer(glsl::kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                          glsl::BufferOffset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(glsl::kUv);
    glVertexAttribPointer(glsl::kUv, 2, GL_FLOAT, GL_FALSE, stride,
                          glsl::BufferOffset(offsetof(MeshVertex, uv)));
    // Unbound so that later element buffer bindings do not alter this mesh's vertex array.
    glBindVertexArray(0);
    b.indexCount = static_cast<uint32_t>(indices.size());
    b.version = mesh.version();
}

GLuint GlResourceCache::Get(const Texture& texture) {
    TextureEntry& e = textures_[texture.id()];
    if (e.id == 0 || e.version != texture.version()) {
        Upload(texture, e);
    } else if (e.filter != texture.filterMode || e.wrap != texture.wrapMode) {
        e.filter = texture.filterMode;
        e.wrap = texture.wrapMode;
        glBindTexture(GL_TEXTURE_2D, e.id);
        SetSampling(e);
    }
    e.lastUsed = frame_;
    return e.id;
}

void GlResourceCache::Upload(const Texture& texture, TextureEntry& e) {
    if (e.id == 0) glGenTextures(1, &e.id);
    glBindTexture(GL_TEXTURE_2D, e.id);
    // Four bytes per pixel, so 64 x 32 expects 8192; widening before the multiplication avoids int
    // overflow.
    const size_t expected = static_cast<size_t>(texture.width()) * static_cast<size_t>(texture.height()) * 4;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (texture.pixels().size() == expected) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture.pixels().data());
    } else {
        // Pixels resized by hand: show the texture as missing rather than read past them.
        Log::Error("Texture '" + texture.name + "': pixel buffer does not match its size; shown as magenta");
        const uint8_t magenta[4] = {255, 0, 255, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, magenta);
    }
    e.version = texture.version();
    e.filter = texture.filterMode;
    e.wrap = texture.wrapMode;
    SetSampling(e);
}

// Works on the texture bound to GL_TEXTURE_2D, so callers bind it and fill level 0 first, from
// which the mipmaps are built.
void GlResourceCache::SetSampling(const TextureEntry& e) {
    const bool smooth = e.filter == FilterMode::Bilinear;
    if (smooth) glGenerateMipmap(GL_TEXTURE_2D);  // small on screen stays smooth, not sparkly
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    const GLint wrap = e.wrap == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void GlResourceCache::EndFrame() {
    ++frame_;
    // Sweeps run every 120 frames, so a copy goes after 601 to 720 idle frames: last used at frame
    // 0, it survives the sweep at 600 (600 is not above the limit) and is freed at 720.
    if (frame_ % 120 != 0) return;
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (frame_ - it->second.lastUsed > kIdleFrames) {
            DeleteMesh(it->second);
            // erase returns the next entry, so the loop advances by itself only when it keeps one.
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed > kIdleFrames) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
