// The in-game debug console's model: its own list of rows, plus containers of rows that pages
// add and remove as a whole (a collapsible group is a container shown or not). An overlay
// draws VisibleOptions(); tests read the same. IsRunning says whether the console is up at
// all (pages are built only then). Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/debug/DebugOption.h"

namespace engine::debug {

// An ordered, changeable group of rows.
class OptionContainer {
 public:
  void AddOption(std::shared_ptr<Option> option);
  bool RemoveOption(const Option* option);
  void RemoveOptionAt(size_t index);  // nothing when out of range
  size_t Count() const { return options_.size(); }
  const std::shared_ptr<Option>& At(size_t index) const { return options_.at(index); }
  const std::vector<std::shared_ptr<Option>>& Options() const { return options_; }

 private:
  std::vector<std::shared_ptr<Option>> options_;
};

class DebugConsole {
 public:
  static bool IsRunning();
  static void SetRunning(bool running);

  // The console's own list.
  static void AddOption(std::shared_ptr<Option> option);
  static bool RemoveOption(const Option* option);
  static const std::vector<std::shared_ptr<Option>>& Options();

  // Containers whose rows are shown while the container is added.
  static void AddOptionContainer(std::shared_ptr<OptionContainer> container);
  static bool RemoveOptionContainer(const OptionContainer* container);
  static bool HasOptionContainer(const OptionContainer* container);
  static const std::vector<std::shared_ptr<OptionContainer>>& OptionContainers();

  // Every shown row (own list and added containers), grouped by category in the order the
  // categories first appear, each group sorted by priority, equal priorities in adding order.
  static std::vector<std::shared_ptr<Option>> VisibleOptions();
  // The shown rows of one category, in the same order.
  static std::vector<std::shared_ptr<Option>> VisibleOptions(const std::string& category);
  // The first shown row of that category and name, or null.
  static std::shared_ptr<Option> Find(const std::string& category, const std::string& name);

  // Empties the console and stops it (between tests, or when the game leaves debug mode).
  static void Clear();
};

}  // namespace engine::debug
