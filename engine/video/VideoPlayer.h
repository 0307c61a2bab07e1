// The video player of the splash. We ship no video decoder: the player shows a timed title
// card (a full-screen card with the title and a progress bar) for `length` seconds of real
// time, which stands in for the clip. It loops when asked and raises LoopPointReached each
// time the end is reached (looping or not). Advances in Update by the frame's real length.
// Main thread only; lives with its object.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/Renderable.h"

namespace engine {

class VideoPlayer : public Component, public render::Renderable {
 public:
  VideoPlayer() = default;
  VideoPlayer(const VideoPlayer& other);

  void Play();  // from the start, or on from a pause
  void Pause();
  void Stop();  // back to the start
  // Stops and hides the player's object.
  void Hide();

  bool IsPlaying() const { return playing_; }
  bool IsPrepared() const { return true; }  // a title card is always ready
  double Time() const { return time_; }
  double Length() const { return length; }
  uint64_t LoopCount() const { return loops_; }

  // Raised on the main thread, inside Update, when playback reaches the end.
  Event<VideoPlayer&> LoopPointReached;

  double length = 3.0;  // seconds of the title card
  bool isLooping = false;
  bool playOnAwake = true;
  std::string title = "Soul Judge";  // shown on the card
  std::string subtitle;              // a smaller line under it
  Color background = Color::Hex(0x1B1530);
  Color foreground = Color::Hex(0xF4E7C5);

  void Draw(render::RenderContext& context) override;
  render::RenderSpace Space() const override { return render::RenderSpace::Screen; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  std::unique_ptr<Component> Clone() const override;

 private:
  double time_ = 0;
  uint64_t loops_ = 0;
  bool playing_ = false;
  bool started_ = false;
};

}  // namespace engine
