/*
 * Holds the safe area and density as one shared state for the whole process.
 */
#include "engine/window/Screen.h"

namespace engine {

namespace {
constexpr float kDefaultDpi = 420.0f;  // a common 1080x1920 phone
render::Rect safeArea{0, 0, Screen::kWidth, Screen::kHeight};
float dpi = kDefaultDpi;
}  // namespace

render::Rect Screen::SafeArea() {
  return safeArea;
}
void Screen::SetSafeArea(const render::Rect& area) {
  safeArea = area;
}
float Screen::Dpi() {
  return dpi;
}
void Screen::SetDpi(float value) {
  // Zero, negative and NaN values all fail the comparison and select the default density.
  dpi = value > 0 ? value : kDefaultDpi;
}
void Screen::Reset() {
  safeArea = {0, 0, kWidth, kHeight};
  dpi = kDefaultDpi;
}

}  // namespace engine
