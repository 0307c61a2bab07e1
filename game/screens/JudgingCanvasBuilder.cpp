#include "game/screens/JudgingCanvasBuilder.h"

JudgingCanvas JudgingCanvasBuilder::Build() {
  return {};
}
