/*
 * Checks the vibration module against a simulated Android phone: requests pass from the static
 * Vibrator to the Android platform and on to a bridge that records its calls as text. The tests
 * compare those texts, arguments included, for different system versions and for phones that lack
 * a part. UseDevice rebuilds this chain, since the probe's result, the platform and the switch are
 * kept between requests. Presets and sequences play their first step at once and need frames for
 * the later ones. Other tests use a platform that throws, the debug console's buttons, and a
 * damaged configuration.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/app/Engine.h"
#include "engine/debug/DebugConsole.h"
#include "engine/time/Time.h"
#include "platform/android/AndroidBridge.h"
#include "services/presentation/haptics/Vibrator.h"
#include "services/presentation/haptics/VibratorDebugger.h"
#include "services/presentation/haptics/android/AndroidVibrationSupport.h"
#include "services/presentation/haptics/android/AndroidVibratorPlatform.h"

namespace {

using CorvellaGames::VibrationModule::UIVibrationPreset;
using CorvellaGames::VibrationModule::UIVibrationSequence;
using CorvellaGames::VibrationModule::UIVibrationType;
using CorvellaGames::VibrationModule::Vibrator;
using CorvellaGames::VibrationModule::Android::AndroidVibratorPlatform;
using platform::android::AndroidBridge;
using platform::android::SimulatedDevice;

// What reached the vibrator or the view, in order: the calls a player would feel.
std::vector<std::string> FeltCalls() {
  // Other bridge traffic is left out and the recorded order is kept. The texts are copied, so a
  // result stays valid after ClearCalls.
  std::vector<std::string> felt;
  for (const auto& call : AndroidBridge::Calls())
    if (call.method == "vibrate" || call.method == "performHapticFeedback" ||
        call.method == "cancel")
      felt.push_back(call.text);
  return felt;
}

class VibratorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A frame lasts 0.01 seconds, which sets the precision of the step times measured below.
    engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{
        .deterministic = true, .frameSeconds = 1.0 / 100, .runStartupHooks = false});
    engine_->Start();
    UseDevice({});
  }
  void TearDown() override {
    Vibrator::ResetForTesting();
    AndroidVibratorPlatform::ResetProbeForTesting();
    AndroidBridge::Reset();
    engine_.reset();
  }

  // A fresh probe of a simulated phone, and a fresh switch.
  void UseDevice(SimulatedDevice device) {
    // The order matters. The new device must be in place and the old probe forgotten before
    // TryCreate, or the platform would answer for the previous phone. The switch is set after the
    // reset, which clears it. The record is emptied last, so that calls made during setup do not
    // count as a test's own.
    AndroidBridge::Reset();
    device.logCalls = false;
    AndroidBridge::SetDevice(device);
    AndroidVibratorPlatform::ResetProbeForTesting();
    Vibrator::ResetForTesting();
    Vibrator::SetPlatformForTesting(AndroidVibratorPlatform::TryCreate());
    Vibrator::SetEnabled(true);
    AndroidBridge::ClearCalls();
  }

  // The second argument is what the simulated view answers to a haptic request; false makes the
  // platform look for another way to vibrate.
  static SimulatedDevice Api(int level, bool viewAnswer = true) {
    SimulatedDevice device;
    device.apiLevel = level;
    device.viewHapticAnswer = viewAnswer;
    return device;
  }

  std::unique_ptr<engine::Engine> engine_;
};

TEST_F(VibratorTest, TransientsPickTheIntensityBandsEffect) {
  struct Case {
    float intensity;
    const char* effect;
  };
  // The lower bounds belong to the higher band: 0.33 already gives effect 0 while 0.32 gives 2,
  // and 0.66 gives 5. Values outside 0 to 1 land in the outermost bands and are not refused.
  const Case cases[] = {{0.33f, "Predefined(0)"},
                        {0.32f, "Predefined(2)"},
                        {0.66f, "Predefined(5)"},
                        {1.5f, "Predefined(5)"},
                        {-0.2f, "Predefined(2)"}};
  for (const Case& c : cases) {
    AndroidBridge::ClearCalls();
    EXPECT_TRUE(Vibrator::Vibrate(c.intensity, 0.f)) << c.intensity;
    EXPECT_EQ(FeltCalls(),
              std::vector<std::string>{std::string("vibrator.vibrate(") + c.effect + ")"})
        << c.intensity;
  }
}

TEST_F(VibratorTest, EachRequestTakesTheBestCallOfTheSystemVersion) {
  struct Case {
    int api;
    bool viewAnswer;
    std::function<bool()> request;
    std::vector<std::string> felt;
  };
  auto medium = [] { return Vibrator::Vibrate(UIVibrationType::Medium); };
  auto light = [] { return Vibrator::Vibrate(UIVibrationType::Light); };
  auto buzz = [] { return Vibrator::Vibrate(0.25f, 1.f, 0.f); };
  // At API 29 and 33 typed requests use predefined effects. At 27 and 25 the view is asked first,
  // and only a false answer adds a 40 ms vibration, so both calls are recorded. The buzz of 0.25
  // seconds at full intensity becomes 250 ms with amplitude 255, but at 25 the call takes only the
  // duration.
  const std::vector<Case> cases = {
      {33, true, medium, {"vibrator.vibrate(Predefined(0))"}},
      {29, true, light, {"vibrator.vibrate(Predefined(2))"}},
      {27, true, medium, {"view.performHapticFeedback(1, 2)"}},
      {27,
       false,
       medium,
       {"view.performHapticFeedback(1, 2)", "vibrator.vibrate(OneShot(40, -1))"}},
      {27, true, light, {"view.performHapticFeedback(0, 2)"}},
      {25, false, medium, {"view.performHapticFeedback(1, 2)", "vibrator.vibrate(40)"}},
      {33, true, buzz, {"vibrator.vibrate(OneShot(250, 255))"}},
      {26, true, buzz, {"vibrator.vibrate(OneShot(250, 255))"}},
      {25, true, buzz, {"vibrator.vibrate(250)"}},
  };
  for (const Case& c : cases) {
    UseDevice(Api(c.api, c.viewAnswer));
    EXPECT_TRUE(c.request()) << "API " << c.api;
    EXPECT_EQ(FeltCalls(), c.felt) << "API " << c.api;
  }
}

TEST_F(VibratorTest, AmplitudeControlPlaysTransientsAsOneShotsWhenPredefinedEffectsAreOff) {
  auto* config = Vibrator::Config();
  ASSERT_NE(config, nullptr);
  config->AndroidUsePredefinedVibrationEffectsOnTransient = false;
  // 0.5 times 255 is 127.5, and the recorded amplitude is 127, so the fraction is dropped. The
  // duration is 40 ms, as in the typed fallbacks.
  EXPECT_TRUE(Vibrator::Vibrate(0.5f, 0.f));
  // Intensity 0 asks Android for amplitude 0, which it refuses: logged, and false.
  engine::LogCapture log;
  EXPECT_FALSE(Vibrator::Vibrate(0.f, 0.f));
  config->AndroidUsePredefinedVibrationEffectsOnTransient = true;
  EXPECT_EQ(FeltCalls(), std::vector<std::string>{"vibrator.vibrate(OneShot(40, 127))"});
  EXPECT_TRUE(
      log.Contains(engine::LogChannel::Error, "Error occured while calling createOneShot."));
  // 256 is one more than the highest amplitude. The direct call lets the exception out, while
  // requests through Vibrator turn failures into false.
  EXPECT_THROW(CorvellaGames::VibrationModule::Android::VibrationEffect::VibrateOneShot(40, 256),
               CorvellaGames::VibrationModule::Android::ArgumentOutOfRange);
}

TEST_F(VibratorTest, SwitchedOffItDoesNothingButCancelStillStops) {
  Vibrator::SetEnabled(false);
  EXPECT_FALSE(Vibrator::Vibrate(1.f, 0.f));
  EXPECT_FALSE(Vibrator::Vibrate(1.f, 1.f, 0.f));
  EXPECT_FALSE(Vibrator::Vibrate(UIVibrationType::Heavy));
  EXPECT_FALSE(Vibrator::Vibrate(UIVibrationPreset::Success));
  const UIVibrationSequence steps[] = {{UIVibrationType::Heavy, 0.f}};
  Vibrator::Vibrate(steps);
  // These frames give the sequence time to play, so the empty record is not merely the result of
  // checking too early.
  engine_->RunFrames(10);
  EXPECT_TRUE(FeltCalls().empty());
  Vibrator::Cancel();
  EXPECT_EQ(FeltCalls(), std::vector<std::string>{"vibrator.cancel()"});
}

TEST_F(VibratorTest, PresetsPlayTheirStepsOnTime) {
  struct Case {
    UIVibrationPreset preset;
    std::vector<double> startTimes;
  };
  const Case cases[] = {{UIVibrationPreset::Success, {0, 0.15}},
                        {UIVibrationPreset::Warning, {0, 0.175}},
                        {UIVibrationPreset::Error, {0, 0.125, 0.25, 0.375}}};
  for (const Case& c : cases) {
    AndroidBridge::ClearCalls();
    const double start = engine::Time::RealtimeSinceStartup();
    std::vector<double> times;
    EXPECT_TRUE(Vibrator::Vibrate(c.preset));
    // Calls already recorded were made inside Vibrate itself, so they count as time 0. The loop
    // adds one entry for each and stops when the counter reaches zero.
    for (size_t seen = FeltCalls().size(); seen--;) times.push_back(0);
    // 60 frames cover 0.6 seconds, beyond the last expected step at 0.375.
    for (int frame = 0; frame < 60; ++frame) {
      engine_->Step();
      // Each call that appeared during this frame gets the frame's time, so two calls in one frame
      // would give two entries.
      for (size_t n = FeltCalls().size(); times.size() < n;)
        times.push_back(engine::Time::RealtimeSinceStartup() - start);
    }
    ASSERT_EQ(times.size(), c.startTimes.size()) << static_cast<int>(c.preset);
    // The tolerance of 0.011 is just over one frame, because a step can only play on a frame
    // boundary.
    for (size_t i = 0; i < times.size(); ++i)
      EXPECT_NEAR(times[i], c.startTimes[i], 0.011) << static_cast<int>(c.preset) << " step " << i;
  }
  // The record is cleared at the start of each case, so it still holds the calls of the last one,
  // Error.
  EXPECT_EQ(FeltCalls().front(), "vibrator.vibrate(Predefined(0))");  // Error begins with Medium
}

TEST_F(VibratorTest, SwitchingOffDuringASequenceSilencesTheRemainingSteps) {
  // Each delay counts from the step before it, so the steps are due at 0, 0.1 and 0.2 seconds. At
  // 0.15 two have played, and the switch goes off before the third.
  const UIVibrationSequence steps[] = {{UIVibrationType::Medium, 0.f},
                                       {UIVibrationType::Heavy, 0.1f},
                                       {UIVibrationType::Soft, 0.1f}};
  Vibrator::Vibrate(steps);
  EXPECT_EQ(FeltCalls().size(), 1u);
  engine_->RunSeconds(0.15);
  EXPECT_EQ(FeltCalls().size(), 2u);
  Vibrator::SetEnabled(false);
  engine_->RunSeconds(0.3);
  EXPECT_EQ(FeltCalls().size(), 2u);
  const std::vector<UIVibrationSequence> none;
  Vibrator::SetEnabled(true);
  // The switch is on again here, so the unchanged count is due to the empty sequence alone.
  Vibrator::Vibrate(std::span<const UIVibrationSequence>(none));
  EXPECT_EQ(FeltCalls().size(), 2u);
}

TEST_F(VibratorTest, APresetWhoseStepsAllFailReportsFalse) {
  SimulatedDevice device;
  device.hasVibratorService = false;
  UseDevice(device);
  engine::LogCapture log;
  EXPECT_FALSE(Vibrator::CanVibrate());
  // CanVibrate has said no, but the request is still attempted, as the logged createPredefined
  // error shows.
  EXPECT_FALSE(Vibrator::Vibrate(UIVibrationPreset::Success));
  EXPECT_TRUE(
      log.Contains(engine::LogChannel::Error, "Error occured while calling createPredefined."));
}

TEST_F(VibratorTest, AFailedProbeLeavesTheModuleWorkingWithoutVibration) {
  SimulatedDevice device;
  device.hasActivity = false;
  // The capture has to exist before UseDevice, because the probe fails and logs inside that call.
  engine::LogCapture log;
  UseDevice(device);
  EXPECT_EQ(Vibrator::Platform(), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "could not be probed"));
  EXPECT_FALSE(Vibrator::Vibrate(UIVibrationType::Light));
  // The request is still logged when there is no platform to carry it out; only the return value
  // tells the caller.
  EXPECT_TRUE(log.Contains("Vibrated: Light"));
  EXPECT_FALSE(Vibrator::CanVibrate());
  // Without a platform there is nothing to stop, and the call must simply return.
  Vibrator::Cancel();
}

TEST_F(VibratorTest, AFailedProbeThroughPlatformGivesNoPlatformOnceAndVibrationsStillAnswer) {
  SimulatedDevice device;
  device.hasActivity = false;
  UseDevice(device);
  Vibrator::ResetForTesting();  // no platform yet: the next read probes the device
  Vibrator::SetEnabled(true);
  // UseDevice has already probed this device once and failed, so the capture starts after it and
  // counts only the probe made by Platform.
  engine::LogCapture log;
  EXPECT_EQ(Vibrator::Platform(), nullptr);
  EXPECT_EQ(log.Count("could not be probed"), 1u);
  EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "could not be probed"));
  EXPECT_EQ(Vibrator::Platform(), nullptr);
  EXPECT_EQ(log.Count("could not be probed"), 1u) << "probed once, not on every call";
  EXPECT_FALSE(Vibrator::Vibrate(0.5f, 0.5f));
  EXPECT_FALSE(Vibrator::Vibrate(UIVibrationPreset::Success));
  EXPECT_FALSE(Vibrator::CanVibrate());
  Vibrator::Cancel();
  EXPECT_TRUE(FeltCalls().empty());
}

TEST_F(VibratorTest, NotANumberIsIgnoredWithAWarningOnEveryDevice) {
  // These versions cover the different call paths: the plain duration at 25, one-shots at 26 and
  // predefined effects from 29 on.
  for (int api : {25, 26, 29, 33}) {
    UseDevice(Api(api));
    engine::LogCapture log;
    EXPECT_FALSE(Vibrator::Vibrate(NAN, 0.5f)) << api;
    EXPECT_FALSE(Vibrator::Vibrate(0.5f, NAN)) << api;
    EXPECT_FALSE(Vibrator::Vibrate(NAN, 0.5f, 0.5f)) << api;
    EXPECT_FALSE(Vibrator::Vibrate(0.2f, NAN, 0.5f)) << api;
    EXPECT_FALSE(Vibrator::Vibrate(INFINITY, 0.5f, 0.5f)) << api;
    EXPECT_TRUE(FeltCalls().empty()) << api;
    // Five requests give exactly five warnings, so each was turned away once, before any device
    // call.
    EXPECT_EQ(log.Count("must be finite numbers"), 5u) << api;
  }
  // Straight to the platform, NaN is as good as zero: no throw, no undefined cast.
  UseDevice(Api(33));
  // The cast holds because UseDevice installed a platform of this type. Calling it directly skips
  // the check for finite numbers made by Vibrator, so the platform's own handling is tested.
  AndroidVibratorPlatform* platform = static_cast<AndroidVibratorPlatform*>(Vibrator::Platform());
  ASSERT_NE(platform, nullptr);
  EXPECT_NO_THROW(platform->VibrateTransient(NAN, NAN));
  EXPECT_NO_THROW(platform->VibrateContinuous(NAN, NAN, NAN));
  // This duration is finite but far too large for an integer count of milliseconds, so it has to
  // be limited before it is converted.
  EXPECT_NO_THROW(platform->VibrateContinuous(0.5f, 0.5f, 1e30f));
}

// A platform whose every call throws, as a broken device layer might.
class ThrowingPlatform : public CorvellaGames::VibrationModule::IVibratorPlatform {
 public:
  // Answers true, so that an unavailable vibrator cannot be the reason why a request fails.
  bool CanVibrate() const override { return true; }
  bool VibrateTransient(float, float) override { throw std::runtime_error("transient broke"); }
  bool VibrateContinuous(float, float, float) override { throw std::runtime_error("broke"); }
  bool VibrateImpactFeedback(UIVibrationType) override { throw std::runtime_error("broke"); }
  // Throws an int, which a handler for std::exception would not catch.
  bool VibrateNotificationFeedback(UIVibrationPreset) override { throw 42; }
  void StopVibration() override { throw std::runtime_error("broke"); }
};

TEST_F(VibratorTest, AVibrationNeverFailsTowardsItsCaller) {
  Vibrator::SetPlatformForTesting(std::make_unique<ThrowingPlatform>());
  engine::LogCapture log;
  EXPECT_FALSE(Vibrator::Vibrate(0.5f, 0.5f));
  EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "The transient vibration failed"));
  EXPECT_TRUE(log.Contains(engine::LogChannel::Exception, "transient broke"));
  EXPECT_FALSE(Vibrator::Vibrate(0.2f, 0.5f, 0.5f));
  EXPECT_FALSE(Vibrator::Vibrate(UIVibrationType::Light));
  EXPECT_FALSE(Vibrator::Vibrate(UIVibrationPreset::Success));
  const UIVibrationSequence steps[] = {{UIVibrationType::Light, 0.f},
                                       {UIVibrationType::Heavy, 0.1f}};
  // The first step throws during this call and the second 0.1 seconds later, while frames run, so
  // both places must contain the exception.
  EXPECT_NO_THROW(Vibrator::Vibrate(std::span<const UIVibrationSequence>(steps)));
  for (int i = 0; i < 20; ++i) engine_->Step();  // the later step runs from the routine
  EXPECT_NO_THROW(Vibrator::Cancel());
  // The seven are the transient, the continuous, the typed and the preset request, the two steps
  // of the sequence, and the cancel.
  EXPECT_EQ(log.Count("failed; nothing vibrated."), 7u);
}

TEST_F(VibratorTest, TheFirstReadOfTheSwitchFixesTheAssetsValue) {
  // SetUp has already set the switch, so only a reset makes the next read the first one.
  Vibrator::ResetForTesting();
  auto* config = Vibrator::Config();
  ASSERT_NE(config, nullptr);
  EXPECT_TRUE(Vibrator::Enabled());
  // The earlier read has already taken the value, so changing the config no longer moves the
  // switch. Only SetEnabled does.
  config->SetEnabled(false);
  EXPECT_TRUE(Vibrator::Enabled());
  config->SetEnabled(true);
  Vibrator::SetEnabled(false);
  EXPECT_FALSE(Vibrator::Enabled());
}

TEST_F(VibratorTest, CompositionsAndDirectCallsReachTheDevice) {
  using CorvellaGames::VibrationModule::Android::HapticFeedback;
  using CorvellaGames::VibrationModule::Android::HapticFeedbackConstants;
  using CorvellaGames::VibrationModule::Android::VibrationEffectComposition;
  // With a scale, the recorded call carries scale and delay. The second composition has no scale,
  // and its delay of 20 is then absent from the call, leaving just Primitive(7).
  const VibrationEffectComposition::CompositeVibration scaled[] = {{1, 0.5f, 20}};
  const VibrationEffectComposition::CompositeVibration delayOnly[] = {{7, std::nullopt, 20}};
  EXPECT_TRUE(VibrationEffectComposition::VibrateComposite(scaled));
  EXPECT_TRUE(VibrationEffectComposition::VibrateComposite(delayOnly));
  EXPECT_TRUE(HapticFeedback::Feedback(HapticFeedbackConstants::KEYBOARD_TAP, false));
  EXPECT_EQ(FeltCalls(),
            (std::vector<std::string>{"vibrator.vibrate(Composition(Primitive(1, 0.5, 20)))",
                                      "vibrator.vibrate(Composition(Primitive(7)))",
                                      "view.performHapticFeedback(3)"}));
  // Android has had compositions only since API 30, so at 29 the same request fails, is logged and
  // returns false.
  UseDevice(Api(29));
  engine::LogCapture log;
  EXPECT_FALSE(VibrationEffectComposition::VibrateComposite(scaled));
  EXPECT_TRUE(
      log.Contains(engine::LogChannel::Error, "Error occured while calling \"VibrateComposite\""));
}

TEST_F(VibratorTest, TheDebugPageShowsTheProbeAndItsButtonsReachTheDevice) {
  engine::debug::DebugConsole::Clear();
  engine::debug::DebugConsole::SetRunning(true);
  Vibrator::Instance().InitializeDebugger();
  engine_->RunSeconds(5.5);
  auto canVibrate = engine::debug::DebugConsole::Find("Vibrator", "CanVibrate");
  ASSERT_NE(canVibrate, nullptr);
  EXPECT_EQ(canVibrate->ValueText(), "True");
  EXPECT_NE(engine::debug::DebugConsole::Find("Vibrator", "SupportOverrideGlobalSetting"), nullptr);
  // Options in a collapsed section cannot be found, so ExpandOptions has to be pressed before the
  // buttons below are looked up.
  EXPECT_EQ(engine::debug::DebugConsole::Find("Vibrator", "HF_KEYBOARD_TAP"),
            nullptr);  // collapsed
  engine::debug::DebugConsole::Find("Vibrator", "ExpandOptions")->Press();

  Vibrator::SetEnabled(false);
  AndroidBridge::ClearCalls();
  engine::debug::DebugConsole::Find("Vibrator", "HEAVY")->Press();  // through the switch: silent
  // This button and the two below call the device layer directly, so they are felt although the
  // switch is off; three calls are recorded and none comes from HEAVY.
  engine::debug::DebugConsole::Find("Vibrator", "HF_KEYBOARD_TAP")->Press();
  engine::debug::DebugConsole::Find("Vibrator", "EFFECT_TICK")->Press();
  // A scale of -1 stands for no scale, so the primitive is recorded with its number alone.
  engine::debug::DebugConsole::Find("Vibrator", "Scale")->SetValue(-1.f);
  engine::debug::DebugConsole::Find("Vibrator", "PRIMITIVE_THUD")->Press();
  EXPECT_EQ(FeltCalls(), (std::vector<std::string>{"view.performHapticFeedback(3)",
                                                   "vibrator.vibrate(Predefined(2))",
                                                   "vibrator.vibrate(Composition(Primitive(2)))"}));
  // The console is static, so its entries would otherwise remain for later tests.
  engine::debug::DebugConsole::Clear();
}

TEST(VibratorConfig, ADamagedAssetKeepsTheDefaultsOfWhatItCannotRead) {
  CorvellaGames::VibrationModule::VibratorConfig config;
  std::vector<std::string> problems;
  // The five problems are the text "loud", the type "Thunder", the preset "Party", the text in
  // place of the effect table, and "EFFECT_BOOM". Each costs only its own entry or section:
  // Success keeps its Heavy step, and the feedback table keeps EFFECT_TICK.
  config.ReadJson(nlohmann::json::parse(R"({
    "EffectClickMinIntensity": "loud",
    "AndroidUIVibrationPresetFallbacks": {"Success": [{"Type": "Heavy", "Delay": 0.2},
                                                      {"Type": "Thunder"}],
                                          "Party": []},
    "AndroidVibrationEffectFallbacks": "none",
    "AndroidHapticFeedbackFallbacks": {"EFFECT_TICK": "CONFIRM", "EFFECT_BOOM": "REJECT"}
  })"),
                  &problems);
  EXPECT_FLOAT_EQ(config.EffectClickMinIntensity, 0.33f);
  EXPECT_EQ(config.AndroidUIVibrationPresetFallbacks.size(), 1u);
  EXPECT_EQ(config.AndroidUIVibrationPresetFallbacks[UIVibrationPreset::Success],
            (std::vector<UIVibrationSequence>{{UIVibrationType::Heavy, 0.2f}}));
  // The unreadable section leaves the six built-in entries as they were.
  EXPECT_EQ(config.AndroidVibrationEffectFallbacks.size(), 6u);
  EXPECT_EQ(config.AndroidHapticFeedbackFallbacks.size(), 1u);
  EXPECT_EQ(problems.size(), 5u);
}

}  // namespace
