// The small screen components: the scroll limit, the companion-object switch, the checkbox and
// its single- and multiple-choice group, the "Settings" layer, the network check and the hell
// and heaven switch.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/app/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/screens/GeneralUtility.h"
#include "game/screens/HellHeavenAB.h"
#include "game/screens/ScrollLimit.h"
#include "game/screens/ShineAnimationButton.h"
#include "game/screens/SmallComponents.h"
#include "game/screens/ToggleController.h"
#include "support/TestEngine.h"

namespace {

namespace ui = engine::ui;
using engine::GameObject;

// The tests here need an engine but no judging screen, so the components are built one at a time
// on plain objects, and frames are run where a component needs them to take effect.
class SmallComponents : public ::testing::Test {
 protected:
  SmallComponents() { engine->Start(); }

  // A checkbox with a label, checked as given, made inactive so its state is set before it wakes.
  ToggleController* MakeToggle(GameObject* parent, const std::string& text, bool checked) {
    GameObject* object = GameObject::Create(text, parent);
    object->SetActive(false);
    auto* toggle = object->AddComponent<ToggleController>();
    toggle->foreground = ui::CreateImage(object, "Check", ui::RectSpec::At({0, 0}, {10, 10}));
    toggle->toggleButton =
        ui::CreateButton(object, "Button", ui::RectSpec::At({0, 0}, {10, 10}), "");
    toggle->toggleText = ui::CreateText(object, "Label", ui::RectSpec::At({0, 0}, {10, 10}), text);
    toggle->isChecked = checked;
    return toggle;
  }
  MultipleChoiceSelectionController* MakeGroup(std::vector<bool> checked, bool multiple) {
    GameObject* root = ui::CreateCanvas("Choices");
    // The root stays inactive while the group is filled. A toggle activated below still sleeps
    // under it, and switching the root on at the end wakes the group with its full list and
    // settings.
    root->SetActive(false);
    auto* group = root->AddComponent<MultipleChoiceSelectionController>();
    group->allowMultipleSelection = multiple;
    for (size_t i = 0; i < checked.size(); ++i) {
      // Labels run A, B, C by index, which is what ActiveSelection returns in the tests.
      ToggleController* t = MakeToggle(root, std::string(1, char('A' + i)), checked[i]);
      t->GetGameObject()->SetActive(true);
      group->toggles.push_back(t);
    }
    root->SetActive(true);
    // One frame lets the components finish their start-up before a test clicks or reads them.
    engine->RunFrames(1);
    return group;
  }
  static void Click(MultipleChoiceSelectionController* g, int i) {
    g->toggles[i]->toggleButton->Click();
  }

  sjtest::TestEngine engine;
};

TEST_F(SmallComponents, TheScrollLimitKeepsTheViewBetweenZeroAndItsUpperLimit) {
  // The limit is a plain calculation, so the component is used without a game object. Values
  // inside the range, and the upper limit itself, pass through unchanged: 0.9 becomes 0.8 and -0.1
  // becomes 0, but 0.03 stays.
  ScrollLimit limit;
  limit.upperScrollLimit = 0.8f;
  struct Case {
    float in, out;
  } cases[] = {{0.9f, 0.8f}, {-0.1f, 0.f}, {0.03f, 0.03f}, {0.5f, 0.5f}, {0.8f, 0.8f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(limit.Limit(c.in), c.out) << c.in;
}

TEST_F(SmallComponents, ASingleChoiceGroupKeepsTheFirstCheckedAndAClickMovesTheChoice) {
  // Two boxes start checked, and the group keeps index 1 and clears index 3.
  auto* group = MakeGroup({false, true, false, true}, false);
  EXPECT_EQ(group->ActiveIndexList(), (std::vector<bool>{false, true, false, false}));
  std::vector<std::vector<bool>> changes;
  // Subscribing after the set-up leaves out what the group did while waking, so the two entries in
  // changes belong to the two clicks.
  group->OnSelectionChanged.Subscribe([&](std::vector<bool> v) { changes.push_back(v); });
  Click(group, 2);
  EXPECT_EQ(group->ActiveSelectionIfSingleChoice(), 2);
  EXPECT_EQ(group->ActiveSelection(), "C");
  Click(group, 2);  // the checked one: none is left
  // With nothing checked the index is -1 and the text is empty, so callers must expect both.
  EXPECT_EQ(group->ActiveSelectionIfSingleChoice(), -1);
  EXPECT_EQ(group->ActiveSelection(), "");
  EXPECT_EQ(changes.size(), 2u);
  EXPECT_FALSE(group->toggles[2]->foreground->GetGameObject()->ActiveSelf());
}

TEST_F(SmallComponents, AMultipleChoiceGroupJoinsTheCheckedTextsWithoutATrailingComma) {
  auto* group = MakeGroup({true, false, true}, true);
  EXPECT_EQ(group->ActiveSelection(), "A,C");
  // B is clicked last but comes out in the middle: the texts are joined in the order of the
  // toggles, not of the clicks.
  Click(group, 1);
  EXPECT_EQ(group->ActiveSelection(), "A,B,C");
}

TEST_F(SmallComponents, TheCompanionFollowsTheSwitchAndTheLayerChangeMovesTheCanvas) {
  GameObject* companion = GameObject::Create("Companion");
  GameObject* holder = GameObject::Create("Holder");
  // The holder is off while its companion is assigned, and the companion is switched off by hand,
  // so its later activation can come from nothing but the holder being enabled.
  holder->SetActive(false);
  holder->AddComponent<SpriteController>()->spriteObject = companion->GetHandle();
  companion->SetActive(false);
  holder->SetActive(true);
  EXPECT_TRUE(companion->ActiveSelf());
  holder->SetActive(false);
  EXPECT_FALSE(companion->ActiveSelf());

  GameObject* canvas = ui::CreateCanvas("Panel");
  canvas->AddComponent<LayerChange>();
  // The layer name is read after a frame, once the component has had its turn to move the canvas.
  engine->RunFrames(1);
  EXPECT_EQ(canvas->GetComponent<ui::Canvas>()->SortingLayerName(), "Settings");
}

TEST_F(SmallComponents, TheShineSweepsEveryTwoSecondsUntilItIsStoppedWhereItStands) {
  GameObject* button = GameObject::Create("Button");
  GameObject* shine = GameObject::Create("Shine", button);
  auto* sweep = button->AddComponent<ShineAnimationButton>();
  sweep->shineImage = shine->GetHandle();
  // The curve rises evenly from 0 to 1 over a 2 s sweep of 200 units, so 1 s gives 100. After 2.5
  // s the second sweep is 0.5 s old and gives 50. The tolerance of 5 covers a few frames at about
  // 1.7 units a frame.
  sweep->moveRightLeftCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  sweep->ShineAnimation(200);
  engine->RunSeconds(1.0);
  EXPECT_NEAR(shine->GetTransform().LocalPosition().x, 100, 5);
  engine->RunSeconds(1.5);  // past 2 s the sweep begins again
  EXPECT_NEAR(shine->GetTransform().LocalPosition().x, 50, 5);
  sweep->AnimationStop();
  const float stoppedAt = shine->GetTransform().LocalPosition().x;
  // Stopping leaves the shine where it is instead of sending it back to the start; the margin of 2
  // units allows for a last frame's step.
  engine->RunSeconds(0.5);
  EXPECT_NEAR(shine->GetTransform().LocalPosition().x, stoppedAt, 2);
}

TEST_F(SmallComponents, TheNetworkCheckAsksTheDeviceOnceAndLogsWhenOffline) {
  std::vector<std::string> lines;
  // The sink writes into a local vector by reference, so it has to be removed before this test
  // ends.
  const int sink =
      engine::Log::AddSink([&](const engine::LogRecord& r) { lines.push_back(r.text); });
  engine::Application::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
  EXPECT_FALSE(CustomUtility::GeneralUtility::CheckInternetConnection());
  engine::Application::SetReachabilityOverride(
      engine::NetworkReachability::ReachableViaCarrierDataNetwork);
  EXPECT_TRUE(CustomUtility::GeneralUtility::CheckInternetConnection());
  engine::Application::SetReachabilityOverride(std::nullopt);

  // No frame is run before the sink is removed, so the component must write its line while it is
  // being added.
  GameObject::Create("HellHeavenAB")->AddComponent<CustomUtility::HellHeavenAB>();
  engine::Log::RemoveSink(sink);
  // Two checks were made but one line is expected: the offline check logs and the online one stays
  // silent.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Error. Check internet connection!"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "HeavenHellRemoved: False"), 1);
  EXPECT_FALSE(CustomUtility::HellHeavenAB::HeavenHellRemoved);
}

}  // namespace
