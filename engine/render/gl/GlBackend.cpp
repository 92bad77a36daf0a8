/*
 * Draws the renderer's cameras and the user interface with OpenGL into an off-screen frame, then
 * shows that frame in the window if there is one. Render drives it all: cameras go into the frame
 * or into a smaller scene image that is stretched over it, then the interface, then the window.
 * Small wrappers remember the bound program and texture to skip repeated calls, so Render resets
 * them at the start of a frame. Camera blur reuses its last result while a running hash of what
 * was drawn stays the same. Once ContextLost has run, drawing and reading do nothing.
 */
#include "engine/render/gl/GlBackend.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBlur.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenDrawList.h"
#include "engine/render/SmallSort.h"
#include "engine/render/gl/GlWindow.h"

namespace engine {

namespace {

using PixelRect = GlBackend::PixelRect;

// Rounds the edges rather than the size, so neighbours that share an edge meet without gap or
// overlap. With x 10.4 and width 5.2 the edges round to 10 and 16, giving a width of 6, and a
// neighbour starting at 15.6 begins at 16.
PixelRect ToPixels(const Rect& r) {
    const int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
    const int x1 = static_cast<int>(std::lround(r.xMax())), y1 = static_cast<int>(std::lround(r.yMax()));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Leaves the vertex array and its buffers bound, because the Attribute calls that follow record
// into whatever is bound. The index buffer binding becomes part of the vertex array itself.
void MakeStreamBuffers(GLuint& vao, GLuint& vbo, GLuint& ibo) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
}

void Attribute(GLuint location, int size, GLsizei stride, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, glsl::BufferOffset(offset));
}

template <class V>
void Stream(GLuint vao, GLuint vbo, GLuint ibo, const std::vector<V>& vertices,
            const std::vector<uint32_t>& indices) {
    // The vertex array comes first: binding an index buffer changes the vertex array that is bound
    // at that moment.
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // Re-specifying the whole store each time lets the driver hand out fresh memory instead of
    // waiting for the previous draw to finish with it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(V)), vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STREAM_DRAW);
}

// FNV-1a over the bytes of what a camera draws: equal hashes mean an unchanged picture.
struct PictureHash {
    uint64_t value = 14695981039346656037ull;
    void Bytes(const void* data, size_t size) {
        const auto* b = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) value = (value ^ b[i]) * 1099511628211ull;
    }
    // Hashes the raw bytes of the value, so use it with plain types that have no padding; padding
    // bytes could differ between equal values.
    template <class T>
    void Add(const T& v) {
        Bytes(&v, sizeof v);
    }
};

// The inverse transpose keeps normals upright to a stretched surface: a scale of (2, 1, 1) turns
// into (0.5, 1, 1).
glm::mat3 NormalMatrix(const Matrix4& model) {
    const glm::mat3 m(model);
    const float det = glm::determinant(m);
    // A flattened object has no inverse; its own axes light it well enough.
    if (std::fabs(det) < 1e-12f) return m;
    return glm::transpose(glm::inverse(m));
}

}  // namespace

// Needs a current GL context. The window is linked only after the build succeeds, so on failure
// the half-built backend is destroyed without touching it. The window gets a plain pointer back,
// which the destructor ends through Detach. A null window gives a backend whose frames are read
// with ReadPixels.
std::unique_ptr<GlBackend> GlBackend::Create(GlWindow* window, std::string* error) {
    std::unique_ptr<GlBackend> b(new GlBackend());
    if (!b->Build(error)) return nullptr;
    b->window_ = window;
    if (window) window->backend_ = b.get();
    return b;
}

// Compiles each shader and sets up the samplers and vertex arrays. The first failure returns false
// with the shaders built so far left in place for the destructor to release.
bool GlBackend::Build(std::string* error) {
    using namespace glsl;
    // Three lightings, flat or not, textured or not make 12 combinations. Unlit has no use for
    // flat shading, so 10 are built and two slots stay without a program; UseSurface must not pick
    // those, and WarmUpNext steps over them.
    for (int lighting = 0; lighting < 3; ++lighting) {
        for (int flat = 0; flat < 2; ++flat) {
            for (int textured = 0; textured < 2; ++textured) {
                const SurfaceVariant v{static_cast<SurfaceLighting>(lighting), flat == 1, textured == 1};
                if (v.lighting == SurfaceLighting::Unlit && v.flat) continue;  // same as not flat
                SurfaceProgram& sp = surfaces_[SurfaceIndex(v)];
                const std::string vs = SurfaceSource(kSurfaceVertex, v),
                                  fs = SurfaceSource(kSurfaceFragment, v);
                if (!sp.program.Build("surface", vs.c_str(), fs.c_str(),
                                      {{"aPosition", kPosition}, {"aNormal", kNormal}, {"aUv", kUv}}, error))
                    return false;
                const GlProgram& p = sp.program;
                // A location below 0 means the variant lacks that uniform. The drawing code tests
                // for this where it would save work, and GL ignores a uniform call with location
                // -1.
                sp.viewProjection = p.Uniform("uViewProjection");
                sp.model = p.Uniform("uModel");
                sp.normalMatrix = p.Uniform("uNormalMatrix");
                sp.uvScaleOffset = p.Uniform("uUvScaleOffset");
                sp.color = p.Uniform("uColor");
                sp.ambient = p.Uniform("uAmbient");
                sp.lightCount = p.Uniform("uLightCount");
                sp.lightVector = p.Uniform("uLightVector");
                sp.lightColor = p.Uniform("uLightColor");
                sp.lightAxis = p.Uniform("uLightAxis");
                sp.lightParams = p.Uniform("uLightParams");
                sp.texture = p.Uniform("uTexture");
            }
        }
    }
    if (!colored_.Build("colored", kColoredVertex, kColoredFragment,
                        {{"aPosition", kPosition}, {"aUv", kUv}, {"aColor", kColor}}, error))
        return false;
    // The blur and copy programs take no attributes: they are drawn as three vertices with an
    // empty vertex array bound.
    if (!blur_.Build("blur", kBlurVertex, kBlurFragment, {}, error)) return false;
    if (!copy_.Build("copy", kBlurVertex, kCopyFragment, {}, error)) return false;

    cu_ = {colored_.Uniform("uMatrix"), colored_.Uniform("uTexture")};
    bu_ = {blur_.Uniform("uSource"), blur_.Uniform("uTexel"), blur_.Uniform("uStep"),
           blur_.Uniform("uClamp")};
    pu_ = {copy_.Uniform("uSource"), copy_.Uniform("uTexel")};

    // The interface is drawn about pixel for pixel: bilinear without mipmaps looks the same
    // there and is far cheaper to sample than trilinear in a software renderer.
    glGenSamplers(4, &screenSamplers_[0][0]);
    for (int filter = 0; filter < 2; ++filter) {
        for (int wrap = 0; wrap < 2; ++wrap) {
            // The first index is the filter (1 for bilinear), the second the wrap mode (1 for
            // repeat). DrawScreen picks from the table in the same order.
            const GLuint sampler = screenSamplers_[filter][wrap];
            glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, filter ? GL_LINEAR : GL_NEAREST);
            glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, filter ? GL_LINEAR : GL_NEAREST);
            glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrap ? GL_REPEAT : GL_CLAMP_TO_EDGE);
            glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrap ? GL_REPEAT : GL_CLAMP_TO_EDGE);
        }
    }
    glGenVertexArrays(1, &emptyVao_);
    MakeStreamBuffers(particleVao_, particleVbo_, particleIbo_);
    // These layouts must match the vertex structs. Particles carry a three-part position in the
    // world and interface vertices a two-part one in pixels, yet both feed the same coloured
    // program.
    constexpr auto ps = static_cast<GLsizei>(sizeof(ParticleVertex));
    Attribute(kPosition, 3, ps, offsetof(ParticleVertex, position));
    Attribute(kUv, 2, ps, offsetof(ParticleVertex, uv));
    Attribute(kColor, 4, ps, offsetof(ParticleVertex, color));
    MakeStreamBuffers(screenVao_, screenVbo_, screenIbo_);
    constexpr auto ss = static_cast<GLsizei>(sizeof(ScreenVertex));
    Attribute(kPosition, 2, ss, offsetof(ScreenVertex, position));
    Attribute(kUv, 2, ss, offsetof(ScreenVertex, uv));
    Attribute(kColor, 4, ss, offsetof(ScreenVertex, color));
    // Unbound so that a later index buffer binding cannot alter the screen's vertex array.
    glBindVertexArray(0);
    return true;
}

GlBackend::~GlBackend() {
    ContextLost();
    if (window_) window_->Detach();
}

// Frees the GL objects and turns the backend off for good. It makes GL calls itself, so the
// context must still be current. The flag is set first, which makes a second call, such as the one
// from the destructor, do nothing. Zero names from an unfinished build are fine, as GL ignores
// them when deleting.
void GlBackend::ContextLost() {
    if (lost_) return;
    lost_ = true;
    hasFrame_ = false;
    cache_.Release();
    frame_.Release();
    scene_.Release();
    blurA_.Release();
    blurB_.Release();
    warmTarget_.Release();
    // The kept blur lived in blurA_, which has just been released.
    blurKept_ = {};
    const GLuint vaos[] = {emptyVao_, particleVao_, screenVao_};
    const GLuint buffers[] = {particleVbo_, particleIbo_, screenVbo_, screenIbo_};
    glDeleteVertexArrays(3, vaos);
    glDeleteSamplers(4, &screenSamplers_[0][0]);
    glDeleteBuffers(4, buffers);
    for (SurfaceProgram& sp : surfaces_) sp.program.Release();
    colored_.Release();
    blur_.Release();
    copy_.Release();
}

// Fetches the mesh from the cache ahead of time, so the first draw need not pay for the upload.
void GlBackend::Prepare(const Mesh& mesh) {
    if (!lost_) cache_.Get(mesh);
}

void GlBackend::Prepare(const Texture& texture) {
    if (lost_) return;
    cache_.Get(texture);
    // Clearing the remembered binding makes the next BindTexture call bind for real.
    boundTexture_ = 0;  // the upload bound it
}

void GlBackend::WarmUpNext() {
    // A software renderer compiles a program for real at its first draw. One program a frame
    // is drawn once into a pixel of its own during the first frames (the logo), so no frame
    // of play pays for it.
    while (warmed_ < kSurfacePrograms && !surfaces_[warmed_].program.id()) ++warmed_;
    if (warmed_ >= kSurfacePrograms) return;
    // The slot is counted before anything can fail, so a failed warm-up is passed over, not tried
    // again on the next frame.
    const SurfaceProgram& sp = surfaces_[warmed_++];
    std::string why;
    if (!warmTarget_.Ensure(1, 1, true, &why)) return;
    const GlResourceCache::MeshBuffers* b = cache_.Get(*Primitives::UnitQuad());
    if (!b) return;
    glBindFramebuffer(GL_FRAMEBUFFER, warmTarget_.framebuffer());
    glViewport(0, 0, 1, 1);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glBindVertexArray(b->vao);
    BindTexture(cache_.Get(*Texture::White()));
    UseProgram(sp.program);
    // Draws with both blend modes, since a change of blending may also cost something at first
    // use.
    for (const BlendMode blend : {BlendMode::Opaque, BlendMode::Transparent}) {
        SetBlend(blend);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b->indexCount), GL_UNSIGNED_INT, nullptr);
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    // SetBlend left depth writes off after the transparent draw. They are turned on again because
    // glClear leaves the depth buffer alone while they are off.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    BindTexture(0);
    if (warmed_ >= kSurfacePrograms) warmTarget_.Release();
}

// Compares addresses, so a program has to stay where it is while it is the current one. Uniform
// values belong to a program and survive switching away from it.
void GlBackend::UseProgram(const GlProgram& program) {
    if (currentProgram_ == &program) return;
    program.Use();
    currentProgram_ = &program;
}

// Works on texture unit 0 alone, the unit that the sampler uniforms here are set to.
void GlBackend::BindTexture(GLuint id) {
    if (boundTexture_ == id) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, id);
    boundTexture_ = id;
}

// Sets blending and depth writing together. Blended surfaces still get depth tested but write no
// depth, so they do not hide blended ones drawn after them.
void GlBackend::SetBlend(BlendMode mode) {
    switch (mode) {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            break;
        case BlendMode::Transparent:
            glEnable(GL_BLEND);
            // Colour uses the usual straight-alpha blend, while alpha adds up as coverage: 0.5
            // drawn over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            // Adds light to the colour and leaves the alpha already in the image as it is.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            glDepthMask(GL_FALSE);
            break;
    }
}

// Draws one frame from start to end. The renderer's screen list must be finished beforehand,
// because coversScreen decides whether cameras are drawn at all. The statistics are reset even
// when the context is gone.
void GlBackend::Render(Renderer& renderer) {
    stats_ = {};
    if (lost_) return;
    const Screen& screen = renderer.context().screen();
    std::string why;
    const float scale = renderer.renderScale().value();
    // A 1920x1080 screen at scale 0.75 gives a 1440x810 scene. A scale above 1 changes nothing,
    // because only a smaller size counts as scaled.
    const int sw = std::max(1, static_cast<int>(std::lround(static_cast<float>(screen.width) * scale)));
    const int sh = std::max(1, static_cast<int>(std::lround(static_cast<float>(screen.height) * scale)));
    const bool scaled = sw < screen.width || sh < screen.height;
    // The 3D picture goes straight into the frame at full resolution, else into a smaller
    // image that is then stretched over it, under the user interface.
    if (!frame_.Ensure(screen.width, screen.height, !scaled, &why) ||
        (scaled && !scene_.Ensure(sw, sh, true, &why))) {
        // The flag is shared with Blur and keeps a lasting failure from filling the log every
        // frame.
        if (!reportedFailure_) Log::Error("cannot draw: " + why);
        reportedFailure_ = true;
        hasFrame_ = false;  // the old frame went with its image
        return;
    }
    // At full size the smaller image is not needed, so its memory is given back.
    if (!scaled) scene_.Release();
    target_ = scaled ? &scene_ : &frame_;
    stats_.sceneWidth = target_->width();
    stats_.sceneHeight = target_->height();
    // Texture uploads between frames (by other code) may have changed the binding.
    boundTexture_ = 0;
    currentProgram_ = nullptr;
    glBindFramebuffer(GL_FRAMEBUFFER, target_->framebuffer());
    glViewport(0, 0, target_->width(), target_->height());
    // Scissor, colour mask and depth mask all limit glClear, so each is reset before clearing the
    // whole target.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    // Where no camera draws, the screen is black rather than last frame's leftovers.
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // The hash starts afresh each frame and then runs on from camera to camera.
    pictureHash_ = PictureHash{}.value;
    Camera::AllCameras(renderer.context(), cameras_);
    // An opaque interface over the whole screen hides every camera.
    if (!renderer.screenDrawList().coversScreen())
        for (const Camera* camera : cameras_) DrawCamera(renderer, *camera);
    if (scaled) {
        // CopyInto draws into whatever is bound, so the full-size frame and its viewport are set
        // here first.
        glBindFramebuffer(GL_FRAMEBUFFER, frame_.framebuffer());
        glViewport(0, 0, frame_.width(), frame_.height());
        CopyInto(scene_, frame_);
    }
    DrawScreen(renderer.screenDrawList(), frame_.width(), frame_.height());
    PresentToWindow();
    // Comes after presenting, as it switches to a framebuffer and viewport of its own.
    WarmUpNext();
    glBindVertexArray(0);
    cache_.EndFrame();
    hasFrame_ = true;
}

// Draws one triangle that covers the viewport. The caller binds the destination's framebuffer and
// sets the viewport, plus a scissor if only part should change; the destination argument supplies
// just the pixel size.
void GlBackend::CopyInto(const GlRenderTarget& source, const GlRenderTarget& destination) {
    // Both cover the whole screen: the destination's pixel centre is the source's texture
    // coordinate, whatever their sizes.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    UseProgram(copy_);
    glUniform1i(pu_.source, 0);
    glUniform2f(pu_.texel, 1.f / static_cast<float>(destination.width()),
                1.f / static_cast<float>(destination.height()));
    BindTexture(source.colorTexture());
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Unbinds the source so that it can be drawn into next. Reading an image while rendering to it
    // is undefined in GL.
    BindTexture(0);
    ++stats_.drawCalls;
    ++stats_.triangles;
}

// Picks the lights for one camera and packs them into flat arrays for the shaders. When there are
// more than kMaxLights, those at the end of the order are left out: the farthest point and spot
// lights go first.
void GlBackend::GatherLights(const Renderer& renderer, const Camera& camera) {
    // Directional lights first (they reach everything), then the nearest point and spot lights.
    const Vector3 eye = camera.transform().position();
    lightOrder_.clear();
    for (const Light* l : renderer.lights())
        if (!l->IsDestroyed()) lightOrder_.push_back(l);
    SmallStableSort(lightOrder_, [&](const Light* a, const Light* b) {
        const bool ad = a->type == LightType::Directional, bd = b->type == LightType::Directional;
        if (ad != bd) return ad;
        // Two directional lights count as equal, and the stable sort then keeps them in the
        // renderer's order.
        if (ad) return false;
        return glm::distance(a->transform().position(), eye) < glm::distance(b->transform().position(), eye);
    });
    lightCount_ = std::min(static_cast<int>(lightOrder_.size()), glsl::kMaxLights);
    for (int i = 0; i < lightCount_; ++i) {
        const Light& l = *lightOrder_[static_cast<size_t>(i)];
        const Transform& t = l.transform();
        // Directional lights store the unit direction towards the light, the others their
        // position.
        const Vector3 v = l.type == LightType::Directional ? -glm::normalize(t.forward()) : t.position();
        const Vector3 axis = t.forward();
        // A spot angle of 60 degrees gives a half angle of 30 and a cosine of about 0.866; the
        // fade starts at 24 degrees, about 0.914. The clamp keeps the cone from closing or opening
        // flat.
        const float halfAngle = std::clamp(l.spotAngle, 0.1f, 179.f) * 0.5f * math::kDeg2Rad;
        // The type travels as a float: 0 directional, 1 point, 2 spot. DrawCamera tests the first
        // one against 0.5.
        const float type = l.type == LightType::Directional ? 0.f : l.type == LightType::Point ? 1.f : 2.f;
        const float k = std::max(l.intensity, 0.f);
        const size_t i3 = static_cast<size_t>(i) * 3, i4 = static_cast<size_t>(i) * 4;
        lightVector_[i4] = v.x;
        lightVector_[i4 + 1] = v.y;
        lightVector_[i4 + 2] = v.z;
        lightVector_[i4 + 3] = 0.f;
        lightColor_[i3] = l.color.r * k;
        lightColor_[i3 + 1] = l.color.g * k;
        lightColor_[i3 + 2] = l.color.b * k;
        lightAxis_[i3] = axis.x;
        lightAxis_[i3 + 1] = axis.y;
        lightAxis_[i3 + 2] = axis.z;
        // The cone's edge fades over its outer fifth.
        lightParams_[i4] = type;
        lightParams_[i4 + 1] = std::max(l.range, 1e-3f);
        lightParams_[i4 + 2] = std::cos(halfAngle);
        lightParams_[i4 + 3] = std::cos(halfAngle * 0.8f);
    }
}

// Draws one camera into the current target, limited to its own rectangle. The draw list, lights,
// ambient colour and view matrix must all be ready before HashCamera, which reads them, and the
// hash before the test for a kept blur.
void GlBackend::DrawCamera(Renderer& renderer, const Camera& camera) {
    const Rect full = camera.pixelRect();
    const float sx = static_cast<float>(target_->width()) / static_cast<float>(frame_.width());
    const float sy = static_cast<float>(target_->height()) / static_cast<float>(frame_.height());
    // The camera's rectangle is in full-screen pixels, so it is scaled to the target: x 960 on a
    // 1920 wide frame becomes 720 in a 1440 wide scene.
    const PixelRect r = ToPixels({full.x * sx, full.y * sy, full.width * sx, full.height * sy});
    if (r.w <= 0 || r.h <= 0) return;
    ++stats_.cameras;

    renderer.BuildDrawList(camera, items_);
    const Matrix4 viewProjection = camera.viewProjectionMatrix();
    GatherLights(renderer, camera);
    const RenderSettings& s = renderer.settings();
    const float ambient = std::max(s.ambientIntensity, 0.f);
    ambient_ = {s.ambientLight.r * ambient, s.ambientLight.g * ambient, s.ambientLight.b * ambient};
    viewProjection_ = viewProjection;
    // A new number makes each surface program load this camera's view and lights at its first use
    // in UseSurface.
    ++cameraPass_;
    // With no light, or a single directional one, the cheaper one-light programs do. With no light
    // at all, the first slot is made black so that those programs add nothing.
    const bool sunOnly = lightCount_ == 0 || (lightCount_ == 1 && lightParams_[0] < 0.5f);
    cameraLighting_ = sunOnly ? glsl::SurfaceLighting::Sun : glsl::SurfaceLighting::Lights;
    if (lightCount_ == 0) std::fill_n(lightColor_, 3, 0.f);  // the sun's slot, unlit

    const CameraBlur* blur = camera.blurred() ? camera.GetComponent<CameraBlur>() : nullptr;
    // Runs for cameras without blur too, since what they draw may lie behind a later camera's
    // blur.
    HashCamera(camera, r);
    glViewport(r.x, r.y, r.w, r.h);
    glEnable(GL_SCISSOR_TEST);
    // The viewport does not limit glClear but the scissor does, so the clears below stay inside
    // this camera's rectangle.
    glScissor(r.x, r.y, r.w, r.h);
    if (blur && blurKept_.camera == &camera && blurKept_.hash == pictureHash_ &&
        blurKept_.radius == blur->radius && blurKept_.iterations == blur->iterations &&
        blurKept_.width == target_->width() && blurKept_.height == target_->height()) {
        // Nothing moved behind the blur since it was made: show it again instead of drawing.
        glViewport(0, 0, target_->width(), target_->height());
        CopyInto(blurA_, *target_);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        ++stats_.blurredCameras;
        ++stats_.blursKept;
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // With any other clear flag, colour and depth stay as earlier cameras left them.
    if (camera.clearFlags == CameraClearFlags::SolidColor) {
        const Color& c = camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, 1.f);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.clearFlags == CameraClearFlags::Depth) {
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    // DrawParticles relies on this matrix and does not set it. It has to be loaded for each
    // camera, as DrawScreen puts its own pixel matrix into the same program.
    UseProgram(colored_);
    glUniformMatrix4fv(cu_.matrix, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1i(cu_.texture, 0);

    glEnable(GL_DEPTH_TEST);
    // Equal depth passes, so of two items in the same plane the later one shows on top. The draw
    // list's order therefore matters.
    glDepthFunc(GL_LEQUAL);
    for (const DrawItem& item : items_) {
        if (item.kind == DrawItem::Kind::Mesh)
            DrawMesh(item);
        else if (item.particles)
            DrawParticles(item, camera);
    }
    // Puts the state back for the full-screen passes and for the next camera.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);

    if (blur) Blur(camera, *blur, r);
    glDisable(GL_SCISSOR_TEST);
}

// Continues from the hash of the cameras drawn earlier in the frame, because a blur also shows
// what they left behind. A new DrawItem field that changes the picture has to be added here, or a
// kept blur could go stale.
void GlBackend::HashCamera(const Camera& camera, const PixelRect& r) {
    PictureHash h{pictureHash_};
    h.Add(r);
    h.Add(target_->width());
    h.Add(target_->height());
    h.Add(camera.clearFlags);
    h.Add(camera.backgroundColor);
    h.Add(viewProjection_);
    h.Add(ambient_);
    h.Add(lightCount_);
    h.Bytes(lightVector_, sizeof lightVector_);
    h.Bytes(lightColor_, sizeof lightColor_);
    h.Bytes(lightAxis_, sizeof lightAxis_);
    h.Bytes(lightParams_, sizeof lightParams_);
    for (const DrawItem& item : items_) {
        h.Add(item.kind);
        // Zero stands for no mesh. Id and version together notice both a swapped mesh and an
        // edited one.
        h.Add(item.mesh ? item.mesh->id() : 0);
        h.Add(item.mesh ? item.mesh->version() : 0);
        h.Add(item.subMesh);
        h.Add(item.texture ? item.texture->id() : 0);
        h.Add(item.texture ? item.texture->version() : 0);
        h.Add(item.model);
        h.Add(item.color);
        h.Add(item.uvScaleOffset);
        h.Add(item.blend);
        h.Add(item.lit);
        h.Add(item.flatShading);
        h.Add(item.doubleSided);
        if (item.particles) {
            // Hashes the size and colour that DrawParticles works out, not the inputs behind them.
            // The camera axes that turn the particles are covered by the view matrix above.
            for (const ParticleSystem::Particle& p : item.particles->particles()) {
                h.Add(p.position);
                h.Add(item.particles->SizeOf(p));
                h.Add(item.particles->ColorOf(p));
            }
        }
    }
    pictureHash_ = h.value;
}

// Draws one submesh. UseSurface has to run before the uniforms are set, because it selects the
// program that they go to.
void GlBackend::DrawMesh(const DrawItem& item) {
    if (!item.mesh) return;
    const GlResourceCache::MeshBuffers* b = cache_.Get(*item.mesh);
    if (!b) return;
    const Mesh::SubMesh sub = item.mesh->GetSubMesh(item.subMesh);
    // Keeps the range inside the uploaded buffer. With 36 indices, a submesh of 12 starting at 30
    // draws 6; one starting at 40 is moved to 36, has none left and is skipped. The division drops
    // an unfinished triangle.
    const uint32_t first = std::min(sub.firstIndex, b->indexCount);
    const uint32_t count = std::min(sub.indexCount, b->indexCount - first) / 3 * 3;
    if (count == 0) return;

    UseSurface(item);
    SetBlend(item.blend);
    if (item.doubleSided) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // Our front faces run clockwise on screen; a mirroring scale turns them round.
        glFrontFace(glm::determinant(glm::mat3(item.model)) < 0.f ? GL_CCW : GL_CW);
    }
    const SurfaceProgram& sp = *currentSurface_;
    glUniformMatrix4fv(sp.model, 1, GL_FALSE, glm::value_ptr(item.model));
    // Skips the matrix inverse for programs that have no use for normals.
    if (sp.normalMatrix >= 0) {
        const glm::mat3 normal = NormalMatrix(item.model);
        glUniformMatrix3fv(sp.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
    }
    glUniform4f(sp.color, item.color.r, item.color.g, item.color.b, item.color.a);
    // UseSurface picks a textured program only when the item has a texture, so the pointer can be
    // followed here.
    if (sp.texture >= 0) {
        glUniform4fv(sp.uvScaleOffset, 1, glm::value_ptr(item.uvScaleOffset));
        BindTexture(cache_.Get(*item.texture));
    }
    glBindVertexArray(b->vao);
    // The offset is in bytes: first index 30 becomes 120.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   glsl::BufferOffset(static_cast<size_t>(first) * sizeof(uint32_t)));
    ++stats_.drawCalls;
    stats_.triangles += count / 3;
}

// Chooses the program variant for an item and makes it current. View and light uniforms are loaded
// once for each program and camera, which saves repeating them for every item.
void GlBackend::UseSurface(const DrawItem& item) {
    glsl::SurfaceVariant v;
    v.lighting = item.lit ? cameraLighting_ : glsl::SurfaceLighting::Unlit;
    // Flat is dropped for unlit items, because that combination has no program.
    v.flat = item.lit && item.flatShading;
    // Sampling plain white would change nothing, so the shared white texture counts as untextured.
    v.textured = item.texture && item.texture != Texture::White().get();
    SurfaceProgram& sp = surfaces_[SurfaceIndex(v)];
    currentSurface_ = &sp;
    UseProgram(sp.program);
    if (sp.cameraPass == cameraPass_) return;
    // First use for this camera: its view and lights.
    sp.cameraPass = cameraPass_;
    glUniformMatrix4fv(sp.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection_));
    if (sp.texture >= 0) glUniform1i(sp.texture, 0);
    if (v.lighting == glsl::SurfaceLighting::Unlit) return;
    glUniform3f(sp.ambient, ambient_.x, ambient_.y, ambient_.z);
    // The one-light programs take one light even when there is none; DrawCamera has made that slot
    // black.
    const int count = v.lighting == glsl::SurfaceLighting::Sun ? 1 : lightCount_;
    glUniform1i(sp.lightCount, count);
    if (count > 0) {
        glUniform4fv(sp.lightVector, count, lightVector_);
        glUniform3fv(sp.lightColor, count, lightColor_);
        if (sp.lightAxis >= 0) glUniform3fv(sp.lightAxis, count, lightAxis_);
        if (sp.lightParams >= 0) glUniform4fv(sp.lightParams, count, lightParams_);
    }
}

// Draws a whole particle system in one call, as squares built from the camera's right and up axes
// so that they face it. The matrix comes from DrawCamera, which must have loaded it into the
// coloured program.
void GlBackend::DrawParticles(const DrawItem& item, const Camera& camera) {
    const ParticleSystem& system = *item.particles;
    if (system.particles().empty()) return;
    const Vector3 right = camera.transform().right(), up = camera.transform().up();
    particleVertices_.clear();
    particleIndices_.clear();
    for (const ParticleSystem::Particle& p : system.particles()) {
        // Half the size, as the corners lie that far from the centre along each axis: size 2 gives
        // offsets of 1.
        const float h = system.SizeOf(p) * 0.5f;
        const Color c = system.ColorOf(p);
        const Color tinted{c.r * item.color.r, c.g * item.color.g, c.b * item.color.b, c.a * item.color.a};
        const auto base = static_cast<uint32_t>(particleVertices_.size());
        const Vector3 corners[4] = {p.position + (-right - up) * h, p.position + (right - up) * h,
                                    p.position + (right + up) * h, p.position + (-right + up) * h};
        const float uvs[4][2] = {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}};
        for (int k = 0; k < 4; ++k)
            particleVertices_.push_back({{corners[k].x, corners[k].y, corners[k].z},
                                         {uvs[k][0], uvs[k][1]},
                                         {tinted.r, tinted.g, tinted.b, tinted.a}});
        // The second particle has base 4 and adds 4, 5, 6 and 4, 6, 7.
        particleIndices_.insert(particleIndices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    UseProgram(colored_);
    SetBlend(item.blend);
    glDisable(GL_CULL_FACE);
    BindTexture(cache_.Get(item.texture ? *item.texture : *Texture::White()));
    Stream(particleVao_, particleVbo_, particleIbo_, particleVertices_, particleIndices_);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(particleIndices_.size()), GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int64_t>(particleIndices_.size() / 3);
}

// Draws the interface over the framebuffer that is bound, at full resolution even when the scene
// is scaled. The geometry is uploaded once, then each batch draws its own range in the order that
// Finish gave.
void GlBackend::DrawScreen(const ScreenDrawList& list, int width, int height) {
    if (list.empty()) return;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    SetBlend(BlendMode::Transparent);
    UseProgram(colored_);
    // One unit is one pixel with the origin at the bottom left, as in the list's vertices.
    const Matrix4 pixels =
        glm::ortho(0.f, static_cast<float>(width), 0.f, static_cast<float>(height), -1.f, 1.f);
    glUniformMatrix4fv(cu_.matrix, 1, GL_FALSE, glm::value_ptr(pixels));
    glUniform1i(cu_.texture, 0);
    Stream(screenVao_, screenVbo_, screenIbo_, list.vertices(), list.indices());
    for (const ScreenDrawList::Batch& batch : list.batches()) {
        if (batch.indexCount == 0) continue;
        if (batch.clipped) {
            const PixelRect c = ToPixels(batch.clipRect);
            // A clip rectangle that rounds to nothing hides its whole batch.
            if (c.w <= 0 || c.h <= 0) continue;
            glEnable(GL_SCISSOR_TEST);
            glScissor(c.x, c.y, c.w, c.h);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        const Texture& texture = batch.texture ? *batch.texture : *Texture::White();
        BindTexture(cache_.Get(texture));
        // A sampler object overrides the texture's own filter and wrap settings for as long as it
        // is bound to the unit.
        glBindSampler(0, screenSamplers_[texture.filterMode == FilterMode::Bilinear ? 1 : 0]
                                        [texture.wrapMode == TextureWrapMode::Repeat ? 1 : 0]);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                       glsl::BufferOffset(static_cast<size_t>(batch.firstIndex) * sizeof(uint32_t)));
        ++stats_.drawCalls;
        stats_.triangles += batch.indexCount / 3;
    }
    // Left bound, the sampler would also govern the copies and the 3D textures drawn later on unit
    // 0.
    glBindSampler(0, 0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

// Blurs the camera's rectangle in place: copies the target to a half-size image, blurs that back
// and forth between two images, then stretches it over the target. DrawCamera must have turned the
// scissor test on, since each step here relies on it to stay inside the rectangle.
void GlBackend::Blur(const Camera& camera, const CameraBlur& blur, const PixelRect& r) {
    // Forgotten first, because blurA_ is about to be overwritten and an early return must not
    // leave an old record pointing at it.
    blurKept_ = {};
    // At half the width and height: a quarter of the pixels, and as soft once stretched back.
    const int bw = std::max(1, target_->width() / 2), bh = std::max(1, target_->height() / 2);
    std::string why;
    if (!blurA_.Ensure(bw, bh, false, &why) || !blurB_.Ensure(bw, bh, false, &why)) {
        if (!reportedFailure_) Log::Error("cannot blur: " + why);
        reportedFailure_ = true;
        return;
    }
    const float fw = static_cast<float>(bw), fh = static_cast<float>(bh);
    // The radius is meant for an image 720 pixels high and grows with the target; fh * 2 is the
    // target's height. At 1080 high, radius 8 becomes 8 * 540 / 720 * 2 = 12 pixels.
    const float radius = std::max(blur.radius, 0.f) * fh / 720.f * 2.f;
    // Four taps on each side share that radius: 12 / 4 is 3 full pixels, or 1.5 in the half-size
    // image.
    const float step = radius / 4.f / 2.f;  // the nine taps reach one radius each way, in half pixels
    // A radius of zero leaves the camera's picture sharp, and nothing is kept.
    if (step <= 0.f) return;
    ++stats_.blurredCameras;
    // The camera's part of the image, in the small images' pixels.
    const float sx = fw / static_cast<float>(target_->width()),
                sy = fh / static_cast<float>(target_->height());
    // Rounds outwards, so that a rectangle with odd edges is still covered completely at half
    // size.
    const int x0 = static_cast<int>(std::floor(static_cast<float>(r.x) * sx));
    const int y0 = static_cast<int>(std::floor(static_cast<float>(r.y) * sy));
    const int x1 = static_cast<int>(std::ceil(static_cast<float>(r.x + r.w) * sx));
    const int y1 = static_cast<int>(std::ceil(static_cast<float>(r.y + r.h) * sy));
    glBindFramebuffer(GL_FRAMEBUFFER, blurA_.framebuffer());
    glViewport(0, 0, bw, bh);
    glScissor(x0, y0, x1 - x0, y1 - y0);
    CopyInto(*target_, blurA_);

    UseProgram(blur_);
    glUniform1i(bu_.source, 0);
    glUniform2f(bu_.texel, 1.f / fw, 1.f / fh);
    // Keeps the taps half a pixel inside the rectangle, so that filtering does not pull in colour
    // from outside it. For 0 to 640 in a 640 wide image the limits are 0.5 / 640 and 639.5 / 640.
    glUniform4f(bu_.clamp, (static_cast<float>(x0) + 0.5f) / fw, (static_cast<float>(y0) + 0.5f) / fh,
                (static_cast<float>(x1) - 0.5f) / fw, (static_cast<float>(y1) - 0.5f) / fh);
    glBindVertexArray(emptyVao_);
    const int passes = std::clamp(blur.iterations, 1, 8);
    // Each pass blurs sideways from A into B, then upright from B into A. The result therefore
    // ends in blurA_ for any number of passes, and no image is read while it is drawn into.
    for (int i = 0; i < passes; ++i) {
        glBindFramebuffer(GL_FRAMEBUFFER, blurB_.framebuffer());
        BindTexture(blurA_.colorTexture());
        glUniform2f(bu_.step, step / fw, 0.f);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindFramebuffer(GL_FRAMEBUFFER, blurA_.framebuffer());
        BindTexture(blurB_.colorTexture());
        glUniform2f(bu_.step, 0.f, step / fh);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    stats_.drawCalls += passes * 2;
    stats_.triangles += static_cast<int64_t>(passes) * 2;
    BindTexture(0);

    // Back to the camera's target, with the scissor again in full target pixels, not half-size
    // ones.
    glBindFramebuffer(GL_FRAMEBUFFER, target_->framebuffer());
    glViewport(0, 0, target_->width(), target_->height());
    glScissor(r.x, r.y, r.w, r.h);
    // The hash stored afterwards already includes this camera, so it can be compared with the next
    // frame's hash at the same point.
    CopyInto(blurA_, *target_);
    // Kept for the next frames while nothing changes behind it.
    blurKept_ = {&camera, pictureHash_, blur.radius, blur.iterations, target_->width(), target_->height()};
}

// Stretches the finished frame over the window's drawable area, whose size may differ from the
// frame's. A window without any area is skipped.
void GlBackend::PresentToWindow() {
    if (!window_) return;
    const int dw = window_->drawableWidth(), dh = window_->drawableHeight();
    if (dw <= 0 || dh <= 0) return;
    // A textured triangle rather than glBlitFramebuffer: Mesa's software path blits into a
    // window several times slower than it draws.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, dw, dh);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    UseProgram(copy_);
    glUniform1i(pu_.source, 0);
    glUniform2f(pu_.texel, 1.f / static_cast<float>(dw), 1.f / static_cast<float>(dh));
    BindTexture(frame_.colorTexture());
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    BindTexture(0);
}

// Reads the last finished frame, bottom row first. The early failures leave the outputs untouched;
// after a GL error they already hold the new size, so callers must go by the return value.
bool GlBackend::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (lost_) return fail("the window and its graphics context are closed");
    if (!hasFrame_) return fail("no frame has been drawn yet");
    width = frame_.width();
    height = frame_.height();
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // Limited to eight tries, because a broken context may go on reporting errors without end.
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
    }  // earlier errors are not this read's
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_.framebuffer());
    // Rows are packed without gaps, matching the buffer size above.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    if (const GLenum e = glGetError(); e != GL_NO_ERROR)
        return fail("reading the frame failed (GL error " + std::to_string(e) + ")");
    // Blending can leave alpha below 1 in the frame, so it is made opaque for the caller.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

}  // namespace engine
