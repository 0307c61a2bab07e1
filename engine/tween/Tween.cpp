/*
 * Moves a timeline forward and turns the position into eased values and callbacks. Advance does
 * the work: it waits out the delay, captures the start once, finds the loop and the time within
 * it, hands both to the virtual Apply, then fires what was passed. A sequence's Apply calls
 * Advance on its children, so nesting is recursion. The handles reach a core through a weak
 * pointer, and a sequence can be edited only until its first step past the delay.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/Log.h"

namespace engine {
namespace tween_detail {

// Negative means endless. Otherwise the delay counts once and not per loop: delay 1, duration 2,
// loops 3 gives 1 + 2 * 3 = 7.
float TweenCore::FullDuration() const {
  if (loops < 0) return -1.f;
  return delay + duration * float(std::max(1, loops));
}

void TweenCore::Fire(const std::function<void()>& callback, const char* what) {
  if (!callback) return;
  try {
    callback();
  } catch (const std::exception& e) {
    Log::Exception(std::string("Tween ") + what + " callback threw: " + e.what());
  } catch (...) {
    Log::Exception(std::string("Tween ") + what + " callback threw");
  }
}

float TweenCore::Eased(float local, int loopIndex) const {
  float p = duration > 0.f ? std::clamp(local / duration, 0.f, 1.f) : 1.f;
  // Odd yoyo loops run backwards. Flipping before the ease makes the way back retrace the way out:
  // a quarter into loop 1 shows the value of 0.75.
  if (loopType == LoopType::Yoyo && loopIndex % 2 == 1) p = 1.f - p;
  return easeCurve ? easeCurve->Evaluate(p) : EvaluateEase(ease, p);
}

void TweenCore::SetPosition(float position) {
  Advance(position, false);
}

void TweenCore::Advance(float position, bool toEnd) {
  if (killed || completed) return;
  elapsed = std::max(elapsed, position);
  if (!toEnd && position < delay) return;
  if (!started) {
    // Set before Startup and OnStart, and left set by Rewind, so the start value is captured once
    // even when a sequence replays this tween.
    started = true;
    Startup();
    Fire(onStart, "OnStart");
    if (killed) return;
  }
  const int totalLoops = loops == 0 ? 1 : loops;
  const float t = position - delay;
  bool finished = toEnd || duration <= 0.f || (totalLoops > 0 && t >= duration * float(totalLoops));
  int loopIndex;
  float local;
  if (finished) {
    // The end belongs to the last loop at its full length, not to the start of one more: duration
    // 2, loops 3 ends on loop 2 at local 2. A two-loop yoyo therefore ends at progress 0.
    loopIndex = totalLoops > 0 ? totalLoops - 1 : 0;
    local = duration;
  } else {
    // With delay 1, duration 2 and position 4.5, t is 3.5, so this is loop 1 at local 1.5.
    loopIndex = int(std::floor(t / duration));
    if (totalLoops > 0) loopIndex = std::min(loopIndex, totalLoops - 1);
    local = t - float(loopIndex) * duration;
  }
  Apply(local, loopIndex);
  if (killed) return;
  Fire(onUpdate, "OnUpdate");
  // A long step can pass several loop ends; each gets its own OnStepComplete, with the count
  // already raised when the callback reads it.
  const int ends = finished ? std::max(1, totalLoops) : loopIndex;
  while (completedLoops < ends && !killed) {
    ++completedLoops;
    Fire(onStepComplete, "OnStepComplete");
  }
  if (finished && !killed) {
    completed = true;
    Fire(onComplete, "OnComplete");
  }
}

void TweenCore::Rewind() {
  elapsed = 0.f;
  completedLoops = 0;
  completed = false;
  OnRewind();
}

void TweenCore::Kill() {
  if (killed) return;
  killed = true;
  OnKilled();
  Fire(onKill, "OnKill");
}

void TweenCore::Complete() {
  if (killed || completed || loops < 0) return;
  // toEnd also skips what is left of the delay, so a tween that has not begun starts and finishes
  // in this one call.
  Advance(FullDuration(), true);
}

void SequenceCore::Apply(float local, int loopIndex) {
  // Each passed loop is played to its end and rewound, so callbacks and children late in a loop
  // are not skipped when one step crosses a boundary.
  while (lastLoop_ < loopIndex) {
    Run(duration);  // finish the loop that was passed
    if (killed) return;
    for (auto& item : items)
      if (item.tween) item.tween->Rewind();
    lastLocal_ = -1.f;
    ++lastLoop_;
  }
  Run(local);
}

void SequenceCore::Run(float local) {
  for (size_t i = 0; i < items.size() && !killed; ++i) {
    const Item& item = items[i];  // copy-free: items do not change while a sequence plays
    if (item.tween) {
      // A child gets time relative to its own start. The last step forces toEnd, so rounding
      // cannot leave it short; children already completed ignore the call.
      if (local >= item.at) item.tween->Advance(local - item.at, local >= duration);
    } else if (item.at <= local && (item.at > lastLocal_ || (item.at == 0.f && lastLocal_ < 0.f))) {
      // Reached once per loop, in the step where lastLocal_ < at <= local: a callback at 1.5 runs
      // in the step from 1.4 to 1.6.
      auto fn = item.callback;
      if (fn) {
        try {
          fn();
        } catch (const std::exception& e) {
          Log::Exception(std::string("Sequence callback threw: ") + e.what());
        }
      }
    }
  }
  lastLocal_ = local;
}

void SequenceCore::OnRewind() {
  for (auto& item : items)
    if (item.tween) item.tween->Rewind();
  lastLocal_ = -1.f;
  lastLoop_ = 0;
}

void SequenceCore::OnKilled() {
  for (auto& item : items)
    if (item.tween) item.tween->killed = true;  // nested tweens die with their sequence, quietly
}

void SequenceCore::Add(float at, std::shared_ptr<TweenCore> tween, std::function<void()> callback) {
  at = std::max(0.f, at);
  float end = at;
  if (tween) {
    // From here the manager drops the child and this sequence owns it, so it is advanced from one
    // place only.
    tween->nested = true;
    if (tween->loops < 0) tween->loops = 1;  // an endless child would never let the sequence end
    // At 1, a child with delay 0.5 and duration 2 ends at 3.5, which stretches the sequence if it
    // was shorter.
    end = at + tween->FullDuration();
  }
  items.push_back({at, std::move(tween), std::move(callback)});
  duration = std::max(duration, end);
}

}  // namespace tween_detail

using tween_detail::TweenCore;

std::shared_ptr<TweenCore> Tween::Live() const {
  auto core = core_.lock();
  return core && !core->killed ? core : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
  if (auto c = Live()) {
    c->ease = ease;
    c->easeCurve.reset();
  }
  return *this;
}
Tween& Tween::SetEase(AnimationCurve curve) {
  if (auto c = Live()) c->easeCurve = std::move(curve);
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  if (auto c = Live(); c && !c->started) c->delay = std::max(0.f, seconds);
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto c = Live(); c && !c->started) {
    c->loops = loops < 0 ? -1 : std::max(1, loops);
    c->loopType = type;
  }
  return *this;
}
Tween& Tween::SetId(std::string id) {
  if (auto c = Live()) c->id = std::move(id);
  return *this;
}
Tween& Tween::SetTarget(const void* target) {
  if (auto c = Live()) c->target = target;
  return *this;
}
Tween& Tween::SetUpdate(bool realTime) {
  if (auto c = Live()) c->realTime = realTime;
  return *this;
}
Tween& Tween::SetLink(std::function<bool()> alive) {
  if (auto c = Live()) c->alive = std::move(alive);
  return *this;
}
Tween& Tween::OnStart(std::function<void()> callback) {
  if (auto c = Live()) c->onStart = std::move(callback);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (auto c = Live()) c->onUpdate = std::move(callback);
  return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> callback) {
  if (auto c = Live()) c->onStepComplete = std::move(callback);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
  if (auto c = Live()) c->onComplete = std::move(callback);
  return *this;
}
Tween& Tween::OnKill(std::function<void()> callback) {
  if (auto c = Live()) c->onKill = std::move(callback);
  return *this;
}

void Tween::Kill(bool complete) {
  auto c = Live();
  if (!c || c->nested) return;  // a nested tween is its sequence's to kill
  if (complete) c->Complete();
  c->Kill();
}
void Tween::Complete() {
  if (auto c = Live(); c && !c->nested) c->Complete();
}
void Tween::Pause() {
  if (auto c = Live()) c->paused = true;
}
void Tween::Play() {
  if (auto c = Live()) c->paused = false;
}
bool Tween::IsActive() const {
  return Live() != nullptr;
}
bool Tween::IsPlaying() const {
  auto c = Live();
  return c && !c->paused && !c->completed;
}
bool Tween::IsComplete() const {
  // Reads core_ and not Live(), so a tween killed on completion still answers true until its core
  // is freed.
  auto c = core_.lock();
  return c && c->completed;
}
float Tween::Elapsed() const {
  auto c = core_.lock();
  return c ? c->elapsed : 0.f;
}
float Tween::Duration() const {
  auto c = core_.lock();
  return c ? c->duration : 0.f;
}
int Tween::CompletedLoops() const {
  auto c = core_.lock();
  return c ? c->completedLoops : 0;
}
const std::string& Tween::Id() const {
  static const std::string empty;
  auto c = core_.lock();
  return c ? c->id : empty;  // the core outlives this call: the manager or a sequence holds it
}

Sequence::Sequence(std::shared_ptr<tween_detail::SequenceCore> core) : Tween(std::move(core)) {}

std::shared_ptr<tween_detail::SequenceCore> Sequence::LiveSequence() const {
  auto c = Live();
  if (!c || c->started) return nullptr;
  return std::static_pointer_cast<tween_detail::SequenceCore>(c);
}

// Returns null, with a warning, for a child that is dead, owned, started or the sequence itself,
// which would otherwise hold itself and recurse without end.
std::shared_ptr<TweenCore> Sequence::Adoptable(const Tween& tween) const {
  auto child = tween.Core();
  if (!child || child->killed || child->nested || child->started ||
      child.get() == core_.lock().get()) {
    Log::Warning("Sequence: a tween can join a sequence only before it starts and only once");
    return nullptr;
  }
  return child;
}

Sequence& Sequence::Append(const Tween& tween) {
  auto s = LiveSequence();
  if (!s) return *this;
  if (auto child = Adoptable(tween)) {
    // Taken before Add extends duration, so Join can line up with it. Append 2 s, append 3 s, join
    // 4 s: starts 0, 2 and 2, total 6.
    s->lastAppendStart = s->duration;
    s->Add(s->duration, std::move(child), nullptr);
  }
  return *this;
}
Sequence& Sequence::Join(const Tween& tween) {
  auto s = LiveSequence();
  if (!s) return *this;
  if (auto child = Adoptable(tween)) s->Add(s->lastAppendStart, std::move(child), nullptr);
  return *this;
}
Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
  auto s = LiveSequence();
  if (!s) return *this;
  if (auto child = Adoptable(tween)) s->Add(atSeconds, std::move(child), nullptr);
  return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
  if (auto s = LiveSequence()) s->duration += std::max(0.f, seconds);
  return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
  auto s = LiveSequence();
  if (!s) return *this;
  seconds = std::max(0.f, seconds);
  for (auto& item : s->items) item.at += seconds;
  s->lastAppendStart += seconds;
  s->duration += seconds;
  return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (auto s = LiveSequence()) s->Add(s->duration, nullptr, std::move(callback));
  return *this;
}
Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
  if (auto s = LiveSequence()) s->Add(atSeconds, nullptr, std::move(callback));
  return *this;
}

}  // namespace engine
