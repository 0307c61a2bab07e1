// Tweens on UI and skeleton components: getter/setter tweens that resolve their component
// through a handle at every step, so a destroyed component is never touched.
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Builds a tween of type T, deduced from the end value, that reads and writes through get and set.
// Both lambdas hold a copy of the handle rather than the reference, because they outlive this
// call.
template <typename T, typename C, typename Get, typename Set>
Tween ComponentTween(C& component, T end, float duration, Get get, Set set) {
  Handle<C> handle(&component);
  auto tween = Tweens::To(
      [handle, get]() -> T {
        C* c = handle.Get();
        // The getter must return something even when the component is gone; the setter below then
        // writes nothing.
        return c ? get(*c) : T{};
      },
      [handle, set](const T& value) {
        if (C* c = handle.Get()) set(*c, value);
      },
      end, duration);
  // The target is the raw address, while the link holds a handle and turns false once the
  // component no longer resolves.
  tween.SetTarget(&component).SetLink([handle] { return bool(handle); });
  return tween;
}

}  // namespace

// Writes the whole color including alpha, so a Fade running on the same graphic would compete for
// the alpha.
Tween Tweens::ColorTo(ui::Graphic& graphic, const Color& end, float duration) {
  return ComponentTween(
      graphic, end, duration, [](ui::Graphic& g) { return g.color; },
      [](ui::Graphic& g, const Color& c) { g.color = c; });
}

// Only the alpha channel is written, so other code may change red, green and blue during the fade.
Tween Tweens::Fade(ui::Graphic& graphic, float alpha, float duration) {
  return ComponentTween(
      graphic, alpha, duration, [](ui::Graphic& g) { return g.color.a; },
      [](ui::Graphic& g, float a) { g.color.a = a; });
}

Tween Tweens::Fade(ui::CanvasGroup& group, float alpha, float duration) {
  return ComponentTween(
      group, alpha, duration, [](ui::CanvasGroup& g) { return g.alpha; },
      [](ui::CanvasGroup& g, float a) { g.alpha = a; });
}

Tween Tweens::FillAmount(ui::Image& image, float amount, float duration) {
  return ComponentTween(
      image, amount, duration, [](ui::Image& i) { return i.FillAmount(); },
      [](ui::Image& i, float v) { i.SetFillAmount(v); });
}

Tween Tweens::AnchorPos(ui::RectTransform& rect, Vec2 end, float duration) {
  return ComponentTween(
      rect, end, duration, [](ui::RectTransform& r) { return r.AnchoredPosition(); },
      [](ui::RectTransform& r, Vec2 v) { r.SetAnchoredPosition(v); });
}

Tween Tweens::ColorTo(SkeletonAnimation& skeleton, const Color& end, float duration) {
  return ComponentTween(
      skeleton, end, duration, [](SkeletonAnimation& s) { return s.GetColor(); },
      [](SkeletonAnimation& s, const Color& c) { s.SetColor(c); });
}

// Reads the current color at each step and replaces only its alpha, so tint changes made during
// the fade survive.
Tween Tweens::Fade(SkeletonAnimation& skeleton, float alpha, float duration) {
  return ComponentTween(
      skeleton, alpha, duration, [](SkeletonAnimation& s) { return s.GetColor().a; },
      [](SkeletonAnimation& s, float a) { s.SetColor(s.GetColor().WithAlpha(a)); });
}

}  // namespace engine
