/*
 * Caches a drawable's sorting layer index, looking it up by name again only when its stored
 * generation differs from that of SortingLayers.
 */
#include "engine/render/Renderable.h"

#include "engine/render/SortingLayers.h"

namespace engine::render {

void Renderable::SetSortingLayerName(std::string_view name) {
  sortingLayerName_ = std::string(name);
  layerGeneration_ = 0;
}

int Renderable::SortingLayerIndex() const {
  if (layerGeneration_ != SortingLayers::Generation()) {
    layerIndex_ = SortingLayers::IndexOf(sortingLayerName_);
    layerGeneration_ = SortingLayers::Generation();
  }
  return layerIndex_;
}

}  // namespace engine::render
