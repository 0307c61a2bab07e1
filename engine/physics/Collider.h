// Colliders for pointer ray casts and overlap tests. Collider is a box in 3D (the object's x and
// y plus a depth z; bigger z is farther from the camera), hit by the camera's rays (Physics).
// Collider2D boxes and circles are hit by 2D rays and report trigger contacts (Physics2D).
// Shapes follow the object's world position and scale (not its rotation). A disabled collider,
// or one on an inactive object, is never hit. Main thread only.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec2.h"
#include "engine/render/Geometry.h"

namespace engine::physics {

class Collider : public Cloneable<Collider> {
 public:
  Vec2 center{0, 0};
  float centerZ = 0.0f;
  Vec2 size{100, 100};
  float depth = 1.0f;

  // The box's extent in the world's x and y.
  render::Rect WorldRect() const;
  float NearZ() const { return centerZ - depth * 0.5f; }
};

class Collider2D : public Component {
 public:
  Vec2 offset{0, 0};
  bool isTrigger = false;

  virtual bool OverlapPoint(Vec2 worldPoint) const = 0;
  // Distance along the ray to the first contact, or a negative number for none. A ray that
  // starts inside hits at 0.
  virtual float RayDistance(Vec2 origin, Vec2 direction, float maxDistance) const = 0;
  virtual bool Overlaps(const Collider2D& other) const = 0;
  // The world centre of the shape.
  Vec2 WorldCenter() const;

 protected:
  Collider2D() = default;
  Collider2D(const Collider2D&) = default;
};

class BoxCollider2D : public Cloneable<BoxCollider2D, Collider2D> {
 public:
  Vec2 size{100, 100};

  render::Rect WorldRect() const;
  bool OverlapPoint(Vec2 worldPoint) const override;
  float RayDistance(Vec2 origin, Vec2 direction, float maxDistance) const override;
  bool Overlaps(const Collider2D& other) const override;
};

class CircleCollider2D : public Cloneable<CircleCollider2D, Collider2D> {
 public:
  float radius = 50.0f;

  float WorldRadius() const;
  bool OverlapPoint(Vec2 worldPoint) const override;
  float RayDistance(Vec2 origin, Vec2 direction, float maxDistance) const override;
  bool Overlaps(const Collider2D& other) const override;
};

// Components on either object of a trigger contact hear of it. Enter when an overlap begins,
// Stay every frame it lasts, Exit when it ends (or one collider is disabled or destroyed).
// Sent once a frame after the late updates; only pairs where one collider is a trigger count.
struct ITriggerHandler2D {
  virtual ~ITriggerHandler2D() = default;
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
};

}  // namespace engine::physics
