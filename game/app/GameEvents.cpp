/*
 * Turns named game events into analytics sends and stored progress. SendEvent works out the
 * running level across loops, may set the stored stop mark, saves the level, and only then picks a
 * branch by name. Level starts and completions also pass a once-per-level check and a bound from
 * the event list. SendSlotEvent and CustomEvents skip all of that and read no preferences.
 */
#include "game/app/GameEvents.h"

#include <cstdio>

#include "engine/Log.h"
#include "engine/storage/Preferences.h"
#include "game/app/GameAnalytics.h"

namespace {
// The format must take exactly one int. "LEVEL%03d_VIEW" with 7 gives "LEVEL007_VIEW", and 1000
// keeps its four digits; text beyond 63 characters would be cut.
std::string Numbered(const char* format, int n) {
  char text[64];
  std::snprintf(text, sizeof text, format, n);
  return text;
}
}  // namespace

void GameEventDispatcher::SendEvent(const std::string& name) {
  using engine::Preferences;
  const int L = levelNumber;
  // The reload runs before the size is read, so N counts the new order. L was copied earlier, so a
  // reload that changes levelNumber does not affect this call.
  if (L == 0 && reloadLevelOrder) reloadLevelOrder();
  const int N = static_cast<int>(levels.size());
  const int P = Preferences::GetInt(kLevelLoop, 0);
  // R is the 0-based level counted over all loops. With 40 levels, one finished loop and L = 2, R
  // is 42 and the events carry n = 43.
  const int R = L + P * N;
  const int n = R + 1;
  const int completeLength = static_cast<int>(eventIDList.levelComplete.size());
  // Tested before the name is looked at, so an event with an unknown name can set the mark too.
  // With 100 completion entries it is set at R = 100, and this same call then stops at the check
  // below.
  if (R == completeLength) {
    engine::Log::Plain("Level Number is  " + std::to_string(L) + "  Levelorder length is " +
                       std::to_string(N) + "  EventIDlist is " + std::to_string(completeLength));
    Preferences::SetInt(kAdjustLoop, 1);
  }
  // Saved before the silence check, so the stored level stays current after the events have
  // stopped.
  Preferences::SetInt(kLevel, L);
  if (Preferences::GetInt(kAdjustLoop, 0) != 0) return;

  // The first test keeps levels[L] within the order for the Hell and Heaven names; the second
  // needs an entry for R in the given list.
  auto bounded = [&](const std::vector<LevelIDs>& ids) {
    return L < N && R < static_cast<int>(ids.size());
  };
  // Compares the level index without the loop count. The default of -1 lets level 0 through on a
  // fresh store.
  auto once = [&] { return Preferences::GetInt(kLastEventLevelNumber, -1) != L; };
  const std::string number = std::to_string(n);

  if (name == "LevelStart") {
    if (!once() || !bounded(eventIDList.levelStart)) return;
    GameAnalytics::SendAdjust(Numbered("LEVEL%03d_VIEW", n));
    GameAnalytics::SendFirebase("level_start_" + number);
    engine::Log::Plain("Level_Start_" + number);
  } else if (name == "LevelComplete") {
    if (!once() || !bounded(eventIDList.levelComplete)) return;
    GameAnalytics::SendAdjust(Numbered("LEVEL%03d_COMPLETE", n));
    GameAnalytics::SendFirebase("level_complete_" + number);
    // From here on, a start or completion for the same L is dropped until a different level is
    // stored.
    Preferences::SetInt(kLastEventLevelNumber, L);
  } else if (name == "SpecialComplete") {
    // Shares its mark and its list with LevelComplete, so whichever of the two comes first for a
    // level blocks the other.
    if (!once() || !bounded(eventIDList.levelComplete)) return;
    GameAnalytics::SendFirebase("level_complete_special_" + number);
    Preferences::SetInt(kLastEventLevelNumber, L);
  } else if (name == "LevelFail") {
    // Has no once-per-level check: a level failed three times sends three events.
    if (bounded(eventIDList.levelFail)) GameAnalytics::SendFirebase("level_fail_" + number);
  } else if (name == "Hell") {
    if (!bounded(eventIDList.hell)) return;
    GameAnalytics::SendFirebase(levels[L] + "_Hell");
    engine::Log::Plain("Hell Event");
  } else if (name == "Heaven") {
    if (!bounded(eventIDList.heaven)) return;
    GameAnalytics::SendFirebase(levels[L] + "_Heaven");
    engine::Log::Plain("Heaven Event");
  } else if (name == "ActiveReward") {
    GameAnalytics::SendFirebase("ActiveReward", GameAnalytics::Parameters{{"Level", int32_t(n)}});
  } else if (name == "GetAngel") {
    GameAnalytics::SendFirebase("GetAngel_" + number);
    engine::Log::Plain("GetAngel_" + number);
  } else if (name == "SkipAngel") {
    GameAnalytics::SendFirebase("SkipAngel_" + number);
  } else if (name == "QuitGame") {
    GameAnalytics::SendFirebase("QuitGame_" + number);
  } else if (name == "SpecialStart") {
    GameAnalytics::SendFirebase("level_start_special_" + number);
  } else if (name == "SpecialSkip") {
    GameAnalytics::SendFirebase("level_skip_special_" + number);
  } else if (name == "LieSpecialPunishment") {
    GameAnalytics::SendFirebase("LieSpecialPunishmentReward_" + number);
  } else if (name == "ConfessionSpecialPunishment") {
    GameAnalytics::SendFirebase("ConfessionSpecialPunishmentReward_" + number);
  } else if (name == "TutorialStart") {
    GameAnalytics::SendFirebase("TutorialStart");
    engine::Log::Plain("Tutorial Start");
  } else if (name == "TutorialEnd") {
    GameAnalytics::SendFirebase("TutorialEnd");
    engine::Log::Plain("Tutorial End");
  } else if (name == "GDPR_PoupUp") {
    GameAnalytics::SendFirebase("GDPR_PoupUp");
    engine::Log::Plain("GDPR pop up appears");
  } else if (name == "ChooseAngela" || name == "ChooseAngel") {
    GameAnalytics::SendFirebase(name);
    engine::Log::Plain(name);
  } else if (name == "CollectionHellPunishment" || name == "CollectionHeavenReward" ||
             name == "OpenWithNotification") {
    GameAnalytics::SendFirebase(name);
  }
}

// Slots are 1-based: slot 3 needs at least three entries in its array. Any other name leaves ids
// null and sends nothing.
void GameEventDispatcher::SendSlotEvent(const std::string& name, int slot) const {
  const std::vector<LevelIDs>* ids = name == "HellSlot"     ? &eventIDList.hellSlot
                                     : name == "HeavenSlot" ? &eventIDList.heavenSlot
                                                            : nullptr;
  if (!ids || slot - 1 >= static_cast<int>(ids->size())) return;
  engine::Log::Plain(name + "  " + std::to_string(slot) + " is opened");
  GameAnalytics::SendFirebase((name == "HellSlot" ? "hell_slot_" : "heaven_slot_") +
                              std::to_string(slot));
}

void CustomEvents::AnswerScroll(int levelNumber, int questionNumber, int point) {
  GameAnalytics::SendFirebase("answerScroll",
                              GameAnalytics::Parameters{{"level", int32_t(levelNumber + 1)},
                                                        {"question", int32_t(questionNumber + 1)},
                                                        {"answer", int32_t(point)}});
}

void CustomEvents::ChoseHellHeaven(int levelNumber, bool isHeaven) {
  GameAnalytics::SendFirebase(
      "choseHellHeaven",
      GameAnalytics::Parameters{{"level", int32_t(levelNumber + 1)},
                                {"answer", std::string(isHeaven ? "True" : "False")}});
}
