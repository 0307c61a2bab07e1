/*
 * Builds the judging screen as two canvases: a backdrop for the hall and, in front of it, the
 * interactive canvas. Build creates the interactive canvas switched off, adds UIManager and
 * UpPart, lets BuildTopBar fill the bar and then makes the panels in turn, handing their parts to
 * UIManager, ClaimMeter and the connection components. The click handlers of the next and rank-up
 * buttons follow, and only then is the canvas switched on. That order matters, because the
 * components wake with whatever their fields hold at that moment.
 */
#include "game/screens/JudgingCanvasBuilder.h"

#include <string>

#include "engine/anim/AnimationCurve.h"
#include "engine/localization/Localize.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/progression/ClaimMeter.h"
#include "game/screens/ConnectionViews.h"
#include "game/screens/ShineAnimationButton.h"
#include "game/screens/UIManager.h"
#include "game/screens/UpPart.h"

namespace {

namespace ui = engine::ui;
using engine::AnimationCurve;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

// The screens' palette: dark text on light panels, light text on dark ones.
constexpr Color kInk = Color::Hex(0x2b2238);
constexpr Color kPaper = Color::Hex(0xf6ecd2);
constexpr Color kNight = Color::Hex(0x2d2a4a);
constexpr Color kGold = Color::Hex(0xf2c230);
// The two sides keep their colours wherever they appear: the ends of the answer bar and the points
// panel both use this pair.
constexpr Color kSin = Color::Hex(0xc0392b);
constexpr Color kFavour = Color::Hex(0x2e86c1);

// Gives the object that children are parented to. The component must not be null, as it is used
// without a check.
GameObject* Obj(engine::Component* component) {
  return component->GetGameObject();
}

// Creates a text and, when a term is given, adds a Localize component that carries it. Without a
// term the text stays as passed, as with the level numbers and "x3".
ui::Text* Label(GameObject* parent, const std::string& name, const ui::RectSpec& spec,
                const std::string& text, float size, Color color, const std::string& term = {}) {
  ui::Text* label = ui::CreateText(parent, name, spec, text, size, color);
  // Keeps text out of hit testing, so a tap on a label goes to what lies under it.
  label->raycastTarget = false;
  if (!term.empty())
    label->GetGameObject()->AddComponent<engine::localization::Localize>()->SetTerm(term);
  return label;
}

// CreateButton makes the text itself, so it is looked up among the children to set its size and
// term. If none is found, the button is still returned, just without localization.
ui::Button* LocalizedButton(GameObject* parent, const std::string& name, const ui::RectSpec& spec,
                            const std::string& text, const std::string& term, Color color) {
  ui::Button* button = ui::CreateButton(parent, name, spec, text, color, Color::White());
  if (auto* label = button->GetGameObject()->GetComponentInChildren<ui::Text>(true)) {
    label->fontSize = 46;
    label->bold = true;
    label->GetGameObject()->AddComponent<engine::localization::Localize>()->SetTerm(term);
  }
  return button;
}

// A pulse between 1 and 1.15 over a second, repeated (the hints' scale).
AnimationCurve PulseCurve() {
  AnimationCurve curve({{0.f, 1.f}, {0.5f, 1.15f}, {1.f, 1.f}});
  // The first and last keys are both 1, so the loop joins without a jump: time 1.25 reads the same
  // value as 0.25.
  curve.postWrapMode = engine::WrapMode::Loop;
  return curve;
}

// Builds the bar and stores its changing parts in UpPart's fields at the end. It must run while
// the canvas is inactive, so that UpPart wakes with them set. The uiManager field is left for
// Build to assign.
void BuildTopBar(GameObject* canvas, UpPart* bar) {
  ui::Image* top = ui::CreateImage(canvas, "UpPart", ui::RectSpec::TopBand(0, 250), kNight);
  GameObject* t = Obj(top);

  ui::Image* clouds = ui::CreateImage(t, "Clouds", ui::RectSpec::At({40, -25}, {200, 200}, {0, 1}),
                                      Color::Hex(0xdfe9f5));
  // Anchor and pivot are both the top-left corner, so {40, -25} puts that corner of the clouds 40
  // right of and 25 below the bar's own corner.
  clouds->GetRectTransform()->pivot = {0, 1};
  ui::Image* angel = ui::CreateImage(Obj(clouds), "AngelImage",
                                     ui::RectSpec::Fill({20, 20, 20, 40}), Color::Hex(0xffffff));
  angel->label = "Angel";
  GameObject* animated =
      ui::CreateRect(Obj(clouds), "AngelAnimation", ui::RectSpec::Fill())->GetGameObject();
  // Halo and body hang under one parent, so the single angelAnimation handle covers the whole
  // figure.
  ui::Image* halo = ui::CreateImage(animated, "Halo", ui::RectSpec::At({0, 60}, {110, 26}), kGold);
  halo->raycastTarget = false;
  ui::Image* body =
      ui::CreateImage(animated, "Body", ui::RectSpec::At({0, -10}, {100, 110}), Color::White());
  body->raycastTarget = false;
  ui::Text* name =
      Label(Obj(clouds), "AngelName", ui::RectSpec::At({0, -78}, {200, 40}), "Angel", 30, kInk);

  // The five levels of the group: a fill bar behind five numbered circles and the fifth head.
  GameObject* strip =
      ui::CreateRect(t, "LevelBar", ui::RectSpec::At({20, -20}, {560, 130}))->GetGameObject();
  // Centred at -40 and 440 wide, the track runs from -260 to 180, the centres of the first and
  // fifth circles.
  ui::Image* track =
      ui::CreateImage(strip, "Track", ui::RectSpec::At({-40, 0}, {440, 22}), Color::Hex(0x5a5680));
  ui::Image* fill = ui::CreateImage(Obj(track), "LevelFillBar", ui::RectSpec::Fill(), kGold);
  // A filled image shows only the share set by its fill amount: 0.5 would end the bar at -40, the
  // centre of the third circle.
  fill->type = ui::ImageType::Filled;
  fill->fillMethod = ui::FillMethod::Horizontal;
  fill->SetFillAmount(0.f);
  for (int i = 0; i < 5; ++i) {
    // The circles stand 110 apart: i = 0 gives -260, i = 2 gives -40 and i = 4 gives 180. A change
    // here needs the track's position and width changed with it.
    const float x = -260.f + i * 110.f;
    ui::Image* dot =
        ui::CreateImage(strip, "Level" + std::to_string(i + 1),
                        ui::RectSpec::At({x, 0}, {i == 4 ? 110.f : 80.f, i == 4 ? 110.f : 80.f}),
                        i == 4 ? Color::White() : Color::Hex(0xe8e4f7));
    // The fifth place is a larger head without a number on it. Its number goes on the strip, 75
    // below the centre line, but still lands in levelNumbers[4], so the array covers all five
    // levels in order.
    if (i == 4) {
      dot->label = "";
      bar->fifthLevelHead = dot;
      ui::Text* mark =
          Label(Obj(dot), "QuestionMark", ui::RectSpec::Fill(), "?", 64, Color::White());
      mark->bold = true;
      Obj(mark)->SetActive(false);
      bar->questionMark = mark;
      bar->levelNumbers[i] =
          Label(strip, "Number5", ui::RectSpec::At({x, -75}, {110, 40}), "5", 30, Color::White());
    } else {
      bar->levelNumbers[i] =
          Label(Obj(dot), "Number", ui::RectSpec::Fill(), std::to_string(i + 1), 38, kInk);
    }
  }

  ui::Image* counter = ui::CreateImage(
      t, "GoldCounter", ui::RectSpec::At({-30, -70}, {250, 100}, {1, 1}), Color::White());
  // The same corner rule on the right side: the counter's top-right corner sits 30 in from the
  // edge and 70 down.
  counter->GetRectTransform()->pivot = {1, 1};
  ui::Image* coinIcon =
      ui::CreateImage(Obj(counter), "CoinIcon", ui::RectSpec::At({-85, 0}, {64, 64}), kGold);
  coinIcon->raycastTarget = false;
  ui::Text* gold =
      Label(Obj(counter), "GoldNumber", ui::RectSpec::Fill({70, 10, 0, 0}), "0", 48, kInk);
  gold->bold = true;
  ui::Image* coin =
      ui::CreateImage(Obj(counter), "HaloCoin", ui::RectSpec::At({0, 0}, {48, 48}), kGold);
  coin->raycastTarget = false;
  // The coin starts hidden at the centre of the counter; UpPart gets its object, not its image,
  // and so can switch it on.
  Obj(coin)->SetActive(false);

  bar->levelFillBar = fill;
  bar->clouds = clouds;
  bar->levelBarRoot = strip->GetHandle();
  bar->goldNumber = gold;
  bar->haloCoin = Obj(coin)->GetHandle();
  bar->angelAnimation = animated->GetHandle();
  bar->angelImage = angel;
  bar->angelName = name;
  // The still picture goes off while angelAnimation stays on, so the bar starts with one angel and
  // not with two on top of each other.
  Obj(angel)->SetActive(false);
}

}  // namespace

// Each call creates both canvases anew, with no check for earlier ones. The result holds plain
// pointers, which do not keep their objects alive. The backdrop is not part of it, but UIManager
// receives its image as backgroundImage.
JudgingCanvas JudgingCanvasBuilder::Build() {
  JudgingCanvas out;

  // The hall behind the soul: its own canvas drawn before the world, heaven above, hell below.
  GameObject* back = ui::CreateCanvas("JudgingBackground", "Default", -100);
  ui::Image* background = ui::CreateImage(back, "Background", ui::RectSpec::Fill(), Color::White());
  background->raycastTarget = false;  // a backdrop: taps on the hall reach the game behind it
  ui::Image* heaven = ui::CreateImage(Obj(background), "HeavenSky", ui::RectSpec::TopBand(0, 760),
                                      Color::Hex(0xd9ecfb));
  heaven->raycastTarget = false;
  ui::Image* hell =
      ui::CreateImage(Obj(background), "HellGlow", ui::RectSpec::At({0, 0}, {0, 520}, {0.5f, 0}),
                      Color::Hex(0xf6d3c8));
  // Replaces the single anchor given at creation, under which the width would be 0. Anchored from
  // the left edge to the right with no extra width, the glow spans the hall and rises 520 from the
  // bottom.
  hell->GetRectTransform()->Set({0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 520});
  hell->raycastTarget = false;
  Label(Obj(heaven), "HeavenLabel", ui::RectSpec::At({0, -320}, {600, 60}), "Heaven", 40,
        Color::Hex(0x5a7fa6), "myheaven");
  Label(Obj(hell), "HellLabel", ui::RectSpec::At({0, -170}, {300, 60}), "Hell", 40,
        Color::Hex(0xa05a4a), "myhell");

  GameObject* canvas = ui::CreateCanvas(kCanvasName, "Default", 10);
  out.root = canvas;
  canvas->SetActive(false);  // wired while inactive: the components wake with their fields set

  auto* manager = canvas->AddComponent<UIManager>();
  auto* bar = canvas->AddComponent<UpPart>();
  out.uiManager = manager;
  out.upPart = bar;
  BuildTopBar(canvas, bar);
  bar->uiManager = manager;

  // The two tables and the points panel serve main and mini levels; the main-level panel holds
  // the book and the tap prompt.
  GameObject* main =
      ui::CreateRect(canvas, "MainLevelPanel", ui::RectSpec::Fill())->GetGameObject();
  for (int i = 0; i < 2; ++i) {
    // i = 0 places the left table at -330 and i = 1 the right one at 330, and tables[i] keeps that
    // order.
    ui::Image* table = ui::CreateImage(canvas, i ? "TableRight" : "TableLeft",
                                       ui::RectSpec::At({i ? 330.f : -330.f, -820.f}, {300, 90}),
                                       Color::Hex(0x8d6e4f));
    table->raycastTarget = false;
    manager->tables[i] = table;
  }
  GameObject* bookPanel = ui::CreateRect(main, "BookPanel", ui::RectSpec::Fill())->GetGameObject();
  // The height comes from UIManager's own constant, so the built position and the manager share
  // one value.
  ui::Image* bookImageBack =
      ui::CreateImage(bookPanel, "Book", ui::RectSpec::At({0, UIManager::kLevelBookY}, {940, 1040}),
                      Color::Hex(0x7a4b2a));
  GameObject* bookObject = Obj(bookImageBack);
  // Placed on the book itself, the group covers the page, picture, question and answer bar
  // together.
  bookObject->AddComponent<ui::CanvasGroup>();
  ui::Image* page =
      ui::CreateImage(bookObject, "Page", ui::RectSpec::Fill({24, 24, 24, 24}), kPaper);
  ui::Image* picture = ui::CreateImage(
      Obj(page), "QuestionImage", ui::RectSpec::At({0, 250}, {560, 360}), Color::Hex(0xe3d3ad));
  picture->label = "question picture";
  ui::Text* question =
      Label(Obj(page), "QuestionText", ui::RectSpec::At({0, -90}, {820, 260}), "", 50, kInk);
  GameObject* answerBar =
      ui::CreateRect(Obj(page), "AnswerBar", ui::RectSpec::At({0, -340}, {820, 150}))
          ->GetGameObject();
  Label(answerBar, "FavourEnd", ui::RectSpec::At({-330, 50}, {200, 44}), "Heaven", 34, kFavour,
        "myheaven");
  Label(answerBar, "SinEnd", ui::RectSpec::At({330, 50}, {200, 44}), "Hell", 34, kSin, "myhell");
  // The slider runs from 0 to 1 and starts at 0.5, midway between the Heaven label on the left and
  // the Hell label on the right, so it leans to neither side.
  ui::Slider* slider = ui::CreateSlider(answerBar, "AnswerScroll",
                                        ui::RectSpec::At({0, -20}, {760, 60}), 0.f, 1.f, 0.5f);
  // Stays null when the slider has no handle rectangle, and UIManager then gets an empty
  // sliderHandle.
  ui::Image* handle = nullptr;
  if (auto* h = slider->handleRect.Get()) handle = h->GetGameObject()->GetComponent<ui::Image>();

  ui::Image* pointsPanel =
      ui::CreateImage(canvas, "PointsPanel", ui::RectSpec::At({0, 420}, {700, 170}), kPaper);
  GameObject* row =
      ui::CreateRect(Obj(pointsPanel), "PointsRow", ui::RectSpec::Fill())->GetGameObject();
  Label(row, "SinLabel", ui::RectSpec::At({-170, 40}, {300, 50}), "Sin", 36, kSin);
  Label(row, "FavourLabel", ui::RectSpec::At({170, 40}, {300, 50}), "Favour", 36, kFavour);
  // Slot 0 is sin and slot 1 is favour. The verdict codes of JudgingLoop run the other way, with 0
  // for favour and 1 for sin, so one must not be used as the index of the other.
  manager->points[0] =
      Label(row, "SinPoints", ui::RectSpec::At({-170, -25}, {300, 80}), "0", 64, kSin);
  manager->points[1] =
      Label(row, "FavourPoints", ui::RectSpec::At({170, -25}, {300, 80}), "0", 64, kFavour);
  Obj(pointsPanel)->SetActive(false);

  ui::Text* tap = Label(main, "TapToJudge", ui::RectSpec::At({0, -560}, {800, 90}), "Tap to judge",
                        64, kInk, "taptojudge");
  tap->bold = true;
  Obj(tap)->SetActive(false);

  // The values are matched to the fields by position. The last three are handles of the same type,
  // so swapping them would still compile but point the manager at the wrong objects.
  manager->book = {question, picture, answerBar->GetHandle(), bookPanel->GetHandle(),
                   bookObject->GetHandle()};
  manager->scrollBar = slider;
  manager->sliderHandle = handle;
  manager->pointsPanel = Obj(pointsPanel)->GetHandle();
  manager->pointsRow = row->GetHandle();
  manager->tapToJudgeText = tap;
  manager->levelPanels[0] = main->GetHandle();

  // The mini-level panels (their screens come later): empty and off.
  const char* panelNames[] = {"CharacterVSPanel", "QuickJudgePanel",  "ActionJudgePanel",
                              "QueryPanel",       "LieDetectorPanel", "SoulBondPanel"};
  // Slot 0 already holds the main-level panel, so the names are shifted by one: i = 1 takes
  // panelNames[0], CharacterVSPanel, and i = 6 takes panelNames[5], SoulBondPanel. A new name
  // needs the loop bound and the array in UIManager to fit.
  for (int i = 1; i < 7; ++i) {
    GameObject* panel =
        ui::CreateRect(canvas, panelNames[i - 1], ui::RectSpec::Fill())->GetGameObject();
    panel->SetActive(false);
    manager->levelPanels[i] = panel->GetHandle();
  }
  GameObject* questionBox =
      ui::CreateRect(canvas, "QuickJudgeQuestionBox", ui::RectSpec::TopBand(300, 200))
          ->GetGameObject();
  // The band starts 300 below the top, clear of the top bar, which is 250 high.
  questionBox->SetActive(false);
  manager->quickJudgeQuestionBox = questionBox->GetHandle();

  // The daily-task and shop buttons under the top bar.
  manager->dailyTaskButton =
      ui::CreateButton(canvas, "DailyTaskButton", ui::RectSpec::At({30, -280}, {200, 90}, {0, 1}),
                       "Tasks", Color::Hex(0x6c5ce7));
  manager->shopButton =
      ui::CreateButton(canvas, "ShopButton", ui::RectSpec::At({-30, -280}, {200, 90}, {1, 1}),
                       "Shop", Color::Hex(0x6c5ce7));

  // The completion panel: circle with the level text, the mini-level icon, the claim meter,
  // the claim and next buttons.
  ui::Image* complete =
      ui::CreateImage(canvas, "LevelCompletePanel", ui::RectSpec::Fill({0, 0, 250, 0}),
                      Color(0.08f, 0.06f, 0.16f, 0.93f));
  // The panel's inset of 250 equals the height of the top bar, so the bar and its gold counter
  // stay uncovered.
  GameObject* c = Obj(complete);
  ui::Image* circle =
      ui::CreateImage(c, "LevelCompleteCircle", ui::RectSpec::At({0, 430}, {860, 330}), kGold);
  // The inset of 150 at the bottom makes room for the icon: in a circle 330 high the text area
  // ends at -15, and the icon, 120 high and centred at -80, begins at -20.
  manager->levelCompletedText =
      Label(Obj(circle), "LevelCompletedText", ui::RectSpec::Fill({30, 30, 30, 150}),
            "Level 1 Completed", 66, kInk);
  manager->levelCompletedText->bold = true;
  // The mini-level icon: a bar with its fill and percentage.
  GameObject* icon =
      ui::CreateRect(Obj(circle), "MiniLevelIcon", ui::RectSpec::At({0, -80}, {620, 120}))
          ->GetGameObject();
  ui::Image* iconBar =
      ui::CreateImage(icon, "Bar", ui::RectSpec::At({0, 10}, {560, 44}), Color::Hex(0x7d6a2a));
  ui::Image* iconFill =
      ui::CreateImage(Obj(iconBar), "Fill", ui::RectSpec::Fill({4, 4, 4, 4}), Color::Hex(0x3fa34d));
  iconFill->type = ui::ImageType::Filled;
  iconFill->fillMethod = ui::FillMethod::Horizontal;
  iconFill->SetFillAmount(0.f);
  ui::Text* percent =
      Label(icon, "ProgressText", ui::RectSpec::At({0, -40}, {560, 44}), "%0", 34, kInk);
  ui::Image* iconPanel = ui::CreateImage(icon, "FullPanel", ui::RectSpec::At({0, 10}, {600, 70}),
                                         Color(1, 1, 1, 0.4f));
  Obj(iconPanel)->SetActive(false);
  GameObject* particle = ui::CreateRect(icon, "Particle", ui::RectSpec::Fill())->GetGameObject();
  particle->SetActive(false);
  // Matched by position too: particle, full panel and icon root are all object handles, so only
  // their order tells them apart.
  manager->miniLevelProgress = {particle->GetHandle(), Obj(iconPanel)->GetHandle(), iconFill,
                                percent, icon->GetHandle()};

  // The claim meter: a dial with a zone of the larger offer at its top and a swinging needle.
  auto* meter = c->AddComponent<ClaimMeter>();
  // The meter sits on the completion panel, which is switched off further down. It therefore does
  // not wake with the canvas but when the panel is first shown, after the fields below are set.
  out.claimMeter = meter;
  ui::Image* dial =
      ui::CreateImage(c, "MeterDial", ui::RectSpec::At({0, -80}, {560, 300}), Color::Hex(0x3d3766));
  ui::Image* topZone =
      ui::CreateImage(Obj(dial), "TopZone", ui::RectSpec::At({0, 110}, {320, 70}), kGold);
  topZone->raycastTarget = false;
  Label(Obj(topZone), "TopZoneLabel", ui::RectSpec::Fill(), "x3", 40, kInk);
  Label(Obj(dial), "LeftZoneLabel", ui::RectSpec::At({-220, 0}, {100, 50}), "x2", 36,
        Color::White());
  Label(Obj(dial), "RightZoneLabel", ui::RectSpec::At({220, 0}, {100, 50}), "x2", 36,
        Color::White());
  ui::Image* needle =
      ui::CreateImage(Obj(dial), "Needle", ui::RectSpec::At({0, -120}, {16, 220}), Color::White());
  // Moves the pivot to the needle's foot, so that a rotation swings the tip. Upright, the needle
  // reaches from -120 to 100 and its tip lies inside the top zone, which spans 75 to 145.
  needle->GetRectTransform()->pivot = {0.5f, 0.f};
  needle->raycastTarget = false;
  ui::Text* offer = Label(c, "OfferedGold", ui::RectSpec::At({0, -290}, {500, 90}), "0", 72, kGold);
  offer->bold = true;
  ui::Button* claim = LocalizedButton(c, "ClaimButton", ui::RectSpec::At({0, -440}, {520, 140}),
                                      "Claim", "claim", Color::Hex(0x3fa34d));
  ui::Image* shine = ui::CreateImage(Obj(claim), "Shine", ui::RectSpec::At({0, 0}, {30, 140}),
                                     Color(1, 1, 1, 0.35f));
  shine->raycastTarget = false;
  auto* shineAnimation = Obj(claim)->AddComponent<ShineAnimationButton>();
  shineAnimation->shineImage = Obj(shine)->GetHandle();
  // Rises evenly from -1 to 1, so the shine passes from one side of the button's centre to the
  // other. How far it goes depends on the distance passed to ShineAnimation.
  shineAnimation->moveRightLeftCurve = AnimationCurve::Linear(0.f, -1.f, 1.f, 1.f);
  ui::Button* next = LocalizedButton(c, "NextLevelButton", ui::RectSpec::At({0, -610}, {420, 110}),
                                     "No thanks", "nothanks", Color::Hex(0x6b6880));
  meter->claimMeter = Obj(needle)->GetHandle();
  // With the key added next, the curve climbs from 0 to 1 by time 0.5 and is back at 0 by time 1,
  // so repeated swings join without a jump.
  meter->meterCurve = AnimationCurve::EaseInOut(0.f, 0.f, 0.5f, 1.f);
  meter->meterCurve.AddKey(1.f, 0.f);
  // The claim button gets no click handler in this builder; it is only handed to the meter. The
  // next button, by contrast, is subscribed at the end of Build.
  meter->claimButton = claim;
  meter->goldText = offer;
  meter->shineAnimation = shineAnimation;
  meter->upPart = bar;
  meter->uiManager = manager;
  c->SetActive(false);

  // The rank-up pop-up (its content comes with the angel rank): a card that leads on.
  ui::Image* rank =
      ui::CreateImage(canvas, "AngelRankUp", ui::RectSpec::At({0, 100}, {860, 700}), kPaper);
  Label(Obj(rank), "Title", ui::RectSpec::TopBand(60, 120, 40), "Angel rank up!", 64, kInk,
        "rankup")
      ->bold = true;
  ui::Button* rankOn =
      LocalizedButton(Obj(rank), "ContinueButton", ui::RectSpec::At({0, -220}, {440, 130}),
                      "Continue", "continue", Color::Hex(0x3fa34d));
  Obj(rank)->SetActive(false);

  // The no-connection view with its retry and back controls.
  ui::Image* offline = ui::CreateImage(canvas, "NoConnectionView", ui::RectSpec::Fill(),
                                       Color(0.05f, 0.05f, 0.1f, 0.85f));
  ui::Image* card =
      ui::CreateImage(Obj(offline), "Card", ui::RectSpec::At({0, 0}, {860, 560}), kPaper);
  Label(Obj(card), "Message", ui::RectSpec::TopBand(70, 160, 40), "No internet connection", 56,
        kInk, "noconnection");
  ui::Button* retry =
      LocalizedButton(Obj(card), "RetryButton", ui::RectSpec::At({0, -60}, {420, 120}), "Retry",
                      "retry", Color::Hex(0x3fa34d));
  ui::Button* backButton =
      LocalizedButton(Obj(card), "BackButton", ui::RectSpec::At({0, -200}, {420, 100}), "Back",
                      "back", Color::Hex(0x6b6880));
  // Both connection components sit on the very view they are given, so they are inactive while it
  // is hidden and first wake when it is shown.
  auto* reconnect = Obj(offline)->AddComponent<ReConnectInternet>();
  reconnect->NoConnectionView = Obj(offline)->GetHandle();
  reconnect->uiManager = manager;
  reconnect->retryButton = retry;
  auto* notConnected = Obj(offline)->AddComponent<NotConnectionPanel>();
  notConnected->NoConnectionView = Obj(offline)->GetHandle();
  notConnected->BackButton = backButton;
  Obj(offline)->SetActive(false);

  manager->levelCompletePanel = complete->GetRectTransform();
  manager->levelCompleteCircle = circle->GetRectTransform();
  manager->nextLevelButton = next;
  manager->upPart = bar;
  manager->backgroundImage = background;
  manager->claimMeter = meter;
  manager->angelRankUp = Obj(rank)->GetHandle();
  manager->NoConnectionView = Obj(offline)->GetHandle();
  manager->bookAnimationStartCurve = AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
  // A bump: up and back (its value is 0 at both ends).
  manager->bookAnimationQuestionTransitionCurve =
      AnimationCurve({{0.f, 0.f}, {0.5f, 1.f}, {1.f, 0.f}});
  manager->sliderHandleAnimationCurve = PulseCurve();

  // The handlers capture a handle instead of the raw pointer, so a click that comes after the
  // manager is destroyed finds null and does nothing.
  engine::Handle<UIManager> ui(manager);
  next->onClick.Subscribe([ui] {
    if (auto* m = ui.Get()) m->NoThanks();
  });
  // Hides the pop-up before moving on, so it does not stay over the next level. If the pop-up is
  // already gone, the step to the next level still happens.
  rankOn->onClick.Subscribe([ui] {
    if (auto* m = ui.Get()) {
      if (auto* popUp = m->angelRankUp.Get()) popUp->SetActive(false);
      m->NextLevelButton();
    }
  });

  // Fields the components read on waking must be set above this line. Parts switched off one by
  // one, such as the completion panel and the offline view, stay off.
  canvas->SetActive(true);
  return out;
}
