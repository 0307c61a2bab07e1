/*
 * Decides by substring search which kind of level an order entry stands for, and derives record
 * keys and file indexes from the same text. Two tables hold the same six kind parts in different
 * orders; FirstMatch walks one of them and the first hit wins. Nothing here keeps state, so
 * callers must store an edited entry themselves.
 */
#include "game/gameplay/LevelDispatch.h"

#include <array>
#include <utility>

namespace LevelDispatch {
namespace {

using KindTest = std::pair<std::string_view, LevelType>;

// The order matters only for an entry holding several parts: "Multi_Lie_0" is a LieDetector by
// this table but a QuickJudge by kAfterLevelOrder. KindPart also searches this table, so a new
// kind must be added to both.
constexpr std::array<KindTest, 6> kGameStartOrder{{
    {"VS_", LevelType::CharacterVS},
    {"Lie_", LevelType::LieDetector},
    {"Soul_", LevelType::SoulBond},
    {"Confession_", LevelType::Query},
    {"Multi_", LevelType::QuickJudge},
    {"WhichOne_", LevelType::ActionJudge},
}};

constexpr std::array<KindTest, 6> kAfterLevelOrder{{
    {"VS_", LevelType::CharacterVS},
    {"Multi_", LevelType::QuickJudge},
    {"WhichOne_", LevelType::ActionJudge},
    {"Confession_", LevelType::Query},
    {"Lie_", LevelType::LieDetector},
    {"Soul_", LevelType::SoulBond},
}};

std::optional<LevelType> FirstMatch(const std::array<KindTest, 6>& order, std::string_view entry) {
  for (const auto& [part, type] : order)
    if (entry.find(part) != std::string_view::npos) return type;
  return std::nullopt;
}

}  // namespace

std::string_view KindPart(LevelType type) {
  for (const auto& [part, kind] : kGameStartOrder)
    if (kind == type) return part;
  return {};
}

std::optional<LevelType> MiniLevelAtGameStart(std::string_view entry) {
  return FirstMatch(kGameStartOrder, entry);
}

std::optional<LevelType> MiniLevelAfterLevel(std::string_view entry) {
  return FirstMatch(kAfterLevelOrder, entry);
}

bool IsSpecial(std::string_view entry) {
  return entry.find(kSpecial) != std::string_view::npos;
}

// The search restarts from the beginning after each erase because an erase can join the pieces of
// another match: "SpeSpecialcial" becomes "Special" and then an empty string.
std::string RemoveSpecial(std::string_view entry) {
  std::string result(entry);
  for (size_t at = result.find(kSpecial); at != std::string::npos; at = result.find(kSpecial))
    result.erase(at, kSpecial.size());
  return result;
}

GameStartDecision AtGameStart(std::string_view entry) {
  GameStartDecision decision;
  decision.entry = std::string(entry);
  // At most two passes run, since the first removal leaves no "Special" behind. The second pass is
  // needed because a removal can uncover a kind part: "VSpecialS_2" becomes "VS_2", a CharacterVS.
  while (true) {
    if (auto mini = MiniLevelAtGameStart(decision.entry)) {
      decision.type = *mini;
      return decision;
    }
    if (!IsSpecial(decision.entry)) break;
    decision.entry = RemoveSpecial(decision.entry);
    decision.removedSpecial = true;
  }
  decision.type = LevelType::Main;
  return decision;
}

LevelType AfterLevel(std::string_view entry) {
  if (IsSpecial(entry)) return LevelType::SpecialLevel;
  return MiniLevelAfterLevel(entry).value_or(LevelType::Main);
}

// The remainder of a negative number is negative in C++, hence the added n: with 5 entries, -1
// gives -1, then 4, while 7 gives 2. The signed cast keeps the arithmetic from turning unsigned.
size_t EntryIndex(long long levelNumber, size_t length) {
  const auto n = static_cast<long long>(length);
  return static_cast<size_t>(((levelNumber % n) + n) % n);
}

StoredLevel WrapStoredLevel(int storedLevel, size_t length) {
  // With 40 entries a stored 41 restarts at 0, while 40 stays 40 and EntryIndex maps it to entry
  // 0.
  if (static_cast<long long>(storedLevel) == static_cast<long long>(length) + 1) return {0, true};
  return {storedLevel, false};
}

std::string MiniLevelKey(std::string_view entry) {
  return RemoveSpecial(entry);
}

// "SpecialVS_2" as CharacterVS gives "2". A type without a kind part, such as Main, gets the whole
// remaining name back.
std::string FileIndex(std::string_view entry, LevelType type) {
  std::string key = RemoveSpecial(entry);
  std::string_view part = KindPart(type);
  if (part.empty()) return key;
  size_t at = key.find(part);
  if (at != std::string::npos) key.erase(at, part.size());
  return key;
}

}  // namespace LevelDispatch
