// Keeps a scroll view between its bottom and an upper limit: after every frame's updates a
// vertical position above the limit, or at or below 0.05, is clamped to [0, upperScrollLimit].
// Main thread only.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class ScrollRect;
}  // namespace engine::ui

class ScrollLimit : public engine::Component {
 public:
  engine::Handle<engine::ui::ScrollRect> scrollRect;
  float upperScrollLimit = 1.f;  // 0..1

  // The position the view is given for a position p (p itself when it is left alone).
  float Limit(float p) const;

 protected:
  void LateUpdate() override;
};
