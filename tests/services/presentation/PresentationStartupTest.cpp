/*
 * Starts a test engine with its startup hooks enabled and checks what the presentation hooks leave
 * behind: haptics initialized and the language service ready in the device's language.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "platform/locale/SystemLanguage.h"
#include "services/presentation/PresentationStartup.h"
#include "services/presentation/haptics/Vibrator.h"
#include "services/presentation/localization/DataUtility.h"
#include "services/presentation/localization/Glossara.h"
#include "services/presentation/localization/LocalizationUtility.h"
#include "support/TestEngine.h"

namespace {

using CorvellaGames::Kitsmith::InitializationResult;
using CorvellaGames::Localization::Glossara;
using CorvellaGames::Localization::Utility::DataUtility;
using CorvellaGames::Localization::Utility::LocalizationUtility;
using CorvellaGames::VibrationModule::Vibrator;

TEST(PresentationStartup, TheHooksBringUpHapticsAndTheShippedLanguages) {
  // The override has to come before Start, because the hooks run there and the "ar" expected below
  // follows from it.
  platform::locale::SystemLanguage::SetOverride(platform::locale::DeviceLanguage::Arabic);
  CorvellaGames::Presentation::RegisterPresentationStartupHooks();
  CorvellaGames::Presentation::RegisterPresentationStartupHooks();  // once is enough
  engine::EngineOptions options = sjtest::DeterministicOptions();
  options.runStartupHooks = true;
  sjtest::TestEngine engine(options);
  engine::LogCapture log;
  engine->Start();

  EXPECT_EQ(Vibrator::Instance().State().Value(), InitializationResult::Initialized);
  ASSERT_TRUE(Glossara::IsReady());
  EXPECT_EQ(Glossara::ActiveLanguageCode(), "ar");
  EXPECT_EQ(Glossara::Get("OK", "?"), "موافق");
  // Every shipped language file matches the hash recorded for it.
  for (const auto& [code, hash] : Glossara::Config()->Md5Hashes)
    EXPECT_EQ(DataUtility::Md5(LocalizationUtility::LocalLanguageFilePath(code)), hash) << code;
  EXPECT_FALSE(log.Contains("Empty translation"));
  Glossara::Instance()->ChangeLanguageByCode("en");
  // Only the beginning is compared, so this proves that the first argument fills the product name,
  // while the other arguments may appear anywhere later.
  EXPECT_EQ(Glossara::GetFormatted("NativeConsentParagraph", "Soul Judge", "P", "T", "?")
                .rfind("Soul Judge uses your data", 0),
            0u);
  // The language override and the language service are static and outlive the engine, so they are
  // put back for the tests that follow.
  platform::locale::SystemLanguage::SetOverride(std::nullopt);
  Glossara::ResetForTesting();
}

}  // namespace
