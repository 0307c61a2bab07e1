/*
 * Moves animation tracks through time and tells listeners about starts, completions and ends.
 * Update advances each track's current entry and hands over to queued entries once their delays
 * are reached. What happens is first recorded in events_, and Drain calls the listeners after the
 * tracks have settled, so a handler can change tracks without disturbing the loop that advances
 * them. Setting or clearing a track ends its entries through the same event list. Entries hold
 * their own copy of the animation data, so they stay usable after SetData.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/Log.h"

namespace engine {

float TrackEntry::AnimationTime() const {
  const float duration = animation_.duration;
  if (duration <= 0.f) return 0.f;
  if (loop_) return std::fmod(trackTime_, duration);
  return std::min(trackTime_, duration);
}

bool TrackEntry::IsComplete() const {
  return completions_ > 0;
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

void AnimationState::SetData(std::shared_ptr<const SkeletonData> data) {
  // Clearing comes first, so End listeners still see the old data through Data().
  ClearTracks();
  data_ = std::move(data);
}

// Returns null for an index outside 0 to 64, or for a track not yet made when create is false. The
// pointer is valid only until tracks_ next grows.
AnimationState::Track* AnimationState::TrackAt(int track, bool create) {
  if (track < 0 || track > 64) return nullptr;
  if (size_t(track) >= tracks_.size()) {
    if (!create) return nullptr;
    tracks_.resize(size_t(track) + 1);
  }
  return &tracks_[size_t(track)];
}

std::shared_ptr<TrackEntry> AnimationState::Make(int track, std::string_view animation, bool loop) {
  const SkeletonAnimationData* found = data_ ? data_->FindAnimation(animation) : nullptr;
  if (!found) {
    Log::Warning("Skeleton \"" + (data_ ? data_->Name() : std::string("(no data)")) +
                 "\" has no animation \"" + std::string(animation) + "\"");
    return nullptr;
  }
  if (track < 0 || track > 64) {
    Log::Warning("Animation track " + std::to_string(track) + " is out of range (0 to 64)");
    return nullptr;
  }
  return std::shared_ptr<TrackEntry>(new TrackEntry(*found, track, loop));
}

void AnimationState::EndEntry(const std::shared_ptr<TrackEntry>& entry) {
  // The flag gives an entry at most one End event; a null entry, as on an empty track, is
  // accepted.
  if (!entry || entry->ended_) return;
  entry->ended_ = true;
  events_.push_back({EventType::End, entry});
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, std::string_view animation,
                                                         bool loop) {
  auto entry = Make(track, animation, loop);
  if (!entry) return nullptr;
  Track* t = TrackAt(track, true);
  // Queued entries get an End event even though they never started.
  for (auto& queued : t->queue) EndEntry(queued);
  t->queue.clear();
  EndEntry(t->current);
  // The new entry is in place before Drain runs, so an End handler sees it through GetCurrent and
  // may even replace it before this call returns.
  t->current = entry;
  Drain();
  return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, std::string_view animation,
                                                         bool loop, float delay) {
  auto entry = Make(track, animation, loop);
  if (!entry) return nullptr;
  Track* t = TrackAt(track, true);
  if (!t->current) {
    entry->delay_ = std::max(0.f, delay);  // postpones the start of an empty track
    t->current = entry;
    return entry;
  }
  const TrackEntry& last = t->queue.empty() ? *t->current : *t->queue.back();
  // Turns "at completion, plus delay" into a track time of the entry before. A loop of 2 seconds
  // at track time 5 next ends at 2 * (1 + 2) = 6, so a delay of -0.5 gives 5.5. A one-shot that
  // has already run past its end uses its current track time instead.
  if (delay <= 0.f) {
    const float duration = last.animation_.duration;
    if (duration > 0.f) {
      if (last.loop_)
        delay += duration * (1.f + std::floor(last.trackTime_ / duration));
      else
        delay += std::max(duration, last.trackTime_);
    } else {
      delay += last.trackTime_;
    }
    delay = std::max(0.f, delay);
  }
  entry->delay_ = delay;
  t->queue.push_back(entry);
  return entry;
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
  if (track < 0 || size_t(track) >= tracks_.size()) return nullptr;
  return tracks_[size_t(track)].current;
}

std::vector<std::shared_ptr<TrackEntry>> AnimationState::Queue(int track) const {
  if (track < 0 || size_t(track) >= tracks_.size()) return {};
  return tracks_[size_t(track)].queue;
}

void AnimationState::ClearTrack(int track) {
  Track* t = TrackAt(track, false);
  if (!t) return;
  EndEntry(t->current);
  for (auto& queued : t->queue) EndEntry(queued);
  t->current.reset();
  t->queue.clear();
  Drain();
}

void AnimationState::ClearTracks() {
  for (size_t i = 0; i < tracks_.size(); ++i) {
    Track& t = tracks_[i];
    EndEntry(t.current);
    for (auto& queued : t.queue) EndEntry(queued);
    t.current.reset();
    t.queue.clear();
  }
  Drain();
}

void AnimationState::AdvanceEntry(TrackEntry& entry, float delta) {
  entry.trackTime_ += delta;
  const float duration = entry.animation_.duration;
  if (entry.loop_) {
    if (duration <= 0.f) {
      // A loop without length has no loop ends to count, so it completes once per update in which
      // time passes, and at least once.
      if (delta > 0.f || entry.completions_ == 0) ++entry.completions_;
      return;
    }
    // Several loop ends can fall in one step: with a duration of 2, going from 3.9 to 8.1 raises
    // the count from 1 to 4, giving three Complete events. The max keeps the count from falling.
    entry.completions_ = std::max(entry.completions_, int(std::floor(entry.trackTime_ / duration)));
  } else if (entry.completions_ == 0 && entry.trackTime_ >= duration) {
    entry.completions_ = 1;
  }
}

void AnimationState::Update(float deltaSeconds) {
  const float delta = std::max(0.f, deltaSeconds) * timeScale_;
  for (size_t i = 0; i < tracks_.size(); ++i) {
    Track& t = tracks_[i];
    if (!t.current) continue;
    float currentDelta = delta * t.current->timeScale_;
    // An empty track's first entry may wait for its own delay before its time runs.
    if (t.current->delay_ > 0.f && !t.current->started_) {
      t.current->delay_ -= currentDelta;
      if (t.current->delay_ > 0.f) continue;
      // Time beyond the delay is played at once: with 0.1 left and a step of 0.25, the entry
      // starts 0.15 in.
      currentDelta = -t.current->delay_;
      t.current->delay_ = 0.f;
    }
    auto advance = [&](const std::shared_ptr<TrackEntry>& entry, float d) {
      if (!entry->started_) {
        entry->started_ = true;
        events_.push_back({EventType::Start, entry});
      }
      const int before = entry->completions_;
      AdvanceEntry(*entry, d);
      for (int n = before; n < entry->completions_; ++n)
        events_.push_back({EventType::Complete, entry});
    };
    advance(t.current, currentDelta);
    // Hand over to queued entries whose time has come; leftover time carries on.
    while (!t.queue.empty()) {
      auto& next = t.queue.front();
      const float overshoot = t.current->trackTime_ - next->delay_;
      if (overshoot < 0.f) break;
      // Copies the pointer before the erase, which invalidates the reference next.
      auto entry = next;
      t.queue.erase(t.queue.begin());
      // The overshoot is in the old entry's track time, so it is converted to unscaled time and
      // then to the new entry's scale: 0.2 at scale 2 is 0.1, which at scale 0.5 becomes 0.05. A
      // stopped entry passes nothing on.
      const float carried =
          t.current->timeScale_ > 0.f ? overshoot / t.current->timeScale_ * entry->timeScale_ : 0.f;
      // Ending the old entry before advancing the new one puts End ahead of Start in the event
      // list.
      EndEntry(t.current);
      t.current = entry;
      entry->delay_ = 0.f;
      advance(entry, carried);
    }
  }
  Drain();
}

void AnimationState::Drain() {
  if (draining_) return;  // a handler's own changes are raised by the outer drain
  draining_ = true;
  // Goes by index and rereads the size, because handlers can append events and make the vector
  // reallocate.
  for (size_t i = 0; i < events_.size(); ++i) {
    Event event = events_[i];  // copy: handlers may queue more events
    auto& listeners = event.type == EventType::Start      ? event.entry->start_
                      : event.type == EventType::Complete ? event.entry->complete_
                                                          : event.entry->end_;
    // A listener may add others to the same entry; they are not called for this event, and the
    // iteration stays valid.
    auto snapshot = listeners;
    for (auto& listener : snapshot) {
      try {
        listener(*event.entry);
      } catch (const std::exception& e) {
        Log::Exception(std::string("Animation listener threw: ") + e.what());
      }
    }
  }
  events_.clear();
  draining_ = false;
}

}  // namespace engine
