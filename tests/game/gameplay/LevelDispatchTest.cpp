#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gameplay/LevelDispatch.h"

namespace {

using LevelDispatch::AfterLevel;
using LevelDispatch::AtGameStart;

struct EntryCase {
  std::string entry;
  LevelType atGameStart;
  std::string played;  // the entry as played at game start
  LevelType afterLevel;
  std::string fileIndex;  // of the game-start kind
};

// One entry of every kind, special entries and entries that hold two kind parts, where the two
// test orders disagree.
const std::vector<EntryCase> kEntries = {
    {"Baker", LevelType::Main, "Baker", LevelType::Main, "Baker"},
    {"VS_0", LevelType::CharacterVS, "VS_0", LevelType::CharacterVS, "0"},
    {"Multi_3", LevelType::QuickJudge, "Multi_3", LevelType::QuickJudge, "3"},
    {"WhichOne_1", LevelType::ActionJudge, "WhichOne_1", LevelType::ActionJudge, "1"},
    {"Confession_2", LevelType::Query, "Confession_2", LevelType::Query, "2"},
    {"Lie_12", LevelType::LieDetector, "Lie_12", LevelType::LieDetector, "12"},
    {"Soul_0", LevelType::SoulBond, "Soul_0", LevelType::SoulBond, "0"},
    // Substrings, not prefixes.
    {"xVS_5", LevelType::CharacterVS, "xVS_5", LevelType::CharacterVS, "x5"},
    // "Special": played as its main level at game start, a special level after a level.
    {"BakerSpecial", LevelType::Main, "Baker", LevelType::SpecialLevel, "Baker"},
    {"SpecialKnight", LevelType::Main, "Knight", LevelType::SpecialLevel, "Knight"},
    // Kind parts are tested before "Special" at game start.
    {"VS_2Special", LevelType::CharacterVS, "VS_2Special", LevelType::SpecialLevel, "2"},
    // Removing "Special" and testing again can reveal a kind part.
    {"VSpecialS_1", LevelType::CharacterVS, "VS_1", LevelType::SpecialLevel, "1"},
    // Two kind parts: the orders differ.
    {"Multi_Lie_1", LevelType::LieDetector, "Multi_Lie_1", LevelType::QuickJudge, "Multi_1"},
    {"Soul_WhichOne_1", LevelType::SoulBond, "Soul_WhichOne_1", LevelType::ActionJudge,
     "WhichOne_1"},
    // A kind word without its underscore is a soul's name.
    {"Multi", LevelType::Main, "Multi", LevelType::Main, "Multi"},
};

TEST(LevelDispatchTest, EntriesAreMatchedBySubstringInEachMomentsOwnOrder) {
  for (const EntryCase& c : kEntries) {
    SCOPED_TRACE(c.entry);
    LevelDispatch::GameStartDecision start = AtGameStart(c.entry);
    EXPECT_EQ(start.type, c.atGameStart) << LevelTypeName(start.type);
    EXPECT_EQ(start.entry, c.played);
    EXPECT_EQ(start.removedSpecial, c.played != c.entry);
    EXPECT_EQ(AfterLevel(c.entry), c.afterLevel) << LevelTypeName(AfterLevel(c.entry));
    EXPECT_EQ(LevelDispatch::FileIndex(c.entry, start.type), c.fileIndex);
  }
}

TEST(LevelDispatchTest, TheEntryIsTheLevelNumberModuloTheOrdersLength) {
  struct Case {
    long long levelNumber;
    size_t length;
    size_t index;
  };
  for (const Case& c : std::vector<Case>{{0, 40, 0},
                                         {39, 40, 39},
                                         {40, 40, 0},
                                         {43, 40, 3},
                                         {41, 40, 1},
                                         {125, 40, 5},
                                         {7, 1, 0},
                                         {-1, 40, 39}}) {
    SCOPED_TRACE(std::to_string(c.levelNumber) + " of " + std::to_string(c.length));
    EXPECT_EQ(LevelDispatch::EntryIndex(c.levelNumber, c.length), c.index);
  }
}

TEST(LevelDispatchTest, TheStoredLevelStartsAgainOnlyAtTheOrdersLengthPlusOne) {
  struct Case {
    int stored;
    int restored;
    bool wrapped;
  };
  for (const Case& c : std::vector<Case>{{0, 0, false},
                                         {39, 39, false},
                                         {40, 40, false},
                                         {41, 0, true},
                                         {42, 42, false},
                                         {81, 81, false}}) {
    SCOPED_TRACE(c.stored);
    LevelDispatch::StoredLevel level = LevelDispatch::WrapStoredLevel(c.stored, 40);
    EXPECT_EQ(level.levelNumber, c.restored);
    EXPECT_EQ(level.wrapped, c.wrapped);
  }
}

}  // namespace
