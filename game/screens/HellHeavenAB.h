// Whether the heaven and hell collections are part of the game: they always are
// (HeavenHellRemoved stays false; no remote setting changes it). Main thread.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace CustomUtility {

class HellHeavenAB : public engine::Component {
 public:
  static inline bool HeavenHellRemoved = false;
  std::vector<engine::Handle<engine::GameObject>> objectsToHide;  // not used by the game

 protected:
  void Awake() override;
};

}  // namespace CustomUtility
