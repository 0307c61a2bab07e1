/*
 * Runs the localization facade from start to text lookup against real language files in temporary
 * folders, with the engine, settings and device language under the fixture's control. SetUp writes
 * the packaged texts and builds the settings, and Start then plays one app launch, so a test that
 * calls it repeatedly sees what carries over between launches. The saves folder, config_ and the
 * static overrides outlive a single launch, so a test edits files or config_ first and calls Start
 * afterwards. Captured log text shows which branch picked a language or rejected a file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/app/Application.h"
#include "engine/storage/Preferences.h"
#include "framework/utilities/SettingsAssets.h"
#include "platform/locale/SystemLanguage.h"
#include "services/presentation/localization/BasicLocalizeHelper.h"
#include "services/presentation/localization/DataUtility.h"
#include "services/presentation/localization/DefaultLocalizeService.h"
#include "services/presentation/localization/Glossara.h"
#include "services/presentation/localization/LocalizationUtility.h"
#include "support/TestEngine.h"

namespace {

using CorvellaGames::Kitsmith::InitializationResult;
using CorvellaGames::Kitsmith::Utilities::SettingsAssets;
using CorvellaGames::Localization::BasicLocalizeHelper;
using CorvellaGames::Localization::DefaultLocalizeService;
using CorvellaGames::Localization::Glossara;
using CorvellaGames::Localization::Scriptables::BaseDataStore;
using CorvellaGames::Localization::Utility::DataUtility;
using CorvellaGames::Localization::Utility::LocalizationUtility;
using platform::locale::DeviceLanguage;
using platform::locale::SystemLanguage;

// An ofstream does not create folders, so missing parents are made first. Binary mode keeps "\n" a
// single byte on each platform, so sizes and MD5 values don't depend on where the test runs.
void Write(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// One app start: a fresh engine over the same saves, the settings asset and device language.
class GlossaraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The files differ on purpose: only en and ar have a Greeting, zh-TW has just a Title, and
    // German gets no file.
    Write(local_.File("Languages/en.txt"), "Title = Hello\nOK = OK\nGreeting = Hi {0}\n");
    Write(local_.File("Languages/fr.txt"), "Title = Bonjour\nOK = D'accord\n");
    Write(local_.File("Languages/ar.txt"), "Title = مرحبا\nGreeting = {٠} مرحبا\n");
    Write(local_.File("Languages/zh-TW.txt"), "Title = 你好\n");
    LocalizationUtility::SetFoldersForTesting(local_.File("Languages"), "");
    // Activity is keyed by locale name, not by code. The hashes are computed from the files on
    // disk, so this assignment has to follow the writes above.
    config_ = {{"locales",
                {{{"code", "en"}, {"name", "English"}},
                 {{"code", "fr"}, {"name", "French"}},
                 {{"code", "ar"}, {"name", "Arabic"}},
                 {{"code", "zh-TW"}, {"name", "Chinese (Traditional)"}},
                 {{"code", "de"}, {"name", "German"}}}},
               {"ActiveLocaleSettings",
                {{"English", true},
                 {"French", true},
                 {"Arabic", true},
                 {"Chinese (Traditional)", true},
                 {"German", false}}},
               {"DefaultLanguageCode", "en"},
               {"Md5Hashes", HashesOfLocalFiles()}};
    // The lambda reads config_ and hasConfig_ at the time of the call, so a test can change them
    // and have the next Start see the result. It captures this, so TearDown must put the previous
    // reader back before the fixture goes away.
    previousReader_ =
        SettingsAssets::SetReader([this](std::string_view path) -> std::optional<std::string> {
          if (path == "Config/LanguageConfig" && hasConfig_) return config_.dump();
          return std::nullopt;
        });
    SystemLanguage::SetOverride(DeviceLanguage::English);
  }
  void TearDown() override {
    engine_.reset();
    Glossara::ResetForTesting();
    SystemLanguage::SetOverride(std::nullopt);
    SettingsAssets::SetReader(previousReader_);
    LocalizationUtility::SetFoldersForTesting("", "");
  }

  // Keyed by language code, as "Md5Hashes" expects. A test that rewrites a language file must
  // assign this again if the settings are to match the new content.
  nlohmann::json HashesOfLocalFiles() const {
    nlohmann::json hashes = nlohmann::json::object();
    for (const char* code : {"en", "fr", "ar", "zh-TW"})
      hashes[code] = DataUtility::Md5(local_.File(std::string("Languages/") + code + ".txt"));
    return hashes;
  }

  // Starts the app (again): saves persist, everything else is new.
  Glossara* Start() {
    // Preferences are saved while the old engine still exists. The first call in a test has no
    // engine and skips this.
    if (engine_) engine::Preferences::Save();
    engine_.reset();
    Glossara::ResetForTesting();
    engine::Application::SetPersistentDataPath(saves_.Path());
    engine_ = std::make_unique<engine::Engine>(sjtest::DeterministicOptions());
    engine_->Start();
    Glossara::InjectDefault();
    // ResetForTesting has run since any earlier Start, so callers should use this pointer and not
    // one kept from a previous launch.
    return Glossara::Instance();
  }

  // Plays the folder of packaged files; saves_ below is the persistent data path given to each
  // launch.
  sjtest::TempDir local_;
  sjtest::TempDir saves_;
  nlohmann::json config_;
  bool hasConfig_ = true;
  SettingsAssets::Reader previousReader_;
  // Declared last, so it would be destroyed before the folders and settings above even without the
  // reset in TearDown.
  std::unique_ptr<engine::Engine> engine_;
};

// Japanese has no locale at all and German is switched off, so both end at DefaultLanguageCode,
// which is en.
TEST_F(GlossaraTest, TheFirstStartFollowsTheDeviceLanguage) {
  struct Case {
    DeviceLanguage device;
    const char* language;
  };
  const Case cases[] = {{DeviceLanguage::ChineseTraditional, "zh-TW"},
                        {DeviceLanguage::French, "fr"},
                        {DeviceLanguage::Japanese, "en"},
                        {DeviceLanguage::German, "en"}};  // configured but not offered
  for (const Case& c : cases) {
    // The emptied preferences are written out before Start; otherwise the choice stored by the
    // previous case would turn this into a later start.
    engine::Preferences::UseFile(saves_.File("prefs.json"));
    engine::Preferences::DeleteAll();
    engine::Preferences::Save();
    SystemLanguage::SetOverride(c.device);
    engine::LogCapture log;
    Glossara* glossara = Start();
    EXPECT_TRUE(Glossara::IsReady());
    EXPECT_EQ(glossara->State().Value(), InitializationResult::Initialized);
    EXPECT_EQ(Glossara::ActiveLanguageCode(), c.language) << SystemLanguage::Name(c.device);
    EXPECT_TRUE(log.Contains(std::string("The first entry: Language is set to System Language ") +
                             c.language));
  }
}

TEST_F(GlossaraTest, LaterStartsKeepTheStoredChoiceUnlessTheDeviceLanguageChanged) {
  Glossara* glossara = Start();
  ASSERT_TRUE(glossara->ChangeLanguageByCode("fr"));
  EXPECT_EQ(Glossara::Get("Title", "?"), "Bonjour");

  engine::LogCapture log;
  // The device is still English, as at the first start, so the stored fr stays in force.
  Start();
  EXPECT_EQ(Glossara::ActiveLanguageCode(), "fr");
  EXPECT_TRUE(log.Contains("Language is set to Cached Language fr"));

  // The device moved to Arabic since the last start: that wins over the stored choice.
  SystemLanguage::SetOverride(DeviceLanguage::Arabic);
  Start();
  EXPECT_EQ(Glossara::ActiveLanguageCode(), "ar");
  EXPECT_TRUE(log.Contains("Language is set to new System Language ar"));

  // A stored language that is no longer configured gives way to the device's.
  engine::Preferences::SetString(LocalizationUtility::PrefActiveLanguage, "pt");
  // Start saves preferences before dropping the old engine, so the new launch reads back "pt". The
  // device is still Arabic, which makes ar the replacement.
  Start();
  EXPECT_EQ(Glossara::ActiveLanguageCode(), "ar");
  EXPECT_TRUE(log.Contains(
      engine::LogChannel::Error,
      "Language is set to new System Language ar because pt is not present in locales."));
}

// The facade and its service can hold different languages: de is in locales, so the facade accepts
// it, but its active flag is false, so the service loads en.
TEST_F(GlossaraTest, AnInactiveLocaleIsAnnouncedButSourcesFallBackToTheDefault) {
  Glossara* glossara = Start();
  std::vector<std::string> announced;
  // The handler refers to a local vector, so it is disconnected before that vector goes out of
  // scope.
  auto connection =
      Glossara::OnLanguageChange().Add([&](std::string code) { announced.push_back(code); });
  engine::LogCapture log;
  EXPECT_TRUE(glossara->ChangeLanguageByCode("de"));
  EXPECT_EQ(Glossara::ActiveLanguageCode(), "de");
  EXPECT_EQ(glossara->MainService()->ActiveLanguage(), "en");
  EXPECT_TRUE(
      log.Contains("Selected Language de is not among active locales, resetting to default en."));
  EXPECT_FALSE(glossara->ChangeLanguageByCode("xx"));
  EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "Cannot find a xx in existing locales."));
  glossara->ChangeLanguageByCode("de");  // already in force: no event
  // One entry covers three calls: the first de raised the event, xx was refused, and the second de
  // changed nothing.
  EXPECT_EQ(announced, std::vector<std::string>{"de"});
  connection.Disconnect();
}

TEST_F(GlossaraTest, OneServiceOnlyAndNoSettingsMeansFallbacks) {
  Start();
  engine::LogCapture log;
  // Start has already installed a service, so this one is turned away and the lookup below is
  // still answered from the English file.
  Glossara::SetService("Second", std::make_unique<DefaultLocalizeService>());
  EXPECT_TRUE(
      log.Contains(engine::LogChannel::Error,
                   "Cannot register Second, localization service has already been initialized."));
  EXPECT_EQ(Glossara::Get("Title", "?"), "Hello");

  // The reader now returns nullopt for the settings. Initialization fails, yet Get must still hand
  // back the caller's fallback.
  hasConfig_ = false;
  Glossara* glossara = Start();
  EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "LanguageConfig does not exist."));
  EXPECT_EQ(glossara->State().Value(), InitializationResult::FailedToInitialize);
  EXPECT_EQ(Glossara::Get("Missing", "fallback"), "fallback");
}

TEST_F(GlossaraTest, LanguageFilesAreCopiedOnlyWhenTheirHashChangesOrTheCopyIsGone) {
  Start();
  const std::string copy = LocalizationUtility::PersistentLanguageFilePath("en");
  ASSERT_TRUE(std::filesystem::exists(copy));
  // Same recorded hash, copy present: the packaged file is not read again.
  Write(local_.File("Languages/en.txt"), "Title = Changed\n");
  // config_ still holds the hash of the first text, so "Hello" can only come from the persistent
  // copy.
  Start();
  EXPECT_EQ(Glossara::Get("Title", "?"), "Hello");
  // The copy is gone: it is fetched again.
  std::filesystem::remove(copy);
  // The fetched file does not match the hash in config_ either, since only the text was rewritten.
  // It is served all the same.
  Start();
  EXPECT_EQ(Glossara::Get("Title", "?"), "Changed");
  // A new hash in the settings: copied again.
  Write(local_.File("Languages/en.txt"), "Title = Newer\n");
  config_["Md5Hashes"] = HashesOfLocalFiles();
  Start();
  EXPECT_EQ(Glossara::Get("Title", "?"), "Newer");
}

TEST_F(GlossaraTest, ACopyCutShortIsImportedAgainWhenItsMd5DiffersFromTheSettings) {
  Start();
  const std::string copy = LocalizationUtility::PersistentLanguageFilePath("en");
  // The settings keep their hash, so only hashing the copy itself reveals the damage. Read as it
  // is, the copy would give "He" for Title and no Greeting.
  std::filesystem::resize_file(copy, 10);  // "Title = He"
  engine::LogCapture log;
  Start();
  EXPECT_EQ(Glossara::Get("Title", "?"), "Hello");
  EXPECT_EQ(Glossara::Get("Greeting", "?"), "Hi {0}");
  EXPECT_EQ(DataUtility::Md5(copy), DataUtility::Md5(local_.File("Languages/en.txt")));
  EXPECT_TRUE(log.Contains(engine::LogChannel::Warning, "does not match its MD5"));
  // The repair must leave no ".new" file beside the copy.
  EXPECT_FALSE(std::filesystem::exists(copy + ".new"));
  // A good copy is read as it is, with no warning.
  log.Clear();
  // The log was cleared first, so the earlier warning cannot satisfy or spoil the check below.
  Start();
  EXPECT_EQ(Glossara::Get("Title", "?"), "Hello");
  EXPECT_FALSE(log.Contains("MD5"));
}

TEST_F(GlossaraTest, RawBytesOfADamagedLanguageFileAreEscapedInTheLog) {
  // The explicit length is needed because the text contains a zero byte, where a plain literal
  // would end. The lines take 14, 12 and 4 bytes, 30 in all.
  Write(local_.File("Languages/en.txt"),
        std::string("Title = Hello\nEsc\x1b[2J\0\xff =\n\x01\x02=\n", 30));
  config_["Md5Hashes"] = HashesOfLocalFiles();
  engine::LogCapture log;
  Start();
  EXPECT_EQ(Glossara::Get("Title", "?"), "Hello");
  // The doubled backslashes mean the log must hold the visible characters \x1b, not the escape
  // byte itself.
  EXPECT_TRUE(
      log.Contains(engine::LogChannel::Warning, "Empty translation: Esc\\x1b[2J\\x00\\xff ="));
  for (const std::string& line : log.Lines()) {
    // Where char is signed, bytes from 0x80 up are negative: without the casts they would count as
    // control characters, and 0xff would never equal 0xffu.
    for (char c : line) {
      // Line breaks are the logger's own (it puts the app's tag on a line of its own).
      EXPECT_FALSE((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == '\x7f') << line;
      EXPECT_NE(static_cast<unsigned char>(c), 0xffu) << line;
    }
  }
}

TEST_F(GlossaraTest, AFailedCopyRecordsNoHashAndIsTriedAgain) {
  // The settings still list a hash for fr, but there is no file to copy.
  std::filesystem::remove(local_.File("Languages/fr.txt"));
  Glossara* glossara = Start();
  engine::LogCapture log;
  glossara->ChangeLanguageByCode("fr");
  std::string hash;
  // A recorded hash would mark fr as already copied, so none may be stored after a failure.
  EXPECT_FALSE(LocalizationUtility::TryGetHash("fr", hash));
  EXPECT_FALSE(glossara->MainService()->ActiveLanguage().empty());
  EXPECT_EQ(Glossara::Get("Title", "?"), "?");
  Write(local_.File("Languages/fr.txt"), "Title = Bonjour\n");
  // Asking for the language already in force raises no event, so the detour through en makes the
  // next fr a real change.
  glossara->ChangeLanguageByCode("en");
  glossara->ChangeLanguageByCode("fr");
  EXPECT_EQ(Glossara::Get("Title", "?"), "Bonjour");
}

TEST_F(GlossaraTest, FormattedTextsAndTheirFailures) {
  Glossara* glossara = Start();
  EXPECT_EQ(Glossara::GetFormatted("Greeting", "Ana", "?"), "Hi Ana");
  engine::LogCapture log;
  // With the key missing, the fallback is formatted in its place. In the next call the key exists,
  // so the bad fallback "{1}" is never used.
  EXPECT_EQ(Glossara::GetFormatted("Missing", "Ana", "Hello {0}"), "Hello Ana");
  EXPECT_EQ(Glossara::GetFormatted("Title", "Ana", "Bad {1}"), "Hello");  // no placeholder: fine
  Write(local_.File("Languages/en.txt"), "Broken = Hi {0\n");
  config_["Md5Hashes"] = HashesOfLocalFiles();
  Start();
  // The stored text "Hi {0" never closes its brace, so formatting fails, the error is logged and
  // the formatted fallback is returned.
  EXPECT_EQ(Glossara::GetFormatted("Broken", "Ana", "Hello {0}"), "Hello Ana");
  EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "Hi {0: "));
  // The language-file service does not fix Arabic-Indic placeholders: such a text is malformed.
  Write(local_.File("Languages/ar.txt"), "Greeting = {٠} مرحبا\n");
  config_["Md5Hashes"] = HashesOfLocalFiles();
  Start();
  // The instance is fetched again because glossara dates from before the restarts.
  Glossara::Instance()->ChangeLanguageByCode("ar");
  EXPECT_EQ(Glossara::GetFormatted("Greeting", "Ana", "? {0}"), "? Ana");
  (void)glossara;
}

// A source without a data store whose load fails on demand: it throws until throwOnLoad is
// cleared, then uses the base class's loading.
class ThrowingSource : public BasicLocalizeHelper {
 public:
  ThrowingSource() : BasicLocalizeHelper(nullptr) {}
  bool throwOnLoad = true;

 protected:
  void LoadData(const std::string& code) override {
    if (throwOnLoad) throw std::runtime_error("disk on fire");
    BasicLocalizeHelper::LoadData(code);
  }
};

TEST_F(GlossaraTest, ASourceWhoseLoadThrewIsNotLeftBusyAndDestroyedSourcesLeave) {
  Glossara* glossara = Start();
  // Counts are compared with this value, so the test does not depend on how many sources Start
  // registers.
  size_t before = Glossara::ActiveHelpers().size();
  {
    ThrowingSource source;
    engine::LogCapture log;
    // Change returns normally although LoadData throws: the exception ends up in the log and the
    // busy state is released, which lets the later change to ar succeed.
    source.Change("fr");
    EXPECT_FALSE(source.IsBusy());
    EXPECT_TRUE(log.Contains("disk on fire"));
    source.throwOnLoad = false;
    source.Change("ar");
    EXPECT_EQ(source.ActiveLanguage(), "ar");
    EXPECT_EQ(Glossara::ActiveHelpers().size(), before + 1);
  }
  EXPECT_EQ(Glossara::ActiveHelpers().size(), before);
  EXPECT_TRUE(glossara->ChangeLanguageByCode("fr"));  // no call into the destroyed source
}

TEST_F(GlossaraTest, DataStoreSourcesFallBackToTheDefaultLanguageAndFixRtlNumerals) {
  Glossara* glossara = Start();
  auto store = std::make_shared<BaseDataStore>();
  // The table maps a key to its texts by language code. OnlyEnglish and OnlyFrench each lack one
  // language to show in which direction the fallback works.
  store->Data["OnlyEnglish"] = {{"en", "English text"}};
  store->Data["OnlyFrench"] = {{"fr", "Texte"}};
  store->Data["Count"] = {{"en", "{0} of {1}"}, {"ar", "{١} من {٠}"}};
  BasicLocalizeHelper source(store);
  source.Change("fr");
  EXPECT_EQ(source.Get("OnlyEnglish", "?"), "English text");
  EXPECT_EQ(source.Get("OnlyFrench", "?"), "Texte");
  source.Change("en");
  // The fallback leads only to the default language: with en active, a text that exists just in
  // French is not used.
  EXPECT_EQ(source.Get("OnlyFrench", "?"), "?");
  // The source is not told directly; it follows the facade's change.
  glossara->ChangeLanguageByCode("ar");
  EXPECT_EQ(source.ActiveLanguage(), "ar");
  // The Arabic text puts index 1 before index 0, so the arguments "3" and "5" come out as 5 first
  // and 3 second. Unlike the language-file service, this source accepts Arabic-Indic digits as
  // indexes.
  EXPECT_EQ(source.GetFormatted("Count", "3", "5", "?"), "5 من 3");
}

TEST_F(GlossaraTest, TheFocusCheckFollowsADeviceLanguageChange) {
  config_["CheckLanguageChangeAtFocusLoss"] = true;
  Start();
  EXPECT_EQ(Glossara::ActiveLanguageCode(), "en");
  SystemLanguage::SetOverride(DeviceLanguage::French);
  // The result is checked after focus is lost and regained, so the test does not settle at which
  // of the two steps the language is compared.
  engine_->SetFocus(false);
  engine_->SetFocus(true);
  EXPECT_EQ(Glossara::ActiveLanguageCode(), "fr");
}

TEST_F(GlossaraTest, SheetsFillRawDataStoresAndSourcesStartOnTheStoredLanguage) {
  Glossara* glossara = Start();
  glossara->ChangeLanguageByCode("fr");
  // Columns are headed by locale name, while the lookups below go by code. The second sheet has no
  // English column.
  Write(local_.File("a.tsv"), "Key\tEnglish\tFrench\nOK\tOK\tD'accord\n");
  Write(local_.File("b.tsv"), "Key\tFrench\nOK\tEncore\nBye\tAu revoir\n");
  auto store = std::make_shared<CorvellaGames::Localization::Scriptables::RawDataStore>();
  // The doubled comma leaves an empty path in the middle, which must not stop the second sheet
  // from being read.
  store->importPaths = local_.File("a.tsv") + ",," + local_.File("b.tsv");
  engine::LogCapture log;
  store->Import();
  // OK occurs in both sheets. The duplicate is reported and the first text stays, so the lookup
  // gives "D'accord" and not "Encore".
  EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "OK key not unique."));
  BasicLocalizeHelper source(store);
  // No Change call is made on this source: it picks up fr from the choice made through the facade.
  source.InitializeDefault();
  EXPECT_EQ(source.ActiveLanguage(), "fr");
  EXPECT_EQ(source.Get("OK", "?"), "D'accord");
  EXPECT_EQ(source.Get("Bye", "?"), "Au revoir");
  store->importPaths = "";
  store->Import();  // no paths: the table stays
  EXPECT_EQ(store->Data.size(), 2u);
  store->Delete();
  EXPECT_TRUE(store->Data.empty());
}

}  // namespace
