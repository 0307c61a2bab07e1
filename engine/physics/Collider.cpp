/*
 * Computes the world shapes of colliders and answers point, ray and overlap queries on them. Boxes
 * become axis-aligned rectangles through Box, circles a centre and a radius. Shapes are worked out
 * anew from the transform on each call, so nothing has to be refreshed after a move. Edges count
 * as touching in the overlap tests between shapes.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"

namespace engine::physics {

using render::Rect;

namespace {

// A negative scale mirrors the offset but not the size: at position 0 with scale -2, centre 10 and
// size 100 give a centre of -20 and a width of 200, from -120 to 80.
Rect Box(const Transform& t, Vec2 center, Vec2 size) {
  const Vec2 scale = t.LossyScale();
  const Vec2 c = t.Position() + Vec2{center.x * scale.x, center.y * scale.y};
  const float w = std::fabs(size.x * scale.x), h = std::fabs(size.y * scale.y);
  return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}

// Slab test of a ray against a rectangle.
float RayRect(const Rect& r, Vec2 o, Vec2 d, float maxDistance) {
  if (r.Contains(o)) return 0.0f;
  const float length = std::hypot(d.x, d.y);
  if (length <= 0.0f) return -1.0f;
  // Made unit length so that the results are world distances whatever the length of d.
  d = d / length;
  // Starting at 0 rules out boxes behind the origin.
  float tMin = 0.0f, tMax = maxDistance;
  const float origin[2] = {o.x, o.y}, dir[2] = {d.x, d.y};
  const float lo[2] = {r.x, r.y}, hi[2] = {r.Right(), r.Top()};
  for (int axis = 0; axis < 2; ++axis) {
    // The ray runs parallel to this slab, so dividing would be useless: it either stays within the
    // slab or misses.
    if (std::fabs(dir[axis]) < 1e-9f) {
      if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return -1.0f;
      continue;
    }
    // Entry and exit distances for this axis. From x = 0 along +x, a box from 10 to 20 gives 10
    // and 20, and the hit is at 10.
    float t0 = (lo[axis] - origin[axis]) / dir[axis], t1 = (hi[axis] - origin[axis]) / dir[axis];
    if (t0 > t1) std::swap(t0, t1);
    tMin = std::max(tMin, t0);
    tMax = std::min(tMax, t1);
    if (tMin > tMax) return -1.0f;
  }
  return tMin;
}

float RayCircle(Vec2 c, float radius, Vec2 o, Vec2 d, float maxDistance) {
  const Vec2 oc = o - c;
  if (oc.x * oc.x + oc.y * oc.y <= radius * radius) return 0.0f;
  const float length = std::hypot(d.x, d.y);
  if (length <= 0.0f) return -1.0f;
  d = d / length;
  const float b = oc.x * d.x + oc.y * d.y;
  const float disc = b * b - (oc.x * oc.x + oc.y * oc.y - radius * radius);
  if (disc < 0) return -1.0f;
  // The smaller root is the near side. For centre (10,0), radius 3 and a ray from the origin along
  // +x, b is -10 and disc is 9, so t is 7. A negative t means the circle lies behind.
  const float t = -b - std::sqrt(disc);
  return t >= 0 && t <= maxDistance ? t : -1.0f;
}

bool CircleRect(Vec2 c, float radius, const Rect& r) {
  // The point of the rectangle nearest to the centre; it is the centre itself when that lies
  // inside.
  const float nx = std::clamp(c.x, r.x, r.Right()), ny = std::clamp(c.y, r.y, r.Top());
  const float dx = c.x - nx, dy = c.y - ny;
  return dx * dx + dy * dy <= radius * radius;
}

}  // namespace

Rect Collider::WorldRect() const {
  return Box(GetTransform(), center, size);
}

Vec2 Collider2D::WorldCenter() const {
  const Transform& t = GetTransform();
  const Vec2 scale = t.LossyScale();
  return t.Position() + Vec2{offset.x * scale.x, offset.y * scale.y};
}

Rect BoxCollider2D::WorldRect() const {
  return Box(GetTransform(), offset, size);
}

bool BoxCollider2D::OverlapPoint(Vec2 p) const {
  return WorldRect().Contains(p);
}

float BoxCollider2D::RayDistance(Vec2 o, Vec2 d, float maxDistance) const {
  return RayRect(WorldRect(), o, d, maxDistance);
}

bool BoxCollider2D::Overlaps(const Collider2D& other) const {
  const Rect a = WorldRect();
  if (const auto* box = dynamic_cast<const BoxCollider2D*>(&other)) {
    const Rect b = box->WorldRect();
    return a.x <= b.Right() && b.x <= a.Right() && a.y <= b.Top() && b.y <= a.Top();
  }
  if (const auto* circle = dynamic_cast<const CircleCollider2D*>(&other)) {
    return CircleRect(circle->WorldCenter(), circle->WorldRadius(), a);
  }
  return false;
}

float CircleCollider2D::WorldRadius() const {
  const Vec2 s = GetTransform().LossyScale();
  // The larger scale wins, so the shape stays a circle: radius 50 at scale (2,-3) becomes 150.
  return radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

bool CircleCollider2D::OverlapPoint(Vec2 p) const {
  const Vec2 d = p - WorldCenter();
  return d.x * d.x + d.y * d.y <= WorldRadius() * WorldRadius();
}

float CircleCollider2D::RayDistance(Vec2 o, Vec2 d, float maxDistance) const {
  return RayCircle(WorldCenter(), WorldRadius(), o, d, maxDistance);
}

bool CircleCollider2D::Overlaps(const Collider2D& other) const {
  if (const auto* circle = dynamic_cast<const CircleCollider2D*>(&other)) {
    const Vec2 d = circle->WorldCenter() - WorldCenter();
    const float r = WorldRadius() + circle->WorldRadius();
    return d.x * d.x + d.y * d.y <= r * r;
  }
  // The box knows how to test a circle. Another shape must decide this case itself too, as handing
  // it back would recurse without end.
  return other.Overlaps(*this);
}

}  // namespace engine::physics
