// A sprite in the world: drawn centred on its object's pivot at `size` world units (by default
// the sprite's pixels, one unit each), tinted by its colour, optionally flipped. Without art
// (no sprite, or a sprite whose file is missing) it draws a labelled placeholder box of its
// colour: the label, else the sprite's name, else the object's name. Sorted like every
// Renderable (sorting layer, order, hierarchy). Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Renderable.h"
#include "engine/render/Texture.h"

namespace engine::render {

class SpriteRenderer : public Cloneable<SpriteRenderer>, public Renderable {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::White();
  Vec2 size{0.0f, 0.0f};  // world units; 0: the sprite's pixels (100 x 100 without an image)
  bool flipX = false;
  bool flipY = false;
  std::string label;

  // The drawn size in world units.
  Vec2 DrawSize() const;
  void Draw(RenderContext& context) override;
};

}  // namespace engine::render
