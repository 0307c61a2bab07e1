/*
 * Draws a sprite, or a placeholder when it has no image, in a box placed around the object's
 * origin according to the pivot.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"

namespace engine::render {

Vec2 SpriteRenderer::DrawSize() const {
  if (size.x > 0 && size.y > 0) return size;
  if (sprite && sprite->HasImage()) return {sprite->source.width, sprite->source.height};
  return {100.0f, 100.0f};
}

void SpriteRenderer::Draw(RenderContext& context) {
  const Vec2 s = DrawSize();
  const Vec2 pivot = sprite ? sprite->pivot : Vec2{0.5f, 0.5f};
  // A 100 x 100 sprite with pivot 0.5, 0.5 spans -50 to 50. The pivot sits at the origin, so the
  // flips below mirror around it.
  const Rect box{-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
  if (!sprite || !sprite->HasImage()) {
    const std::string& name = !label.empty() ? label : sprite ? sprite->name : Name();
    context.DrawPlaceholder(box, color, name);
    return;
  }
  const bool flipped = flipX || flipY;
  if (flipped) context.PushTransform(Affine2::Scale(flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f));
  context.DrawSprite(*sprite, box, color);
  if (flipped) context.PopTransform();
}

}  // namespace engine::render
