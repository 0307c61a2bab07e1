// Ray casts against colliders. Physics casts the camera's rays into the 3D boxes (the nearest
// box whose extent holds the ray, as the pointer picks "Character1" or "Book2"); Physics2D casts
// 2D rays (a zero direction tests the point only) and finds overlaps. Ties at the same
// distance go to the collider later in the hierarchy (drawn over the earlier one at equal
// sorting). PhysicsSubsystem sends the 2D trigger contacts once a frame. Main thread only.
#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Subsystem.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"

namespace engine::physics {

struct RaycastHit {
  Handle<Collider> collider;
  Vec2 point;
  float distance = 0.0f;

  GameObject* GetGameObject() const;
  std::string Name() const;  // the hit object's name, or empty
  explicit operator bool() const { return static_cast<bool>(collider); }
};

struct RaycastHit2D {
  Handle<Collider2D> collider;
  Vec2 point;
  float distance = 0.0f;

  GameObject* GetGameObject() const;
  std::string Name() const;
  explicit operator bool() const { return static_cast<bool>(collider); }
};

class Physics {
 public:
  static bool Raycast(const render::Ray& ray, RaycastHit& hit,
                      float maxDistance = std::numeric_limits<float>::infinity());
  // Through the main camera at a screen point.
  static bool RaycastFromScreen(Vec2 screenPoint, RaycastHit& hit);
};

class Physics2D {
 public:
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction,
                              float distance = std::numeric_limits<float>::infinity());
  static Collider2D* OverlapPoint(Vec2 worldPoint);
};

class PhysicsSubsystem final : public Subsystem {
 public:
  const char* Name() const override { return "Physics"; }
  void AfterLateUpdate() override;
  void OnShutdown() override { contacts_.clear(); }

 private:
  std::map<std::pair<uint64_t, uint64_t>, std::pair<Handle<Collider2D>, Handle<Collider2D>>>
      contacts_;
};

}  // namespace engine::physics
