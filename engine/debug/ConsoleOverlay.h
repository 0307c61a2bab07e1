// The debug console on screen: an overlay over the whole game, opened and closed by F1 or a
// three-finger touch, with one page per category (tabs at the top) and the page's rows in
// priority order: buttons run their action, switches and +/- steppers edit bool and number
// values, other values are shown (read each frame from their getters). It is built from the
// UI widgets on an overlay canvas that survives scene loads, so while it is open it catches
// every touch and the game behind sees the pointer over UI. Escape closes it and is not passed
// on to the game (unless a window is in front of it, whose key it then is). A window that opens
// while it is shown (a consent layer or a pop-up started from a row) draws in front of it: the
// console moves just behind that window until it goes. Labels too long for their place are cut
// short with "...". Starting it marks the console model as running. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Subsystem.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Canvas;
class Text;
}  // namespace engine::ui

namespace engine::debug {

class Option;

class ConsoleOverlay final : public Subsystem {
 public:
  ConsoleOverlay();
  ~ConsoleOverlay() override;

  const char* Name() const override { return "DebugConsoleOverlay"; }
  void OnStart() override;
  void BeforeUpdate() override;     // F1 and three fingers
  void AfterLateUpdate() override;  // rows follow the model; values are read again; windows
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
  // The tab object of a page, or null.
  GameObject* TabObject(const std::string& category) const;
  // Puts `full` on the label as one line, shortened with a trailing "..." (whole code points)
  // until it fits the label's width; returns what the label shows.
  static std::string Fit(ui::Text& label, const std::string& full);

 private:
  struct Row;
  void Build();
  void Refresh();
  void RebuildTabs(const std::vector<std::string>& pages);
  void RebuildRows(const std::vector<std::shared_ptr<Option>>& options);
  void FitLabels();
  void KeepWindowsInFront();
  void RestoreOwnPlace();

  Handle<GameObject> root_;
  Handle<GameObject> tabs_;
  Handle<GameObject> rowsContent_;
  std::string page_;
  std::vector<std::string> shownPages_;
  std::vector<const Option*> shownOptions_;
  std::vector<std::unique_ptr<Row>> rows_;
  std::vector<Handle<ui::Canvas>> canvasesAtShow_;  // what was on screen when it opened
  bool labelsFitted_ = false;
  bool windowInFront_ = false;
};

}  // namespace engine::debug
