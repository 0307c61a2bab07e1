/*
 * Joins a fault's parts into one log line, leaving out an empty entry together with its separator.
 */
#include "game/gameplay/LevelDataFault.h"

std::string LevelDataFault::Describe() const {
  std::string line = "\"" + file + "\"";
  if (!entry.empty()) line += ": " + entry;
  return line + ": " + problem;
}
