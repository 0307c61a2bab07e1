/*
 * Turns the main camera's position, rotation and size into the matrix that maps world units to
 * screen pixels, and inverts it for the way back. Enabling and disabling a camera edits one shared
 * list, whose first live entry is the main camera, so a camera that is disabled and enabled again
 * goes to the back.
 */
#include "engine/render/Camera.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/window/Screen.h"

namespace engine::render {

namespace {
constexpr float kDefaultSize = 960.0f;
}  // namespace

namespace {

// Read right to left: the camera moves to the origin, its rotation is undone, units become pixels,
// and the origin shifts to the screen centre. Size 480 gives scale 960 / 480 = 2, so a point 100
// units right of an unrotated camera lands at x = 540 + 200 = 740. A size of zero or less counts
// as 1, which avoids dividing by zero.
Affine2 Matrix(Vec2 position, float rotation, float orthographicSize) {
  const float scale = (Screen::kHeight * 0.5f) / (orthographicSize > 0 ? orthographicSize : 1.0f);
  return Affine2::Translate(Screen::kWidth * 0.5f, Screen::kHeight * 0.5f) *
         Affine2::Scale(scale, scale) * Affine2::RotateDegrees(-rotation) *
         Affine2::Translate(-position.x, -position.y);
}
}  // namespace

// Enabled cameras in the order they were enabled; a handle list so none dangles.
std::vector<Handle<Camera>>& EnabledCameras() {
  static std::vector<Handle<Camera>> cameras;
  return cameras;
}

void Camera::OnEnable() {
  EnabledCameras().push_back(this);
}

void Camera::OnDisable() {
  std::erase(EnabledCameras(), Handle<Camera>(this));
}

Camera* Camera::Main() {
  auto& cameras = EnabledCameras();
  // Handles whose camera is gone are dropped first, so front() is a live one.
  std::erase_if(cameras, [](const Handle<Camera>& c) { return !c; });
  return cameras.empty() ? nullptr : cameras.front().Get();
}

Affine2 Camera::WorldToScreenMatrix() const {
  const Transform& t = GetTransform();
  return Matrix(t.Position(), t.Rotation(), orthographicSize);
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
  return WorldToScreenMatrix().Apply(world);
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
  return WorldToScreenMatrix().Inverse().Apply(screen);
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
  return {ScreenToWorldPoint(screen), -10.0f};
}

Affine2 Camera::MainWorldToScreen() {
  if (const Camera* camera = Main()) return camera->WorldToScreenMatrix();
  return Matrix({0, 0}, 0, kDefaultSize);
}

Vec2 Camera::MainScreenToWorld(Vec2 screen) {
  return MainWorldToScreen().Inverse().Apply(screen);
}

Color Camera::MainBackground() {
  if (const Camera* camera = Main()) return camera->backgroundColor;
  return Color::Hex(0x1e2430);
}

}  // namespace engine::render
