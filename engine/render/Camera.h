// The orthographic camera the world is drawn through: it looks at its transform's position,
// showing orthographicSize world units above and below the centre on the 1080x1920 screen (the
// default 960 makes one world unit one screen pixel). Converts between screen points (pixels,
// y up) and world points, and makes the rays that pointer ray casts use. Main() is the camera
// enabled first of those enabled now; without one, a default camera at the origin stands in.
// Main thread only.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec2.h"
#include "engine/render/Color.h"
#include "engine/render/Geometry.h"

namespace engine::render {

// A ray in 3D (x, y as in the world, z pointing away from the camera).
struct Ray {
  Vec2 origin;
  float originZ = -10.0f;
  // Orthographic rays all go straight into the screen: direction (0, 0, 1).
};

class Camera : public Cloneable<Camera> {
 public:
  float orthographicSize = 960.0f;
  Color backgroundColor = Color::Hex(0x1e2430);

  static Camera* Main();

  // World to screen for the camera (or the default one) as a matrix.
  Affine2 WorldToScreenMatrix() const;
  Vec2 WorldToScreenPoint(Vec2 world) const;
  Vec2 ScreenToWorldPoint(Vec2 screen) const;
  Ray ScreenPointToRay(Vec2 screen) const;

  // The same for Main(), or the default camera when there is none.
  static Affine2 MainWorldToScreen();
  static Vec2 MainScreenToWorld(Vec2 screen);
  static Color MainBackground();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine::render
