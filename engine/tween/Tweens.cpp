/*
 * Keeps the list of root tweens and steps it each frame. The factories build a core, put it in the
 * list and return a weak handle, so the list owns the tween until it is killed or joins a
 * sequence. Update and ForEach walk a copy of the list, because callbacks may change it; dead
 * entries are swept out at the end of Update. Queries and bulk actions by id or target go through
 * ForEach.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>

namespace engine {
namespace {

using tween_detail::TweenCore;

std::vector<std::shared_ptr<TweenCore>>& Roots() {
  static std::vector<std::shared_ptr<TweenCore>> roots;
  return roots;
}

// A nested core counts as dead here because its sequence advances it; stepping it from the list
// too would move it twice.
bool Dead(const std::shared_ptr<TweenCore>& core) {
  return core->killed || core->nested;
}

}  // namespace

Tween Tweens::Add(std::shared_ptr<TweenCore> core) {
  Roots().push_back(core);
  return Tween(std::move(core));
}

Tween Tweens::Virtual(float from, float to, float duration, std::function<void(float)> onValue) {
  auto value = std::make_shared<float>(from);
  auto core = std::make_shared<tween_detail::Tweener<float>>(
      [value] { return *value; },
      [value, onValue = std::move(onValue)](const float& v) {
        *value = v;
        if (onValue) onValue(v);
      },
      to);
  core->SetFrom(from);
  core->duration = std::max(0.f, duration);
  return Add(std::move(core));
}

Sequence Tweens::MakeSequence() {
  auto core = std::make_shared<tween_detail::SequenceCore>();
  Roots().push_back(core);
  return Sequence(std::move(core));
}

Tween Tweens::DelayedCall(float delaySeconds, std::function<void()> callback,
                          bool ignoreTimeScale) {
  // With no getter or setter it only measures time. The wait is the duration, not a delay, so a
  // wait of 0 fires on the next update.
  auto core = std::make_shared<tween_detail::Tweener<float>>(nullptr, nullptr, 0.f);
  core->duration = std::max(0.f, delaySeconds);
  core->ease = Ease::Linear;
  core->realTime = ignoreTimeScale;
  core->onComplete = std::move(callback);
  return Add(std::move(core));
}

void Tweens::Update(float deltaTime, float unscaledDeltaTime) {
  // A snapshot: callbacks may add, kill or complete tweens while we walk.
  auto snapshot = Roots();
  for (const auto& core : snapshot) {
    if (Dead(core)) continue;
    // Asked before the pause check, so a paused tween is dropped too once its object is gone.
    if (core->alive && !core->alive()) {
      core->killed = true;  // its object is gone: no callback may touch it
      continue;
    }
    if (core->paused) continue;
    const float dt = core->realTime ? unscaledDeltaTime : deltaTime;
    core->SetPosition(core->elapsed + std::max(0.f, dt));
    // Also catches a tween completed earlier through its handle, whose SetPosition above did
    // nothing.
    if (core->completed) core->Kill();
  }
  std::erase_if(Roots(), Dead);
}

template <typename Match>
int Tweens::ForEach(Match&& match, const std::function<void(TweenCore&)>& action) {
  auto snapshot = Roots();
  int count = 0;
  for (const auto& core : snapshot) {
    if (Dead(core) || !match(*core)) continue;
    action(*core);
    ++count;
  }
  return count;
}

namespace {
void KillCore(TweenCore& core, bool complete) {
  if (complete) core.Complete();
  core.Kill();
}
}  // namespace

int Tweens::Kill(std::string_view id, bool complete) {
  return ForEach([id](TweenCore& c) { return c.id == id; },
                 [complete](TweenCore& c) { KillCore(c, complete); });
}
int Tweens::KillTarget(const void* target, bool complete) {
  // Null is the default target, so it would match each tween that has none.
  if (!target) return 0;
  return ForEach([target](TweenCore& c) { return c.target == target; },
                 [complete](TweenCore& c) { KillCore(c, complete); });
}
int Tweens::KillAll(bool complete) {
  return ForEach([](TweenCore&) { return true; },
                 [complete](TweenCore& c) { KillCore(c, complete); });
}
int Tweens::Complete(std::string_view id) {
  // Endless tweens are left out: they cannot complete, and KillCore would just kill them.
  return ForEach([id](TweenCore& c) { return c.id == id && c.loops >= 0; },
                 [](TweenCore& c) { KillCore(c, true); });
}
int Tweens::Pause(std::string_view id) {
  return ForEach([id](TweenCore& c) { return c.id == id; }, [](TweenCore& c) { c.paused = true; });
}
int Tweens::Play(std::string_view id) {
  return ForEach([id](TweenCore& c) { return c.id == id; }, [](TweenCore& c) { c.paused = false; });
}
bool Tweens::IsTweening(std::string_view id) {
  return ForEach([id](TweenCore& c) { return c.id == id && !c.paused; }, [](TweenCore&) {}) > 0;
}
bool Tweens::IsTweeningTarget(const void* target) {
  return target && ForEach([target](TweenCore& c) { return c.target == target && !c.paused; },
                           [](TweenCore&) {}) > 0;
}
int Tweens::ActiveCount() {
  return ForEach([](TweenCore&) { return true; }, [](TweenCore&) {});
}
void Tweens::Clear() {
  // Flagged directly and not through Kill(), so no OnKill runs, yet handles kept elsewhere go
  // inert.
  for (const auto& core : Roots()) core->killed = true;
  Roots().clear();
}

}  // namespace engine
