// A content error found while loading the level data: the resource file and the entry or key
// in it, and what is wrong. The level it concerns cannot start; the rest of the game runs.
#pragma once

#include <string>

struct LevelDataFault {
  std::string file;     // resource path, such as "Levels/Baker" or "LevelOrder/LevelOrder"
  std::string entry;    // the entry, record or key path concerned; may be empty
  std::string problem;  // what is wrong

  // "<file>: <entry>: <problem>", the line written to the error log.
  std::string Describe() const;
};
