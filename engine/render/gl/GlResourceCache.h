// Device copies of meshes and textures, keyed by their ids and uploaded again when their
// version changes. Copies not drawn for a while are freed, so meshes and textures that are gone
// do not hold device memory for ever.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <unordered_map>

#include "engine/render/Texture.h"

namespace engine {

class Mesh;

class GlResourceCache {
public:
    struct MeshBuffers {
        GLuint vao = 0;
        GLuint vbo = 0;
        GLuint ibo = 0;
        uint32_t indexCount = 0;
        uint64_t version = 0;
        int64_t lastUsed = 0;
    };

    /// Frames a copy may go undrawn before it is freed.
    static constexpr int64_t kIdleFrames = 600;

    GlResourceCache() = default;
    ~GlResourceCache();
    GlResourceCache(const GlResourceCache&) = delete;
    GlResourceCache& operator=(const GlResourceCache&) = delete;

    /// The device copy of `mesh` (uploaded now when new or changed); nullptr when it has no
    /// triangles.
    const MeshBuffers* Get(const Mesh& mesh);
    /// The device texture of `texture`, uploaded now when new or changed, with its current
    /// filter and wrap modes.
    GLuint Get(const Texture& texture);

    /// Counts frames and frees idle copies now and then.
    void EndFrame();
    /// Deletes every device object (the context is about to go).
    void Release();

    size_t meshCount() const { return meshes_.size(); }
    size_t textureCount() const { return textures_.size(); }

private:
    struct TextureEntry {
        GLuint id = 0;
        uint64_t version = 0;
        FilterMode filter = FilterMode::Bilinear;
        TextureWrapMode wrap = TextureWrapMode::Clamp;
        int64_t lastUsed = 0;
    };

    void Upload(const Mesh& mesh, MeshBuffers& b);
    static void Upload(const Texture& texture, TextureEntry& e);
    static void SetSampling(const TextureEntry& e);

    std::unordered_map<uint64_t, MeshBuffers> meshes_;
    std::unordered_map<uint64_t, TextureEntry> textures_;
    int64_t frame_ = 0;
};

}  // namespace engine
