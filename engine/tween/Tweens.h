// The tween manager: makes tweens and sequences, advances every live one once a frame (the
// frame loop calls Update with scaled and real frame time), and kills them by id or target.
// A tween completes, fires OnComplete and is killed (OnKill) in the update that reaches its
// end. Tweens made inside a tween callback take their first step in the next update.
// Static facade over one manager; main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;
class SkeletonAnimation;
namespace ui {
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
}  // namespace ui

class Tweens {
 public:
  // Tweens the value behind getter/setter to `end` over `duration` seconds (ease OutQuad).
  // T is float or any type with +, - and * float (vectors), or Color.
  template <typename T, typename Getter, typename Setter>
  static Tween To(Getter&& getter, Setter&& setter, T end, float duration) {
    auto core = std::make_shared<tween_detail::Tweener<T>>(
        std::function<T()>(std::forward<Getter>(getter)),
        std::function<void(const T&)>(std::forward<Setter>(setter)), std::move(end));
    core->duration = duration > 0.f ? duration : 0.f;
    return Add(std::move(core));
  }
  // Transform tweens: the target is the transform (for KillTarget), and the tween dies quietly
  // with its object. Angles are degrees, counter-clockwise, taken as given (no wrapping).
  static Tween Move(Transform& transform, Vec2 worldEnd, float duration);
  static Tween MoveLocal(Transform& transform, Vec2 localEnd, float duration);
  static Tween Scale(Transform& transform, Vec2 end, float duration);
  static Tween Scale(Transform& transform, float end, float duration) {
    return Scale(transform, Vec2(end, end), duration);
  }
  static Tween Rotate(Transform& transform, float worldDegrees, float duration);
  static Tween RotateLocal(Transform& transform, float localDegrees, float duration);

  // UI and skeleton tweens: the target is the component; the tween dies quietly with it.
  static Tween ColorTo(ui::Graphic& graphic, const Color& end, float duration);
  static Tween Fade(ui::Graphic& graphic, float alpha, float duration);  // colour alpha only
  static Tween Fade(ui::CanvasGroup& group, float alpha, float duration);
  static Tween FillAmount(ui::Image& image, float amount, float duration);
  static Tween AnchorPos(ui::RectTransform& rect, Vec2 end, float duration);
  static Tween ColorTo(SkeletonAnimation& skeleton, const Color& end, float duration);
  static Tween Fade(SkeletonAnimation& skeleton, float alpha, float duration);

  // A value that lives in the tween itself: onValue hears every step from `from` to `to`.
  static Tween Virtual(float from, float to, float duration, std::function<void(float)> onValue);
  static Sequence MakeSequence();
  // Calls `callback` after `delaySeconds`; on real time unless told otherwise.
  static Tween DelayedCall(float delaySeconds, std::function<void()> callback,
                           bool ignoreTimeScale = true);

  // Advances every live tween; real-time tweens by unscaledDeltaTime.
  static void Update(float deltaTime, float unscaledDeltaTime);

  // Returns how many tweens were affected. With complete, each jumps to its end first.
  static int Kill(std::string_view id, bool complete = false);
  static int KillTarget(const void* target, bool complete = false);
  static int KillAll(bool complete = false);
  static int Complete(std::string_view id);
  static int Pause(std::string_view id);
  static int Play(std::string_view id);
  static bool IsTweening(std::string_view id);
  static bool IsTweeningTarget(const void* target);
  static int ActiveCount();
  // Drops every tween without callbacks (tests, shutdown).
  static void Clear();

 private:
  static Tween Add(std::shared_ptr<tween_detail::TweenCore> core);
  template <typename Match>
  static int ForEach(Match&& match, const std::function<void(tween_detail::TweenCore&)>& action);
};

}  // namespace engine
