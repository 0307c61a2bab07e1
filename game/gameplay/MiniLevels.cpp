/*
 * Copies the fields of parsed JSON objects into the mini-level records, with one ReadRecord
 * overload per record type. The small overloads serve the elements of the lists that the level
 * records hold, such as the pairs of a versus level. The overloads share no state and check no
 * counts or ranges, so code that uses a record must not rely on a list's length.
 */
#include "game/gameplay/MiniLevels.h"

#include "game/gameplay/DataReadError.h"

using level_json::ReadField;

void ReadRecord(const nlohmann::json& json, CharacterVSProperties& record) {
  ReadField(json, "characterOneName", record.characterOneName);
  ReadField(json, "characterTwoName", record.characterTwoName);
}

void ReadRecord(const nlohmann::json& json, CharacterVSMiniLevel& record) {
  // The key must match the JSON letter for letter, so the spelling here can change only together
  // with the data files.
  ReadField(json, "characerProp", record.characerProp);
  ReadField(json, "vsProgress", record.vsProgress);
}

void ReadRecord(const nlohmann::json& json, QuickJudgeCharacters& record) {
  ReadField(json, "characterName", record.characterName);
  ReadField(json, "heavenOrHell", record.heavenOrHell);
}

void ReadRecord(const nlohmann::json& json, QuickJudge& record) {
  ReadField(json, "characters", record.characters);
  ReadField(json, "question", record.question);
}

void ReadRecord(const nlohmann::json& json, ActionProperties& record) {
  ReadField(json, "characterName", record.characterName);
  ReadField(json, "actionNumber", record.actionNumber);
}

void ReadRecord(const nlohmann::json& json, ActionJudge& record) {
  ReadField(json, "actionName", record.actionName);
  ReadField(json, "actionProgress", record.actionProgress);
}

void ReadRecord(const nlohmann::json& json, QueryAnswer& record) {
  ReadField(json, "options", record.options);
  // Read independently of `options`; nothing here ensures that both lists have the same length.
  ReadField(json, "characterAnswers", record.characterAnswers);
  ReadField(json, "correctAnswer", record.correctAnswer);
  ReadField(json, "goldChoice", record.goldChoice);
}

void ReadRecord(const nlohmann::json& json, Query& record) {
  ReadField(json, "characterName", record.characterName);
  ReadField(json, "characterSays", record.characterSays);
  ReadField(json, "answers", record.answers);
  // A value in the file lands here first and counts until the level's start resets it.
  ReadField(json, "queryProgress", record.queryProgress);
  ReadField(json, "confession", record.confession);
}

void ReadRecord(const nlohmann::json& json, LieCharacterSpeech& record) {
  ReadField(json, "characterSays", record.characterSays);
  ReadField(json, "trueOrFalse", record.trueOrFalse);
  ReadField(json, "chooseLie", record.chooseLie);
}

void ReadRecord(const nlohmann::json& json, LieDetector& record) {
  ReadField(json, "characterName", record.characterName);
  ReadField(json, "sections", record.sections);
}

void ReadRecord(const nlohmann::json& json, SoulBond& record) {
  ReadField(json, "characterNames", record.characterNames);
}
