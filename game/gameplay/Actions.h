// One of the two cards of an action-judge level: a soul's question text and picture, hit by
// the tap through its collider ("Book1" or "Book2"). Main thread only.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class Actions : public engine::Component {
 public:
  engine::Handle<engine::ui::Image> actionImage;
  engine::Handle<engine::ui::Text> actionText;
  engine::Handle<engine::physics::Collider> collider;
  engine::Handle<engine::GameObject> hellEffect;
  engine::Handle<engine::ui::Image> shine;
  engine::Handle<engine::ui::Image> book;
  int qNumber = 0;
  std::string cName;

  // Shows card `actionNumber` of the current action-judge record.
  void SetAction(int actionNumber);
  // Loads the card picture (the path is not used).
  void AssetSetSprite(const std::string& path);
  void OnLoadSpriteDone();
};
