// Cheap filled shapes for the placeholder figures and particles: the software renderer pays
// mostly per call and triangles cost per pixel, so a convex polygon is cut into strips across
// its shorter side, drawn with axis-aligned FillRect (edges step by a pixel or two), and a thick
// line is a bundle of thin ones. Twenty figures then cost a fraction of a frame.
// Main thread, during drawing, like the context it draws with.
#pragma once

#include <span>

#include "engine/render/RenderContext.h"

namespace engine::anim_detail {

// points are in the context's current local space, convex, in either winding.
// At most maxStrips strips (each at least a pixel across).
void FillConvexSpans(render::RenderContext& context, std::span<const render::Vec2> points,
                     const Color& color, int maxStrips = 28);
void FillEllipseSpans(render::RenderContext& context, render::Vec2 center, render::Vec2 radii,
                      const Color& color, int maxStrips = 28);
void FillRectSpans(render::RenderContext& context, const render::Rect& rect, const Color& color,
                   int maxStrips = 4);
// A line `thickness` local units wide.
void DrawThickLine(render::RenderContext& context, render::Vec2 from, render::Vec2 to,
                   const Color& color, float thickness);

}  // namespace engine::anim_detail
