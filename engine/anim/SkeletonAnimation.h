// The skeleton-animation component: a character built from skeleton data, with an animation
// state (tracks, queueing, start and completion events) that advances by the frame's scaled
// time in Update. There is no art: it draws a readable figure whose pose and colour follow the
// playing animation, tinted by the skeleton colour, with a label "name: animation".
// Main thread only; lives with its object. Event handlers run inside this component's Update.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Component.h"
#include "engine/render/Renderable.h"

namespace engine {

class SkeletonAnimation : public Component, public render::Renderable {
 public:
  SkeletonAnimation() = default;
  // A copy shares the data and takes colour, skin and time scale; its tracks start empty.
  SkeletonAnimation(const SkeletonAnimation& other);

  // New data, and a rebuild: every track is cleared (with End events).
  void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
  const std::shared_ptr<const SkeletonData>& Data() const { return state_.Data(); }
  // Loads the data file at `resourcePath` and rebuilds. False (data unchanged, an error logged)
  // when it cannot be read.
  bool LoadSkeletonData(std::string_view resourcePath);
  // The data's name, empty without data.
  const std::string& SkeletonName() const;
  // Rebuilds from the current data (the state starts over).
  void Rebuild();

  AnimationState& State() { return state_; }
  const AnimationState& State() const { return state_; }
  // The animation playing on track 0, empty when none.
  std::string CurrentAnimationName() const;

  // Tint of the whole skeleton, alpha included.
  const Color& GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  const std::string& Skin() const { return skin_; }
  bool SetSkin(std::string_view name);  // false (and no change) for an unknown skin

  float timeScale = 1.f;
  render::Vec2 size{220.f, 360.f};  // the figure's box in local units, centred on the object
  bool showLabel = true;

  void Draw(render::RenderContext& context) override;

 protected:
  void Update() override;
  std::unique_ptr<Component> Clone() const override;

 private:
  AnimationState state_;
  Color color_ = Color::White();
  std::string skin_;
};

}  // namespace engine
