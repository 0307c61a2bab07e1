// The UI's ray cast (order, groups, masks), pointer routing to controls, and the value events
// of sliders, toggles and dropdowns, driven through scripted input in the deterministic clock.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSubsystem.h"
#include "support/TestEngine.h"

namespace {

using namespace engine;
using namespace engine::ui;

// The expected points assume a screen of 1080 by 1920 with y pointing up, so a centred element at
// {0, 0} has its middle at {540, 960}.
class Ui : public ::testing::Test {
 protected:
  Ui() {
    engine->AddSubsystem(std::make_unique<UiSubsystem>());
    engine->Start();
  }
  // EventSystem is reached through static calls, so its state would carry over into the next test.
  // This body runs before the engine member is destroyed, so the reset happens while the engine
  // still exists.
  ~Ui() override { EventSystem::Reset(); }

  // Keeps the order of the hits, so comparing with a list checks the sorting as well as the
  // membership.
  std::vector<std::string> NamesAt(Vec2 point) {
    std::vector<std::string> names;
    for (const RaycastResult& hit : EventSystem::RaycastAll(point)) {
      names.push_back(hit.gameObject->Name());
    }
    return names;
  }
  // Feeds one pointer event at the start of the next frame and runs that frame.
  void Frame(Input::Scripted::Kind kind, Vec2 at) {
    // The stamp is the number of the frame Step is about to run, so it has to be taken before the
    // step.
    Input::Script({Time::FrameCount() + 1, kind, 0, at, KeyCode::None});
    engine->Step();
  }
  // A press and a release at the points in consecutive frames.
  void Tap(Vec2 down, Vec2 up) {
    Frame(Input::Scripted::Kind::Down, down);
    Frame(Input::Scripted::Kind::Up, up);
  }
  void Drag(Vec2 from, Vec2 to) {
    Frame(Input::Scripted::Kind::Down, from);
    Frame(Input::Scripted::Kind::Move, to);
    Frame(Input::Scripted::Kind::Up, to);
  }
  sjtest::TestEngine engine;
};

TEST_F(Ui, RaycastListsEveryElementUnderThePointNearestFirst) {
  GameObject* back = CreateCanvas("Back", "Default", 0);
  Image* panel = CreateImage(back, "Panel", RectSpec::Fill(), Color::Gray());
  CreateImage(panel->GetGameObject(), "Card", RectSpec::At({0, 0}, {400, 400}));
  CreateImage(panel->GetGameObject(), "Elsewhere", RectSpec::At({0, 700}, {100, 100}));
  GameObject* front = CreateCanvas("Front", "Default", 5);
  CreateImage(front, "Popup", RectSpec::At({0, 0}, {200, 200}));
  // A later canvas in the hierarchy but with a lower order is still behind.
  GameObject* low = CreateCanvas("Low", "Default", -1);
  CreateImage(low, "Under", RectSpec::At({0, 0}, {200, 200}));
  Canvas::ForceUpdateCanvases();

  // Popup spans x 440 to 640, Card 340 to 740 and Panel the whole canvas. Canvas order decides
  // first (5, 0, -1), and within Back the child Card comes before its parent Panel. Elsewhere
  // starts at y 1610 and is missed.
  EXPECT_EQ(NamesAt({540, 960}), (std::vector<std::string>{"Popup", "Card", "Panel", "Under"}));
  // x 690 lies beyond Popup and Under, which end at 640, but still inside Card.
  EXPECT_EQ(NamesAt({540 + 150, 960}), (std::vector<std::string>{"Card", "Panel"}));
  EXPECT_EQ(EventSystem::RaycastAll({540, 960}).front().depth, 0);
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject({10, 10}));
  panel->GetGameObject()->SetActive(false);
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject({10, 10}));
}

TEST_F(Ui, GroupsThatBlockNothingTargetsOffAndMasksKeepElementsOutOfTheCast) {
  GameObject* canvas = CreateCanvas("Canvas");
  Image* ghost = CreateImage(canvas, "Ghost", RectSpec::At({0, 0}, {300, 300}));
  // The group also covers children, so GhostChild drops out without a setting of its own.
  ghost->GetGameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  CreateImage(ghost->GetGameObject(), "GhostChild", RectSpec::Fill());
  CreateImage(canvas, "Label", RectSpec::At({0, 0}, {300, 300}))->raycastTarget = false;
  RectTransform* window = CreateRect(canvas, "Window", RectSpec::At({0, -500}, {200, 200}));
  // Window has no image, so it is not a hit itself; its mask only limits its child. It spans x 440
  // to 640, while Row runs from 240 to 840.
  window->GetGameObject()->AddComponent<RectMask2D>();
  CreateImage(window->GetGameObject(), "Row", RectSpec::At({0, 0}, {600, 50}));
  Canvas::ForceUpdateCanvases();

  EXPECT_TRUE(NamesAt({540, 960}).empty());
  EXPECT_EQ(NamesAt({540, 460}), (std::vector<std::string>{"Row"}));
  EXPECT_TRUE(NamesAt({540 + 250, 460}).empty());  // the row sticks out of its mask there
}

TEST_F(Ui, AButtonClicksOnPressAndReleaseOverItOnlyWhileInteractable) {
  GameObject* canvas = CreateCanvas("Canvas");
  Button* button = CreateButton(canvas, "Play", RectSpec::At({0, 0}, {400, 150}), "Play");
  int clicks = 0;
  button->onClick.Subscribe([&] { ++clicks; });

  // The button covers x 340 to 740 and y 885 to 1035, so both points are inside although they
  // differ.
  Tap({540, 960}, {560, 970});
  EXPECT_EQ(clicks, 1);
  Tap({540, 960}, {100, 100});  // released elsewhere
  EXPECT_EQ(clicks, 1);
  button->interactable = false;
  Tap({540, 960}, {540, 960});
  EXPECT_EQ(clicks, 1);
  // The button's own flag goes back on first, so that only the group above it can stop the next
  // click.
  button->interactable = true;
  canvas->AddComponent<CanvasGroup>()->interactable = false;
  Tap({540, 960}, {540, 960});
  EXPECT_EQ(clicks, 1);
  canvas->GetComponent<CanvasGroup>()->interactable = true;
  Tap({540, 960}, {540, 960});
  EXPECT_EQ(clicks, 2);
}

TEST_F(Ui, PressedButtonsShowThePressedTintAndDisabledOnesTheDisabledTint) {
  GameObject* canvas = CreateCanvas("Canvas");
  Button* button = CreateButton(canvas, "B", RectSpec::At({0, 0}, {400, 150}), "B");
  auto* image = button->GetComponent<Image>();
  Frame(Input::Scripted::Kind::Down, {540, 960});
  EXPECT_EQ(image->StateTint(), button->colors.pressedColor);
  // The tint returns to normal although the pointer is still at the button's centre.
  Frame(Input::Scripted::Kind::Up, {540, 960});
  EXPECT_EQ(image->StateTint(), button->colors.normalColor);
  button->interactable = false;
  engine->Step();
  EXPECT_EQ(image->StateTint(), button->colors.disabledColor);
}

TEST_F(Ui, SliderRaisesChangedForEveryNewValueFromCodeOrPointer) {
  GameObject* canvas = CreateCanvas("Canvas");
  Slider* slider = CreateSlider(canvas, "Answer", RectSpec::At({0, 0}, {800, 80}), 0, 1, 0.5f);
  std::vector<float> seen;
  slider->onValueChanged.Subscribe([&](float v) { seen.push_back(v); });

  slider->SetValue(0.75f);
  slider->SetValue(0.75f);  // unchanged: no event
  slider->SetValueWithoutNotify(0.2f);
  slider->SetValue(7.0f);  // clamped to the maximum
  EXPECT_EQ(seen, (std::vector<float>{0.75f, 1.0f}));
  EXPECT_FLOAT_EQ(slider->Value(), 1.0f);

  // The handle slides over the slider's width less half a handle at each end.
  seen.clear();
  // The slider spans x 140 to 940 and the handle is 80 wide, so its centre travels from 180 to
  // 900. A press at 540 gives (540 - 180) / 720 = 0.5, and the move to 360 gives 0.25.
  const float left = 540 - 400 + 40, width = 800 - 80;
  Drag({left + width * 0.5f, 960}, {left + width * 0.25f, 960});
  // The press alone already sets the value, from 1 to 0.5, and the move adds the second event. The
  // release at the same point adds none.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NEAR(seen[0], 0.5f, 0.01f);
  EXPECT_NEAR(seen[1], 0.25f, 0.01f);
  // The fill follows the value.
  EXPECT_NEAR(slider->fillRect->anchorMax.x, 0.25f, 0.01f);

  slider->SetWholeNumbers(true);
  // The maximum is raised before the value is set, since 3.6 would otherwise be clamped to 1
  // instead of rounded to 4.
  slider->SetMaxValue(10);
  slider->SetValue(3.6f);
  EXPECT_FLOAT_EQ(slider->Value(), 4.0f);
}

TEST_F(Ui, TogglesFlipOnClickAndAGroupKeepsOneOn) {
  GameObject* canvas = CreateCanvas("Canvas");
  auto* group = canvas->AddComponent<ToggleGroup>();
  Toggle* a = CreateToggle(canvas, "A", RectSpec::At({0, 200}, {400, 80}), "A", true);
  Toggle* b = CreateToggle(canvas, "B", RectSpec::At({0, 0}, {400, 80}), "B", false);
  // A is on and B off when they join, so the group starts with one toggle on. Subscribing
  // afterwards keeps the joining out of the event list.
  a->SetGroup(group);
  b->SetGroup(group);
  std::vector<std::string> events;
  a->onValueChanged.Subscribe(
      [&](bool on) { events.push_back(std::string("a") + (on ? "1" : "0")); });
  b->onValueChanged.Subscribe(
      [&](bool on) { events.push_back(std::string("b") + (on ? "1" : "0")); });

  Tap({540 - 150, 960}, {540 - 150, 960});  // B's box
  EXPECT_TRUE(b->IsOn());
  EXPECT_FALSE(a->IsOn());
  // The toggle switched off reports before the one switched on.
  EXPECT_EQ(events, (std::vector<std::string>{"a0", "b1"}));
  b->Click();  // the last one on stays on
  EXPECT_TRUE(b->IsOn());
  EXPECT_FALSE(b->graphic->Enabled() == false);
  EXPECT_FALSE(a->graphic->Enabled());
}

TEST_F(Ui, DropdownOpensItsListAndAnOptionSetsTheValue) {
  GameObject* canvas = CreateCanvas("Canvas");
  Dropdown* dropdown = CreateDropdown(canvas, "Language", RectSpec::At({0, 0}, {500, 100}),
                                      {"English", "Deutsch", "Türkçe"});
  std::vector<int> seen;
  dropdown->onValueChanged.Subscribe([&](int v) { seen.push_back(v); });
  EXPECT_EQ(dropdown->captionText->text, "English");

  Tap({540, 960}, {540, 960});
  ASSERT_TRUE(dropdown->IsExpanded());
  // The dropdown's lower edge is at 910. With rows as high as the dropdown itself, 100, row 0 ends
  // at 810 and 760 is the middle of row 1, counting from 0.
  Tap({540, 960 - 50 - 150}, {540, 960 - 50 - 150});  // the list opens below: row 1 of 3
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(dropdown->Value(), 1);
  EXPECT_EQ(dropdown->captionText->text, "Deutsch");
  // With three options 9 becomes index 2, a change from 1, so this call does raise an event.
  dropdown->SetValue(9);  // clamped to the last option
  dropdown->SetValue(2);  // already there: no event
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST_F(Ui, AScrollViewStacksRowsAndScrollsWithinItsContent) {
  GameObject* canvas = CreateCanvas("Canvas");
  ScrollRect* scroll = CreateScrollView(canvas, "List", RectSpec::At({0, 0}, {600, 500}), 0);
  for (int i = 0; i < 10; ++i) {
    CreateButton(scroll->content->GetGameObject(), "Row" + std::to_string(i),
                 RectSpec::At({0, 0}, {600, 100}), "Row " + std::to_string(i));
  }
  Canvas::ForceUpdateCanvases();
  // Ten rows of 100 with no gaps. The view is 500 high, which leaves 500 units to scroll.
  EXPECT_FLOAT_EQ(scroll->content->Size().y, 1000.0f);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f);  // at the top
  // The view spans y 710 to 1210, so at the top Row0 covers 1110 to 1210 and 1160 is its middle.
  EXPECT_EQ(NamesAt({540, 960 + 200}).front(), "Row0");

  scroll->SetVerticalNormalizedPosition(0.0f);
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(NamesAt({540, 960 - 200}).front(), "Row9");
  // A drag upwards past the end stays clamped at the bottom, and no row gets a click.
  int clicks = 0;
  for (int i = 0; i < 10; ++i) {
    scroll->content->GetGameObject()->Child(i)->GetComponent<Button>()->onClick.Subscribe(
        [&] { ++clicks; });
  }
  // With inertia the content could glide on after a release, and the exact positions below would
  // not hold.
  scroll->inertia = false;
  scroll->SetVerticalNormalizedPosition(0.5f);
  Drag({540, 900}, {540, 1100});
  // Dragging up by 200 of the 500 scrollable units lowers the position by 0.4, to 0.1. The content
  // moves along with the pointer, so press and release are both over Row5; it is the drag that
  // keeps this from being a click.
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.5f - 200.0f / 500.0f, 1e-3f);
  // Another 600 units from 0.1 would end at -1.1, so this drag needs the clamp.
  Drag({540, 900}, {540, 1500});
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-4f);
  EXPECT_EQ(clicks, 0);

  // With inertia a flick glides on after the release, slows down and comes to rest.
  scroll->inertia = true;
  scroll->SetVerticalNormalizedPosition(1.0f);
  Drag({540, 900}, {540, 960});
  const float released = scroll->VerticalNormalizedPosition();
  for (int i = 0; i < 10; ++i) engine->Step();
  const float gliding = scroll->VerticalNormalizedPosition();
  EXPECT_LT(gliding, released);
  for (int i = 0; i < 600; ++i) engine->Step();
  const float rest = scroll->VerticalNormalizedPosition();
  engine->Step();
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), rest);
  EXPECT_GE(rest, 0.0f);
}

TEST_F(Ui, RectTransformsAnchorToTheirParentAndKeepThePivotAtTheAnchoredPosition) {
  GameObject* canvas = CreateCanvas("Canvas");
  // Anchor and pivot are both the top-left, {0, 1}, so the offset reads as 20 to the right and 30
  // down.
  RectTransform* corner = CreateRect(canvas, "Corner", RectSpec::At({20, -30}, {100, 50}, {0, 1}));
  EXPECT_EQ(corner->AnchoredPosition(), Vec2(20, -30));
  // Top-left corner of the screen, pivot at the element's top-left.
  const auto toScreen = UiLocalToScreen(corner->GetGameObject());
  const Vec2 topLeft = toScreen.Apply({corner->LocalRect().x, corner->LocalRect().Top()});
  EXPECT_NEAR(topLeft.x, 20, 1e-3);
  EXPECT_NEAR(topLeft.y, 1920 - 30, 1e-3);
  RectTransform* band = CreateRect(canvas, "Band", RectSpec::TopBand(100, 200, 40));
  // The canvas is 1080 wide with a margin of 40 on either side, which leaves 1000. Starting 100
  // below the top, the band covers y 1620 to 1820 and x 40 to 1040.
  EXPECT_EQ(band->Size(), Vec2(1000, 200));
  EXPECT_TRUE(RectContainsScreenPoint(band->GetGameObject(), {540, 1920 - 150}));
  EXPECT_FALSE(RectContainsScreenPoint(band->GetGameObject(), {20, 1920 - 150}));
  // Moving the transform moves the anchored position with it.
  band->GetTransform().SetLocalPosition(band->GetTransform().LocalPosition() + Vec2(5, 0));
  EXPECT_EQ(band->AnchoredPosition(), Vec2(5, -100));
  // A child tied to the right edge follows its parent's width once the layout runs.
  RectTransform* edge =
      CreateRect(band->GetGameObject(), "Edge", RectSpec::At({-10, 0}, {50, 50}, {1, 0.5f}));
  // The band shrinks from 1000 to 800 around its centre, so its right edge is at local x 400 and
  // the child at 390. The anchored position is relative to that edge and stays the same.
  band->sizeDelta.x -= 200;
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(edge->AnchoredPosition(), Vec2(-10, 0));
  EXPECT_NEAR(edge->GetTransform().LocalPosition().x, 400 - 10, 1e-3);
}

TEST_F(Ui, RichTextLinksAreFoundUnderThePointer) {
  GameObject* canvas = CreateCanvas("Canvas");
  Text* text = CreateText(canvas, "Consent", RectSpec::At({0, 0}, {1000, 300}),
                          "Read the <link=\"privacy\"><color=#00C000><b>Privacy Policy</b></color>"
                          "</link> and the <link=\"terms\">Terms</link>.",
                          40, Color::Black(), TextAnchor::MiddleLeft);
  EXPECT_EQ(text->PlainText(), "Read the Privacy Policy and the Terms.");
  const auto pieces = text->LayoutRich(text->GetRectTransform()->LocalRect());
  std::string found;
  // The point of a link depends on the text layout, so it is taken from the laid-out piece and
  // mapped to the screen. If no piece carries the link, found stays empty and the check fails.
  for (const auto& piece : pieces) {
    if (piece.link == "terms") {
      found = text->FindLinkAt(UiLocalToScreen(text->GetGameObject()).Apply(piece.box.Center()));
    }
  }
  EXPECT_EQ(found, "terms");
  // x 50 is 10 inside the text's left edge, on plain words, where the answer is an empty string.
  EXPECT_EQ(text->FindLinkAt({540 - 490, 960}), "");  // "Read"
}

}  // namespace
