// Small helpers for building user-interface objects in code.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content::ui {

/// A child with a rectangle anchored at `anchor` (a point of the parent), centred there.
engine::GameObject& Node(engine::Scene& scene, const std::string& name, engine::GameObject& parent,
                         const engine::Vector2& position, const engine::Vector2& size,
                         const engine::Vector2& anchor = {0.5f, 0.5f});
/// A child stretched over its parent.
engine::GameObject& Stretched(engine::Scene& scene, const std::string& name, engine::GameObject& parent);
engine::Image& AddImage(engine::GameObject& g, const engine::Color& color,
                        std::shared_ptr<engine::Sprite> sprite = nullptr);
engine::Text& AddLabel(engine::GameObject& g, const std::string& text, float size,
                       const engine::Color& color);
/// A label that follows the language: the text of that name in data/Texts.json.
engine::Text& AddLocalizedLabel(engine::GameObject& g, const char* textName, float size,
                                const engine::Color& color);
/// Makes `g` a button that squashes, springs back and then calls `action` (a tap during the
/// spring is dropped).
void AddFeedbackButton(engine::GameObject& g, std::function<void()> action);

}  // namespace content::ui
