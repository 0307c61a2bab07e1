/*
 * Draws the debug console as a canvas of tabs, one per option category, above a scrolling list of
 * rows, one per option. Show builds the canvas on first use and Hide merely deactivates it. While
 * it is visible, Refresh runs after each late update: it compares the visible options with what
 * was last built, rebuilds tabs or rows that differ, and then fits the labels to their widths.
 * Clicks write straight to the option, and the next Refresh brings the new value to the screen. A
 * canvas that opens after the console was shown is kept in front of it.
 */
#include "engine/debug/ConsoleOverlay.h"

#include <algorithm>
#include <cstdio>

#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/debug/DebugConsole.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"

namespace engine::debug {

using ui::RectSpec;

namespace {

constexpr float kTopBar = 130.0f;
constexpr float kTabHeight = 80.0f;
constexpr float kRowHeight = 100.0f;
constexpr int kOwnOrder = 32000;
constexpr float kNameLeft = 24.0f;
constexpr float kNameValueGap = 24.0f;
constexpr float kValueShare = 0.45f;  // the most of a row's width a value may take
const char* const kEllipsis = "...";
const Color kPanel = Color::Hex(0x15181f, 0.94f);
const Color kTab = Color::Hex(0x39414f);
const Color kTabChosen = Color::Hex(0x4a7bd0);
const Color kRowColor = Color::Hex(0x232833);
const Color kLight = Color::Hex(0xe8ecf2);

// Runs a row's own code, which belongs to modules and the game: a throw is logged, not fatal.
template <class F>
void Guarded(const std::string& what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Exception("Debug console: " + what + " failed: " + e.what());
  } catch (...) {
    Log::Exception("Debug console: " + what + " failed");
  }
}

// Keeps the order of first appearance, which becomes the order of the tabs: options in A, B, A
// give A, B.
std::vector<std::string> CategoriesOf(const std::vector<std::shared_ptr<Option>>& options) {
  std::vector<std::string> out;
  for (const auto& o : options) {
    if (std::find(out.begin(), out.end(), o->Category()) == out.end()) out.push_back(o->Category());
  }
  return out;
}

}  // namespace

// The controls of one option. Which handles are set depends on its form: a button has a name, a
// switch a name and a toggle, and other rows a name and a value. The shared pointer keeps the
// option alive while its row is shown.
struct ConsoleOverlay::Row {
  std::shared_ptr<Option> option;
  Handle<GameObject> object;
  Handle<ui::Text> name;  // value rows: the name on the left; button rows: the label
  Handle<ui::Text> value;
  Handle<ui::Toggle> toggle;
  float right = kNameLeft;  // what the row keeps free on its right for its controls
  std::string rawValue;     // the value text before it was fitted
  bool fitted = false;
};

// Shortens the text to the longest beginning that fits the label's current width together with the
// dots. It changes the label itself, so the rect must already have its final size. The search
// halves the range, which relies on a longer beginning not being narrower.
std::string ConsoleOverlay::Fit(ui::Text& label, const std::string& full) {
  // Without wrapping, the preferred width is that of the whole text on one line; with rich text
  // off, tags in names and values show as plain characters.
  label.wrap = false;
  label.richText = false;
  label.text = full;
  const ui::RectTransform* rect = ui::RectTransform::Of(label.GetGameObject());
  const float width = rect ? rect->Size().x : 0.0f;
  // A width of zero means there is no usable layout to measure against, so the full text stays.
  if (width <= 0.0f || label.PreferredSize().x <= width) return label.text;
  // The ends of whole code points (UTF-8 continuation bytes are 10xxxxxx).
  std::vector<size_t> cuts;
  for (size_t i = 1; i <= full.size(); ++i) {
    // A cut at i is allowed if the next byte starts a character. For the two bytes of "é", 1 is
    // skipped and 2, the end, is kept.
    if (i == full.size() || (static_cast<unsigned char>(full[i]) & 0xC0) != 0x80) cuts.push_back(i);
  }
  size_t lo = 0, hi = cuts.size();  // the longest fitting prefix has lo code points
  while (lo < hi) {
    // Rounds up so that lo = mid makes progress; with lo 3 and hi 4, rounding down would give 3
    // forever. For "abcdef" with room for three letters and the dots, mid runs 3, 5, 4 and the
    // result is "abc...".
    const size_t mid = (lo + hi + 1) / 2;
    label.text = full.substr(0, cuts[mid - 1]) + kEllipsis;
    if (label.PreferredSize().x <= width) {
      lo = mid;
    } else {
      hi = mid - 1;
    }
  }
  // With lo at 0 not even one character fits beside the dots, and the dots stand alone.
  label.text = (lo == 0 ? std::string() : full.substr(0, cuts[lo - 1])) + kEllipsis;
  return label.text;
}

// Defined here and not in the header because Row is a complete type only in this file, and
// destroying the rows needs that.
ConsoleOverlay::ConsoleOverlay() = default;
ConsoleOverlay::~ConsoleOverlay() = default;

void ConsoleOverlay::OnStart() {
  DebugConsole::SetRunning(true);
}

bool ConsoleOverlay::IsVisible() const {
  GameObject* root = root_.Get();
  return root && root->ActiveSelf();
}

void ConsoleOverlay::Show() {
  if (!root_) Build();
  // Takes stock of the canvases present now; KeepWindowsInFront treats a canvas outside this list
  // as a window opened over the console.
  canvasesAtShow_.clear();
  for (ui::Canvas* canvas : ui::Canvas::RootCanvasesInDrawOrder())
    canvasesAtShow_.emplace_back(canvas);
  RestoreOwnPlace();
  if (GameObject* root = root_.Get()) root->SetActive(true);
  Refresh();
}

void ConsoleOverlay::Hide() {
  if (GameObject* root = root_.Get()) root->SetActive(false);
  // Undoes a borrowed render mode, layer and order, so the next Show starts from the console's own
  // place.
  RestoreOwnPlace();
  canvasesAtShow_.clear();
}

void ConsoleOverlay::RestoreOwnPlace() {
  windowInFront_ = false;
  GameObject* root = root_.Get();
  ui::Canvas* own = root ? root->GetComponent<ui::Canvas>() : nullptr;
  if (!own) return;
  own->renderMode = ui::RenderMode::ScreenSpaceOverlay;
  own->SetSortingLayerName("Default");
  own->sortingOrder = kOwnOrder;
}

void ConsoleOverlay::KeepWindowsInFront() {
  GameObject* root = root_.Get();
  ui::Canvas* own = root ? root->GetComponent<ui::Canvas>() : nullptr;
  if (!own) return;
  // The first-drawn window that opened since the console was shown; the console goes right
  // behind it, in its render mode and sorting layer, and back on top once no such window is up.
  ui::Canvas* window = nullptr;
  for (ui::Canvas* canvas : ui::Canvas::RootCanvasesInDrawOrder()) {
    if (canvas == own) continue;
    // Handles of canvases destroyed since then resolve to null and match nothing, so they need no
    // clearing out.
    const bool known =
        std::any_of(canvasesAtShow_.begin(), canvasesAtShow_.end(),
                    [canvas](const Handle<ui::Canvas>& h) { return h.Get() == canvas; });
    if (!known) {
      window = canvas;
      break;
    }
  }
  windowInFront_ = window != nullptr;
  if (!window) {
    RestoreOwnPlace();
    return;
  }
  own->renderMode = window->renderMode;
  own->SetSortingLayerName(window->SortingLayerName());
  // One below the window: if its order is 10, the console gets 9. This is worked out again after
  // each late update, so it follows a window that changes its order.
  own->sortingOrder = window->sortingOrder - 1;
}

void ConsoleOverlay::Toggle() {
  if (IsVisible()) {
    Hide();
  } else {
    Show();
  }
}

void ConsoleOverlay::BeforeUpdate() {
  bool threeFingers = false;
  if (Input::TouchCount() >= 3) {
    for (int i = 0; i < Input::TouchCount(); ++i) {
      // At least one of the touches has to begin in this frame; otherwise three resting fingers
      // would toggle the console frame after frame.
      threeFingers = threeFingers || Input::GetTouch(i).phase == TouchPhase::Began;
    }
  }
  if (Input::GetKeyDown(KeyCode::F1) || threeFingers) {
    Toggle();
  } else if (IsVisible() && !windowInFront_ && Input::GetKeyDown(KeyCode::Escape)) {
    // Escape (the back key) closes the console; the game behind does not see it. With a window
    // in front of the console the key is that window's.
    Input::UseKeyDown(KeyCode::Escape);
    Hide();
  }
}

void ConsoleOverlay::AfterLateUpdate() {
  if (!IsVisible()) return;
  Refresh();
  KeepWindowsInFront();
}

void ConsoleOverlay::OnShutdown() {
  // Releases the options held by the rows; the canvas itself is not destroyed here.
  rows_.clear();
  root_ = nullptr;
}

std::vector<std::string> ConsoleOverlay::Pages() const {
  return CategoriesOf(DebugConsole::VisibleOptions());
}

void ConsoleOverlay::ShowPage(const std::string& category) {
  // Stored while hidden too, and used at the next Show. If no visible option has this category by
  // then, Refresh falls back to the first page.
  page_ = category;
  if (IsVisible()) Refresh();
}

GameObject* ConsoleOverlay::TabObject(const std::string& category) const {
  GameObject* tabs = tabs_.Get();
  // The name must match the one RebuildTabs gives the tab, prefix included.
  return tabs ? tabs->FindChild("Page " + category) : nullptr;
}

GameObject* ConsoleOverlay::RowObject(const std::string& name) const {
  for (const auto& row : rows_) {
    // If several options on the page share a name, the first row wins.
    if (row->option->Name() == name) return row->object.Get();
  }
  return nullptr;
}

void ConsoleOverlay::Build() {
  GameObject* canvas =
      ui::CreateCanvas("Debug Console", "Default", 32000, ui::RenderMode::ScreenSpaceOverlay);
  // The console has to outlive scene loads, since root_ is built once and then reused.
  GameObject::DontDestroyOnLoad(canvas);
  root_ = canvas;
  // The backdrop takes every touch that misses the console's controls.
  ui::CreateImage(canvas, "Backdrop", RectSpec::Fill(), kPanel);
  ui::CreateText(canvas, "Title", RectSpec::TopBand(20, kTopBar - 40, 40), "Debug console", 56,
                 kLight, ui::TextAnchor::MiddleLeft)
      ->raycastTarget = false;
  ui::Button* close = ui::CreateButton(canvas, "Close", RectSpec::At({-30, -25}, {200, 90}, {1, 1}),
                                       "Close", Color::Hex(0xb23b3b));
  close->onClick.Subscribe([this] { Hide(); });

  ui::RectTransform* tabs = ui::CreateRect(canvas, "Pages", RectSpec::TopBand(kTopBar, 0, 30));
  auto* grid = tabs->GetGameObject()->AddComponent<ui::GridLayoutGroup>();
  grid->cellSize = {240, kTabHeight};
  grid->spacing = {12, 12};
  auto* fitter = tabs->GetGameObject()->AddComponent<ui::ContentSizeFitter>();
  // Makes the block as tall as its lines of tabs; Refresh reads that height to place the rows
  // below it.
  fitter->verticalFit = ui::ContentSizeFitter::FitMode::PreferredSize;
  tabs_ = tabs->GetGameObject();

  ui::ScrollRect* scroll = ui::CreateScrollView(
      canvas, "Rows", RectSpec::Fill({30, 30, kTopBar + kTabHeight + 30, 30}), 8);
  rowsContent_ = scroll->content->GetGameObject();
}

void ConsoleOverlay::Refresh() {
  if (!root_) return;
  const auto visible = DebugConsole::VisibleOptions();
  const auto pages = CategoriesOf(visible);
  // Tabs come before the rows area, whose top depends on their height.
  if (pages != shownPages_) RebuildTabs(pages);
  if (std::find(pages.begin(), pages.end(), page_) == pages.end()) {
    page_ = pages.empty() ? std::string() : pages.front();
  }
  // The rows area starts below however many lines of tabs there are.
  if (GameObject* tabs = tabs_.Get()) {
    // The layout has to be brought up to date before the height is read. Tabs 172 high, two lines
    // of 80 and a gap of 12, put the top of the rows at 130 + 172 + 24 = 326.
    ui::Canvas::ForceUpdateCanvases();
    const float tabsHeight = ui::RectTransform::Of(tabs)->Size().y;
    if (GameObject* rows = root_->FindChild("Rows")) {
      ui::ApplyRect(*ui::RectTransform::Of(rows),
                    RectSpec::Fill({30, 30, kTopBar + tabsHeight + 24, 30}));
    }
    for (size_t i = 0; i < tabs->ChildCount(); ++i) {
      GameObject* tab = tabs->Child(i);
      if (auto* image = tab->GetComponent<ui::Image>()) {
        image->color = i < pages.size() && pages[i] == page_ ? kTabChosen : kTab;
      }
    }
  }
  const auto options = DebugConsole::VisibleOptions(page_);
  // Compares options by address and order, so a changed value alone does not rebuild the rows. The
  // rows hold their options, so an address in shownOptions_ cannot pass to a new option while it
  // is compared.
  std::vector<const Option*> ids;
  for (const auto& o : options) ids.push_back(o.get());
  if (ids != shownOptions_) RebuildRows(options);
  FitLabels();
  for (const auto& row : rows_) {
    if (ui::Toggle* toggle = row->toggle.Get()) {
      const auto v = row->option->Value();
      // Setting the switch with notification would run its handler and write the value just read
      // back into the option.
      if (v && std::holds_alternative<bool>(*v)) toggle->SetIsOnWithoutNotify(std::get<bool>(*v));
    }
  }
}

void ConsoleOverlay::RebuildTabs(const std::vector<std::string>& pages) {
  GameObject* tabs = tabs_.Get();
  // Leaves shownPages_ unchanged, so the next Refresh tries again.
  if (!tabs) return;
  for (size_t i = 0; i < tabs->ChildCount(); ++i) {
    // Takes the old tab out of view at once, whenever Destroy removes it.
    tabs->Child(i)->SetActive(false);
    GameObject::Destroy(tabs->Child(i));
  }
  for (const std::string& page : pages) {
    ui::Button* tab =
        ui::CreateButton(tabs, "Page " + page, RectSpec::At({0, 0}, {240, kTabHeight}),
                         page.empty() ? "(none)" : page, kTab, kLight);
    tab->onClick.Subscribe([this, page] { ShowPage(page); });
  }
  shownPages_ = pages;
  labelsFitted_ = false;
}

// Replaces the rows with one per option in the given order: a button, a switch for an editable
// bool, or a text value, with minus and plus buttons if it is an editable number. Value texts
// start empty; FitLabels fills them in.
void ConsoleOverlay::RebuildRows(const std::vector<std::shared_ptr<Option>>& options) {
  GameObject* content = rowsContent_.Get();
  if (!content) return;
  for (const auto& row : rows_) {
    if (GameObject* object = row->object.Get()) {
      object->SetActive(false);
      GameObject::Destroy(object);
    }
  }
  rows_.clear();
  shownOptions_.clear();
  for (const auto& option : options) {
    auto row = std::make_unique<Row>();
    row->option = option;
    shownOptions_.push_back(option.get());
    const RectSpec rowSpec = RectSpec::At({0, 0}, {0, kRowHeight});
    // Click handlers hold the option weakly, so they do not extend its life, and do nothing once
    // it is gone.
    std::weak_ptr<Option> weak = option;
    if (option->IsButton()) {
      ui::Button* button = ui::CreateButton(content, option->Name(), rowSpec, option->Name());
      button->onClick.Subscribe([weak] {
        if (auto o = weak.lock()) Guarded(o->Name(), [&] { o->Press(); });
      });
      row->object = button->GetGameObject();
      if (GameObject* label = button->GetGameObject()->FindChild("Text"))
        row->name = label->GetComponent<ui::Text>();
      rows_.push_back(std::move(row));
      continue;
    }
    ui::Image* box = ui::CreateImage(content, option->Name(), rowSpec, kRowColor);
    GameObject* object = box->GetGameObject();
    row->object = object;
    ui::Text* name = ui::CreateText(object, "Name", RectSpec::Fill({kNameLeft, 540, 0, 0}),
                                    option->Name(), 38, kLight, ui::TextAnchor::MiddleLeft);
    name->raycastTarget = false;
    row->name = name;
    const OptionKind kind = option->Kind();
    const bool editable = !option->IsReadOnly();
    if (kind == OptionKind::Bool && editable) {
      ui::Toggle* toggle = ui::CreateToggle(object, "Switch",
                                            RectSpec::At({-30, 0}, {70, 70}, {1, 0.5f}), "", false);
      toggle->onValueChanged.Subscribe([weak](bool on) {
        if (auto o = weak.lock()) Guarded(o->Name(), [&] { o->SetValue(OptionValue(on)); });
      });
      row->toggle = toggle;
      row->right = 130.0f;
    } else {
      // Read-only numbers and the remaining kinds get the text alone.
      const bool stepper = editable && (kind == OptionKind::Int || kind == OptionKind::Float ||
                                        kind == OptionKind::Double);
      const float right = stepper ? 250.0f : 24.0f;
      ui::Text* value = ui::CreateText(object, "Value", RectSpec::Fill({480, right, 0, 0}), "", 38,
                                       editable ? Color::Hex(0x9fd3ff) : Color::Hex(0xb8c0cc),
                                       ui::TextAnchor::MiddleRight);
      value->raycastTarget = false;
      row->value = value;
      row->right = right;
      if (stepper) {
        auto step = [weak, kind](int direction) {
          auto o = weak.lock();
          if (!o) return;
          // Reads the value at the time of the click, so a change made elsewhere is kept: an int
          // at 5 goes to 6 on plus, a float at 0.5 to about 0.4 on minus.
          const auto v = o->Value();
          if (!v) return;
          // Also catches the exception std::get throws if the value no longer has the type the row
          // was built for.
          Guarded(o->Name(), [&] {
            if (kind == OptionKind::Int) {
              o->SetValue(OptionValue(std::get<int32_t>(*v) + direction));
            } else if (kind == OptionKind::Float) {
              o->SetValue(OptionValue(std::get<float>(*v) + 0.1f * static_cast<float>(direction)));
            } else {
              o->SetValue(OptionValue(std::get<double>(*v) + 0.1 * direction));
            }
          });
        };
        ui::CreateButton(object, "Minus", RectSpec::At({-130, 0}, {90, 80}, {1, 0.5f}), "-")
            ->onClick.Subscribe([step] { step(-1); });
        ui::CreateButton(object, "Plus", RectSpec::At({-20, 0}, {90, 80}, {1, 0.5f}), "+")
            ->onClick.Subscribe([step] { step(1); });
      }
    }
    rows_.push_back(std::move(row));
  }
  labelsFitted_ = false;
}

// Measures text against the laid-out widths. After a rebuild each label is fitted once; from then
// on a row is touched again only when its value text changes, which keeps the per-frame cost low.
void ConsoleOverlay::FitLabels() {
  if (!labelsFitted_) {
    // New tabs and rows have no dependable size until the layout has run.
    ui::Canvas::ForceUpdateCanvases();
    if (GameObject* tabs = tabs_.Get()) {
      for (size_t i = 0; i < tabs->ChildCount() && i < shownPages_.size(); ++i) {
        GameObject* label = tabs->Child(i)->FindChild("Text");
        if (ui::Text* text = label ? label->GetComponent<ui::Text>() : nullptr)
          Fit(*text, shownPages_[i].empty() ? "(none)" : shownPages_[i]);
      }
    }
    // Clears the marks so that the loop below fits each row against the new layout.
    for (const auto& row : rows_) row->fitted = false;
    labelsFitted_ = true;
  }
  for (const auto& row : rows_) {
    ui::Text* name = row->name.Get();
    ui::Text* value = row->value.Get();
    if (!value) {
      // Buttons and switches: only the name has to fit.
      if (!row->fitted && name) {
        // A button's label keeps the rect it was created with; a switch's name is made to end
        // before the switch.
        if (!row->option->IsButton()) {
          ui::ApplyRect(*ui::RectTransform::Of(name->GetGameObject()),
                        RectSpec::Fill({kNameLeft, row->right + kNameValueGap, 0, 0}));
        }
        Fit(*name, row->option->Name());
      }
      row->fitted = true;
      continue;
    }
    std::string raw = row->option->ValueText();
    // Compares with the raw text, because the label may hold a version cut short with dots.
    if (row->fitted && raw == row->rawValue) continue;
    // The value takes the width it needs, up to its share of the row; the name the rest.
    const GameObject* object = row->object.Get();
    const float width = object ? ui::RectTransform::Of(object)->Size().x : 0.0f;
    value->wrap = false;
    value->richText = false;
    value->text = raw;
    // In a row 1000 wide with 250 kept for the steppers, a value wanting 600 gets 450. Its left
    // inset is 1000 - 250 - 450 = 300, and the name's right inset is 250 + 450 + 24 = 724.
    const float wanted = std::min(value->PreferredSize().x, kValueShare * width);
    ui::ApplyRect(*ui::RectTransform::Of(value->GetGameObject()),
                  RectSpec::Fill({std::max(0.0f, width - row->right - wanted), row->right, 0, 0}));
    // Has to follow ApplyRect, since Fit measures against the rect's present width.
    Fit(*value, raw);
    if (name) {
      ui::ApplyRect(*ui::RectTransform::Of(name->GetGameObject()),
                    RectSpec::Fill({kNameLeft, row->right + wanted + kNameValueGap, 0, 0}));
      Fit(*name, row->option->Name());
    }
    row->rawValue = std::move(raw);
    row->fitted = true;
  }
}

}  // namespace engine::debug
