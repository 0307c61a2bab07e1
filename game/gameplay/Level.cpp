/*
 * Fills the two record structs from parsed JSON, one ReadField call per key, each key spelled like
 * its member, and builds localization terms for questions.
 */
#include "game/gameplay/Level.h"

#include "game/gameplay/DataReadError.h"

using level_json::ReadField;

void ReadRecord(const nlohmann::json& json, Question& question) {
  ReadField(json, "questionText", question.questionText);
  ReadField(json, "questionImagePath", question.questionImagePath);
}

void ReadRecord(const nlohmann::json& json, Level& level) {
  ReadField(json, "characterName", level.characterName);
  ReadField(json, "characterImagePath", level.characterImagePath);
  ReadField(json, "maxAnswerPoint", level.maxAnswerPoint);
  ReadField(json, "animationPath", level.animationPath);
  ReadField(json, "animationSkeleton", level.animationSkeleton);
  ReadField(json, "materialPath", level.materialPath);
  ReadField(json, "questions", level.questions);
  // Whatever the file gives for heavenHell and sloted does not last: LevelManager::LoadMainLevels
  // overwrites both from the stored preferences.
  ReadField(json, "heavenHell", level.heavenHell);
  ReadField(json, "sloted", level.sloted);
}

// Indexes are 0-based and terms 1-based: "Baker" with index 0 gives "Bakerq1".
std::string QuestionTerm(const std::string& characterName, int questionIndex) {
  return characterName + "q" + std::to_string(questionIndex + 1);
}
