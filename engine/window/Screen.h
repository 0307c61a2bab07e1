// The phone screen the game sees: always 1080x1920 pixels whatever the window's size (the
// window scales it), with a safe area and a pixel density like a phone's. Positions are y up
// from the bottom-left corner. Tests and the runner may change the safe area and density.
// Main thread only.
#pragma once

#include "engine/render/Geometry.h"

namespace engine {

class Screen {
 public:
  static constexpr int kWidth = 1080;
  static constexpr int kHeight = 1920;

  static int Width() { return kWidth; }
  static int Height() { return kHeight; }
  // The part of the screen not covered by notches or rounded corners (the whole screen here).
  static render::Rect SafeArea();
  static void SetSafeArea(const render::Rect& area);
  // Dots per inch of the phone; Density is pixels per density-independent unit (dpi / 160).
  static float Dpi();
  static float Density() { return Dpi() / 160.0f; }
  static void SetDpi(float dpi);
  // Back to the full screen and the default density.
  static void Reset();
};

}  // namespace engine
