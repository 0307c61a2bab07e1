/*
 * Runs a clock over a set number of seconds and draws a card whose bar follows it. Play, Pause and
 * Stop change only the clock and two flags; Update does the counting, and Draw reads the result.
 * Enabling the component may start playback, and disabling it rewinds.
 */
#include "engine/video/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/window/Screen.h"

namespace engine {

// Copies the settings only. The clock, the flags, the loop count and the LoopPointReached handlers
// start fresh in the copy.
VideoPlayer::VideoPlayer(const VideoPlayer& other)
    : Component(other),
      render::Renderable(other),
      length(other.length),
      isLooping(other.isLooping),
      playOnAwake(other.playOnAwake),
      title(other.title),
      subtitle(other.subtitle),
      background(other.background),
      foreground(other.foreground) {}

std::unique_ptr<Component> VideoPlayer::Clone() const {
  return std::make_unique<VideoPlayer>(*this);
}

void VideoPlayer::Play() {
  // started_ tells a pause from a stop: it stays true through Pause, so the clock goes on, and is
  // false after Stop or a finished run, so the clock restarts.
  if (!started_) time_ = 0;
  started_ = true;
  playing_ = true;
}

void VideoPlayer::Pause() {
  playing_ = false;
}

void VideoPlayer::Stop() {
  playing_ = false;
  started_ = false;
  time_ = 0;
}

void VideoPlayer::Hide() {
  Stop();
  if (GameObject* object = GetGameObject()) object->SetActive(false);
}

void VideoPlayer::OnEnable() {
  if (playOnAwake) Play();
}

void VideoPlayer::OnDisable() {
  Stop();
}

void VideoPlayer::Update() {
  if (!playing_) return;
  time_ += std::max(0.f, Time::UnscaledDeltaTime());
  const double end = std::max(0.0, length);
  if (time_ < end) return;
  ++loops_;
  // A length of zero or less ends on the first Update even when looping, which also keeps a zero
  // divisor out of fmod.
  if (isLooping && end > 0) {
    // Keeps the overshoot: with a length of 3, a clock at 3.02 goes on from 0.02. A frame that
    // spans several lengths still counts as one loop.
    time_ = std::fmod(time_, end);
  } else {
    time_ = end;
    playing_ = false;
    started_ = false;
  }
  // Raised after the state is settled, so a handler that calls Play or Stop has the last word.
  LoopPointReached.Raise(*this);
}

void VideoPlayer::Draw(render::RenderContext& context) {
  const float w = float(Screen::kWidth), h = float(Screen::kHeight);
  context.FillRect({0, 0, w, h}, background);
  render::TextStyle titleStyle;
  titleStyle.size = 96.f;
  titleStyle.bold = true;
  titleStyle.color = foreground;
  context.DrawText(title, {60, h * 0.5f, w - 120, 200}, titleStyle);
  if (!subtitle.empty()) {
    render::TextStyle small = titleStyle;
    small.size = 44.f;
    small.bold = false;
    context.DrawText(subtitle, {60, h * 0.5f - 110, w - 120, 100}, small);
  }
  // The progress bar shows the card's clock, as a video's scrubber would.
  const float progress = length > 0 ? float(std::clamp(time_ / length, 0.0, 1.0)) : 1.f;
  const render::Rect bar{w * 0.2f, h * 0.3f, w * 0.6f, 16};
  context.FillRect(bar, foreground.WithAlpha(0.25f));
  context.FillRect({bar.x, bar.y, bar.width * progress, bar.height}, foreground);
}

}  // namespace engine
