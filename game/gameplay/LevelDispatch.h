// What kind of level an entry of the level order names, decided from its name alone. Entries
// are matched by substring, not by prefix, and the two moments test in different orders: at
// game start the kind parts come in the order VS_, Lie_, Soul_, Confession_, Multi_,
// WhichOne_, then "Special" (removed, and the rest tested again), else a main level; after a
// level a "Special" entry is a special level (its pop-up) and the kind parts come in the order
// VS_, Multi_, WhichOne_, Confession_, Lie_, Soul_. Pure functions; any thread.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "game/gameplay/LevelType.h"

namespace LevelDispatch {

inline constexpr std::string_view kSpecial = "Special";

// "VS_", "Multi_", "WhichOne_", "Confession_", "Lie_", "Soul_" for the six mini-level kinds;
// empty for the others.
std::string_view KindPart(LevelType type);

// The mini-level kind whose kind part the entry contains, in the game-start order.
std::optional<LevelType> MiniLevelAtGameStart(std::string_view entry);
// The same in the order used after a level (the mini-level test of NextLevel).
std::optional<LevelType> MiniLevelAfterLevel(std::string_view entry);

bool IsSpecial(std::string_view entry);
// The entry with every "Special" removed.
std::string RemoveSpecial(std::string_view entry);

struct GameStartDecision {
  LevelType type = LevelType::Main;  // a mini-level kind or Main, never SpecialLevel
  std::string entry;                 // the entry as it is played (without "Special")
  bool removedSpecial = false;       // "Special" was removed on the way
};
// The kind played when the game starts on this entry: a special entry is played as its main
// level at once (or as the mini level its remainder names).
GameStartDecision AtGameStart(std::string_view entry);

// The kind of the next entry as NextLevel meets it: SpecialLevel when it contains "Special",
// else the mini-level kind in the after-level order, else Main.
LevelType AfterLevel(std::string_view entry);

// The index of the entry of level `levelNumber` in an order of `length` entries:
// levelNumber mod length (never negative). `length` must not be 0.
size_t EntryIndex(long long levelNumber, size_t length);

struct StoredLevel {
  int levelNumber = 0;
  bool wrapped = false;  // the game turns analytics off for good when this is set
};
// The level index restored at game start: exactly the order's length + 1 starts again at 0;
// any other value, also a larger one, stays (entries are found modulo the length).
StoredLevel WrapStoredLevel(int storedLevel, size_t length);

// The mini-level record key of an entry of that kind: the kind part and the file index, that
// is the entry without "Special" ("VS_2"). The file index is what follows the kind part.
std::string MiniLevelKey(std::string_view entry);
// The file index N of the entry (the entry with its kind part and "Special" removed), used in
// the mini levels' localization terms ("mul" + N, "lie" + N + "cs1", ...).
std::string FileIndex(std::string_view entry, LevelType type);

}  // namespace LevelDispatch
