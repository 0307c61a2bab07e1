// The project's fixed names: scenes and their names, and the settings keys the shell shares.
#pragma once

#include <array>
#include <string>

namespace ProjectConstants {

enum class Scenes { Init = 0, MainScene = 1, END = 2 };

struct SceneNames {
  static constexpr const char* INVALID_SCENE = "InvalidScene";
  static constexpr std::array<const char*, 2> ScenesNameArray = {"Init", "MainScene"};
  static std::string GetSceneName(Scenes scene) {
    int index = static_cast<int>(scene);
    if (index < 0 || index >= static_cast<int>(ScenesNameArray.size())) return INVALID_SCENE;
    return ScenesNameArray[index];
  }
};

struct ExtentionHelpers {
  static std::string GetName(Scenes scene) { return SceneNames::GetSceneName(scene); }
};

// Stored preferences that the start-up writes.
struct AppConstants {
  static constexpr const char* SessionID = "SessionID";
  static constexpr const char* SplashScreen = "SplashScreen";
};

}  // namespace ProjectConstants
