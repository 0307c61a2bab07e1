/*
 * Plays skeleton animations and draws the current one as a simple figure made of lines and
 * ellipses. Update advances the animation state, and Draw reads track 0 from it, turns the entry's
 * pose, progress and track time into a Figure, and places limbs, body and head from that. The tint
 * colour and skin live here rather than in the shared skeleton data, so characters using the same
 * data can look different.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <cmath>

#include "engine/time/Time.h"

namespace engine {
namespace {

using render::Affine2;
using RVec2 = render::Vec2;

constexpr float kPi = 3.14159265358979f;

// Scales the colour channels but keeps alpha, so outlines fade together with the body.
Color Darker(const Color& c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}

// Where the figure's parts go for a pose at progress p (0..1 through the animation) and time t.
struct Figure {
  float tilt = 0.f;  // degrees, counter-clockwise
  RVec2 offset;      // of the whole figure, in units of its height
  float scale = 1.f;
  float leftArm = 240.f;  // arm directions in degrees: 0 points right, 90 up
  float rightArm = -60.f;
  float jitter = 0.f;
};

// Starts from the standing defaults and changes only what the pose needs. One-way motions such as
// rising or falling follow p, while swaying and trembling follow t, so they keep their pace
// whatever the animation's duration.
Figure PoseFigure(SkeletonPose pose, float p, float t) {
  Figure f;
  // One full swing per second of t, between -1 and 1.
  const float bob = std::sin(t * 2.f * kPi);
  switch (pose) {
    case SkeletonPose::Idle:
      f.offset.y = 0.01f * bob;
      break;
    case SkeletonPose::LeanLeft:  // towards hell, reaching that way
      f.tilt = 18.f;
      f.leftArm = 165.f;
      f.rightArm = 120.f;
      break;
    case SkeletonPose::LeanRight:  // towards heaven
      f.tilt = -18.f;
      f.leftArm = 60.f;
      f.rightArm = 15.f;
      break;
    case SkeletonPose::Float:
      f.offset.y = 0.05f + 0.03f * bob;
      f.leftArm = 170.f;
      f.rightArm = 10.f;
      break;
    case SkeletonPose::Rise:
      f.offset.y = 0.15f * p;
      f.leftArm = 115.f;
      f.rightArm = 65.f;
      break;
    case SkeletonPose::Pop:
      // Grows from 0.6 to full size in the first two thirds of the animation, then holds: p = 0.5
      // gives 0.6 + 0.4 * 0.75 = 0.9.
      f.scale = 0.6f + 0.4f * std::min(1.f, p * 1.5f);
      f.leftArm = 140.f;
      f.rightArm = 40.f;
      break;
    case SkeletonPose::Nervous:
      f.jitter = 0.012f;
      f.leftArm = 255.f;
      f.rightArm = -75.f;
      break;
    case SkeletonPose::Fall:
      // Lies flat from about p = 0.83 onwards, while the sinking below continues to the end.
      f.tilt = 90.f * std::min(1.f, p * 1.2f);
      f.offset.y = -0.2f * p;
      break;
    case SkeletonPose::Shake:
      f.jitter = 0.03f;
      f.leftArm = 160.f;
      f.rightArm = 20.f;
      break;
    case SkeletonPose::Wave:
      // The arm swings between 25 and 95 degrees.
      f.rightArm = 60.f + 35.f * bob;
      break;
  }
  // Added after the switch, so it comes on top of the pose's own offset. The two axes run at
  // different rates, which keeps the tremble from tracing a plain circle.
  if (f.jitter > 0.f) {
    f.offset.x += f.jitter * std::sin(t * 47.f);
    f.offset.y += f.jitter * std::cos(t * 31.f);
  }
  return f;
}

// For example, 240 degrees and length 10 end at about (-5, -8.7) from the shoulder: down and to
// the left.
RVec2 ArmEnd(RVec2 shoulder, float degrees, float length) {
  const float r = degrees * kPi / 180.f;
  return {shoulder.x + std::cos(r) * length, shoulder.y + std::sin(r) * length};
}

}  // namespace

SkeletonAnimation::SkeletonAnimation(const SkeletonAnimation& other)
    : Component(other),
      render::Renderable(other),
      timeScale(other.timeScale),
      size(other.size),
      showLabel(other.showLabel),
      state_(other.state_.Data()),
      color_(other.color_),
      skin_(other.skin_) {}

std::unique_ptr<Component> SkeletonAnimation::Clone() const {
  return std::make_unique<SkeletonAnimation>(*this);
}

// The chosen skin belongs to the old data's list, so it is cleared and has to be set again after a
// change of data.
void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
  state_.SetData(std::move(data));
  skin_.clear();
}

bool SkeletonAnimation::LoadSkeletonData(std::string_view resourcePath) {
  auto data = SkeletonData::Load(resourcePath);
  if (!data) return false;
  SetSkeletonData(std::move(data));
  return true;
}

const std::string& SkeletonAnimation::SkeletonName() const {
  // The function returns a reference, so the empty name needs storage that outlives the call.
  static const std::string none;
  return Data() ? Data()->Name() : none;
}

// Unlike SetSkeletonData, this keeps the chosen skin, since the data and its skin list stay the
// same.
void SkeletonAnimation::Rebuild() {
  state_.SetData(state_.Data());
}

std::string SkeletonAnimation::CurrentAnimationName() const {
  auto entry = state_.GetCurrent(0);
  return entry ? entry->AnimationName() : std::string();
}

// Matches the exact, case-sensitive name. Without data no skin can be chosen.
bool SkeletonAnimation::SetSkin(std::string_view name) {
  if (!Data()) return false;
  for (const auto& skin : Data()->Skins()) {
    if (skin == name) {
      skin_ = skin;
      return true;
    }
  }
  return false;
}

void SkeletonAnimation::Update() {
  state_.Update(Time::DeltaTime() * timeScale);
}

void SkeletonAnimation::Draw(render::RenderContext& context) {
  if (color_.a <= 0.f) return;
  auto entry = state_.GetCurrent(0);
  // With nothing on track 0 the defaults remain: a grey figure in the Idle pose, motionless
  // because seconds stays 0.
  SkeletonAnimationData shown;
  shown.color = Color::Gray();
  float progress = 0.f, seconds = 0.f;
  if (entry) {
    shown = entry->Animation();
    seconds = entry->TrackTime();
    // A zero duration would divide by zero; such an animation counts as finished and shows its end
    // pose, so a Fall lies flat.
    progress = shown.duration > 0.f ? entry->AnimationTime() / shown.duration : 1.f;
  }
  const Figure f = PoseFigure(shown.pose, progress, seconds);
  const Color body = shown.color * color_;
  const Color outline = Darker(body, 0.45f);
  const float h = size.y * f.scale;
  const float w = size.x * f.scale;

  // Offsets use the unscaled size, so a pose's scale does not alter how far the figure moves.
  context.PushTransform(Affine2::Translate(f.offset.x * size.y, f.offset.y * size.y) *
                        Affine2::RotateDegrees(f.tilt));
  // Legs, body, arms, head: a figure that reads at a glance, about size.x by size.y.
  const RVec2 hip{0.f, -0.12f * h};
  // At least 2 units thick, so a small figure keeps visible limbs; a width of 220 gives 8.8.
  const float limb = std::max(2.f, 0.04f * w);
  context.DrawLine(hip, {-0.18f * w, -0.48f * h}, outline, limb);
  context.DrawLine(hip, {0.18f * w, -0.48f * h}, outline, limb);
  context.FillEllipse({0.f, 0.f}, {0.26f * w, 0.2f * h}, body);
  const RVec2 leftShoulder{-0.2f * w, 0.1f * h};
  const RVec2 rightShoulder{0.2f * w, 0.1f * h};
  context.DrawLine(leftShoulder, ArmEnd(leftShoulder, f.leftArm, 0.3f * w), outline, limb);
  context.DrawLine(rightShoulder, ArmEnd(rightShoulder, f.rightArm, 0.3f * w), outline, limb);
  const RVec2 head{0.f, 0.33f * h};
  context.FillEllipse(head, {0.14f * h, 0.14f * h}, body);
  const float eye = 0.032f * h;
  context.FillEllipse({-0.05f * h, 0.355f * h}, {eye * 0.5f, eye * 0.5f}, outline);
  context.FillEllipse({0.05f * h, 0.355f * h}, {eye * 0.5f, eye * 0.5f}, outline);
  // The first skin in the data counts as the plain look and gets no band, as does an unset skin.
  // Calling front() relies on SkeletonData keeping at least one skin.
  if (!skin_.empty() && Data() && skin_ != Data()->Skins().front())  // a skin's band
    context.FillRect({-0.12f * h, 0.46f * h, 0.24f * h, 0.05f * h}, outline);
  // Popped before the label is drawn, so the text neither tilts nor moves with the pose.
  context.PopTransform();

  if (!showLabel) return;
  std::string label = SkeletonName().empty() ? std::string("skeleton") : SkeletonName();
  label += ": " + (entry ? shown.name : std::string("(none)"));
  if (!skin_.empty() && Data() && skin_ != Data()->Skins().front()) label += " [" + skin_ + "]";
  render::TextStyle style;
  // With the default 220 by 360 size the text is 26.4 high and its box spans about -222 to -185,
  // just under the figure's lower edge at -180.
  style.size = std::clamp(size.x * 0.12f, 14.f, 32.f);
  style.color = Color(0.08f, 0.08f, 0.1f, color_.a);
  const render::Rect box{-size.x, -0.5f * size.y - style.size * 1.6f, 2.f * size.x,
                         style.size * 1.4f};
  context.FillRect(box, Color(1.f, 1.f, 1.f, 0.75f * color_.a));
  context.DrawText(label, box, style);
}

}  // namespace engine
