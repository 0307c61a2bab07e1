/*
 * Keeps one process-wide list of rows and one of containers, and merges them on request into the
 * ordered list that a console draws. Adding and removing touch only the stored lists;
 * VisibleOptions gathers and sorts a fresh copy at each call, and the category filter and Find
 * work on that copy. A change to a container therefore shows at the next call, without a
 * notification.
 */
#include "engine/debug/DebugConsole.h"

#include <algorithm>

namespace engine::debug {
namespace {

struct ConsoleState {
  bool running = false;
  std::vector<std::shared_ptr<Option>> options;
  std::vector<std::shared_ptr<OptionContainer>> containers;
};

ConsoleState& State() {
  // Never deleted, so destructors of other static objects can still reach the console at exit.
  static ConsoleState* state = new ConsoleState();
  return *state;
}

template <class T>
bool RemoveByAddress(std::vector<std::shared_ptr<T>>& list, const T* item) {
  // Rows are told apart by address, not by name. Only the first match goes, so a row added twice
  // needs two removals.
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == item; });
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

}  // namespace

void OptionContainer::AddOption(std::shared_ptr<Option> option) {
  if (option) options_.push_back(std::move(option));
}

bool OptionContainer::RemoveOption(const Option* option) {
  return RemoveByAddress(options_, option);
}

void OptionContainer::RemoveOptionAt(size_t index) {
  if (index < options_.size()) options_.erase(options_.begin() + static_cast<long>(index));
}

bool DebugConsole::IsRunning() {
  return State().running;
}
void DebugConsole::SetRunning(bool running) {
  State().running = running;
}

void DebugConsole::AddOption(std::shared_ptr<Option> option) {
  if (option) State().options.push_back(std::move(option));
}

bool DebugConsole::RemoveOption(const Option* option) {
  return RemoveByAddress(State().options, option);
}

const std::vector<std::shared_ptr<Option>>& DebugConsole::Options() {
  return State().options;
}

void DebugConsole::AddOptionContainer(std::shared_ptr<OptionContainer> container) {
  // A second add would show the container's rows twice. Single rows have no such check.
  if (container && !HasOptionContainer(container.get()))
    State().containers.push_back(std::move(container));
}

bool DebugConsole::RemoveOptionContainer(const OptionContainer* container) {
  return RemoveByAddress(State().containers, container);
}

bool DebugConsole::HasOptionContainer(const OptionContainer* container) {
  for (const auto& c : State().containers)
    if (c.get() == container) return true;
  return false;
}

const std::vector<std::shared_ptr<OptionContainer>>& DebugConsole::OptionContainers() {
  return State().containers;
}

std::vector<std::shared_ptr<Option>> DebugConsole::VisibleOptions() {
  // The copied shared pointers keep each row alive for the caller, even if a button's action
  // removes it from the console meanwhile.
  std::vector<std::shared_ptr<Option>> all = State().options;
  for (const auto& c : State().containers)
    all.insert(all.end(), c->Options().begin(), c->Options().end());
  // Must be complete before the sort, which ranks a category by its position here. The console's
  // own rows come first, so their categories lead.
  std::vector<std::string> categories;
  for (const auto& o : all)
    if (std::find(categories.begin(), categories.end(), o->Category()) == categories.end())
      categories.push_back(o->Category());
  auto rank = [&](const std::string& category) {
    return std::find(categories.begin(), categories.end(), category) - categories.begin();
  };
  // Rows A/5, B/1, A/2 give the ranks A=0, B=1 and come out as A/2, A/5, B/1. The sort has to be
  // stable to keep equal priorities in adding order.
  std::stable_sort(all.begin(), all.end(), [&](const auto& a, const auto& b) {
    auto ra = rank(a->Category()), rb = rank(b->Category());
    if (ra != rb) return ra < rb;
    return a->SortPriority() < b->SortPriority();
  });
  return all;
}

std::vector<std::shared_ptr<Option>> DebugConsole::VisibleOptions(const std::string& category) {
  std::vector<std::shared_ptr<Option>> rows;
  for (auto& o : VisibleOptions())
    if (o->Category() == category) rows.push_back(o);
  return rows;
}

std::shared_ptr<Option> DebugConsole::Find(const std::string& category, const std::string& name) {
  for (auto& o : VisibleOptions())
    if (o->Category() == category && o->Name() == name) return o;
  return nullptr;
}

void DebugConsole::Clear() {
  State() = ConsoleState();
}

}  // namespace engine::debug
