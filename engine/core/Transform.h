// Position, scale and z rotation of a GameObject, local to its parent, with world-space views.
// Every GameObject owns exactly one; it lives and dies with its object. Main thread only.
#pragma once

#include "engine/math/Vec2.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* GetGameObject() const { return owner_; }
  Transform* Parent() const;

  Vec2 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec2 p) { localPosition_ = p; }
  Vec2 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec2 s) { localScale_ = s; }
  float LocalRotation() const { return localRotation_; }  // degrees, counter-clockwise
  void SetLocalRotation(float degrees) { localRotation_ = degrees; }

  Vec2 Position() const;  // world space
  void SetPosition(Vec2 world);
  float Rotation() const;  // world z rotation, degrees
  void SetRotation(float degrees);
  Vec2 LossyScale() const;  // product of the scales up the chain

  void Translate(Vec2 worldDelta) { SetPosition(Position() + worldDelta); }
  // Maps a point from this transform's local space to world space and back.
  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;

  // Copies local position, scale and rotation (used when an object tree is instantiated).
  void CopyLocalFrom(const Transform& other);

 private:
  GameObject* owner_;
  Vec2 localPosition_;
  Vec2 localScale_{1.f, 1.f};
  float localRotation_ = 0.f;
};

}  // namespace engine
