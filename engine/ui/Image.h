// A UI image: a sprite drawn in the element's rectangle, tinted by its colour, stretched
// (Simple), nine-sliced (Sliced) or partly shown by its fill amount (Filled: horizontal,
// vertical or radial). Without a sprite it is a flat rectangle of its colour; with a sprite
// whose file is missing it is a placeholder box showing the sprite's name (or the label).
// Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class ImageType : uint8_t { Simple, Sliced, Tiled, Filled };  // Tiled draws as Simple
enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };
// Origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
// Radial360 0 bottom, 1 right, 2 top, 3 left.

class Image : public Cloneable<Image, Graphic> {
 public:
  std::shared_ptr<render::Sprite> sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;
  float pixelsPerUnitMultiplier = 1.0f;  // sliced borders shrink as it grows
  std::string label;                     // written on the box when there is no sprite image

  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to 0..1

  // Sizes the rectangle to the sprite's pixels.
  void SetNativeSize();
  Vec2 PreferredSize() const override;
  void DrawGraphic(render::RenderContext& context, const render::Rect& rect,
                   const Color& color) override;

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine::ui
