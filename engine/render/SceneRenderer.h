// Draws the loaded scenes: collects every Renderable component that is enabled on an active
// object (the active scene first, then the objects kept across loads, each depth-first),
// sorts them (Renderable.h) and draws them through the main camera, then any overlays that
// were added (the debug console). The window and the screenshot path both draw with it.
// Main thread only.
#pragma once

#include <functional>

#include "engine/render/RenderContext.h"
#include "engine/render/RenderQueue.h"

namespace engine::render {

class SceneRenderer {
 public:
  // Fills the queue from the scenes and sorts it.
  static void Collect(RenderQueue& queue);
  // Draws the scenes (Collect, then the queue) and the overlays.
  static void Draw(RenderContext& context);
  // Something drawn over the scene on the screen after everything else (in screen space).
  // Returns an id for RemoveOverlay.
  static int AddOverlay(std::function<void(RenderContext&)> draw);
  static void RemoveOverlay(int id);
};

}  // namespace engine::render
