// A main level: one soul with the questions the player weighs on the answer slider. One JSON
// file per soul in the resource folder "Levels/". Read-only content once loaded, except the two
// fields that the loader fills from the stored preferences. Plain values; main thread.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

struct Question {
  std::string questionText;       // default text; the term <soul>q<k+1> replaces it on screen
  std::string questionImagePath;  // carried in the file, not read
};

struct Level {
  std::string characterName;        // unique: level-order entry, key of mainLevels, term prefix
  std::string characterImagePath;   // carried in the file, not read
  int maxAnswerPoint = 0;           // points of a fully pushed answer
  std::string animationPath;        // resource folder of the soul's animation references
  std::string animationSkeleton;    // resource path of the soul's skeleton data
  std::string materialPath;         // carried in the file, not read
  std::vector<Question> questions;  // in the order they are asked
  int heavenHell = -1;  // set at load from the stored "HeavenOrHell" + name (default -1)
  bool sloted = false;  // set at load: whether the stored key "Sloted" + name exists
};

void ReadRecord(const nlohmann::json& json, Question& question);
void ReadRecord(const nlohmann::json& json, Level& level);

// The localization term of question k (0-based) of the soul: name + "q" + (k + 1).
std::string QuestionTerm(const std::string& characterName, int questionIndex);
