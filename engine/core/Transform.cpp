/*
 * Converts between a transform's local values and world space by recursing through the parents,
 * with nothing cached, so a change to a parent shows in the next read. Points are scaled, rotated,
 * then moved, one level at a time; the inverse starts at the root and undoes those steps
 * backwards.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace engine {
namespace {
float SafeInverse(float s) {
  // A zero scale has no inverse; giving 0 collapses that axis instead of producing infinity.
  return s == 0.f ? 0.f : 1.f / s;
}
}  // namespace

Transform* Transform::Parent() const {
  GameObject* p = owner_->Parent();
  return p ? &p->GetTransform() : nullptr;
}

Vec2 Transform::TransformPoint(Vec2 local) const {
  Vec2 inParent = localPosition_ + Vec2::Rotate(Vec2::Scale(local, localScale_), localRotation_);
  const Transform* parent = Parent();
  return parent ? parent->TransformPoint(inParent) : inParent;
}

Vec2 Transform::InverseTransformPoint(Vec2 world) const {
  const Transform* parent = Parent();
  Vec2 inParent = parent ? parent->InverseTransformPoint(world) : world;
  // With position (10,0), rotation 90 and scale (2,1), world (10,4) becomes (0,4), then (4,0),
  // then local (2,0).
  Vec2 unrotated = Vec2::Rotate(inParent - localPosition_, -localRotation_);
  return {unrotated.x * SafeInverse(localScale_.x), unrotated.y * SafeInverse(localScale_.y)};
}

Vec2 Transform::Position() const {
  const Transform* parent = Parent();
  return parent ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec2 world) {
  const Transform* parent = Parent();
  localPosition_ = parent ? parent->InverseTransformPoint(world) : world;
}

float Transform::Rotation() const {
  const Transform* parent = Parent();
  return localRotation_ + (parent ? parent->Rotation() : 0.f);
}

void Transform::SetRotation(float degrees) {
  const Transform* parent = Parent();
  localRotation_ = degrees - (parent ? parent->Rotation() : 0.f);
}

Vec2 Transform::LossyScale() const {
  const Transform* parent = Parent();
  return parent ? Vec2::Scale(parent->LossyScale(), localScale_) : localScale_;
}

void Transform::CopyLocalFrom(const Transform& other) {
  localPosition_ = other.localPosition_;
  localScale_ = other.localScale_;
  localRotation_ = other.localRotation_;
}

}  // namespace engine
