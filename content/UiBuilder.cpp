#include "content/UiBuilder.h"

#include <utility>

namespace content::ui {

engine::GameObject& Node(engine::Scene& scene, const std::string& name, engine::GameObject& parent,
                         const engine::Vector2& position, const engine::Vector2& size,
                         const engine::Vector2& anchor) {
    engine::GameObject& g = scene.CreateGameObject(name, &parent);
    auto& rt = g.AddComponent<engine::RectTransform>();
    rt.SetAnchors(anchor, anchor);
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return g;
}

engine::GameObject& Stretched(engine::Scene& scene, const std::string& name, engine::GameObject& parent) {
    engine::GameObject& g = scene.CreateGameObject(name, &parent);
    auto& rt = g.AddComponent<engine::RectTransform>();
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

}  // namespace content::ui
