/*
 * Drives the consent pop-up end to end: a started consent flow shows the real view, and scripted
 * touches reach it through the engine's input and UI path. The fixture catches opened addresses in
 * opened_, so tests can compare which ones were asked for and in what order. Tap positions come
 * from scanning the screen with a predicate, which keeps the tests free of layout coordinates. The
 * pop-up tests start the flow and run it for a moment before they look the view up. The last test
 * instead puts a link component on its own canvas and calls its click handler directly.
 */
#include <gtest/gtest.h>

#include "../support/ConsentLaunch.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "engine/window/Screen.h"
#include "services/consent/views/AdConsentLinkControls.h"
#include "services/consent/views/DataConsentLocalizedView.h"
#include "services/consent/views/DetailedConsentView.h"

namespace consenttest {
namespace {

using namespace engine;
using namespace engine::ui;

// The real pop-up, answered by scripted taps.
class DefaultPopup : public ConsentFlow {
 protected:
  void SetUp() override {
    ConsentFlow::SetUp();
    Manager::Config()->DefaultPopupPrefab = DetailedConsentView::kTemplateName;
    // With no scripted answer set, the decision has to come from the taps.
    HeadlessConsentPrompt::SetScriptedAnswer(std::nullopt);
    engine::Application::SetUrlOpener([this](const std::string& url) {
      opened_.push_back(url);
      return true;
    });
    lookup_->source.SetResult(Area::Safe);
  }
  void TearDown() override {
    // The opener captured this fixture, so leaving it installed would let a later call write to a
    // destroyed opened_.
    engine::Application::SetUrlOpener({});
    // One test turns this flag off on the shared config. Restoring it here also covers a test that
    // stops early at a failed assertion.
    Manager::Config()->UseNativeTexts = true;
    ConsentFlow::TearDown();
  }
  DetailedConsentView* Popup() { return GameObject::FindObjectOfType<DetailedConsentView>(); }
  // One tap takes two frames: the press is scripted for the coming frame and stepped, then the
  // release likewise. FrameCount is read again for the release because the first step has moved it
  // on.
  void Tap(Vec2 at) {
    Input::Script({Time::FrameCount() + 1, Input::Scripted::Kind::Down, 0, at, KeyCode::None});
    engine_->Step();
    Input::Script({Time::FrameCount() + 1, Input::Scripted::Kind::Up, 0, at, KeyCode::None});
    engine_->Step();
  }
  // The first screen point (on a coarse grid) that the predicate accepts.
  template <class F>
  std::optional<Vec2> FindPoint(F accept) {
    // Layout has to be current before scanning, or the predicate could test positions that are
    // about to change.
    Canvas::ForceUpdateCanvases();
    // The grid step is 20, so a target smaller than that in either direction can be missed and the
    // result is then empty.
    for (float y = 0; y < Screen::Height(); y += 20) {
      for (float x = 0; x < Screen::Width(); x += 20) {
        if (accept(Vec2{x, y})) return Vec2{x, y};
      }
    }
    return std::nullopt;
  }
  // Asks the text itself instead of the raycaster, so the point lies on the link but nothing here
  // checks that the text is frontmost. The pop-up must already exist.
  std::optional<Vec2> LinkPoint(const std::string& id) {
    Text* text = Popup()->consentText.Get();
    return FindPoint([&](Vec2 p) { return text->FindLinkAt(p) == id; });
  }
  std::vector<std::string> opened_;
};

TEST_F(DefaultPopup, OkRecordsConsentClosesThePopupAndFinishesTheStart) {
  Start();
  Run(0.2);
  ASSERT_NE(Popup(), nullptr);
  EXPECT_FALSE(reported_);
  Button* ok = Popup()->okButton.Get();
  // Accepts a point only where the button is the frontmost hit, since a tap goes to whatever lies
  // on top.
  auto point = FindPoint([&](Vec2 p) {
    auto hits = EventSystem::RaycastAll(p);
    return !hits.empty() && hits.front().gameObject == ok->GetGameObject();
  });
  ASSERT_TRUE(point);
  Tap(*point);
  EXPECT_EQ(Manager::UserConsent(), UserResponse::Yes);
  // Tap has stepped just two frames, so the answer is already recorded while the view still exists
  // in its closing state.
  EXPECT_TRUE(Popup()->Closing());
  EXPECT_FALSE(reported_) << "the start goes on once the closing animation has run";
  Run(0.5);
  ASSERT_TRUE(reported_);
  EXPECT_EQ(*reported_, InitializationResult::Initialized);
  EXPECT_EQ(Popup(), nullptr);
}

TEST_F(DefaultPopup, LinksOpenThePrivacyPolicyAndTheTermsAndOtherTapsDoNothing) {
  Start();
  Run(0.2);
  ASSERT_NE(Popup(), nullptr);
  auto privacy = LinkPoint("privacy");
  auto terms = LinkPoint("terms");
  ASSERT_TRUE(privacy);
  ASSERT_TRUE(terms);
  Tap(*privacy);
  Tap(*terms);
  Text* text = Popup()->consentText.Get();
  // The point must hit the paragraph but none of its links, so the tap reaches the same text with
  // an empty link id.
  auto plain = FindPoint([&](Vec2 p) {
    auto hits = EventSystem::RaycastAll(p);
    return !hits.empty() && hits.front().gameObject == text->GetGameObject() &&
           text->FindLinkAt(p).empty();
  });
  ASSERT_TRUE(plain);
  Tap(*plain);
  // Exactly two entries in tap order also prove that the third tap, on plain text, opened nothing.
  EXPECT_EQ(opened_, (std::vector<std::string>{PrivacyPolicy::PrivacyPolicyURL(),
                                               PrivacyPolicy::TermsAndConditionsURL()}));
  EXPECT_FALSE(reported_) << "a link does not answer the pop-up";
  EXPECT_EQ(Manager::UserConsent(), UserResponse::Unknown);
}

TEST_F(DefaultPopup, NativeTextsNameTheProductAndLinkBothDocuments) {
  Start();
  Run(0.2);
  ASSERT_NE(Popup(), nullptr);
  const std::string shown = Popup()->consentText->text;
  EXPECT_NE(shown.find(engine::Application::ProductName()), std::string::npos);
  EXPECT_NE(shown.find("<link=\"privacy\"><color=#00C000><b>Privacy Policy</b></color></link>"),
            std::string::npos);
  EXPECT_NE(shown.find("<link=\"terms\">"), std::string::npos);
  EXPECT_EQ(Popup()->thanksForDownloadingText->text,
            "Thanks for downloading " + engine::Application::ProductName() + "!");
  auto* texts = GameObject::FindObjectOfType<DataConsentLocalizedView>();
  ASSERT_NE(texts, nullptr);
  EXPECT_EQ(texts->ConfirmAndPlayText->text, "OK");

  // The flag is followed by an explicit language change, which makes the view write its texts
  // again, here from "OK" to "Confirm and play".
  Manager::Config()->UseNativeTexts = false;
  texts->OnLanguageChange();
  EXPECT_EQ(texts->ConfirmAndPlayText->text, "Confirm and play");
  EXPECT_NE(texts->DataConsentCheckText->text.find("aged 16 and over"), std::string::npos);

  // A language whose link text is missing leaves the paragraph as it was.
  const std::string before = texts->DataConsentCheckText->text;
  texts->dataStore->Data["DataConsentCheckPP"] = {{"en", ""}};
  texts->OnLanguageChange();
  EXPECT_EQ(texts->DataConsentCheckText->text, before);
}

TEST_F(DefaultPopup, LinkControlsOpenTheTappedAddressUnlessTheTextIsTheConsentPopups) {
  GameObject* canvas = CreateCanvas("Info");
  Text* info =
      CreateText(canvas, "Info", RectSpec::At({0, 0}, {900, 200}),
                 "Read <link=\"https://velmora.example/partners\">our partners</link> list.", 40);
  auto* controls = canvas->AddComponent<AdConsentLinkControls>();
  controls->infoText = info;
  auto at = FindPoint([&](Vec2 p) { return !info->FindLinkAt(p).empty(); });
  ASSERT_TRUE(at);
  PointerEventData event;
  event.position = *at;
  controls->OnPointerClick(event);
  // The same link position is clicked again, now with the flag set, and must open nothing. The
  // flag is cleared before the click at (5, 5), so that one stays silent because of its position
  // alone. Of the three clicks only the first leaves an entry.
  controls->GDPRPopup = true;
  controls->OnPointerClick(event);
  event.position = {5, 5};
  controls->GDPRPopup = false;
  controls->OnPointerClick(event);
  EXPECT_EQ(opened_, std::vector<std::string>{"https://velmora.example/partners"});
}

}  // namespace
}  // namespace consenttest
