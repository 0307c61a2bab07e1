// The mini-level records, one JSON file per level in a folder per kind under "MiniLevels/".
// The progress counters in them (vsProgress, actionProgress, queryProgress) live only in memory
// and are reset by each level's own start. Plain values owned by LevelManager; main thread.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

// The empty base of the versus, quick-judge, action-judge and query records.
struct MiniLevel {};

struct CharacterVSProperties {
  std::string characterOneName;
  std::string characterTwoName;
};

// Character against character: one pair per bout, at least three.
struct CharacterVSMiniLevel : MiniLevel {
  std::vector<CharacterVSProperties> characerProp;
  int vsProgress = 0;  // bouts decided in the running play
};

struct QuickJudgeCharacters {
  std::string characterName;
  bool heavenOrHell = false;  // true: the soul belongs in heaven
};

// Quick judge: at most 8 souls sent to their sides in a row.
struct QuickJudge : MiniLevel {
  std::vector<QuickJudgeCharacters> characters;
  std::string question;
};

struct ActionProperties {
  std::string characterName;
  int actionNumber = 0;  // the soul's question shown on the card (1-based)
};

// Action judge: two cards (0 and 1) of deeds, the player sends one to hell.
struct ActionJudge : MiniLevel {
  std::vector<ActionProperties> actionName;
  int actionProgress = 0;
};

struct QueryAnswer {
  std::vector<std::string> options;
  std::vector<std::string> characterAnswers;
  int correctAnswer = 0;
  int goldChoice = 0;
};

// Query or confession: the soul talks, the player picks answers, the soul confesses or not.
struct Query : MiniLevel {
  std::string characterName;
  std::string characterSays;
  std::vector<QueryAnswer> answers;
  int queryProgress = 0;
  std::string confession;
};

struct LieCharacterSpeech {
  std::string characterSays;
  bool trueOrFalse = false;
  std::string chooseLie;
};

// Lie detector: statements the player marks as true or lie.
struct LieDetector {
  std::string characterName;
  std::vector<LieCharacterSpeech> sections;
};

// Soul bond: bodies matched with their souls.
struct SoulBond {
  std::vector<std::string> characterNames;  // one per pair of body and soul
};

void ReadRecord(const nlohmann::json& json, CharacterVSProperties& record);
void ReadRecord(const nlohmann::json& json, CharacterVSMiniLevel& record);
void ReadRecord(const nlohmann::json& json, QuickJudgeCharacters& record);
void ReadRecord(const nlohmann::json& json, QuickJudge& record);
void ReadRecord(const nlohmann::json& json, ActionProperties& record);
void ReadRecord(const nlohmann::json& json, ActionJudge& record);
void ReadRecord(const nlohmann::json& json, QueryAnswer& record);
void ReadRecord(const nlohmann::json& json, Query& record);
void ReadRecord(const nlohmann::json& json, LieCharacterSpeech& record);
void ReadRecord(const nlohmann::json& json, LieDetector& record);
void ReadRecord(const nlohmann::json& json, SoulBond& record);
