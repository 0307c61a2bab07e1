/*
 * Builds lines, outlines, ellipses, sprites, nine-slices and placeholders out of the few
 * primitives a backend supplies, chiefly FillPolygon and DrawTexture. Two stacks hold the running
 * transform and alpha; each push stores the product with the entry below, so a pop just restores
 * the previous state. Both stacks keep at least one entry, which the current-value getters rely
 * on.
 */
#include "engine/render/RenderContext.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine::render {

RenderContext::RenderContext() {
  transforms_.push_back(Affine2::Identity());
  alphas_.push_back(1.0f);
}

// A size other than 1 means some push was not popped; assign drops the leftovers so they cannot
// leak into the new frame.
void RenderContext::ResetStacks(const Affine2& base) {
  if (transforms_.size() != 1 || alphas_.size() != 1) {
    Log::Warning("RenderContext: unbalanced Push/Pop in the last frame; stacks reset");
  }
  transforms_.assign(1, base);
  alphas_.assign(1, 1.0f);
}

void RenderContext::PushTransform(const Affine2& local) {
  transforms_.push_back(transforms_.back() * local);
}

void RenderContext::PopTransform() {
  // The base entry stays even after one pop too many, so back() remains valid.
  if (transforms_.size() > 1) transforms_.pop_back();
}

float RenderContext::PixelScale() const {
  // The determinant is the area scale, and its root the length scale: axes scaled by 2 and 8 give
  // 4. fabs is needed because flipping y makes the determinant negative.
  return std::sqrt(std::fabs(CurrentTransform().Determinant()));
}

void RenderContext::PushAlpha(float alpha) {
  // Clamping keeps the product within 0..1; two nested pushes of 0.5 give 0.25.
  alphas_.push_back(alphas_.back() * std::clamp(alpha, 0.0f, 1.0f));
}

void RenderContext::PopAlpha() {
  if (alphas_.size() > 1) alphas_.pop_back();
}

void RenderContext::FillRect(const Rect& r, const Color& color) {
  const Vec2 corners[4] = {{r.x, r.y}, {r.Right(), r.y}, {r.Right(), r.Top()}, {r.x, r.Top()}};
  FillPolygon(corners, color);
}

void RenderContext::DrawLine(Vec2 from, Vec2 to, const Color& color, float thickness) {
  const Vec2 d = to - from;
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  // A line without length has no direction, and the division below would fail.
  if (length <= 0.0f) return;
  // Half the thickness, at right angles to the line. From (0, 0) to (10, 0) with thickness 2, n is
  // (0, 1) and the quad spans y from -1 to 1.
  const Vec2 n{-d.y / length * thickness * 0.5f, d.x / length * thickness * 0.5f};
  const Vec2 quad[4] = {from + n, to + n, to - n, from - n};
  FillPolygon(quad, color);
}

void RenderContext::StrokeRect(const Rect& r, const Color& color, float t) {
  FillRect({r.x, r.y, r.width, t}, color);
  FillRect({r.x, r.Top() - t, r.width, t}, color);
  // The side strips leave out the corners already filled by the top and bottom strips, so a
  // translucent colour is not blended twice there.
  FillRect({r.x, r.y + t, t, r.height - 2 * t}, color);
  FillRect({r.Right() - t, r.y + t, t, r.height - 2 * t}, color);
}

void AppendEllipsePoints(std::vector<Vec2>& out, Vec2 center, Vec2 radii, float pixelRadius) {
  // The segment count follows the size on the output, within limits: a pixel radius of 10 gives
  // 12, 40 gives 30 and 200 gives 72.
  const int segments = std::clamp(static_cast<int>(pixelRadius * 0.75f), 12, 72);
  for (int i = 0; i < segments; ++i) {
    const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
    out.push_back({center.x + radii.x * std::cos(angle), center.y + radii.y * std::sin(angle)});
  }
}

void RenderContext::FillEllipse(Vec2 center, Vec2 radii, const Color& color) {
  // The buffer keeps its capacity between calls, which saves an allocation per shape; it must be
  // cleared before each use.
  thread_local std::vector<Vec2> points;
  points.clear();
  AppendEllipsePoints(points, center, radii, std::max(radii.x, radii.y) * PixelScale());
  FillPolygon(points, color);
}

void RenderContext::FillCircle(Vec2 center, float radius, const Color& color) {
  FillEllipse(center, {radius, radius}, color);
}

void RenderContext::StrokeCircle(Vec2 center, float radius, const Color& color, float thickness) {
  thread_local std::vector<Vec2> points;
  points.clear();
  AppendEllipsePoints(points, center, {radius, radius}, radius * PixelScale());
  for (size_t i = 0; i < points.size(); ++i) {
    // The modulo joins the last point to the first and closes the ring.
    DrawLine(points[i], points[(i + 1) % points.size()], color, thickness);
  }
}

void RenderContext::DrawSprite(const Sprite& sprite, const Rect& dest, const Color& tint) {
  if (!sprite.texture) {
    DrawPlaceholder(dest, tint, sprite.name);
    return;
  }
  DrawTexture(*sprite.texture, sprite.source, dest, tint);
}

void RenderContext::DrawSpriteSliced(const Sprite& sprite, const Rect& dest, const Color& tint,
                                     float pixelsPerUnit) {
  const Edges& b = sprite.border;
  if (!sprite.texture || (b.left <= 0 && b.right <= 0 && b.top <= 0 && b.bottom <= 0)) {
    DrawSprite(sprite, dest, tint);
    return;
  }
  const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 1.0f;
  // Corners shrink together when the destination is smaller than the two borders.
  float l = b.left / ppu, r = b.right / ppu, t = b.top / ppu, bo = b.bottom / ppu;
  // Borders of 20 and 20 in a width of 20 give k = 0.5, so both become 10 and the middle column
  // has no width. The sum is also checked to be positive before dividing.
  if (l + r > dest.width && l + r > 0) {
    const float k = dest.width / (l + r);
    l *= k;
    r *= k;
  }
  if (t + bo > dest.height && t + bo > 0) {
    const float k = dest.height / (t + bo);
    t *= k;
    bo *= k;
  }
  const Rect& s = sprite.source;
  const float sx[4] = {s.x, s.x + b.left, s.Right() - b.right, s.Right()};
  // Texture rows count downwards, so s.Top(), the larger y, is the lowest row of the source. dy
  // runs from high to low to pair the same rows.
  const float sy[4] = {s.y, s.y + b.top, s.Top() - b.bottom, s.Top()};  // rows go down
  const float dx[4] = {dest.x, dest.x + l, dest.Right() - r, dest.Right()};
  const float dy[4] = {dest.Top(), dest.Top() - t, dest.y + bo, dest.y};  // top to bottom
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
      const Rect dst{dx[col], dy[row + 1], dx[col + 1] - dx[col], dy[row] - dy[row + 1]};
      // Empty cells are skipped, such as the column of a zero border or a middle squeezed to
      // nothing.
      if (src.width <= 0 || src.height <= 0 || dst.width <= 0 || dst.height <= 0) continue;
      DrawTexture(*sprite.texture, src, dst, tint);
    }
  }
}

void RenderContext::DrawPlaceholder(const Rect& rect, const Color& color, std::string_view label) {
  FillRect(rect, color);
  const Color frame{color.r * 0.55f, color.g * 0.55f, color.b * 0.55f, color.a};
  // The frame is 4% of the shorter side, held to 1..6 units: a 100x50 box gets 2.
  const float thickness = std::clamp(std::min(rect.width, rect.height) * 0.04f, 1.0f, 6.0f);
  StrokeRect(rect, frame, thickness);
  if (label.empty() || rect.width < 8 || rect.height < 8) return;
  // Dark text on light boxes, light text on dark ones.
  const float luminance = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
  TextStyle style;
  // The tighter of height and width sets the text size: a 100x50 box gives min(15, 16) = 15.
  style.size = std::clamp(std::min(rect.height * 0.3f, rect.width * 0.16f), 10.0f, 44.0f);
  style.color = luminance > 0.55f ? Color{0.1f, 0.1f, 0.1f, color.a} : Color{1, 1, 1, color.a};
  const float pad = thickness * 2;
  DrawText(label, {rect.x + pad, rect.y + pad, rect.width - 2 * pad, rect.height - 2 * pad}, style);
}

}  // namespace engine::render
