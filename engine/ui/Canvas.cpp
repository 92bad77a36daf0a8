/*
 * Gathers a canvas's graphics by a depth-first walk of the hierarchy and uses that one order both
 * ways: drawing runs through it from the front, hit tests from the back, so what is drawn last is
 * hit first. OnEnable registers the canvas with the event system and the renderer, and OnDisable
 * takes it out again. Raycast and DrawScreen share scratch_ as a work list and refill it on each
 * call, so nothing in it may be relied on between calls.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/StateWriter.h"
#include "engine/input/EventSystem.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Appends an object's own graphics before those of its children, so children land on top of their
// parent. An inactive or destroyed object cuts off its whole branch.
void Collect(const GameObject& object, const Canvas& owner, std::vector<Graphic*>& out) {
    if (!object.activeInHierarchy() || object.IsDestroyed()) return;
    // A nested canvas that draws separately ends the walk here, or its graphics would be drawn
    // twice. A disabled one does not, so its graphics fall to the owner.
    if (const Canvas* c = object.GetComponent<Canvas>();
        c && c != &owner && c->enabled() && c->drawsSeparately())
        return;
    for (int i = 0, n = object.componentCount(); i < n; ++i)
        if (auto* g = dynamic_cast<Graphic*>(object.GetComponentAt(i)); g && g->isActiveAndEnabled())
            out.push_back(g);
    const Transform& t = object.transform();
    for (int i = 0, n = t.childCount(); i < n; ++i) Collect(t.GetChild(i)->gameObject(), owner, out);
}

}  // namespace

float Canvas::scaleFactor() const {
    // A zero, negative, infinite or NaN factor becomes 1, because PlaceRoot divides by the result.
    if (scaleMode == CanvasScaleMode::ConstantPixelSize)
        return constantScaleFactor > 0.f && std::isfinite(constantScaleFactor) ? constantScaleFactor : 1.f;
    const Screen& screen = context().screen();
    // The negated comparisons also catch NaN, which would pass a plain `<= 0` test.
    if (!(referenceResolution.x > 0.f) || !(referenceResolution.y > 0.f) || screen.width <= 0 ||
        screen.height <= 0)
        return 1.f;
    // Blending in log space keeps a match of 0.5 fair to both axes when the aspect changes.
    const float logWidth = std::log2(static_cast<float>(screen.width) / referenceResolution.x);
    const float logHeight = std::log2(static_cast<float>(screen.height) / referenceResolution.y);
    const float match = math::Clamp01(matchWidthOrHeight);
    // With a reference of 800x600 and a screen of 1600x600 the logs are 1 and 0: match 0 gives 2,
    // match 1 gives 1, and 0.5 gives about 1.41.
    return std::exp2(math::Lerp(logWidth, logHeight, match));
}

bool Canvas::isRootCanvas() const {
    const Transform* parent = transform().parent();
    return !parent || !parent->gameObject().GetComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    // Goes on to the top instead of stopping at the first canvas, so the outermost one wins.
    for (const Transform* p = transform().parent(); p; p = p->parent())
        if (Canvas* c = p->gameObject().GetComponent<Canvas>()) root = c;
    return root;
}

void Canvas::PlaceRoot() {
    RectTransform* rt = GetComponent<RectTransform>();
    const Screen& screen = context().screen();
    const float s = scaleFactor();
    const Vector2 pixels(static_cast<float>(screen.width), static_cast<float>(screen.height));
    if (rt) {
        rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
        rt->anchoredPosition = {0.f, 0.f};
        // The size is in canvas units: 1600x1200 pixels at scale 2 make 800x600, which the scale
        // below brings back to the full screen.
        rt->sizeDelta = pixels / s;
    }
    // The canvas sits in the middle of the screen at its scale, so that the world positions of
    // everything on it are screen pixels.
    Transform& t = transform();
    const Vector3 centre(pixels * 0.5f, 0.f);
    // The transform is written only where it differs, so repeated calls on an unchanged screen
    // leave it alone.
    if (t.position() != centre) t.SetPosition(centre);
    const Vector3 scale(s, s, 1.f);
    if (t.localScale() != scale) t.SetLocalScale(scale);
    if (t.localRotation() != Quaternion(1.f, 0.f, 0.f, 0.f)) t.SetLocalRotation({1.f, 0.f, 0.f, 0.f});
}

void Canvas::CollectGraphics(std::vector<Graphic*>& out) const {
    Collect(gameObject(), *this, out);
}

// Appends all hits, where Raycast stops at the first. It builds its own list, since a const method
// cannot refill scratch_, and does not check whether the canvas itself is enabled.
void Canvas::RaycastGraphics(const Vector2& screen, std::vector<Graphic*>& out) const {
    std::vector<Graphic*> graphics;
    CollectGraphics(graphics);
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        Graphic* g = *it;
        if (!g->raycastTarget) continue;
        if (!CanvasGroup::EffectOn(g->gameObject()).blocksRaycasts) continue;
        if (g->HitTest(screen)) out.push_back(g);
    }
}

// On a miss `result` is left untouched.
bool Canvas::Raycast(const Vector2& screenPosition, RaycastResult& result) {
    if (!isActiveAndEnabled() || !drawsSeparately()) return false;
    scratch_.clear();
    CollectGraphics(scratch_);
    for (auto it = scratch_.rbegin(); it != scratch_.rend(); ++it) {
        Graphic* g = *it;
        if (!g->raycastTarget || !CanvasGroup::EffectOn(g->gameObject()).blocksRaycasts) continue;
        if (!g->HitTest(screenPosition)) continue;
        result.gameObject = &g->gameObject();
        result.module = this;
        // The screen point serves as the world point because PlaceRoot makes the two coincide.
        result.worldPosition = Vector3(screenPosition, 0.f);
        result.screenPosition = screenPosition;
        result.distance = 0.f;
        return true;
    }
    return false;
}

void Canvas::DrawScreen(ScreenDrawList& list) {
    if (!isActiveAndEnabled() || !drawsSeparately()) return;
    scratch_.clear();
    CollectGraphics(scratch_);
    list.SetSortOrder(sortOrder);
    for (Graphic* g : scratch_) {
        const float alpha = CanvasGroup::EffectOn(g->gameObject()).alpha;
        // Fully transparent graphics are skipped for drawing only; Raycast does not look at the
        // group alpha.
        if (alpha <= 0.f) continue;
        g->Populate(mesh_, alpha);
        if (!mesh_.empty()) list.AddTriangles(mesh_.vertices, mesh_.indices, mesh_.texture);
    }
}

void Canvas::OnEnable() {
    // Either system may be absent. The pointers are kept so that OnDisable unregisters from the
    // same ones.
    eventSystem_ = context().Get<EventSystem>();
    if (eventSystem_) eventSystem_->AddRaycaster(*this);
    renderer_ = context().Get<Renderer>();
    if (renderer_) renderer_->AddScreenSource(this);
}

void Canvas::OnDisable() {
    if (eventSystem_) eventSystem_->RemoveRaycaster(*this);
    eventSystem_ = nullptr;
    if (renderer_) renderer_->RemoveScreenSource(this);
    renderer_ = nullptr;
}

void Canvas::ExportState(StateWriter& out) const {
    out.Field("sortOrder", sortOrder);
    out.Field("scaleFactor", scaleFactor());
}

}  // namespace engine
