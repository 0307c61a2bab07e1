// The drawable interface: anything the renderer draws (sprites, UI canvases, skeletons,
// particles) derives from Renderable. A component that is also a Renderable is drawn every
// frame while it is enabled and its object is active in the hierarchy.
//
// Order: by sorting layer (SortingLayers), then sortingOrder (lower first), then hierarchy
// order (depth-first, parents before children, siblings in order). Later draws cover earlier.
// Draw is called on the main thread during the frame's render step, in the object's local
// space: the renderer has pushed the camera and the object's world transform, so local units
// are world units (one world unit is one screen pixel at the default camera), y up, and the
// context's alpha already carries any fading of the object (canvas groups). Draw must not
// change the scene tree; it may draw nothing. Headless runs never call Draw.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/render/RenderContext.h"

namespace engine::render {

enum class RenderSpace : uint8_t {
  World,   // through the camera
  Screen,  // straight onto the 1080x1920 screen (overlay canvases)
};

class Renderable {
 public:
  virtual ~Renderable() = default;

  virtual void Draw(RenderContext& context) = 0;
  virtual RenderSpace Space() const { return RenderSpace::World; }
  // Drawn after every other drawable (still by layer and order among themselves).
  virtual bool IsOverlay() const { return false; }
  // True when Draw draws the drawables below this object itself (a UI canvas): the renderer
  // then collects nothing from the subtree.
  virtual bool DrawsSubtree() const { return false; }
  // The matrix pushed before Draw, from the object's world matrix (a canvas pins itself to the
  // screen).
  virtual Affine2 DrawTransform(const Affine2& objectWorld) const { return objectWorld; }

  void SetSortingLayerName(std::string_view name);
  const std::string& SortingLayerName() const { return sortingLayerName_; }
  int SortingLayerIndex() const;  // cached position in SortingLayers

  int sortingOrder = 0;  // within the layer; lower draws first

 private:
  std::string sortingLayerName_ = "Default";
  mutable int layerIndex_ = 0;
  mutable uint32_t layerGeneration_ = 0;
};

}  // namespace engine::render
