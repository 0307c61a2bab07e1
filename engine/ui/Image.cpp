/*
 * Draws an image element by choosing a render call from its type, fill settings and sprite.
 * DrawGraphic first narrows the rectangle if the aspect is to be kept, then handles partial fills
 * and returns, and otherwise goes on to a flat rectangle, a placeholder, or a sliced or plain
 * sprite. Radial fills take their outline from RadialPolygon, which places its points with
 * BorderPoint. PreferredSize is negative when there is no image, and SetNativeSize relies on that
 * sign to leave the rectangle alone.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

using render::Rect;

void Image::SetFillAmount(float amount) {
  fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

Vec2 Image::PreferredSize() const {
  if (!sprite || !sprite->HasImage()) return {-1, -1};
  return {sprite->source.width, sprite->source.height};
}

void Image::SetNativeSize() {
  const Vec2 size = PreferredSize();
  if (size.x < 0) return;
  if (RectTransform* rect = GetRectTransform()) rect->SetSize(size);
}

namespace {

// The point where a ray from the rectangle's centre at the angle meets its border.
Vec2 BorderPoint(const Rect& r, float degrees) {
  const float rad = degrees * 3.14159265f / 180.0f;
  const float dx = std::cos(rad), dy = std::sin(rad);
  const float hw = r.width * 0.5f, hh = r.height * 0.5f;
  // k is how far the ray travels to the first side it meets. In a 200 by 100 rectangle at 0
  // degrees the larger term is 1/100, so k is 100 and the point is the middle of the right side.
  // The small floors avoid dividing by zero when the rectangle has no size.
  const float k =
      1.0f / std::max(std::fabs(dx) / std::max(hw, 1e-6f), std::fabs(dy) / std::max(hh, 1e-6f));
  const Vec2 c = r.Center();
  return {c.x + dx * k, c.y + dy * k};
}

// The pie of a radial fill as a polygon fanned from the centre.
std::vector<Vec2> RadialPolygon(const Rect& r, int origin, float amount, bool clockwise) {
  // Angles grow counter-clockwise from the right with y up, which is why a clockwise sweep is
  // negative.
  static constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
  const float start = kStart[std::clamp(origin, 0, 3)];
  const float sweep = 360.0f * amount * (clockwise ? -1.0f : 1.0f);
  std::vector<Vec2> points{r.Center(), BorderPoint(r, start)};
  const float cornerAngles[4] = {std::atan2(r.height, r.width) * 57.29578f,
                                 180.0f - std::atan2(r.height, r.width) * 57.29578f,
                                 -180.0f + std::atan2(r.height, r.width) * 57.29578f,
                                 -std::atan2(r.height, r.width) * 57.29578f};
  // Corners passed on the way, in sweep order.
  std::vector<float> passed;
  for (float corner : cornerAngles) {
    // Whole turns are added because the sweep can leave the -180..180 range of the corner angles.
    // along is the fraction of the sweep at which the corner is met. For a square with origin 2,
    // clockwise, amount 0.5, the sweep runs from 90 to -90: corner 45 gives 0.25 and -45 gives
    // 0.75, while the other two fall outside 0..1.
    for (int turn = -2; turn <= 2; ++turn) {
      const float a = corner + 360.0f * turn;
      const float along = (a - start) / sweep;
      if (sweep != 0 && along > 0 && along < 1) passed.push_back(a);
    }
  }
  // Dividing by the signed sweep makes the order rise from start to end in either direction; with
  // a zero sweep the list is empty and nothing is compared.
  std::sort(passed.begin(), passed.end(),
            [&](float x, float y) { return (x - start) / sweep < (y - start) / sweep; });
  for (float a : passed) points.push_back(BorderPoint(r, a));
  points.push_back(BorderPoint(r, start + sweep));
  return points;
}

}  // namespace

void Image::DrawGraphic(render::RenderContext& context, const Rect& fullRect, const Color& tint) {
  Rect rect = fullRect;
  if (preserveAspect && sprite && sprite->HasImage() && sprite->source.height > 0) {
    const float aspect = sprite->source.width / sprite->source.height;
    // A 100x50 sprite has aspect 2. In a 300x100 rectangle 3 > 2, so the width becomes 200 and x
    // moves by 50; in 100x100 the height becomes 50 and y moves by 25.
    if (rect.width / std::max(rect.height, 1e-6f) > aspect) {
      const float w = rect.height * aspect;
      rect = {rect.x + (rect.width - w) * 0.5f, rect.y, w, rect.height};
    } else {
      const float h = rect.width / aspect;
      rect = {rect.x, rect.y + (rect.height - h) * 0.5f, rect.width, h};
    }
  }
  const bool hasImage = sprite && sprite->HasImage();
  if (type == ImageType::Filled) {
    if (fillAmount_ <= 0.0f) return;
    // A full fill skips both partial branches and is drawn by the ordinary code at the end.
    if (fillMethod == FillMethod::Radial360 && fillAmount_ < 1.0f) {
      const auto points = RadialPolygon(rect, fillOrigin, fillAmount_, fillClockwise);
      if (!hasImage) {
        context.FillPolygon(points, tint);
        return;
      }
      const Rect& s = sprite->source;
      const float tw = static_cast<float>(sprite->texture->Width());
      const float th = static_cast<float>(sprite->texture->Height());
      std::vector<Vec2> uv;
      for (const Vec2& p : points) {
        // v is measured down from the top edge, because texture rows go down while y goes up.
        const float u = (p.x - rect.x) / rect.width, v = (rect.Top() - p.y) / rect.height;
        // Maps into the sprite's part of the texture: u = 0.5 with a source at x 64, 32 wide, on a
        // texture 128 wide gives 80 / 128 = 0.625.
        uv.push_back({(s.x + u * s.width) / tw, (s.y + v * s.height) / th});
      }
      context.FillTexturedPolygon(*sprite->texture, points, uv, tint);
      return;
    }
    if (fillMethod != FillMethod::Radial360 && fillAmount_ < 1.0f) {
      Rect part = rect;
      Rect source = hasImage ? sprite->source : Rect{};
      if (fillMethod == FillMethod::Horizontal) {
        part.width = rect.width * fillAmount_;
        // Source and target are cut by the same fraction, so the image is revealed piece by piece
        // instead of being squeezed.
        source.width *= fillAmount_;
        if (fillOrigin == 1) {
          part.x = rect.Right() - part.width;
          source.x = sprite ? sprite->source.Right() - source.width : 0;
        }
      } else {
        part.height = rect.height * fillAmount_;
        source.height *= fillAmount_;
        if (fillOrigin == 1) {
          part.y = rect.Top() - part.height;
        } else if (hasImage) {
          // Filling from the bottom needs the last texture rows: a source at y 0, 100 high, filled
          // to 0.3 starts at row 70. Filling from the top keeps source.y as it is.
          source.y = sprite->source.Top() - source.height;  // texture rows go down
        }
      }
      if (hasImage) {
        context.DrawTexture(*sprite->texture, source, part, tint);
      } else {
        context.FillRect(part, tint);
      }
      return;
    }
  }
  if (!sprite) {
    if (label.empty()) {
      context.FillRect(rect, tint);
    } else {
      context.DrawPlaceholder(rect, tint, label);
    }
    return;
  }
  if (!hasImage) {
    context.DrawPlaceholder(rect, tint, label.empty() ? sprite->name : label);
    return;
  }
  if (type == ImageType::Sliced) {
    context.DrawSpriteSliced(*sprite, rect, tint, pixelsPerUnitMultiplier);
  } else {
    context.DrawSprite(*sprite, rect, tint);
  }
}

}  // namespace engine::ui
