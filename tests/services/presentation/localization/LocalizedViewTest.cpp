/*
 * Runs LocalizedView and LocalizedViewWithImage in a real engine, with Glossara reading three
 * small language files from a temporary folder. A test builds an inactive panel, fills in its
 * keys, activates it so that the view binds, and then switches languages through Glossara to see
 * what reaches the labels. The settings reader, device language and language folders are
 * process-wide, so SetUp replaces them before the engine starts and TearDown puts them back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/utilities/SettingsAssets.h"
#include "platform/locale/SystemLanguage.h"
#include "services/presentation/localization/DataUtility.h"
#include "services/presentation/localization/Glossara.h"
#include "services/presentation/localization/LocalizationUtility.h"
#include "services/presentation/localization/LocalizedView.h"
#include "support/TestEngine.h"

namespace {

using CorvellaGames::Kitsmith::Utilities::SettingsAssets;
using CorvellaGames::Localization::Glossara;
using CorvellaGames::Localization::LocalizedView;
using CorvellaGames::Localization::LocalizedViewWithImage;
using CorvellaGames::Localization::Utility::DataUtility;
using CorvellaGames::Localization::Utility::LocalizationUtility;

// The languages differ on purpose: English lacks Late, French lacks Title, and Arabic has both and
// is the only one with a special font.
class LocalizedViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The stream is a temporary, closed before Md5 reads the file. The files must be written
    // before the config is built, because the hashes collected here become its Md5Hashes.
    auto write = [&](const std::string& code, const std::string& text) {
      std::string path = local_.File("Languages/" + code + ".txt");
      std::filesystem::create_directories(std::filesystem::path(path).parent_path());
      std::ofstream(path, std::ios::binary) << text;
      hashes_[code] = DataUtility::Md5(path);
    };
    write("en", "Title = Hello\nFlag = Sprites/NoSuchFlag\n");
    write("fr", "Late = Tard\n");  // no Title
    write("ar", "Title = مرحبا\nLate = متأخر\n");
    LocalizationUtility::SetFoldersForTesting(local_.File("Languages"), "");
    nlohmann::json config = {
        {"locales",
         {{{"code", "en"}, {"name", "English"}},
          {{"code", "fr"}, {"name", "French"}},
          {{"code", "ar"}, {"name", "Arabic"}}}},
        {"ActiveLocaleSettings", {{"English", true}, {"French", true}, {"Arabic", true}}},
        {"SpecialFonts", {{"ar", {{"FontAsset", "Arabic.ttf"}, {"FontMaterial", "Regular"}}}}},
        {"DefaultFont", {{"FontAsset", "Default.ttf"}, {"FontMaterial", "Bold"}}},
        {"Md5Hashes", hashes_}};
    // The reader holds its own copy of config, since it is called after SetUp has returned. Any
    // other asset reads as absent.
    previousReader_ =
        SettingsAssets::SetReader([config](std::string_view path) -> std::optional<std::string> {
          if (path == "Config/LanguageConfig") return config.dump();
          return std::nullopt;
        });
    // Fixes the starting language, so that the first text is "Hello" whatever the machine's own
    // language is.
    platform::locale::SystemLanguage::SetOverride(platform::locale::DeviceLanguage::English);
    engine::Application::SetPersistentDataPath(saves_.Path());
    engine_ = std::make_unique<engine::Engine>(sjtest::DeterministicOptions());
    engine_->Start();
    Glossara::InjectDefault();
    glossara_ = Glossara::Instance();
  }
  void TearDown() override {
    // The engine goes first, while the settings reader and folders it was started with are still
    // in place.
    engine_.reset();
    Glossara::ResetForTesting();
    platform::locale::SystemLanguage::SetOverride(std::nullopt);
    SettingsAssets::SetReader(previousReader_);
    LocalizationUtility::SetFoldersForTesting("", "");
  }

  // A view with a label per key, enabled once its labels are set.
  template <class View = LocalizedView>
  View* MakeView(const std::vector<std::string>& keys) {
    engine::GameObject* object = engine::GameObject::Create("Panel");
    // Inactive before the component is added, so that the view is not enabled while localizedTexts
    // is still empty. The test activates the object itself.
    object->SetActive(false);
    View* view = object->AddComponent<View>();
    for (const std::string& key : keys) {
      engine::GameObject* child = engine::GameObject::Create(key, object);
      // These pointers are not owned here and are valid only while the engine lives.
      labels_[key] = child->AddComponent<engine::ui::Text>();
      labels_[key]->text = "authored";
      view->localizedTexts[key] = labels_[key];
    }
    return view;
  }

  sjtest::TempDir local_;
  sjtest::TempDir saves_;
  nlohmann::json hashes_ = nlohmann::json::object();
  SettingsAssets::Reader previousReader_;
  std::unique_ptr<engine::Engine> engine_;
  Glossara* glossara_ = nullptr;
  std::map<std::string, engine::ui::Text*> labels_;
};

// A missing text has two outcomes. At binding it replaces "authored" with an empty string, but on
// a later language change the label keeps what it shows.
TEST_F(LocalizedViewTest, LabelsFollowTheLanguageAndKeepTextsTheLanguageLacks) {
  LocalizedView* view = MakeView({"Title", "Late"});
  view->GetGameObject()->SetActive(true);
  EXPECT_EQ(labels_["Title"]->text, "Hello");
  EXPECT_EQ(labels_["Late"]->text, "");  // missing at binding time: empty
  glossara_->ChangeLanguageByCode("fr");
  EXPECT_EQ(labels_["Title"]->text, "Hello");  // French has no Title: kept
  EXPECT_EQ(labels_["Late"]->text, "Tard");
  glossara_->ChangeLanguageByCode("ar");
  EXPECT_EQ(labels_["Title"]->text, "مرحبا");
}

TEST_F(LocalizedViewTest, AViewEnabledAgainCatchesUpWithAChangeItMissed) {
  LocalizedView* view = MakeView({"Title"});
  view->GetGameObject()->SetActive(true);
  view->GetGameObject()->SetActive(false);
  glossara_->ChangeLanguageByCode("ar");
  // The inactive view did not take the change, so the label still shows English until the next
  // activation.
  EXPECT_EQ(labels_["Title"]->text, "Hello");
  view->GetGameObject()->SetActive(true);
  EXPECT_EQ(labels_["Title"]->text, "مرحبا");
}

// The font is touched only when the old or the new language has a special one. English to Arabic
// applies Arabic.ttf, Arabic to English brings back DefaultFont, whose "Bold" material sets the
// bold flag, and English to French does nothing.
TEST_F(LocalizedViewTest, FontsChangeOnlyWhenTheLanguagesFontDoes) {
  LocalizedView* view = MakeView({"Title"});
  view->GetGameObject()->SetActive(true);
  EXPECT_EQ(labels_["Title"]->font, "");  // the authored font stays until a special one comes
  glossara_->ChangeLanguageByCode("ar");
  EXPECT_EQ(labels_["Title"]->font, "Arabic.ttf");
  EXPECT_FALSE(labels_["Title"]->bold);
  glossara_->ChangeLanguageByCode("en");
  EXPECT_EQ(labels_["Title"]->font, "Default.ttf");
  EXPECT_TRUE(labels_["Title"]->bold);
  // A marker that would be lost if the default font were applied again.
  labels_["Title"]->font = "touched";
  glossara_->ChangeLanguageByCode("fr");  // neither has a special font: nothing to change
  EXPECT_EQ(labels_["Title"]->font, "touched");

  // The view's own entry for "ar" wins over the Arabic.ttf of the config. Its material is empty,
  // so the whole entry is refused and the label gets neither Own.ttf nor Arabic.ttf.
  view->_overridenSpecialFontData["ar"] = {"Own.ttf", ""};
  engine::LogCapture log;
  glossara_->ChangeLanguageByCode("ar");
  EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "Font Asset or Material is null."));
  EXPECT_EQ(labels_["Title"]->font, "touched");
}

TEST_F(LocalizedViewTest, KeysCanBeBoundSubscribedAndRemoved) {
  LocalizedView* view = MakeView({"Title"});
  view->GetGameObject()->SetActive(true);
  engine::LogCapture log;
  std::vector<std::string> seen;
  // Set calls back at once with the current text. English has no Late, which gives the leading ""
  // in seen.
  view->Set("Late", [&](const std::string& text) { seen.push_back(text); });
  view->Set("Title", nullptr);
  EXPECT_TRUE(log.Contains(engine::LogChannel::Warning, "Title already exists."));
  // Subscribing to an unknown key logs an error and does not create the key.
  view->Subscribe("Nope", [](bool, std::string) {});
  EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "Nope does not exist."));
  EXPECT_FALSE(view->Has("Nope"));
  glossara_->ChangeLanguageByCode("fr");
  EXPECT_EQ(seen, (std::vector<std::string>{"", "Tard"}));
  view->Remove("Late");
  // Removing a key twice is harmless and only logs a warning.
  view->Remove("Late");
  EXPECT_TRUE(log.Contains(engine::LogChannel::Warning, "Late does not exist."));
  // Arabic does have a text for Late, so a callback that survived Remove would add a third
  // element.
  glossara_->ChangeLanguageByCode("ar");
  EXPECT_EQ(seen.size(), 2u);
}

// The text of an image key is a sprite path. Value still returns it when no such sprite loads, and
// the image keeps its authored sprite instead of going blank.
TEST_F(LocalizedViewTest, AnImageKeyWithoutASpriteLeavesTheImageAlone) {
  auto* view = MakeView<LocalizedViewWithImage>({});
  engine::GameObject* child = engine::GameObject::Create("FlagImage", view->GetGameObject());
  auto* image = child->AddComponent<engine::ui::Image>();
  auto authored = engine::render::Sprite::Placeholder("authored");
  image->sprite = authored;
  view->localizedImages["Flag"] = image;
  view->GetGameObject()->SetActive(true);
  EXPECT_EQ(view->Value("Flag"), "Sprites/NoSuchFlag");
  EXPECT_EQ(image->sprite, authored);
}

}  // namespace
