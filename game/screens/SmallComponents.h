// Small scene components of the game's screens: a companion-object switch (SpriteController),
// the "Settings" sorting layer for a canvas (LayerChange) and a component without behaviour
// kept for the scenes that carry it (PlayEnumSound). Main thread only.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

// Shows its companion object exactly while it is enabled.
class SpriteController : public engine::Component {
 public:
  engine::Handle<engine::GameObject> spriteObject;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// Puts the canvas on the same object on the sorting layer "Settings".
class LayerChange : public engine::Component {
 public:
  static constexpr const char* kLayer = "Settings";

 protected:
  void Start() override;
};

class PlayEnumSound : public engine::Component {};
