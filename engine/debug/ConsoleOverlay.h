// The debug console on screen: an overlay over the whole game, opened and closed by F1 or a
// three-finger touch, with one page per category (tabs at the top) and the page's rows in
// priority order: buttons run their action, switches and +/- steppers edit bool and number
// values, other values are shown (read each frame from their getters). It is built from the
// UI widgets on an overlay canvas that survives scene loads, so while it is open it catches
// every touch and the game behind sees the pointer over UI. Starting it marks the console
// model as running. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Subsystem.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

namespace engine::debug {

class Option;

class ConsoleOverlay final : public Subsystem {
 public:
  ConsoleOverlay();
  ~ConsoleOverlay() override;

  const char* Name() const override { return "DebugConsoleOverlay"; }
  void OnStart() override;
  void BeforeUpdate() override;     // F1 and three fingers
  void AfterLateUpdate() override;  // rows follow the model; values are read again
  void OnShutdown() override;

  bool IsVisible() const;
  void Show();
  void Hide();
  void Toggle();
  // The category shown; the first one when none was chosen or it went away.
  const std::string& CurrentPage() const { return page_; }
  void ShowPage(const std::string& category);
  std::vector<std::string> Pages() const;
  // The row object of the shown page with that option name, or null (tests tap on it).
  GameObject* RowObject(const std::string& name) const;

 private:
  struct Row;
  void Build();
  void Refresh();
  void RebuildTabs(const std::vector<std::string>& pages);
  void RebuildRows(const std::vector<std::shared_ptr<Option>>& options);

  Handle<GameObject> root_;
  Handle<GameObject> tabs_;
  Handle<GameObject> rowsContent_;
  std::string page_;
  std::vector<std::string> shownPages_;
  std::vector<const Option*> shownOptions_;
  std::vector<std::unique_ptr<Row>> rows_;
};

}  // namespace engine::debug
