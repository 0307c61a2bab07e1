/*
 * Builds the flying reward's object tree and wires its component. The named object is left
 * inactive, so the creature does not show or move until a flight is started. The component gets
 * handles to the parts made here, then its path curve and its event callback.
 */
#include "game/progression/ActiveRewardBuilder.h"

#include <string>

#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/gameplay/GameManager.h"
#include "game/progression/ActiveReward.h"
#include "game/screens/UpPart.h"

using engine::Color;
using engine::GameObject;

ActiveReward* ActiveRewardBuilder::Build(UpPart* upPart, GameManager* gameManager) {
  GameObject* root = GameObject::Create(kRootName);
  // The flight writes positions local to this root. Its wave of 200 either side of 300 keeps the
  // creature's centre between 100 and 500.
  root->GetTransform().SetLocalPosition({0.0f, kPathY});

  // Wired while inactive: the component wakes with its fields set when a flight starts.
  GameObject* object = GameObject::Create(ActiveReward::kObjectName, root);
  object->SetActive(false);
  // The collider goes on the named object and not on the figure, because the tap test compares the
  // hit's name with kObjectName.
  auto* collider = object->AddComponent<engine::physics::Collider>();
  collider->size = kFigureSize;

  GameObject* figure = GameObject::Create("Figure", object);
  auto* body = figure->AddComponent<engine::render::SpriteRenderer>();
  body->size = kFigureSize;
  body->color = Color::Hex(0xf7f1e3);
  body->label = "Bonus";
  body->sortingOrder = kSortingOrder;

  GameObject* gold = GameObject::Create("GoldText", object);
  // Half the figure (85) plus 55 puts the label's centre at 140. Being 90 high, its lower edge is
  // at 95, 10 above the figure.
  gold->GetTransform().SetLocalPosition({0.0f, kFigureSize.y / 2.0f + 55.0f});
  auto* goldLabel = gold->AddComponent<engine::render::SpriteRenderer>();
  goldLabel->size = {220.0f, 90.0f};
  goldLabel->color = Color::Hex(0xf2c230);
  goldLabel->label = "+" + std::to_string(ActiveReward::kRewardGold);
  goldLabel->sortingOrder = kSortingOrder;

  auto* reward = object->AddComponent<ActiveReward>();
  reward->collider = collider;
  reward->figure = figure->GetHandle();
  reward->goldText = gold->GetHandle();
  reward->upPart = upPart;
  // From just off the left edge to just off the right one (the creature is 220 wide).
  reward->moveRightLeftCurve = engine::AnimationCurve::Linear(0.0f, -0.56f, 1.0f, 0.56f);
  if (gameManager) {
    engine::Handle<GameManager> game(gameManager);
    reward->sendEvent = [game](const std::string& name) {
      if (GameManager* g = game.Get()) g->SendEvent(name);
    };
  }
  return reward;
}
