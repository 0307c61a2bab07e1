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

}  // namespace
