/*
 * Collects a frame's drawables, sorts them and draws them in order. Add copies the sort keys and
 * the matrix into the item, so later changes to a renderable's order or layer do not affect items
 * already queued. Call Sort between the last Add and Draw.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>

namespace engine::render {

void RenderQueue::Add(Renderable& renderable, const Affine2& world, uint32_t hierarchyIndex,
                      float alpha) {
  items_.push_back({&renderable, renderable.DrawTransform(world), alpha, hierarchyIndex,
                    renderable.SortingLayerIndex(), renderable.sortingOrder,
                    renderable.IsOverlay()});
}

void RenderQueue::Sort() {
  std::stable_sort(items_.begin(), items_.end(), [](const RenderItem& l, const RenderItem& r) {
    // When just one of the two is an overlay, the left item goes first only if the right one is
    // it.
    if (l.overlay != r.overlay) return r.overlay;
    if (l.layer != r.layer) return l.layer < r.layer;
    if (l.order != r.order) return l.order < r.order;
    return l.hierarchyIndex < r.hierarchyIndex;
  });
}

void RenderQueue::Draw(RenderContext& context, const Affine2& worldToScreen) const {
  for (const RenderItem& item : items_) {
    const bool world = item.renderable->Space() == RenderSpace::World;
    context.PushTransform(world ? worldToScreen * item.world : item.world);
    context.PushAlpha(item.alpha);
    item.renderable->Draw(context);
    context.PopAlpha();
    context.PopTransform();
  }
}

}  // namespace engine::render
