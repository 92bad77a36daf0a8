// The real OpenGL ES path, checked by the pixels of screenshots: clears, viewports, camera
// order, the layer-31 overlay, lights, textures, sprites, particles, the screen list and blur.
// Skipped where this machine cannot make a GL context.
#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/Files.h"
#include "engine/platform/PngCodec.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBlur.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/render/gl/GlWindow.h"
#include "engine/runtime/TestSupport.h"

namespace engine {
namespace {

// Colour levels from 0 to 255, held as ints so that differences between two of them can be
// negative.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

// Lets gtest print the colours in a failed comparison instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// Rounds to the nearest level instead of cutting off: 0.5 is 127.5 levels and gives 128. Values
// outside 0 to 1 are clamped first.
int Byte(float v) {
    return static_cast<int>(std::lround(math::Clamp01(v) * 255.f));
}

// Fixture that runs a test engine on a hidden GL window. A test builds a scene, calls Shoot() to
// draw it and load the screenshot into picture_, then checks points with At() or ExpectColor().
// Those two read the last picture taken, so a change to the scene needs another Shoot() before it
// can be seen.
class GlFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        {
            // The capture ends with this block, so log lines from the tests themselves are not
            // swallowed.
            ScopedLogCapture quiet;  // "no display, drawing offscreen" is expected here
            window_ = GlWindow::Create({.width = 160,
                                        .height = 120,
                                        .title = "test",
                                        .resizable = false,
                                        .vsync = false,
                                        .hidden = true},
                                       &error);
        }
        // A skip here leaves t_ null and the test body does not run. TearDown() still does, and
        // resetting empty pointers is harmless.
        if (!window_) GTEST_SKIP() << "no OpenGL ES 3.0 context can be made on this machine: " << error;
        t_ = std::make_unique<test::TestEngine>(EngineOptions{.screenWidth = 160, .screenHeight = 120});
        ASSERT_TRUE(window_->Attach(t_->context(), &error)) << error;
        // A fixed grey ambient makes lit colours predictable: a white lit surface that no light
        // reaches comes out at 0.2, or level 51.
        renderer().settings().ambientLight = Color(0.2f, 0.2f, 0.2f);
        renderer().settings().ambientIntensity = 1.f;
    }
    void TearDown() override {
        t_.reset();  // the engine first: its backend lets go of the window
        window_.reset();
    }

    Renderer& renderer() { return *t_->context().Get<Renderer>(); }
    // Read from the engine's screen and not from the 160 x 120 asked for, because some tests
    // resize the screen and the expected points have to follow.
    int width() const { return t_->context().screen().width; }
    int height() const { return t_->context().screen().height; }

    // The default mask leaves out layer 31, so things put there show up just in a camera that asks
    // for it. Pixel() depends on the centred position and the height of 10 units set here; a
    // camera with another view needs its own points.
    Camera& AddCamera(const char* name, float depth, Color background, uint32_t mask = ~(1u << 31)) {
        GameObject& g = t_->Create(name);
        g.transform().SetPosition({0, 0, -10});
        Camera& c = g.AddComponent<Camera>();
        c.orthographic = true;
        c.orthographicSize = 5.f;  // 10 units high
        c.backgroundColor = background;
        c.depth = depth;
        c.cullingMask = mask;
        return c;
    }

    MeshRenderer& AddQuad(const char* name, Vector3 position, Vector2 size, std::shared_ptr<Material> m,
                          int layer = 0) {
        GameObject& g = t_->Create(name);
        g.SetLayer(layer);
        g.transform().SetPosition(position);
        // The mesh is one unit across, so the scale is the size in world units: a quad at x = 5
        // with width 10 spans x = 0 to 10.
        g.transform().SetLocalScale({size.x, size.y, 1.f});
        MeshRenderer& r = g.AddComponent<MeshRenderer>();
        r.mesh = Primitives::Quad();
        r.SetSharedMaterial(std::move(m));
        return r;
    }

    static std::shared_ptr<Material> Unlit(Color c) {
        auto m = Material::Create(c);
        // Unlit, so the expected colour is the material's own, whatever the ambient and the lights
        // are.
        m->lit = false;
        return m;
    }

    // World (orthographic, 10 units high, centred) to the pixel it lands on.
    Vector2 Pixel(float x, float y) const {
        // At 120 pixels high a unit is 12 pixels, so on a 160 x 120 screen (-3, 3) lands on (44,
        // 96), counted from the bottom left. Width uses the same unit, as the view is not
        // stretched.
        const float unit = static_cast<float>(height()) / 10.f;
        return {static_cast<float>(width()) * 0.5f + x * unit,
                static_cast<float>(height()) * 0.5f + y * unit};
    }

    // Draws a frame, writes it as a PNG the way the game does, and reads the file back.
    void Shoot() {
        // Asserts that stop early need a function returning void, so the result goes into picture_
        // instead of being returned.
        t_->StepFrames(1);
        // Test programs run side by side: the process id keeps their files apart.
        const std::string path = ::testing::TempDir() + "snugrow_gl_" + std::to_string(getpid()) + "_" +
                                 std::to_string(shots_++) + ".png";
        std::string error;
        ASSERT_TRUE(window_->Screenshot(path, &error)) << error;
        std::string bytes;
        ASSERT_EQ(files::Read(path, 64u << 20, bytes, &error), files::ReadStatus::Ok) << error;
        ASSERT_TRUE(DecodePng(bytes, {}, picture_, &error)) << error;
        std::filesystem::remove(path);
        // At() takes its row length from the picture while the tests take their points from the
        // screen. The two sizes must agree or the points would miss their targets.
        ASSERT_EQ(picture_.width, width());
        ASSERT_EQ(picture_.height, height());
    }

    // The pixel at a screen point, origin bottom left (PNG rows run from the top).
    Rgb At(Vector2 p) const {
        // Points outside the picture read the nearest edge pixel, so the index below stays in
        // range.
        const int x = std::clamp(static_cast<int>(p.x), 0, picture_.width - 1);
        const int y = std::clamp(static_cast<int>(p.y), 0, picture_.height - 1);
        // Turns the row over, then steps four bytes a pixel. In a 160 x 120 picture, (5, 5) is row
        // 114, so the index is (114 * 160 + 5) * 4 = 72980. Alpha is not compared.
        const size_t i = (static_cast<size_t>(picture_.height - 1 - y) * static_cast<size_t>(picture_.width) +
                          static_cast<size_t>(x)) *
                         4;
        return {picture_.rgba[i], picture_.rgba[i + 1], picture_.rgba[i + 2]};
    }

    // The tolerance is in levels out of 255 and applies to each channel separately. It takes up
    // rounding in shading and blending.
    void ExpectColor(Vector2 p, Color expected, const char* what, int tolerance = 3) const {
        const Rgb got = At(p);
        const Rgb want{Byte(expected.r), Byte(expected.g), Byte(expected.b)};
        EXPECT_TRUE(std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
                    std::abs(got.b - want.b) <= tolerance)
            << what << " at (" << p.x << ", " << p.y << "): got " << got << ", want " << want;
    }

    // Declared before the engine, so that even without TearDown() the engine would be destroyed
    // first.
    std::unique_ptr<GlWindow> window_;
    std::unique_ptr<test::TestEngine> t_;
    Picture picture_;
    int shots_ = 0;
};

TEST_F(GlFixture, KnownSceneHasItsColoursWhereExpected) {
    const Color sky(0.2f, 0.4f, 0.6f);
    AddCamera("Main", 0.f, sky);
    // Unlit red behind where the overlay's yellow will be: the overlay wins over a cleared depth.
    AddQuad("Red", {0, 0, 0}, {2, 2}, Unlit({1, 0, 0}));
    // Clearing depth alone keeps the main camera's colours. The yellow quad at z = 5 is farther
    // away than the red one at z = 0, so with the old depth left in place it would be hidden where
    // they overlap.
    Camera& overlay = AddCamera("Overlay", 1.f, sky, 1u << 31);
    overlay.clearFlags = CameraClearFlags::Depth;
    AddQuad("Yellow", {0.5f, 0.5f, 5.f}, {1, 1}, Unlit({1, 1, 0}), 31);

    // A 2 x 1 texture, green then blue: offset and scale show only the blue half, tinted.
    auto tex = Texture::Create(2, 1);
    tex->SetPixel(0, 0, {0, 1, 0, 1});
    tex->SetPixel(1, 0, {0, 0, 1, 1});
    // Point filtering keeps the green texel from bleeding into the blue one. With scale and offset
    // both 0.5, u runs from 0.5 to 1, all of it in the blue texel; the tint then halves blue,
    // giving (0, 0, 0.5).
    tex->filterMode = FilterMode::Point;
    auto textured = Unlit(Color::White());
    textured->mainTexture = tex;
    textured->mainTextureScale = {0.5f, 1.f};
    textured->mainTextureOffset = {0.5f, 0.f};
    textured->tintColor = {1, 1, 0.5f};
    AddQuad("Textured", {-3, 3, 0}, {1.5f, 1.5f}, textured);

    // A lit quad facing the camera, a directional light along the view: ambient 0.2 + 0.5.
    AddQuad("Lit", {-3, -3, 0}, {1.5f, 1.5f}, Material::Create(Color::White()));
    GameObject& sun = t_->Create("Sun");
    Light& light = sun.AddComponent<Light>();
    light.intensity = 0.5f;

    GameObject& spriteObject = t_->Create("Sprite");
    spriteObject.transform().SetPosition({3, 3, 0});
    SpriteRenderer& sprite = spriteObject.AddComponent<SpriteRenderer>();
    sprite.sprite = Sprite::Create(Texture::Create(100, 100, Color::White()));  // one unit
    sprite.color = {0, 1, 0, 1};

    GameObject& sparks = t_->Create("Sparks");
    sparks.transform().SetPosition({3, -3, 0});
    ParticleSystem& ps = sparks.AddComponent<ParticleSystem>();
    // Play and emission are off so that the single Emit() below makes the one particle. Zero
    // speed, a long life and no fading hold it at the object's position in its starting colour
    // until the picture is taken.
    ps.playOnAwake = false;
    ps.emissionRate = 0.f;
    ps.startSpeed = 0.f;
    ps.startSize = 1.5f;
    ps.startLifetime = 10.f;
    ps.fadeOut = false;
    ps.startColor = {1, 0.5f, 1, 1};
    ps.Emit(1);

    struct Corner : IScreenDrawSource {
        void DrawScreen(ScreenDrawList& list) override { list.AddRect({0, 0, 10, 10}, {0.5f, 0, 0.5f, 1}); }
    } corner;
    renderer().AddScreenSource(&corner);

    Shoot();
    // The source is a local object, so it is taken out as soon as the picture exists. The checks
    // that follow read the stored picture, not the renderer.
    renderer().RemoveScreenSource(&corner);

    ExpectColor({static_cast<float>(width()) - 3.f, static_cast<float>(height()) - 3.f}, sky, "clear colour");
    ExpectColor(Pixel(-0.5f, -0.5f), {1, 0, 0}, "unlit mesh");
    ExpectColor(Pixel(0.5f, 0.5f), {1, 1, 0}, "layer 31 over a cleared depth");
    ExpectColor(Pixel(-3, 3), {0, 0, 0.5f}, "texture offset, scale and tint");
    ExpectColor(Pixel(-3, -3), {0.7f, 0.7f, 0.7f}, "ambient plus directional light");
    ExpectColor(Pixel(3, 3), {0, 1, 0}, "sprite");
    ExpectColor(Pixel(3, -3), {1, 0.5f, 1}, "particle billboard");
    ExpectColor({5, 5}, {0.5f, 0, 0.5f}, "screen list, origin bottom left");
    const GlBackend* backend = window_->backend();
    ASSERT_NE(backend, nullptr);
    // The interface source is not counted as a camera.
    EXPECT_EQ(backend->lastFrame().cameras, 2);
}

TEST_F(GlFixture, CamerasDrawInDepthOrderIntoTheirViewports) {
    const Color blue(0, 0, 1), green(0, 1, 0);
    AddCamera("Main", 0.f, blue);
    Camera& corner = AddCamera("Corner", 1.f, green);
    // The top right quarter of the width and height: on a 160 x 120 screen, 40 x 30 pixels
    // starting at (120, 90). There are no objects in this scene, so the colours come from the
    // clears alone.
    corner.rect = {0.75f, 0.75f, 0.25f, 0.25f};
    const Vector2 topRight{static_cast<float>(width()) - 4.f, static_cast<float>(height()) - 4.f};
    const Vector2 middle{static_cast<float>(width()) * 0.5f, static_cast<float>(height()) * 0.5f};

    Shoot();
    ExpectColor(topRight, green, "later camera's viewport");
    ExpectColor(middle, blue, "outside that viewport");

    corner.depth = -1.f;  // now it draws first and the main camera clears over it
    Shoot();
    ExpectColor(topRight, blue, "earlier camera covered");

    corner.depth = 1.f;
    // This camera draws last again, but without a clear its green background is not painted and
    // the main camera's blue stays.
    corner.clearFlags = CameraClearFlags::Nothing;
    Shoot();
    ExpectColor(topRight, blue, "a camera that clears nothing keeps what is there");
}

TEST_F(GlFixture, PerspectiveDepthTestKeepsTheNearerSurfaceWhateverTheOrder) {
    Camera& cam = AddCamera("Main", 0.f, Color::Black());
    cam.orthographic = false;
    cam.fieldOfView = 60.f;
    // Transparent things draw after opaque ones, far to near, without writing depth: the near
    // opaque box must still hide the far glass, and the glass must not hide it.
    MeshRenderer& glass = AddQuad("FarGlass", {0, 0, 5}, {40, 40}, Unlit({0, 0, 1, 1}));
    // Its alpha is 1, so blending gives plain blue and the corner can be checked against an exact
    // colour.
    glass.sharedMaterial()->blendMode = BlendMode::Transparent;
    GameObject& box = t_->Create("NearBox");
    MeshRenderer& r = box.AddComponent<MeshRenderer>();
    r.mesh = Primitives::Box(Vector3(2.f));
    r.SetSharedMaterial(Unlit({1, 0, 0}));
    Shoot();
    const Vector2 middle{static_cast<float>(width()) * 0.5f, static_cast<float>(height()) * 0.5f};
    ExpectColor(middle, {1, 0, 0}, "near opaque box");
    ExpectColor({2, 2}, {0, 0, 1}, "far glass around it");
}

TEST_F(GlFixture, FlatShadingLightsEachFacetEvenly) {
    AddCamera("Main", 0.f, Color::Black());
    GameObject& ball = t_->Create("Ball");
    MeshRenderer& r = ball.AddComponent<MeshRenderer>();
    r.mesh = Primitives::Sphere(4.f, 6, 4);  // big facets
    r.SetSharedMaterial(Material::Create(Color::White()));
    GameObject& sun = t_->Create("Sun");
    // The light is tilted away from the view direction, so that smooth normals give a clear change
    // of shade between the two points.
    sun.transform().SetEulerAngles({30, 40, 0});
    sun.AddComponent<Light>().intensity = 0.7f;
    // Two points on the facet that faces the camera, above the equator.
    const Vector2 a = Pixel(-0.65f, 1.37f), b = Pixel(0.65f, 1.69f);
    // Sums the differences over the three channels in the latest picture, so it can be called
    // again after another Shoot().
    auto difference = [&] {
        const Rgb p = At(a), q = At(b);
        return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
    };
    Shoot();
    EXPECT_GT(difference(), 6) << "smooth normals shade across the facet";
    // The mesh is untouched: the even shade has to come from the material's setting alone.
    r.sharedMaterial()->flatShading = true;
    Shoot();
    EXPECT_LE(difference(), 3) << "one facet, one shade";
    // Level 51 is the ambient 0.2. Two points left unlit would also match each other, so this
    // makes sure the light does reach the facet.
    EXPECT_GT(At(a).r, 51) << "lit, not just ambient";
}

// One light set-up and the grey it should give in the middle of the wall. The name becomes part of
// the test's name, so it may hold just letters, digits and underscores.
struct LightCase {
    const char* name;
    LightType type;
    Vector3 position;
    Vector3 euler;  // (0,0,0) points along +Z, into the screen
    float range;
    float expected;  // grey level of a white lit quad facing the camera
};

class GlLights : public GlFixture, public ::testing::WithParamInterface<LightCase> {};

// The lights stand straight in front of the checked point, so the angle to the wall costs no
// brightness. PointInRange gives 0.2 + 0.5 * 0.5625 = 0.48125, level 123. A light turned by 180
// degrees, or one whose range of 0.5 falls short of the wall 1 unit away, leaves the ambient level
// of 51.
TEST_P(GlLights, LightQuadAsExpected) {
    const LightCase& c = GetParam();
    AddCamera("Main", 0.f, Color::Black());
    AddQuad("Wall", {0, 0, 0}, {20, 20}, Material::Create(Color::White()));
    GameObject& g = t_->Create("Light");
    g.transform().SetPosition(c.position);
    g.transform().SetEulerAngles(c.euler);
    Light& l = g.AddComponent<Light>();
    l.type = c.type;
    l.range = c.range;
    l.spotAngle = 60.f;
    l.intensity = 0.5f;
    Shoot();
    ExpectColor(Pixel(0, 0), {c.expected, c.expected, c.expected}, c.name, 4);
}

// Ambient 0.2 plus half-intensity lights; point and spot lights fade as (1 - (d / range)^2)^2,
// which at d = 1, range 2 is 0.5625.
INSTANTIATE_TEST_SUITE_P(
    Gl, GlLights,
    ::testing::Values(
        LightCase{"DirectionalFacing", LightType::Directional, {0, 0, -5}, {0, 0, 0}, 10.f, 0.7f},
        LightCase{"DirectionalBehind", LightType::Directional, {0, 0, -5}, {0, 180, 0}, 10.f, 0.2f},
        LightCase{"PointInRange", LightType::Point, {0, 0, -1}, {0, 0, 0}, 2.f, 0.2f + 0.5f * 0.5625f},
        LightCase{"PointOutOfRange", LightType::Point, {0, 0, -1}, {0, 0, 0}, 0.5f, 0.2f},
        LightCase{"SpotAtTheWall", LightType::Spot, {0, 0, -1}, {0, 0, 0}, 2.f, 0.2f + 0.5f * 0.5625f},
        LightCase{"SpotTurnedAway", LightType::Spot, {0, 0, -1}, {0, 180, 0}, 2.f, 0.2f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GlFixture, BlurSoftensOnlyTheBlurredCamerasImage) {
    Camera& main = AddCamera("Main", 0.f, Color::Black());
    AddQuad("WhiteHalf", {5, 0, 0}, {10, 10}, Unlit(Color::White()));
    Camera& overlay = AddCamera("Overlay", 1.f, Color::Black(), 1u << 31);
    overlay.clearFlags = CameraClearFlags::Depth;
    AddQuad("Badge", {-3, 3, 0}, {1, 1}, Unlit({1, 0, 0}), 31);
    // The white quad starts at the middle of the screen. This point is 2 pixels to its left: black
    // while the edge is sharp, but well within the blur radius of 12.
    const Vector2 nearEdge = Pixel(0, 0) + Vector2(-2.f, 0.f);

    Shoot();
    ExpectColor(nearEdge, Color::Black(), "sharp edge");
    CameraBlur& blur = main.gameObject().AddComponent<CameraBlur>();
    blur.radius = 12.f;
    Shoot();
    const Rgb soft = At(nearEdge);
    // Wide bounds on purpose: the point must be a mix of black and white, without tying the test
    // to the exact shape of the blur.
    EXPECT_GT(soft.r, 20) << "blurred edge " << soft;
    EXPECT_LT(soft.r, 235) << "blurred edge " << soft;
    ExpectColor(Pixel(-3, 3), {1, 0, 0}, "the overlay drawn after the blur stays sharp");

    // Switching the component off must bring back the sharp picture, with no trace of the blurred
    // one.
    blur.SetEnabled(false);
    Shoot();
    ExpectColor(nearEdge, Color::Black(), "blur switched off");
}

TEST_F(GlFixture, AStillBlurredPictureIsKeptUntilSomethingBehindItMoves) {
    Camera& main = AddCamera("Main", 0.f, Color::Black());
    MeshRenderer& white = AddQuad("WhiteHalf", {5, 0, 0}, {10, 10}, Unlit(Color::White()));
    main.gameObject().AddComponent<CameraBlur>().radius = 12.f;
    Camera& overlay = AddCamera("Overlay", 1.f, Color::Black(), 1u << 31);
    overlay.clearFlags = CameraClearFlags::Depth;
    MeshRenderer& badge = AddQuad("Badge", {-3, 3, 0}, {1, 1}, Unlit({1, 0, 0}), 31);
    const Vector2 nearEdge = Pixel(0, 0) + Vector2(-2.f, 0.f);
    const GlBackend& backend = *window_->backend();

    Shoot();
    // The first frame has no earlier blur to reuse, so it gives both the reference colour and a
    // count of zero.
    const Rgb first = At(nearEdge);
    EXPECT_EQ(backend.lastFrame().blursKept, 0);
    // The overlay is drawn after the blur: moving it changes nothing behind.
    badge.transform().SetPosition({-3, -3, 0});
    Shoot();
    EXPECT_EQ(backend.lastFrame().blursKept, 1);
    // Compared without tolerance: the blurred picture is reused, so the pixel has to be identical.
    EXPECT_EQ(At(nearEdge), first);
    ExpectColor(Pixel(-3, -3), {1, 0, 0}, "the overlay over the kept blur");
    ExpectColor(Pixel(-3, 3), Color::Black(), "nothing left where the overlay was");

    // The quad now starts at x = -1, which is 12 pixels further left. The checked point, 2 pixels
    // outside before, is now 10 pixels inside it and must come out brighter.
    white.transform().SetPosition({4, 0, 0});
    Shoot();
    EXPECT_EQ(backend.lastFrame().blursKept, 0);
    EXPECT_GT(At(nearEdge).r, first.r) << "blurred again with the quad nearer";
    // Nothing moves this time. A blur kept by comparing positions alone would go on showing the
    // old white.
    white.sharedMaterial()->color = {0, 1, 0, 1};
    Shoot();
    EXPECT_EQ(backend.lastFrame().blursKept, 0) << "a colour change is a change";
}

TEST_F(GlFixture, AScaledDownPictureFillsTheScreenUnderAFullResolutionInterface) {
    // Half scale applies to the cameras' picture: 80 x 60 for a 160 x 120 screen, enlarged
    // afterwards. Interface sources are drawn at the full size.
    renderer().renderScale().SetFixed(0.5f);
    AddCamera("Main", 0.f, {0, 0, 1});
    AddQuad("Red", {-5, 0, 0}, {10, 10}, Unlit({1, 0, 0}));
    struct Line : IScreenDrawSource {
        // The column is odd on purpose. At half size, columns 100 and 101 share one pixel, so a
        // line drawn into the scaled picture would spread to column 100, which is checked below.
        void DrawScreen(ScreenDrawList& list) override { list.AddRect({101, 0, 1, 120}, {0, 1, 0, 1}); }
    } line;
    renderer().AddScreenSource(&line);
    Shoot();
    renderer().RemoveScreenSource(&line);
    const GlBackend& backend = *window_->backend();
    EXPECT_EQ(backend.lastFrame().sceneWidth, width() / 2);
    EXPECT_EQ(backend.lastFrame().sceneHeight, height() / 2);
    ExpectColor(Pixel(-4, 4), {1, 0, 0}, "3D picture, left");
    ExpectColor(Pixel(4, -4), {0, 0, 1}, "3D picture, right");
    // One pixel wide at full resolution, with blue on both sides.
    ExpectColor({101, 60}, {0, 1, 0}, "interface line");
    ExpectColor({100, 60}, {0, 0, 1}, "beside the line");
    ExpectColor({102, 60}, {0, 0, 1}, "beside the line");

    // The scale can change between frames, and the scene's size must follow in the next one.
    renderer().renderScale().SetFixed(1.f);
    Shoot();
    EXPECT_EQ(backend.lastFrame().sceneWidth, width());
}

TEST_F(GlFixture, ChangedTexturesAndMeshesAreUploadedAgainAndGoneOnesFreed) {
    AddCamera("Main", 0.f, Color::Black());
    auto tex = Texture::Create(1, 1, {1, 0, 0, 1});
    auto m = Unlit(Color::White());
    m->mainTexture = tex;
    MeshRenderer& r = AddQuad("Quad", {0, 0, 0}, {2, 2}, m);
    r.mesh = std::make_shared<Mesh>(*Primitives::Quad());  // its own, to move its corners
    Shoot();
    ExpectColor(Pixel(0, 0), {1, 0, 0}, "first upload");

    tex->SetPixel(0, 0, {0, 1, 0, 1});
    // Apply() follows the edits to the texture, and likewise to the mesh below. The same objects
    // stay in use, so the new picture has to come from a fresh upload and not from new objects.
    tex->Apply();
    // The quad spanned x = -1 to 1 and now spans 1 to 3, so the middle is empty and x = 2 is
    // inside it.
    for (Vector3& v : r.mesh->vertices) v.x += 1.f;  // two units in the world, at scale 2
    r.mesh->Apply();
    Shoot();
    ExpectColor(Pixel(0, 0), Color::Black(), "moved mesh left the middle");
    ExpectColor(Pixel(2, 0), {0, 1, 0}, "changed texture and mesh");

    const GlBackend& backend = *window_->backend();
    // Makes the zero at the end mean something: there was a device copy to free.
    ASSERT_GE(backend.resources().meshCount(), 1u);
    // The renderer reference r is gone with its object and must not be used below.
    Destroy(&r.gameObject());
    // Runs 130 frames beyond the idle limit, so the test does not depend on the exact frame in
    // which unused copies are freed.
    t_->StepFrames(static_cast<int>(GlResourceCache::kIdleFrames) + 130);
    EXPECT_EQ(backend.resources().meshCount(), 0u) << "nothing drawn for a while: no device copies left";
}

TEST_F(GlFixture, AScenesMeshesAndTexturesReachTheDeviceWhileItIsHeldBack) {
    AddCamera("Main", 0.f, Color::Black());
    // A mesh and a texture made just for this test cannot already be on the device, so the counts
    // below have to rise by one each.
    auto mesh = std::make_shared<Mesh>(*Primitives::Sphere(0.5f, 7, 5));
    auto texture = Texture::Create(4, 4, Color::White());
    t_->context().scenes().Register("Held", [&](Scene& scene) {
        GameObject& g = scene.CreateGameObject("Ball");
        // The object is inactive and so is not drawn. An upload can then come just from preparing
        // the scene ahead, not from drawing it.
        g.SetActive(false);
        MeshRenderer& r = g.AddComponent<MeshRenderer>();
        r.mesh = mesh;
        auto m = Material::Create(Color::White());
        m->mainTexture = texture;
        r.SetSharedMaterial(m);
    });
    Shoot();
    const GlBackend& backend = *window_->backend();
    // Counted after a drawn frame, so whatever the empty scene itself needs is already included.
    const size_t meshes = backend.resources().meshCount(), textures = backend.resources().textureCount();
    auto load = t_->context().scenes().LoadSceneAsync("Held");
    // Holds the loaded scene back from becoming active; the uploads have to happen during this
    // wait.
    load->allowSceneActivation = false;
    t_->StepFrames(3);
    EXPECT_EQ(renderer().preparing(), 0u);
    EXPECT_EQ(backend.resources().meshCount(), meshes + 1);
    EXPECT_EQ(backend.resources().textureCount(), textures + 1);
}

TEST_F(GlFixture, WindowEventsReachTheEngine) {
    AddCamera("Main", 0.f, Color::Black());
    EXPECT_EQ(width(), window_->drawableWidth());
    SDL_Event down{};
    down.type = SDL_FINGERDOWN;
    down.tfinger.touchId = 1;
    down.tfinger.fingerId = 5;
    // SDL gives finger positions as fractions from the top left, while the engine counts pixels
    // from the bottom left. A y of 0.25 therefore arrives as 0.75 of the height, 90 on a 120 pixel
    // screen.
    down.tfinger.x = 0.5f;
    down.tfinger.y = 0.25f;
    ASSERT_EQ(SDL_PushEvent(&down), 1) << SDL_GetError();
    // False means that no request to quit was among the events. The frame after it lets the event
    // system take in the finger.
    EXPECT_FALSE(window_->PumpEvents());
    t_->StepFrames(1);
    // Pointers are looked up by their place, not by SDL's finger id: finger 5 is found as pointer
    // 0.
    const PointerEventData* p = t_->context().Get<EventSystem>()->GetPointer(0);
    ASSERT_NE(p, nullptr) << "the finger is down";
    EXPECT_FLOAT_EQ(p->position.x, static_cast<float>(width()) * 0.5f);
    EXPECT_FLOAT_EQ(p->position.y, static_cast<float>(height()) * 0.75f);

    SDL_SetWindowSize(window_->sdlWindow(), 80, 60);
    window_->PumpEvents();
    EXPECT_EQ(width(), window_->drawableWidth()) << "the screen follows the window's size";
    EXPECT_EQ(height(), window_->drawableHeight());
    // Screen and window would also agree if the resize had been ignored, so this checks that the
    // size really changed.
    EXPECT_LT(width(), 160);
    // Shoot() itself checks that the picture has the new size.
    Shoot();

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1) << SDL_GetError();
    EXPECT_TRUE(window_->PumpEvents());
}

TEST_F(GlFixture, WindowClosedFirstLeavesTheEngineRunningWithoutPictures) {
    AddCamera("Main", 0.f, Color::Black());
    t_->StepFrames(1);
    // The reverse of the order in TearDown(): the engine outlives the window and its context, and
    // still has frames to run.
    window_.reset();
    t_->StepFrames(2);  // must not touch the gone context
    std::string error;
    EXPECT_FALSE(renderer().Screenshot(::testing::TempDir() + "snugrow_none.png", &error));
    EXPECT_NE(error.find("closed"), std::string::npos) << error;
}

TEST_F(GlFixture, TheWindowShowsTheFrame) {
    AddCamera("Main", 0.f, {1, 0.5f, 0});
    t_->StepFrames(1);
    // Read back from the window's own buffer before it is swapped.
    uint8_t px[4] = {};
    // Framebuffer 0 is the window's own. It is bound here because drawing a frame may leave
    // another one bound for reading.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadPixels(window_->drawableWidth() / 2, window_->drawableHeight() / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                 px);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ((Rgb{px[0], px[1], px[2]}), (Rgb{255, 128, 0}));
    // Swapped after the read, since the back buffer's contents are not defined once it has been
    // presented.
    window_->Present();
}

TEST_F(GlFixture, AScreenTooLargeForTheDeviceIsReportedNotDrawn) {
    AddCamera("Main", 0.f, {0, 1, 0});
    t_->StepFrames(1);
    // Over a million pixels wide. The engine's screen is changed directly, so the window itself
    // keeps its size.
    t_->context().screen().width = 1 << 20;
    std::string error;
    {
        ScopedLogCapture log;
        t_->StepFrames(2);
        // Two frames fail but one line is logged: the message must not repeat while the size stays
        // the same.
        ASSERT_EQ(log.lines().size(), 1u) << "said once";
        // A good frame was drawn before the change. It must not be passed off as the current one,
        // so the screenshot fails too.
        EXPECT_FALSE(renderer().Screenshot(::testing::TempDir() + "snugrow_huge.png", &error));
    }
    EXPECT_NE(error.find("no frame"), std::string::npos) << error;
    t_->context().screen().width = 100;
    Shoot();
    ExpectColor({50, 50}, {0, 1, 0}, "drawing again at a sane size");
}

TEST_F(GlFixture, ResizedScreenResizesTheFrame) {
    AddCamera("Main", 0.f, {0, 1, 0});
    // The window stays as it was; the frame has to take its size from the engine's screen. Shoot()
    // checks that the picture is 64 x 48, and the last pixel shows that the clear reaches the far
    // corner.
    t_->context().screen().width = 64;
    t_->context().screen().height = 48;
    Shoot();
    ExpectColor({63, 47}, {0, 1, 0}, "corner of the smaller frame");
}

}  // namespace
}  // namespace engine
