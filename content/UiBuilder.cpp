/*
 * Puts together the interface objects the scene builders share, each call creating a child or
 * adding components to an object it is given. The returned references point to objects owned by
 * the scene, so callers adjust them further but do not delete them.
 */
#include "content/UiBuilder.h"

#include <utility>

#include "content/Texts.h"
#include "engine/ui/Button.h"
#include "game/kit/ChangeTextWithLanguage.h"
#include "game/ui/ButtonFeedback.h"

namespace content::ui {

engine::GameObject& Node(engine::Scene& scene, const std::string& name, engine::GameObject& parent,
                         const engine::Vector2& position, const engine::Vector2& size,
                         const engine::Vector2& anchor) {
    engine::GameObject& g = scene.CreateGameObject(name, &parent);
    auto& rt = g.AddComponent<engine::RectTransform>();
    // Both anchors are the same point, so sizeDelta below is the full size and does not depend on
    // the parent's.
    rt.SetAnchors(anchor, anchor);
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return g;
}

engine::GameObject& Stretched(engine::Scene& scene, const std::string& name, engine::GameObject& parent) {
    engine::GameObject& g = scene.CreateGameObject(name, &parent);
    auto& rt = g.AddComponent<engine::RectTransform>();
    // The anchors are the parent's corners, so sizeDelta is the difference from the parent's size;
    // zero means exactly as large.
    rt.SetAnchors({0.f, 0.f}, {1.f, 1.f});
    rt.sizeDelta = {0.f, 0.f};
    return g;
}

engine::Image& AddImage(engine::GameObject& g, const engine::Color& color,
                        std::shared_ptr<engine::Sprite> sprite) {
    auto& image = g.AddComponent<engine::Image>();
    image.color = color;
    image.sprite = std::move(sprite);
    return image;
}

engine::Text& AddLabel(engine::GameObject& g, const std::string& text, float size,
                       const engine::Color& color) {
    auto& label = g.AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.alignment = engine::TextAnchor::MiddleCenter;
    return label;
}

engine::Text& AddLocalizedLabel(engine::GameObject& g, const char* textName, float size,
                                const engine::Color& color) {
    engine::Text& label = AddLabel(g, "", size, color);
    auto& change = g.AddComponent<QuobbleKit::ChangeTextWithLanguage>();
    change.localizedTextCollection = Text(textName);
    change.uiText = &label;
    // Shows English until the language component changes it. When the text is missing, the label
    // simply stays empty.
    if (change.localizedTextCollection)
        label.text = change.localizedTextCollection->LocalizedText(QuobbleKit::SupportedLanguage::English);
    return label;
}

void AddFeedbackButton(engine::GameObject& g, std::function<void()> action) {
    // An existing button is kept, but every call adds another ButtonFeedback, so call this once
    // per object.
    if (!g.GetComponent<engine::Button>()) g.AddComponent<engine::Button>();
    g.AddComponent<game::ButtonFeedback>().onTap.AddListener(std::move(action));
}

}  // namespace content::ui
