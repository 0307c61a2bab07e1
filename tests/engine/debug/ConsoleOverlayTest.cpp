// The debug console overlay over the console model: F1 and three fingers open it, pages per
// category, rows in priority order, buttons and value editors driven by scripted taps.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/debug/ConsoleOverlay.h"
#include "engine/debug/DebugConsole.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSubsystem.h"
#include "support/TestEngine.h"

namespace {

using namespace engine;
using namespace engine::debug;
using Kind = Input::Scripted::Kind;

class Overlay : public ::testing::Test {
 protected:
  Overlay() {
    DebugConsole::Clear();
    overlay = engine->AddSubsystem(std::make_unique<ConsoleOverlay>(), -150);
    engine->AddSubsystem(std::make_unique<ui::UiSubsystem>(), -100);
    engine->Start();
  }
  ~Overlay() override {
    DebugConsole::Clear();
    ui::EventSystem::Reset();
  }
  void Feed(Kind kind, Vec2 at = {}, KeyCode key = KeyCode::None, int finger = 0) {
    Input::Script({Time::FrameCount() + 1, kind, finger, at, key});
  }
  // Taps the centre of a UI object (or of its child at the path).
  void TapOn(GameObject* object, const std::string& child = "") {
    ASSERT_NE(object, nullptr);
    GameObject* target = child.empty() ? object : object->FindChild(child);
    ASSERT_NE(target, nullptr);
    ui::Canvas::ForceUpdateCanvases();
    const auto rect = ui::RectTransform::Of(target)->LocalRect();
    const Vec2 at = ui::UiLocalToScreen(target).Apply(rect.Center());
    Feed(Kind::Down, at);
    engine->Step();
    Feed(Kind::Up, at);
    engine->Step();
  }
  sjtest::TestEngine engine;
  ConsoleOverlay* overlay = nullptr;
};

TEST_F(Overlay, F1AndThreeFingersOpenAndCloseItAndItCoversTheGame) {
  EXPECT_TRUE(DebugConsole::IsRunning());
  Feed(Kind::KeyDown, {}, KeyCode::F1);
  Feed(Kind::KeyUp, {}, KeyCode::F1);
  engine->Step();
  EXPECT_TRUE(overlay->IsVisible());
  EXPECT_TRUE(ui::EventSystem::IsPointerOverGameObject({540, 100}));
  Feed(Kind::KeyDown, {}, KeyCode::F1);
  engine->Step();
  EXPECT_FALSE(overlay->IsVisible());
  EXPECT_FALSE(ui::EventSystem::IsPointerOverGameObject({540, 100}));

  for (int finger = 0; finger < 3; ++finger)
    Feed(Kind::Down, {100.0f * finger, 500}, KeyCode::None, finger);
  engine->Step();
  EXPECT_TRUE(overlay->IsVisible());
  engine->Step();  // fingers held: no second toggle
  EXPECT_TRUE(overlay->IsVisible());
}

TEST_F(Overlay, PagesFollowCategoriesAndRowsTheirPriorities) {
  int pressed = 0;
  DebugConsole::AddOption(MakeButton(
      "Later", [&] { ++pressed; }, "Hoardly", 5));
  DebugConsole::AddOption(MakeValue<bool>(
      "Ready", [] { return true; }, {}, "Hoardly", -3));
  DebugConsole::AddOption(MakeButton(
      "Other", [] {}, "Adlumen", 0));
  overlay->Show();
  engine->Step();
  EXPECT_EQ(overlay->Pages(), (std::vector<std::string>{"Hoardly", "Adlumen"}));
  EXPECT_EQ(overlay->CurrentPage(), "Hoardly");
  GameObject* ready = overlay->RowObject("Ready");
  GameObject* later = overlay->RowObject("Later");
  ASSERT_TRUE(ready && later);
  EXPECT_GT(ready->GetTransform().LocalPosition().y, later->GetTransform().LocalPosition().y);
  EXPECT_EQ(overlay->RowObject("Other"), nullptr);

  TapOn(later);
  EXPECT_EQ(pressed, 1);
  // A row added to the model shows up on the next frame.
  DebugConsole::AddOption(MakeButton(
      "First", [] {}, "Hoardly", -10));
  engine->Step();
  ASSERT_NE(overlay->RowObject("First"), nullptr);

  // Another page through its tab.
  ui::Canvas::ForceUpdateCanvases();
  GameObject* tabs = GameObject::Find("Debug Console/Pages");
  TapOn(tabs ? tabs->FindChild("Page Adlumen") : nullptr);
  EXPECT_EQ(overlay->CurrentPage(), "Adlumen");
  EXPECT_NE(overlay->RowObject("Other"), nullptr);
}

TEST_F(Overlay, ValueRowsEditBoolsAndNumbersAndShowTheGetter) {
  bool vibrate = false;
  int32_t level = 4;
  float threshold = 0.5f;
  DebugConsole::AddOption(MakeValue<bool>(
      "Vibrate", [&] { return vibrate; }, [&](bool v) { vibrate = v; }, "Player", 0));
  DebugConsole::AddOption(MakeValue<int32_t>(
      "Level", [&] { return level; }, [&](int32_t v) { level = v; }, "Player", 1));
  DebugConsole::AddOption(MakeValue<float>(
      "ThresholdLimit", [&] { return threshold; }, [&](float v) { threshold = v; }, "Player", 2));
  DebugConsole::AddOption(MakeButton(
      "Explodes", [] { throw std::runtime_error("boom"); }, "Player", 3));
  overlay->Show();
  engine->Step();

  TapOn(overlay->RowObject("Vibrate"), "Switch/Background");
  EXPECT_TRUE(vibrate);
  TapOn(overlay->RowObject("Level"), "Plus");
  TapOn(overlay->RowObject("Level"), "Plus");
  TapOn(overlay->RowObject("Level"), "Minus");
  EXPECT_EQ(level, 5);
  TapOn(overlay->RowObject("ThresholdLimit"), "Minus");
  EXPECT_NEAR(threshold, 0.4f, 1e-5f);
  level = 42;
  engine->Step();
  auto* value = overlay->RowObject("Level")->FindChild("Value")->GetComponent<ui::Text>();
  EXPECT_EQ(value->text, "42");
  LogCapture capture;
  TapOn(overlay->RowObject("Explodes"));
  EXPECT_TRUE(capture.Contains(LogChannel::Exception, "boom"));
}

// The screen-space left and right edges of a UI object's rectangle.
std::pair<float, float> ScreenEdges(GameObject* object) {
  ui::Canvas::ForceUpdateCanvases();
  const auto rect = ui::RectTransform::Of(object)->LocalRect();
  const auto m = ui::UiLocalToScreen(object);
  return {m.Apply({rect.x, rect.y}).x, m.Apply({rect.x + rect.width, rect.y}).x};
}

// A label shows one line that fits its rectangle.
void ExpectFits(ui::Text* label) {
  ASSERT_NE(label, nullptr);
  EXPECT_FALSE(label->wrap);
  EXPECT_LE(label->PreferredSize().x, ui::RectTransform::Of(label->GetGameObject())->Size().x)
      << label->text;
}

bool ValidUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

TEST_F(Overlay, LongTabLabelsAndRowNamesAreCutShortInsteadOfRunningOverTheirNeighbours) {
  const std::string longPage = "DataUsageConsentManagerWithAVeryLongName";
  const std::string umlautPage = "ÄÖÜäöüÄÖÜäöüÄÖÜäöüÄÖÜäöü";
  const std::string longName = "IsConsentRequiredInThisLocationFromCmpAndThenSomeMoreWords";
  const std::string longValue = "CPXxRfAPXxRfAAfKABENB-CgAAAAAAAAAAYgAAAAAAAA.YAAAAAAAAAA";
  DebugConsole::AddOption(MakeValue<bool>(
      "Short", [] { return true; }, {}, "Vib", 0));
  DebugConsole::AddOption(MakeValue<std::string>(
      longName, [&] { return longValue; }, {}, longPage, 0));
  DebugConsole::AddOption(MakeValue<bool>(
      longName + "Switch", [] { return true; }, [](bool) {}, longPage, 1));
  DebugConsole::AddOption(MakeButton(
      longName + longName, [] {}, longPage, 2));
  DebugConsole::AddOption(MakeValue<std::string>(
      "CurrentArea", [] { return std::string("EuropeEconomicArea"); }, {}, longPage, 3));
  DebugConsole::AddOption(MakeValue<bool>(
      "X", [] { return true; }, {}, umlautPage, 0));
  overlay->Show();
  engine->Step();

  // Tabs: a short label stays whole; long ones end in "..." within their own tab.
  auto tabLabel = [&](const std::string& page) {
    GameObject* tab = overlay->TabObject(page);
    GameObject* label = tab ? tab->FindChild("Text") : nullptr;
    return label ? label->GetComponent<ui::Text>() : nullptr;
  };
  ASSERT_NE(tabLabel("Vib"), nullptr);
  EXPECT_EQ(tabLabel("Vib")->text, "Vib");
  for (const std::string& page : {longPage, umlautPage}) {
    ui::Text* label = tabLabel(page);
    ExpectFits(label);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->text.ends_with("...")) << label->text;
    EXPECT_TRUE(ValidUtf8(label->text)) << label->text;
    EXPECT_EQ(page.rfind(label->text.substr(0, label->text.size() - 3), 0), 0u);
  }

  overlay->ShowPage(longPage);
  engine->Step();
  // A value row: the name ends before the value begins, both cut to fit.
  GameObject* row = overlay->RowObject(longName);
  ASSERT_NE(row, nullptr);
  auto* name = row->FindChild("Name")->GetComponent<ui::Text>();
  auto* value = row->FindChild("Value")->GetComponent<ui::Text>();
  ExpectFits(name);
  ExpectFits(value);
  EXPECT_TRUE(name->text.ends_with("...")) << name->text;
  EXPECT_LE(ScreenEdges(name->GetGameObject()).second, ScreenEdges(value->GetGameObject()).first);
  // A short value is shown whole and the name gets the rest of the row.
  GameObject* area = overlay->RowObject("CurrentArea");
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->FindChild("Value")->GetComponent<ui::Text>()->text, "EuropeEconomicArea");
  EXPECT_EQ(area->FindChild("Name")->GetComponent<ui::Text>()->text, "CurrentArea");
  EXPECT_LE(ScreenEdges(area->FindChild("Name")).second,
            ScreenEdges(area->FindChild("Value")).first);
  // A switch row's name ends before the switch; a button's label fits the button.
  GameObject* switchRow = overlay->RowObject(longName + "Switch");
  ASSERT_NE(switchRow, nullptr);
  ExpectFits(switchRow->FindChild("Name")->GetComponent<ui::Text>());
  EXPECT_LE(ScreenEdges(switchRow->FindChild("Name")).second,
            ScreenEdges(switchRow->FindChild("Switch")).first);
  GameObject* button = overlay->RowObject(longName + longName);
  ASSERT_NE(button, nullptr);
  ExpectFits(button->FindChild("Text")->GetComponent<ui::Text>());
}

TEST_F(Overlay, AWindowOpenedFromTheConsoleDrawsAndTakesTapsInFrontOfIt) {
  Handle<GameObject> popup;
  DebugConsole::AddOption(MakeButton(
      "ShowPopup",
      [&] {
        // As the consent views do: a screen-space canvas of its own at a modest order.
        GameObject* canvas = ui::CreateCanvas("[Popup]", "Default", 900);
        ui::CreateButton(canvas, "OK", ui::RectSpec::At({0, 0}, {600, 400}), "OK");
        popup = canvas;
      },
      "Page", 0));
  overlay->Show();
  engine->Step();
  TapOn(overlay->RowObject("ShowPopup"));
  engine->Step();
  ASSERT_NE(popup.Get(), nullptr);
  auto roots = ui::Canvas::RootCanvasesInDrawOrder();
  ASSERT_GE(roots.size(), 2u);
  EXPECT_EQ(roots.back()->GetGameObject(), popup.Get());
  EXPECT_EQ(roots[roots.size() - 2]->GetGameObject()->Name(), "Debug Console");
  // A tap in the middle of the screen lands on the pop-up, not on the console behind it.
  GameObject* ok = popup->FindChild("OK");
  ui::Canvas::ForceUpdateCanvases();
  const Vec2 centre =
      ui::UiLocalToScreen(ok).Apply(ui::RectTransform::Of(ok)->LocalRect().Center());
  auto hits = ui::EventSystem::RaycastAll(centre);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(ui::Canvas::RootOf(hits.front().gameObject.Get())->GetGameObject(), popup.Get());

  // The back key belongs to the window in front: the console stays open for it.
  Feed(Kind::KeyDown, {}, KeyCode::Escape);
  Feed(Kind::KeyUp, {}, KeyCode::Escape);
  engine->Step();
  EXPECT_TRUE(overlay->IsVisible());

  // Once the window is gone the console is back on top of everything.
  GameObject::Destroy(popup.Get());
  engine->Step();
  engine->Step();
  roots = ui::Canvas::RootCanvasesInDrawOrder();
  ASSERT_FALSE(roots.empty());
  EXPECT_EQ(roots.back()->GetGameObject()->Name(), "Debug Console");
  EXPECT_TRUE(roots.back()->IsOverlay());
  EXPECT_TRUE(overlay->IsVisible());
}

// Notes whether the back key went down in each Update, as the game's back-key handling reads it.
class BackKeyProbe : public Cloneable<BackKeyProbe> {
 public:
  std::vector<uint64_t>* seen = nullptr;
  void Update() override {
    if (Input::BackKeyDown()) seen->push_back(Time::FrameCount());
  }
};

TEST_F(Overlay, EscapeClosesTheConsoleAndOnlyTheNextOneReachesTheGame) {
  std::vector<uint64_t> seen;
  GameObject::Create("Probe")->AddComponent<BackKeyProbe>()->seen = &seen;
  overlay->Show();
  engine->Step();
  Feed(Kind::KeyDown, {}, KeyCode::Escape);
  Feed(Kind::KeyUp, {}, KeyCode::Escape);
  engine->Step();
  EXPECT_FALSE(overlay->IsVisible());
  EXPECT_TRUE(seen.empty()) << "the game saw the Escape that closed the console";
  engine->Step();
  Feed(Kind::KeyDown, {}, KeyCode::Escape);
  engine->Step();
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_FALSE(overlay->IsVisible());
}

}  // namespace
