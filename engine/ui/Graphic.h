// Base of the visible UI elements (images, texts): a colour, whether the element catches
// pointer ray casts, and the tint its Selectable gives it (pressed, disabled). The canvas above
// the element draws it in hierarchy order inside the element's RectTransform. Main thread only.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "engine/render/Renderable.h"

namespace engine::ui {

class RectTransform;

class Graphic : public Component, public render::Renderable {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  // Multiplied with color when drawn; set by the Selectable that uses this graphic.
  Color StateTint() const { return stateTint_; }
  void SetStateTint(const Color& tint) { stateTint_ = tint; }

  RectTransform* GetRectTransform() const;
  // The size the element would like in a layout; negative where it has no preference.
  virtual Vec2 PreferredSize() const { return {-1.0f, -1.0f}; }

  // Draws inside the element's rectangle (local units, pivot at the origin).
  void Draw(render::RenderContext& context) final;
  virtual void DrawGraphic(render::RenderContext& context, const render::Rect& rect,
                           const Color& color) = 0;

 protected:
  Graphic() = default;
  Graphic(const Graphic& other)
      : Component(other),
        Renderable(other),
        color(other.color),
        raycastTarget(other.raycastTarget),
        stateTint_(other.stateTint_) {}  // the copy finds its own rect

 private:
  Color stateTint_ = Color::White();
  mutable Handle<RectTransform> rect_;
};

}  // namespace engine::ui
