// The software renderer's convex fills, as the placeholder figures use them: filled where they
// should be, empty outside, and thick diagonal strokes without holes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/OffscreenTarget.h"

namespace {

using engine::Color;
using engine::render::Affine2;
using engine::render::OffscreenTarget;
using engine::render::Vec2;

bool IsRed(const Color& c) {
  return c.r > 0.9f && c.g < 0.1f && c.b < 0.1f;
}

TEST(ConvexShapeFill, ARotatedSquareCoversItsInsideAndNothingBeyond) {
  OffscreenTarget target(540, 960);  // half the screen's size: 2 screen units per pixel
  auto& context = target.Begin(Color::White());
  context.PushTransform(Affine2::Translate(540, 960) * Affine2::RotateDegrees(45));
  const Vec2 square[4] = {{-100, -100}, {100, -100}, {100, 100}, {-100, 100}};
  context.FillPolygon(square, Color::Red());
  context.PopTransform();
  target.End();
  EXPECT_TRUE(IsRed(target.PixelAtScreen(540, 960)));
  EXPECT_TRUE(IsRed(target.PixelAtScreen(540, 960 + 130)));         // towards a corner (141 away)
  EXPECT_FALSE(IsRed(target.PixelAtScreen(540 + 100, 960 + 100)));  // beyond an edge (71 away)
}

TEST(ConvexShapeFill, ThickDiagonalLinesHaveNoHoles) {
  for (float degrees : {10.f, 30.f, 45.f, 60.f, 80.f}) {
    OffscreenTarget target(540, 960);
    auto& context = target.Begin(Color::White());
    const float r = degrees * 3.14159265f / 180.f;
    const Vec2 from{300, 600}, to{300 + 500 * std::cos(r), 600 + 500 * std::sin(r)};
    context.DrawLine(from, to, Color::Red(), 12.f);
    target.End();
    int holes = 0;
    for (int i = 20; i <= 480; i += 4) {
      const float x = 300 + float(i) * std::cos(r), y = 600 + float(i) * std::sin(r);
      holes += !IsRed(target.PixelAtScreen(x, y));
      holes += !IsRed(target.PixelAtScreen(x - 3 * std::sin(r), y + 3 * std::cos(r)));
    }
    EXPECT_EQ(holes, 0) << degrees << " degrees";
  }
}

}  // namespace
