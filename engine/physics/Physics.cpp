/*
 * Finds the nearest collider under a ray and reports trigger contacts between 2D colliders. The
 * ray casts scan all colliders of their kind on each call and keep the best hit so far.
 * AfterLateUpdate tests the pairs of live 2D colliders and compares the result with contacts_, the
 * pairs remembered from earlier frames, to choose between Enter, Stay and Exit.
 */
#include "engine/physics/Physics.h"

#include <set>

#include "engine/core/GameObject.h"

namespace engine::physics {

namespace {

// Packs an id into one sortable number: index 5 and generation 2 give 5 * 2^32 + 2.
uint64_t Key(const Object& o) {
  return (static_cast<uint64_t>(o.Id().index) << 32) | o.Id().generation;
}

template <class H>
void Tell(GameObject* object, Collider2D& other, H&& call) {
  if (!object) return;
  // The count is read again on every pass because a handler may change the object's components.
  for (size_t i = 0; i < object->ComponentCount(); ++i) {
    Component* c = object->ComponentAt(i);
    if (!c->IsActiveAndEnabled()) continue;
    if (auto* handler = dynamic_cast<ITriggerHandler2D*>(c)) call(*handler, other);
  }
}

}  // namespace

// Null when the hit is empty or its collider can no longer be reached.
GameObject* RaycastHit::GetGameObject() const {
  Collider* c = collider.Get();
  return c ? c->GetGameObject() : nullptr;
}
std::string RaycastHit::Name() const {
  GameObject* g = GetGameObject();
  return g ? g->Name() : std::string();
}
GameObject* RaycastHit2D::GetGameObject() const {
  Collider2D* c = collider.Get();
  return c ? c->GetGameObject() : nullptr;
}
std::string RaycastHit2D::Name() const {
  GameObject* g = GetGameObject();
  return g ? g->Name() : std::string();
}

bool Physics::Raycast(const render::Ray& ray, RaycastHit& hit, float maxDistance) {
  hit = {};
  float best = std::numeric_limits<float>::infinity();
  for (Collider* c : GameObject::FindObjectsOfType<Collider>()) {
    // The ray runs straight along z, so its x and y only have to lie within the box.
    if (!c->IsActiveAndEnabled() || !c->WorldRect().Contains(ray.origin)) continue;
    // From z -10 a near face at 5 is 15 away. A near face behind the origin counts as distance 0.
    const float distance = std::max(0.0f, c->NearZ() - ray.originZ);
    // An equal distance passes, so of two tied colliders the later one found wins.
    if (distance > maxDistance || distance > best) continue;
    best = distance;
    hit = {c, ray.origin, distance};
  }
  return static_cast<bool>(hit);
}

bool Physics::RaycastFromScreen(Vec2 screenPoint, RaycastHit& hit) {
  const render::Camera* camera = render::Camera::Main();
  const render::Ray ray = camera ? camera->ScreenPointToRay(screenPoint)
                                 : render::Ray{render::Camera::MainScreenToWorld(screenPoint)};
  return Raycast(ray, hit);
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance) {
  RaycastHit2D hit;
  float best = std::numeric_limits<float>::infinity();
  // A zero direction asks which collider lies under the point. The length of 1 used for it below
  // avoids dividing by zero.
  const bool pointOnly = direction.x == 0 && direction.y == 0;
  for (Collider2D* c : GameObject::FindObjectsOfType<Collider2D>()) {
    if (!c->IsActiveAndEnabled()) continue;
    const float d = pointOnly ? (c->OverlapPoint(origin) ? 0.0f : -1.0f)
                              : c->RayDistance(origin, direction, distance);
    if (d < 0 || d > best) continue;
    best = d;
    const float length = pointOnly ? 1.0f : direction.Length();
    // Scales the unnormalised direction to the hit distance: (3,4) has length 5, so d = 10 gives
    // origin + (6,8).
    hit = {c, origin + direction * (d / length), d};
  }
  return hit;
}

// Every hit is at distance 0 here, so where colliders overlap the last one found is returned.
Collider2D* Physics2D::OverlapPoint(Vec2 worldPoint) {
  return Raycast(worldPoint, {0, 0}).collider.Get();
}

void PhysicsSubsystem::AfterLateUpdate() {
  std::vector<Collider2D*> live;
  for (Collider2D* c : GameObject::FindObjectsOfType<Collider2D>()) {
    if (c->IsActiveAndEnabled()) live.push_back(c);
  }
  std::set<std::pair<uint64_t, uint64_t>> touching;
  for (size_t i = 0; i < live.size(); ++i) {
    for (size_t j = i + 1; j < live.size(); ++j) {
      Collider2D* a = live[i];
      Collider2D* b = live[j];
      if (!a->isTrigger && !b->isTrigger) continue;
      if (a->GetGameObject() == b->GetGameObject() || !a->Overlaps(*b)) continue;
      const uint64_t ka = Key(*a), kb = Key(*b);
      // Sorting the two keys gives a pair the same entry whichever collider comes first in this
      // frame's search.
      const std::pair<uint64_t, uint64_t> k{std::min(ka, kb), std::max(ka, kb)};
      touching.insert(k);
      // Has to be read before the insertion below, or every contact would look like an old one.
      const bool isNew = contacts_.find(k) == contacts_.end();
      if (isNew) contacts_[k] = {a, b};
      auto send = [&](Collider2D* self, Collider2D* other) {
        Tell(self->GetGameObject(), *other, [&](ITriggerHandler2D& h, Collider2D& o) {
          if (isNew) {
            h.OnTriggerEnter2D(o);
          } else {
            h.OnTriggerStay2D(o);
          }
        });
      };
      send(a, b);
      send(b, a);
    }
  }
  // Remembered pairs not seen this frame have ended, whether the shapes parted, a collider was
  // disabled or neither is a trigger now.
  for (auto it = contacts_.begin(); it != contacts_.end();) {
    if (touching.count(it->first)) {
      ++it;
      continue;
    }
    Collider2D* a = it->second.first.Get();
    Collider2D* b = it->second.second.Get();
    // A destroyed side hears nothing; the survivor still learns that the contact ended.
    if (a && b) {
      Tell(a->GetGameObject(), *b,
           [](ITriggerHandler2D& h, Collider2D& o) { h.OnTriggerExit2D(o); });
      Tell(b->GetGameObject(), *a,
           [](ITriggerHandler2D& h, Collider2D& o) { h.OnTriggerExit2D(o); });
    }
    // erase returns the next entry, which keeps the loop valid. Once forgotten, the pair starts
    // with Enter if it touches again.
    it = contacts_.erase(it);
  }
}

}  // namespace engine::physics
