#include "engine/anim/SpanFill.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::anim_detail {
namespace {

using render::Affine2;
using render::Vec2;

// Where the line x = at (or y = at when `alongY`) enters and leaves the convex outline.
bool Crossing(const std::vector<Vec2>& pts, float at, bool alongY, float& low, float& high) {
  low = INFINITY;
  high = -INFINITY;
  const size_t n = pts.size();
  for (size_t i = 0; i < n; ++i) {
    const Vec2 a = pts[i], b = pts[(i + 1) % n];
    const float a0 = alongY ? a.y : a.x, b0 = alongY ? b.y : b.x;
    if ((a0 <= at && b0 > at) || (b0 <= at && a0 > at)) {
      const float a1 = alongY ? a.x : a.y, b1 = alongY ? b.x : b.y;
      const float v = a1 + (at - a0) / (b0 - a0) * (b1 - a1);
      low = std::min(low, v);
      high = std::max(high, v);
    }
  }
  return high > low;
}

}  // namespace

void FillConvexSpans(render::RenderContext& context, std::span<const Vec2> points,
                     const Color& color, int maxStrips) {
  if (points.size() < 3 || color.a <= 0.f) return;
  const Affine2 toOutput = context.CurrentTransform();
  thread_local std::vector<Vec2> out;
  out.clear();
  Vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
  for (const Vec2& p : points) {
    const Vec2 q = toOutput.Apply(p);
    out.push_back(q);
    lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
    hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
  }
  // Strips run across the shape's shorter side, so a tall limb is a few columns, not many rows.
  const bool rows = (hi.y - lo.y) <= (hi.x - lo.x);
  const float start = rows ? lo.y : lo.x;
  const float extent = rows ? hi.y - lo.y : hi.x - lo.x;
  if (extent <= 0.f) return;
  const float step = std::max(1.f, std::round(extent / float(std::max(1, maxStrips))));
  context.PushTransform(toOutput.Inverse());  // local units are output pixels from here
  for (float s = std::floor(start); s < start + extent; s += step) {
    float low, high;
    if (!Crossing(out, s + step * 0.5f, rows, low, high)) continue;
    const render::Rect strip =
        rows ? render::Rect{low, s, high - low, step} : render::Rect{s, low, step, high - low};
    context.FillRect(strip, color);
  }
  context.PopTransform();
}

void FillEllipseSpans(render::RenderContext& context, Vec2 center, Vec2 radii, const Color& color,
                      int maxStrips) {
  thread_local std::vector<Vec2> points;
  points.clear();
  const float pixels = std::max(radii.x, radii.y) * context.PixelScale();
  render::AppendEllipsePoints(points, center, radii, std::min(pixels, 32.f));
  FillConvexSpans(context, points, color, maxStrips);
}

void FillRectSpans(render::RenderContext& context, const render::Rect& rect, const Color& color,
                   int maxStrips) {
  if (context.CurrentTransform().IsAxisAligned()) {
    context.FillRect(rect, color);  // already one cheap call
    return;
  }
  const Vec2 corners[4] = {
      {rect.x, rect.y}, {rect.Right(), rect.y}, {rect.Right(), rect.Top()}, {rect.x, rect.Top()}};
  FillConvexSpans(context, corners, color, maxStrips);
}

void DrawThickLine(render::RenderContext& context, Vec2 from, Vec2 to, const Color& color,
                   float thickness) {
  const Vec2 a = context.CurrentTransform().Apply(from);
  const Vec2 b = context.CurrentTransform().Apply(to);
  const Vec2 d = b - a;
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  if (length <= 0.f) return;
  const float pixels = thickness * context.PixelScale();
  context.PushTransform(context.CurrentTransform().Inverse());  // output pixels from here
  if (pixels <= 1.5f) {
    context.DrawLine(a, b, color, 1.f);
  } else {
    // Thin lines side by side, one pixel apart along the axis the line crosses least: a steep
    // line's copies sit next to each other in every row, so the stroke has no gaps.
    const bool steep = std::fabs(d.y) >= std::fabs(d.x);
    const float across = steep ? std::fabs(d.y) : std::fabs(d.x);
    const int count = std::max(2, int(std::ceil(pixels * length / across)));
    for (int i = 0; i < count; ++i) {
      const float offset = float(i) - float(count - 1) * 0.5f;
      const Vec2 shift = steep ? Vec2{offset, 0.f} : Vec2{0.f, offset};
      context.DrawLine(a + shift, b + shift, color, 1.f);
    }
  }
  context.PopTransform();
}

}  // namespace engine::anim_detail
