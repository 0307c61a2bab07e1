// The animation state of one skeleton: tracks, each with a current entry and a queue. An entry
// plays one animation (loop flag, time scale) and tells its listeners when it starts, when it
// completes (a looping entry at every loop end) and when it ends (replaced, or cleared).
//
// Timing follows the skeletal runtimes the game was made with:
// - SetAnimation replaces what the track plays and drops its queue.
// - AddAnimation queues after the last entry. With delay > 0 the entry takes over once the
//   entry before it has played `delay` seconds (of its own track time, from its start). With
//   delay <= 0 it takes over when that entry completes (a looping one at its next loop end),
//   plus delay. Leftover time carries over, so a chain keeps the clock exact.
// - Start fires in the first Update in which the entry is current, so listeners added right
//   after SetAnimation hear it. Events are raised after the tracks have advanced; handlers may
//   set or queue animations on this state.
// Main thread only. Entries are shared_ptr: holding one after it ended is safe.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"

namespace engine {

class TrackEntry {
 public:
  using Listener = std::function<void(TrackEntry&)>;

  const SkeletonAnimationData& Animation() const { return animation_; }
  const std::string& AnimationName() const { return animation_.name; }
  int TrackIndex() const { return trackIndex_; }
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float timeScale) { timeScale_ = timeScale < 0.f ? 0.f : timeScale; }
  float Delay() const { return delay_; }
  float TrackTime() const { return trackTime_; }  // seconds played, time scale applied
  // Position inside the animation (wraps while looping, holds at the end otherwise).
  float AnimationTime() const;
  bool IsComplete() const;  // played through at least once
  int CompletedLoops() const { return completions_; }

  void OnStart(Listener listener) { start_.push_back(std::move(listener)); }
  void OnComplete(Listener listener) { complete_.push_back(std::move(listener)); }
  void OnEnd(Listener listener) { end_.push_back(std::move(listener)); }

 private:
  friend class AnimationState;
  TrackEntry(SkeletonAnimationData animation, int track, bool loop)
      : animation_(std::move(animation)), trackIndex_(track), loop_(loop) {}

  SkeletonAnimationData animation_;
  int trackIndex_;
  bool loop_;
  float timeScale_ = 1.f;
  float delay_ = 0.f;
  float trackTime_ = 0.f;
  int completions_ = 0;
  bool started_ = false;
  bool ended_ = false;
  std::vector<Listener> start_, complete_, end_;
};

class AnimationState {
 public:
  explicit AnimationState(std::shared_ptr<const SkeletonData> data = nullptr);

  // New data (a reload): every track is cleared, with End events.
  void SetData(std::shared_ptr<const SkeletonData> data);
  const std::shared_ptr<const SkeletonData>& Data() const { return data_; }

  // Null, with a warning, when the skeleton has no animation of that name.
  std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view animation, bool loop);
  std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view animation, bool loop,
                                           float delay);
  std::shared_ptr<TrackEntry> GetCurrent(int track) const;
  // Entries waiting behind the current one, in order.
  std::vector<std::shared_ptr<TrackEntry>> Queue(int track) const;
  void ClearTrack(int track);
  void ClearTracks();

  // Advances every track by deltaSeconds x TimeScale and raises the events that came due.
  void Update(float deltaSeconds);

  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float timeScale) { timeScale_ = timeScale < 0.f ? 0.f : timeScale; }

 private:
  struct Track {
    std::shared_ptr<TrackEntry> current;
    std::vector<std::shared_ptr<TrackEntry>> queue;
  };
  enum class EventType { Start, Complete, End };
  struct Event {
    EventType type;
    std::shared_ptr<TrackEntry> entry;
  };

  std::shared_ptr<TrackEntry> Make(int track, std::string_view animation, bool loop);
  Track* TrackAt(int track, bool create);
  void EndEntry(const std::shared_ptr<TrackEntry>& entry);
  void AdvanceEntry(TrackEntry& entry, float delta);
  void Drain();

  std::shared_ptr<const SkeletonData> data_;
  std::vector<Track> tracks_;
  std::vector<Event> events_;
  float timeScale_ = 1.f;
  bool draining_ = false;
};

}  // namespace engine
