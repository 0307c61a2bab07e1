// Builds the judging screen in code: a canvas with the background, the question book (text,
// picture, answer slider with its handle), the points panel, the tap-to-judge prompt, the
// no-connection view, the top bar (angel, level strip, gold counter), the completion panel
// (level text, mini-level icon, claim meter, claim and next buttons) and the seven level
// panels, with the UIManager, UpPart and ClaimMeter components on it and every field they read
// set. Placeholder art is drawn by the engine and labelled. Main thread; needs a running engine.
#pragma once

#include "engine/core/GameObject.h"

class ClaimMeter;
class UIManager;
class UpPart;

struct JudgingCanvas {
  engine::GameObject* root = nullptr;  // the canvas
  UIManager* uiManager = nullptr;
  UpPart* upPart = nullptr;
  ClaimMeter* claimMeter = nullptr;
};

class JudgingCanvasBuilder {
 public:
  static constexpr const char* kCanvasName = "JudgingCanvas";
  // Builds the tree under a new root canvas of the active scene.
  static JudgingCanvas Build();
};
