/*
 * Each Draw refills one queue from the object trees, sorts it, draws it through the main camera's
 * world-to-screen transform and then runs the overlays in ascending id order. World transforms are
 * composed on the way down, so a queued component gets its object's finished transform. Overlays
 * sit in a function-local map shared by the static methods.
 */
#include "engine/render/SceneRenderer.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderable.h"

namespace engine::render {

namespace {

std::map<int, std::function<void(RenderContext&)>>& Overlays() {
  static std::map<int, std::function<void(RenderContext&)>> overlays;
  return overlays;
}

void CollectTree(GameObject* object, const Affine2& parentWorld, uint32_t& index,
                 RenderQueue& queue) {
  if (!object->ActiveInHierarchy()) return;
  const Transform& t = object->GetTransform();
  const Affine2 world =
      parentWorld * Affine2::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
  // Depth-first number, taken before the children and running on across scenes. Renderables on one
  // object share it, and an inactive object uses none.
  const uint32_t myIndex = index++;
  bool subtreeTaken = false;
  for (size_t i = 0; i < object->ComponentCount(); ++i) {
    Component* c = object->ComponentAt(i);
    if (!c->IsActiveAndEnabled()) continue;
    if (auto* drawable = dynamic_cast<Renderable*>(c)) {
      queue.Add(*drawable, world, myIndex);
      subtreeTaken = subtreeTaken || drawable->DrawsSubtree();
    }
  }
  // The component draws its descendants itself, so queueing them here would draw them twice.
  if (subtreeTaken) return;
  for (size_t i = 0; i < object->ChildCount(); ++i) {
    if (GameObject* child = object->Child(i)) CollectTree(child, world, index, queue);
  }
}

}  // namespace

void SceneRenderer::Collect(RenderQueue& queue) {
  queue.Clear();
  uint32_t index = 0;
  for (Scene* scene : Scene::Loaded()) {
    for (GameObject* root : scene->Roots()) CollectTree(root, Affine2::Identity(), index, queue);
  }
  queue.Sort();
}

void SceneRenderer::Draw(RenderContext& context) {
  static RenderQueue queue;  // reused so a frame allocates nothing once warm
  Collect(queue);
  queue.Draw(context, Camera::MainWorldToScreen());
  for (auto& [id, draw] : Overlays()) draw(context);
}

// Ids start at 1 and are not reused, so later overlays draw over earlier ones.
int SceneRenderer::AddOverlay(std::function<void(RenderContext&)> draw) {
  static int nextId = 1;
  Overlays()[nextId] = std::move(draw);
  return nextId++;
}

void SceneRenderer::RemoveOverlay(int id) {
  Overlays().erase(id);
}

}  // namespace engine::render
