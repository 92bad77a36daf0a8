// The OpenGL ES 3.0 backend (also WebGL 2): draws each frame into an offscreen image — the
// cameras in depth order, each into its viewport after its clear, blurred where the camera asks,
// then the screen-space list of the user interface — and copies it to the window. Keeping the
// frame offscreen lets screenshots read it back at any time, with or without a display.
//
// Lighting: colour = texture x material colour x (ambient + directional, point and spot lights
// by Lambert's law), unless the material is unlit. Each draw uses the program variant its
// material and the camera's lights need (see GlShaders.h). Particles are billboards facing the camera.
// The context the backend was made in must be current whenever it is used.
#pragma once

#include <GLES3/gl3.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawItem.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlRenderTarget.h"
#include "engine/render/gl/GlResourceCache.h"
#include "engine/render/gl/GlShaders.h"

namespace engine {

class Camera;
class CameraBlur;
class GlWindow;
class Light;
class ScreenDrawList;

class GlBackend final : public IRenderBackend {
public:
    /// A rectangle of whole pixels.
    struct PixelRect {
        int x = 0, y = 0, w = 0, h = 0;
    };

    /// What the last frame took.
    struct FrameStats {
        int cameras = 0;
        int drawCalls = 0;
        int64_t triangles = 0;
        int blurredCameras = 0;
        int blursKept = 0;  // blurred cameras shown again from the last frame, without drawing
        int sceneWidth = 0, sceneHeight = 0;  // the 3D picture's resolution
    };

    /// Builds the programs in the current context; null with the reason in `error` when the
    /// device cannot. `window`, if given, receives each frame at its drawable size.
    static std::unique_ptr<GlBackend> Create(GlWindow* window, std::string* error = nullptr);
    ~GlBackend() override;
    GlBackend(const GlBackend&) = delete;
    GlBackend& operator=(const GlBackend&) = delete;

    const char* name() const override { return "OpenGL ES 3.0"; }
    void Render(Renderer& renderer) override;
    /// The last frame, RGBA, bottom row first, fully opaque.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height, std::string* error) override;
    RenderCounts lastCounts() const override { return {stats_.drawCalls, stats_.triangles}; }
    void Prepare(const Mesh& mesh) override;
    void Prepare(const Texture& texture) override;

    /// The context is going away: frees every device object now and draws nothing more.
    void ContextLost();
    bool contextLost() const { return lost_; }

    const FrameStats& lastFrame() const { return stats_; }
    const GlResourceCache& resources() const { return cache_; }

private:
    friend class GlWindow;

    GlBackend() = default;
    bool Build(std::string* error);
    void WarmUpNext();
    void DrawCamera(Renderer& renderer, const Camera& camera);
    void GatherLights(const Renderer& renderer, const Camera& camera);
    void DrawMesh(const DrawItem& item);
    void DrawParticles(const DrawItem& item, const Camera& camera);
    void DrawScreen(const ScreenDrawList& list, int width, int height);
    void Blur(const Camera& camera, const CameraBlur& blur, const PixelRect& r);
    void HashCamera(const Camera& camera, const PixelRect& r);
    void CopyInto(const GlRenderTarget& source, const GlRenderTarget& destination);
    void PresentToWindow();
    void SetBlend(BlendMode mode);
    void BindTexture(GLuint id);
    void UseProgram(const GlProgram& program);

    GlWindow* window_ = nullptr;
    bool lost_ = false;
    bool hasFrame_ = false;
    bool reportedFailure_ = false;

    // A surface program per variant, its uniforms, and the camera its per-camera uniforms were
    // last set for.
    struct SurfaceProgram {
        GlProgram program;
        GLint viewProjection = -1, model = -1, normalMatrix = -1, uvScaleOffset = -1, color = -1,
              ambient = -1, lightCount = -1, lightVector = -1, lightColor = -1, lightAxis = -1,
              lightParams = -1, texture = -1;
        uint64_t cameraPass = 0;
    };
    static constexpr int kSurfacePrograms = 12;  // 3 lightings x flat x textured
    static int SurfaceIndex(const glsl::SurfaceVariant& v) {
        return static_cast<int>(v.lighting) * 4 + (v.flat ? 2 : 0) + (v.textured ? 1 : 0);
    }
    void UseSurface(const DrawItem& item);
    SurfaceProgram surfaces_[kSurfacePrograms];
    const SurfaceProgram* currentSurface_ = nullptr;
    // Per camera: the view, the lights and which lighting lit materials get.
    uint64_t cameraPass_ = 0;
    Matrix4 viewProjection_{1.f};
    Vector3 ambient_{0.f};
    glsl::SurfaceLighting cameraLighting_ = glsl::SurfaceLighting::Sun;
    GlProgram colored_;
    GlProgram blur_;
    GlProgram copy_;
    struct ColoredUniforms {
        GLint matrix, texture;
    } cu_{};
    struct BlurUniforms {
        GLint source, texel, step, clamp;
    } bu_{};
    struct CopyUniforms {
        GLint source, texel;
    } pu_{};

    GlRenderTarget frame_;  // the finished frame: the 3D picture under the user interface
    GlRenderTarget scene_;  // the 3D picture when drawn below full resolution
    const GlRenderTarget* target_ = &frame_;
    GlRenderTarget blurA_, blurB_;
    GlRenderTarget warmTarget_;
    int warmed_ = 0;  // surface programs drawn once
    // The blurred picture in blurA_, what it showed, and how it was blurred.
    struct KeptBlur {
        const Camera* camera = nullptr;
        uint64_t hash = 0;
        float radius = 0.f;
        int iterations = 0;
        int width = 0, height = 0;
    } blurKept_;
    uint64_t pictureHash_ = 0;
    GlResourceCache cache_;
    GLuint emptyVao_ = 0;
    GLuint screenSamplers_[2][2] = {};  // [bilinear][repeat]
    GLuint particleVao_ = 0, particleVbo_ = 0, particleIbo_ = 0;
    GLuint screenVao_ = 0, screenVbo_ = 0, screenIbo_ = 0;

    // Kept between frames so that steady frames do not allocate.
    std::vector<Camera*> cameras_;
    std::vector<DrawItem> items_;
    std::vector<const Light*> lightOrder_;
    int lightCount_ = 0;
    float lightVector_[glsl::kMaxLights * 4] = {};
    float lightColor_[glsl::kMaxLights * 3] = {};
    float lightAxis_[glsl::kMaxLights * 3] = {};
    float lightParams_[glsl::kMaxLights * 4] = {};
    struct ParticleVertex {
        float position[3];
        float uv[2];
        float color[4];
    };
    std::vector<ParticleVertex> particleVertices_;
    std::vector<uint32_t> particleIndices_;

    const GlProgram* currentProgram_ = nullptr;
    GLuint boundTexture_ = 0;
    FrameStats stats_;
};

}  // namespace engine
