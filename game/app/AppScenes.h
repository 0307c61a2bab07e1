// The game's two scenes, built in code: the start scene ("Init": the splash card, the fading
// logo and AppInitializer) and "MainScene" (the loading screen, the focus rule and, until the
// gameplay is built, a labelled placeholder). RegisterAppScenes registers both builders.
// Main thread.
#pragma once

#include "engine/core/Scene.h"

namespace AppScenes {

constexpr const char* kStartScene = "Init";
constexpr const char* kMainScene = "MainScene";

void BuildStartScene(engine::Scene& scene);
void BuildMainScene(engine::Scene& scene);
void RegisterAppScenes();

}  // namespace AppScenes
