/*
 * Writes small language tables into a temporary data folder and checks how LocalizationManager
 * loads them, translates terms and reports a change of language. The manager is used through
 * static calls, so the fixture redirects the data path, writes the files and reloads before each
 * test, then puts the old path back and reloads again. Later tests add damaged tables, or attach a
 * Localize component to a Text and watch the shown string follow the current language.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/localization/Localize.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "support/TestEngine.h"

namespace {

using engine::localization::LocalizationManager;
using engine::localization::Localize;

class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous = engine::Resources::DataPath();
    engine::Resources::SetDataPath(data.Path());
    // File order puts German first: English is still the language at start.
    Write("Localization/de.json",
          R"({"code": "de", "name": "Deutsch", "terms": {"hello": "Hallo", "bye": "Tschüss"}})");
    Write("Localization/en.json",
          R"({"code": "en", "name": "English", "terms": {"hello": "Hello", "only": "English"}})");
    // The reload has to follow the path change and both writes, because that is when the manager
    // reads the files.
    LocalizationManager::Reload();
  }
  void TearDown() override {
    engine::Resources::SetDataPath(previous);
    // Reloading after the path is back replaces the test's tables with those of the previous
    // folder.
    LocalizationManager::Reload();
  }
  void Write(const std::string& relative, const std::string& text) {
    std::filesystem::path p = std::filesystem::path(data.Path()) / relative;
    std::filesystem::create_directories(p.parent_path());
    // The unnamed stream closes at the end of this statement, so the whole text is on disk before
    // a later Reload reads it. It would not create missing folders itself, hence the step above.
    std::ofstream(p) << text;
  }
  sjtest::TempDir data;
  std::string previous;
};

TEST_F(LocalizationTest, TermsTranslateInTheCurrentLanguage) {
  EXPECT_EQ(LocalizationManager::Languages(), (std::vector<std::string>{"Deutsch", "English"}));
  EXPECT_EQ(LocalizationManager::CurrentLanguage(), "English");
  EXPECT_EQ(LocalizationManager::TryGetTranslation("hello"), "Hello");
  // English has no "bye", and the lookup does not fall back to German. Naming the code on the next
  // line reaches the German table without switching language.
  EXPECT_FALSE(LocalizationManager::TryGetTranslation("bye"));
  EXPECT_EQ(LocalizationManager::TryGetTranslation("bye", "de"), "Tschüss");

  int changes = 0;
  // Declared after the counter, so the connection goes away before the variable its callback
  // refers to.
  engine::ScopedConnection c = LocalizationManager::LanguageChanged().Subscribe([&] { ++changes; });
  EXPECT_TRUE(LocalizationManager::SetCurrentLanguage("Deutsch"));  // by name
  EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), "de");
  EXPECT_EQ(LocalizationManager::TryGetTranslation("hello"), "Hallo");
  EXPECT_FALSE(LocalizationManager::TryGetTranslation("only"));
  EXPECT_TRUE(LocalizationManager::SetCurrentLanguage("de"));  // by code, no change
  EXPECT_FALSE(LocalizationManager::SetCurrentLanguage("fr"));
  EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), "de");
  // Only the switch to "Deutsch" counts: "de" was already current, which still returns true, and
  // "fr" has no table and returns false.
  EXPECT_EQ(changes, 1);

  // A reload keeps the chosen language.
  LocalizationManager::Reload();
  EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), "de");
}

TEST_F(LocalizationTest, DamagedTablesAreNamedAndTheRestStillTranslates) {
  // Each file is damaged differently: one term is a number and the name is absent, the JSON breaks
  // off, or the code "en" is already taken.
  Write("Localization/fr.json", R"({"code": "fr", "terms": {"hello": "Bonjour", "n": 3}})");
  Write("Localization/xx.json", R"({"code": "xx", "terms": )");
  Write("Localization/yy.json", R"({"code": "en", "terms": {}})");
  engine::LogCapture log;
  // The capture above must exist before this reload, which writes the messages checked below.
  LocalizationManager::Reload();
  EXPECT_TRUE(log.Contains(engine::LogChannel::Error,
                           "\"Localization/fr\": term \"n\" is not a string and is left out"));
  EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "\"Localization/xx\": is not a JSON object"));
  EXPECT_TRUE(log.Contains(engine::LogChannel::Error,
                           "\"Localization/yy\": language \"en\" already has a table"));
  EXPECT_EQ(LocalizationManager::LanguageCodes(), (std::vector<std::string>{"de", "en", "fr"}));
  EXPECT_EQ(LocalizationManager::TryGetTranslation("hello", "fr"), "Bonjour");
  EXPECT_EQ(LocalizationManager::FindTable("fr")->name, "fr");  // no name: the code
  // Had the empty second "en" table replaced the first, this lookup would find nothing.
  EXPECT_EQ(LocalizationManager::TryGetTranslation("hello"), "Hello");
}

TEST_F(LocalizationTest, TheTextComponentShowsItsTermAndFollowsTheLanguage) {
  // The variable shares the namespace's name. Lookup before "::" ignores variables, so
  // engine::GameObject still compiles, while engine-> reaches this object.
  sjtest::TestEngine engine;
  engine::GameObject* label = engine::GameObject::Create("Label");
  auto* text = label->AddComponent<engine::ui::Text>();
  text->text = "default";
  auto* localize = label->AddComponent<Localize>();
  localize->SetTerm("hello");
  EXPECT_EQ(text->text, "Hello");  // at once, read back from the text
  EXPECT_EQ(localize->Translation(), "Hello");

  localize->SetTerm("missing");
  EXPECT_EQ(text->text, "Hello") << "a term the table lacks leaves the text";
  // A value that no table holds shows that setting an untranslated term writes nothing. The term
  // is still remembered, so the switch to German fills it in.
  text->text = "record text";
  localize->SetTerm("bye");
  EXPECT_EQ(text->text, "record text");
  LocalizationManager::SetCurrentLanguage("de");
  EXPECT_EQ(text->text, "Tschüss");

  // A disabled component misses changes and catches up when enabled again.
  localize->SetTerm("hello");
  localize->SetEnabled(false);
  LocalizationManager::SetCurrentLanguage("en");
  EXPECT_EQ(text->text, "Hallo");
  localize->SetEnabled(true);
  EXPECT_EQ(text->text, "Hello");

  // A destroyed component is never called again.
  engine::GameObject::Destroy(label);
  // The step lets the destruction finish before the listeners are counted. The pointers label,
  // text and localize must not be used from here on.
  engine->Step();
  LocalizationManager::SetCurrentLanguage("de");
  EXPECT_EQ(LocalizationManager::LanguageChanged().ListenerCount(), 0u);
}

}  // namespace
