// Tweens: a value moved from where it is to an end value over a duration with an ease, a
// delay, loops (a count, or -1 for endless; restart, yoyo or incremental), an id and a target
// for killing, and callbacks (start, every update, every loop end, completion, kill).
// Sequences run tweens and callbacks on one timeline. Start values are read when a tween
// first starts (after its delay), so a tween made now animates from where the value is then.
//
// Tween and Sequence are handles: they go inert (every call does nothing) once the tween is
// killed, so keeping one across frames is safe. The tweens live in Tweens (TweenManager.h),
// which the frame loop advances once a frame with scaled or real time. Main thread only.
// Callbacks run inside that update, in the order: start, update, loop end, completion, kill.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/render/Color.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo, Incremental };

namespace tween_detail {

// How a tweened value blends; k may leave 0..1 (overshooting eases, incremental loops).
template <typename T>
T Lerp(const T& from, const T& to, float k) {
  return from + (to - from) * k;
}
inline Color Lerp(const Color& from, const Color& to, float k) {
  return {from.r + (to.r - from.r) * k, from.g + (to.g - from.g) * k, from.b + (to.b - from.b) * k,
          from.a + (to.a - from.a) * k};
}

// The shared state and timeline of one tween or sequence.
class TweenCore {
 public:
  virtual ~TweenCore() = default;

  // Moves to `position` seconds (delay included) along the tween's whole timeline, firing the
  // callbacks passed on the way. Only forwards; a sequence rewinds its children itself.
  void SetPosition(float position);
  // As SetPosition; with toEnd the tween lands exactly on its end whatever the rounding.
  void Advance(float position, bool toEnd);
  // Full length including the delay; negative when it loops without end.
  float FullDuration() const;
  void Rewind();  // back to before the start, keeping the captured start values
  void Kill();    // fires OnKill once
  // Jumps to the end, firing what is left; no effect on endless loops.
  void Complete();

  float duration = 0.f;
  float delay = 0.f;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = kDefaultEase;
  std::optional<AnimationCurve> easeCurve;
  std::string id;
  const void* target = nullptr;
  bool realTime = false;
  bool paused = false;
  bool nested = false;          // driven by a sequence, not by the manager
  std::function<bool()> alive;  // false once the animated object is gone: killed silently

  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

  bool killed = false;
  bool completed = false;
  bool started = false;
  float elapsed = 0.f;
  int completedLoops = 0;

 protected:
  // Shows the state at `local` seconds into loop `loopIndex` (0-based).
  virtual void Apply(float local, int loopIndex) = 0;
  virtual void Startup() {}
  virtual void OnRewind() {}
  virtual void OnKilled() {}
  float Eased(float local, int loopIndex) const;

 private:
  void Fire(const std::function<void()>& callback, const char* what);
};

template <typename T>
class Tweener final : public TweenCore {
 public:
  Tweener(std::function<T()> getter, std::function<void(const T&)> setter, T end)
      : getter_(std::move(getter)), setter_(std::move(setter)), end_(std::move(end)) {}

  void SetFrom(T start) { from_ = std::move(start); }  // start here, not at the getter's value

 protected:
  void Startup() override { start_ = from_ ? *from_ : (getter_ ? getter_() : end_); }
  void Apply(float local, int loopIndex) override {
    float k = Eased(local, loopIndex);
    if (loopType == LoopType::Incremental) k += float(loopIndex);
    if (setter_) setter_(Lerp(start_, end_, k));
  }

 private:
  std::function<T()> getter_;
  std::function<void(const T&)> setter_;
  T start_{};
  T end_;
  std::optional<T> from_;
};

// Loops of a sequence always restart (yoyo and incremental apply to tweens only).
class SequenceCore final : public TweenCore {
 public:
  SequenceCore() { ease = Ease::Linear; }
  struct Item {
    float at;
    std::shared_ptr<TweenCore> tween;  // a tween, or
    std::function<void()> callback;    // a callback, run when the timeline passes `at`
  };
  void Add(float at, std::shared_ptr<TweenCore> tween, std::function<void()> callback);

  std::vector<Item> items;  // in insertion order, which is also the firing order
  float lastAppendStart = 0.f;

 protected:
  void Apply(float local, int loopIndex) override;
  void OnRewind() override;
  void OnKilled() override;

 private:
  void Run(float local);
  float lastLocal_ = -1.f;
  int lastLoop_ = 0;
};

}  // namespace tween_detail

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<tween_detail::TweenCore> core) : core_(std::move(core)) {}

  Tween& SetEase(Ease ease);
  Tween& SetEase(AnimationCurve curve);  // the curve maps progress 0..1 to 0..1
  Tween& SetDelay(float seconds);
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: endless
  Tween& SetId(std::string id);
  Tween& SetTarget(const void* target);
  Tween& SetUpdate(bool realTime);  // true: runs on real time, ignoring the time scale
  // The tween dies silently (no callbacks) once alive() answers false.
  Tween& SetLink(std::function<bool()> alive);
  Tween& OnStart(std::function<void()> callback);
  Tween& OnUpdate(std::function<void()> callback);        // after every step
  Tween& OnStepComplete(std::function<void()> callback);  // at every loop end
  Tween& OnComplete(std::function<void()> callback);
  Tween& OnKill(std::function<void()> callback);

  void Kill(bool complete = false);
  void Complete();
  void Pause();
  void Play();

  bool IsActive() const;  // not killed
  bool IsPlaying() const;
  bool IsComplete() const;
  float Elapsed() const;   // seconds along the timeline, delay included
  float Duration() const;  // one loop
  int CompletedLoops() const;
  const std::string& Id() const;

  std::shared_ptr<tween_detail::TweenCore> Core() const { return core_.lock(); }
  explicit operator bool() const { return IsActive(); }

 protected:
  std::shared_ptr<tween_detail::TweenCore> Live() const;
  std::weak_ptr<tween_detail::TweenCore> core_;
};

class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<tween_detail::SequenceCore> core);

  Sequence& Append(const Tween& tween);  // after everything so far
  Sequence& Join(const Tween& tween);    // with the last appended one
  Sequence& Insert(float atSeconds, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

 private:
  std::shared_ptr<tween_detail::SequenceCore> LiveSequence() const;
  std::shared_ptr<tween_detail::TweenCore> Adoptable(const Tween& tween) const;
};

}  // namespace engine
