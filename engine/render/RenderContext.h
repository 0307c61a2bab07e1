// What a drawable draws with. Coordinates are in the drawable's local space: the context's
// transform stack maps them to the output (the window or an off-screen surface), y up, and the
// alpha stack fades everything drawn (a canvas group's alpha). Backends implement the virtual
// primitives; sprites, nine-slices, circles and placeholders are built on them here.
// One context per output, used on the main thread only, for the duration of one frame's drawing.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Geometry.h"
#include "engine/render/Texture.h"

namespace engine::render {

enum class HorizontalAlign : uint8_t { Left, Center, Right };
enum class VerticalAlign : uint8_t { Top, Middle, Bottom };

struct TextStyle {
  float size = 40.0f;  // font size in local units (screen pixels at the default scale)
  Color color = Color::Black();
  HorizontalAlign horizontal = HorizontalAlign::Center;
  VerticalAlign vertical = VerticalAlign::Middle;
  bool wrap = true;  // break lines at spaces to fit the box width
  bool bold = false;
  float lineSpacing = 1.0f;  // multiple of the font's line height
  std::string_view font;     // a font file; empty: the default face
};

// Counters of one frame's drawing, for tests and benchmarks.
struct RenderStats {
  int primitives = 0;  // rects, lines, polygons, textures, text lines drawn
  int texts = 0;
};

class RenderContext {
 public:
  RenderContext();
  virtual ~RenderContext() = default;
  RenderContext(const RenderContext&) = delete;
  RenderContext& operator=(const RenderContext&) = delete;

  // Transform: Push multiplies onto the current one (local applied first); pairs must match.
  void PushTransform(const Affine2& local);
  void PopTransform();
  // Maps local units to output pixels (y down, as the output's rows go).
  const Affine2& CurrentTransform() const { return transforms_.back(); }
  // Output pixels per local unit (the geometric mean of the axes' scales).
  float PixelScale() const;

  // Alpha: multiplies every colour's alpha until popped.
  void PushAlpha(float alpha);
  void PopAlpha();
  float Alpha() const { return alphas_.back(); }

  // Primitives. Polygons must be convex (either winding).
  virtual void FillRect(const Rect& rect, const Color& color);
  virtual void FillPolygon(std::span<const Vec2> points, const Color& color) = 0;
  virtual void DrawLine(Vec2 from, Vec2 to, const Color& color, float thickness = 2.0f);
  // source is in texture pixels, origin top-left; dest in local units.
  virtual void DrawTexture(const Texture& texture, const Rect& source, const Rect& dest,
                           const Color& tint) = 0;
  // A convex (or centre-star-shaped, fanned from the first point) polygon cut from a texture;
  // uv are 0..1 texture coordinates (v down), one per point.
  virtual void FillTexturedPolygon(const Texture& texture, std::span<const Vec2> points,
                                   std::span<const Vec2> uv, const Color& tint) = 0;
  virtual void DrawText(std::string_view utf8, const Rect& box, const TextStyle& style) = 0;
  // Width and height in local units the text takes, wrapped at wrapWidth when the style wraps.
  virtual Vec2 MeasureText(std::string_view utf8, const TextStyle& style, float wrapWidth) = 0;

  // Clipping: nothing outside the rectangle (local units; clipped as its axis-aligned bounds on
  // the output) is drawn until popped. Nested clips intersect.
  virtual void PushClipRect(const Rect& rect) = 0;
  virtual void PopClipRect() = 0;

  // Built on the primitives.
  void StrokeRect(const Rect& rect, const Color& color, float thickness = 2.0f);
  void FillCircle(Vec2 center, float radius, const Color& color);
  void StrokeCircle(Vec2 center, float radius, const Color& color, float thickness = 2.0f);
  void FillEllipse(Vec2 center, Vec2 radii, const Color& color);
  // A sprite stretched over dest; a sprite without image draws its placeholder.
  void DrawSprite(const Sprite& sprite, const Rect& dest, const Color& tint);
  // Nine-slice: corners keep their size (in texture pixels scaled by pixelsPerUnit), edges and
  // centre stretch. Without a border it is DrawSprite.
  void DrawSpriteSliced(const Sprite& sprite, const Rect& dest, const Color& tint,
                        float pixelsPerUnit = 1.0f);
  // A readable stand-in for missing art: a filled box with a darker frame and its label.
  void DrawPlaceholder(const Rect& rect, const Color& color, std::string_view label);

  const RenderStats& Stats() const { return stats_; }
  void ResetStats() { stats_ = {}; }

 protected:
  // Resets both stacks to the base transform (local = screen space) at the start of a frame.
  void ResetStacks(const Affine2& base);
  Color Faded(const Color& color) const { return color.WithAlpha(color.a * Alpha()); }
  RenderStats stats_;

 private:
  std::vector<Affine2> transforms_;
  std::vector<float> alphas_;
};

// Points on a circle or ellipse, enough segments to look round at the given pixel radius.
void AppendEllipsePoints(std::vector<Vec2>& out, Vec2 center, Vec2 radii, float pixelRadius);

}  // namespace engine::render
