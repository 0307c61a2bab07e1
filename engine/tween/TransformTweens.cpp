// Tweens::Move, Scale and Rotate: getter/setter tweens on a transform that resolve its object
// through a handle at every step, so a destroyed object is never touched.
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// Shared body of the transform tweens. Get and Set must use the same space, since the start comes
// from get on the first step after the delay and each step writes through set. The reference is
// used only during this call; the lambdas keep copies of the handle.
template <typename T, typename Get, typename Set>
Tween TransformTween(Transform& transform, T end, float duration, Get get, Set set) {
  Handle<GameObject> object(transform.GetGameObject());
  auto tween = Tweens::To(
      [object, get]() -> T {
        GameObject* g = object.Get();
        // T{} only stands in for an object that is gone; the setter below then writes nothing.
        return g ? get(g->GetTransform()) : T{};
      },
      [object, set](const T& value) {
        if (GameObject* g = object.Get()) set(g->GetTransform(), value);
      },
      end, duration);
  // The transform's address is a key for KillTarget. The link lets Tweens::Update drop the tween
  // once the handle is empty.
  tween.SetTarget(&transform).SetLink([object] { return bool(object); });
  return tween;
}

}  // namespace

Tween Tweens::Move(Transform& transform, Vec2 worldEnd, float duration) {
  return TransformTween(
      transform, worldEnd, duration, [](Transform& t) { return t.Position(); },
      [](Transform& t, Vec2 v) { t.SetPosition(v); });
}

Tween Tweens::MoveLocal(Transform& transform, Vec2 localEnd, float duration) {
  return TransformTween(
      transform, localEnd, duration, [](Transform& t) { return t.LocalPosition(); },
      [](Transform& t, Vec2 v) { t.SetLocalPosition(v); });
}

Tween Tweens::Scale(Transform& transform, Vec2 end, float duration) {
  return TransformTween(
      transform, end, duration, [](Transform& t) { return t.LocalScale(); },
      [](Transform& t, Vec2 v) { t.SetLocalScale(v); });
}

// Blends the plain numbers, so 350 to 10 turns back through 180 rather than on by 20 degrees.
Tween Tweens::Rotate(Transform& transform, float worldDegrees, float duration) {
  return TransformTween(
      transform, worldDegrees, duration, [](Transform& t) { return t.Rotation(); },
      [](Transform& t, float v) { t.SetRotation(v); });
}

Tween Tweens::RotateLocal(Transform& transform, float localDegrees, float duration) {
  return TransformTween(
      transform, localDegrees, duration, [](Transform& t) { return t.LocalRotation(); },
      [](Transform& t, float v) { t.SetLocalRotation(v); });
}

}  // namespace engine
