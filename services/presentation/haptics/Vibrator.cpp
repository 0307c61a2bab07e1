/*
 * Passes vibration requests to the device's platform object, or writes them to the debug log and
 * answers false when there is none. A single vibration first passes the on/off switch, then runs
 * inside Guarded so that a platform exception does not reach the game. A sequence runs as a
 * coroutine that sends each step through the same path. The platform and the switch sit in one
 * shared state, filled on first use.
 */
#include "services/presentation/haptics/Vibrator.h"

#include <cmath>
#include <exception>
#include <initializer_list>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/time/Time.h"
#include "framework/logging/LogManager.h"
#include "framework/managers/CoroutineManager.h"
#include "framework/utilities/CompositeFormat.h"
#include "services/presentation/haptics/VibratorDebugger.h"
#include "services/presentation/haptics/android/AndroidVibratorPlatform.h"

namespace CorvellaGames::VibrationModule {
namespace {

using CorvellaGames::Kitsmith::Utilities::CompositeFormat;

struct VibratorState {
  // Kept apart from the pointer because null is a valid outcome: it tells "tried, no platform"
  // from "not tried yet".
  bool platformMade = false;
  std::unique_ptr<IVibratorPlatform> platform;
  // Empty until the switch is first set or asked for.
  std::optional<bool> enabled;
};

VibratorState& Shared() {
  // Never deleted, so calls made during static destruction still find it.
  static VibratorState* state = new VibratorState();
  return *state;
}

CorvellaGames::Utilities::Logger& Log() {
  return CorvellaGames::Utilities::LogManager::GetLogger("Vibrator");
}

// What the steps that ran inside the starting call did.
struct SequenceStart {
  // True until a step with a delay is reached or the starting call is over; results after that are
  // not recorded.
  bool inCall = true;
  // Empty when no step ran inside the starting call, otherwise whether at least one of them
  // vibrated.
  std::optional<bool> immediate;
};

// The steps are taken by value because the coroutine outlives the caller's span; the shared start
// record likewise stays valid after StartSequence returns.
engine::Routine RunSequence(std::vector<UIVibrationSequence> steps,
                            std::shared_ptr<SequenceStart> start) {
  if (!Vibrator::Enabled()) co_return;
  // Each step is due its delay after the previous one was due, so frame lengths do not add up
  // over a long sequence.
  const double begin = engine::Time::RealtimeSinceStartup();
  double due = 0.0;
  for (const UIVibrationSequence& step : steps) {
    // Delays are rounded to whole milliseconds: 0.0004 s becomes 0 and runs without a wait, as
    // does a negative delay.
    const double milliseconds = std::round(double(step.Delay) * 1000.0);
    if (milliseconds > 0) {
      due += milliseconds / 1000.0;
      // Cleared even if no wait is left, so a delayed step never counts as immediate.
      start->inCall = false;
      // With delays of 0.1 and 0.1, a first step that wakes at 0.116 leaves a wait of 0.084 for
      // the second, which is due at 0.2.
      const double wait = due - (engine::Time::RealtimeSinceStartup() - begin);
      if (wait > 0) co_await engine::WaitForSecondsRealtime{float(wait)};
    }
    // Vibrate asks the switch again, so turning it off midway silences the remaining steps while
    // their waits run on.
    bool vibrated = Vibrator::Vibrate(step.Type);
    if (start->inCall) start->immediate = start->immediate.value_or(false) || vibrated;
  }
}

// Runs a call into the device's platform: whatever goes wrong there is logged, and the caller
// hears only that nothing vibrated.
template <class Call>
bool Guarded(const char* what, Call call) {
  const std::string failure = std::string("The ") + what + " failed; nothing vibrated.";
  try {
    return call();
  } catch (const std::exception& e) {
    Log().Error(failure, e);
  } catch (...) {
    Log().Error(failure);
  }
  return false;
}

// False, with a warning, when a value the device would be given is not a number.
bool AllNumbers(const char* what, std::initializer_list<float> values) {
  for (float v : values) {
    // Infinities are refused as well as NaN, and the first bad value ends the check, so a call
    // logs one warning at most.
    if (!std::isfinite(v)) {
      Log().Warn(std::string("The ") + what +
                 " was ignored: its intensity, sharpness and duration must be finite numbers.");
      return false;
    }
  }
  return true;
}

}  // namespace

CorvellaGames::Utilities::ILog& Vibrator::Logger() {
  return Log();
}

// The debugger is set up whatever the settings say; only Initialize depends on AutoInitialize.
void Vibrator::Inject() {
  Instance().InitializeDebugger();
  const VibratorConfig* config = Config();
  if (config && config->AutoInitialize) {
    Log().Info("Auto Initializing");
    Instance().Initialize();
  }
}

const VibratorConfig& Vibrator::Settings() {
  static const VibratorConfig defaults;
  const VibratorConfig* asset = Config();
  return asset ? *asset : defaults;
}

IVibratorPlatform* Vibrator::Platform() {
  VibratorState& s = Shared();
  if (!s.platformMade) {
    // Set before the attempt, so creation is tried once and a device without a platform is not
    // probed on every call. The shared state owns the result, and the test functions below can
    // destroy it, so callers must not keep the pointer.
    s.platformMade = true;
    s.platform = Android::AndroidVibratorPlatform::TryCreate();
  }
  return s.platform.get();
}

bool Vibrator::Enabled() {
  VibratorState& s = Shared();
  // The settings give only the first answer. After that, or after SetEnabled, a changed asset has
  // no effect until ResetForTesting.
  if (!s.enabled) s.enabled = Settings().Enabled();
  return *s.enabled;
}

void Vibrator::SetEnabled(bool enabled) {
  Shared().enabled = enabled;
}

// Tells what the device can do, regardless of the switch.
bool Vibrator::CanVibrate() {
  IVibratorPlatform* platform = Platform();
  return platform && platform->CanVibrate();
}

bool Vibrator::Vibrate(float intensity, float sharpness) {
  if (!Enabled() || !AllNumbers("transient vibration", {intensity, sharpness})) return false;
  if (IVibratorPlatform* platform = Platform()) {
    return Guarded("transient vibration",
                   [&] { return platform->VibrateTransient(intensity, sharpness); });
  }
  Log().Debug(CompositeFormat::Format("Vibrated with intensity {0}, sharpness {1}",
                                      {intensity, sharpness}));
  return false;
}

// Duration comes first here but last in the platform call: Vibrate(0.5, 1, 0.2) becomes
// VibrateContinuous(1, 0.2, 0.5).
bool Vibrator::Vibrate(float duration, float intensity, float sharpness) {
  if (!Enabled() || !AllNumbers("continuous vibration", {duration, intensity, sharpness})) {
    return false;
  }
  if (IVibratorPlatform* platform = Platform()) {
    return Guarded("continuous vibration",
                   [&] { return platform->VibrateContinuous(intensity, sharpness, duration); });
  }
  Log().Debug(CompositeFormat::Format("Vibrated: {0} seconds, with intensity {1} and sharpness {2}",
                                      {duration, intensity, sharpness}));
  return false;
}

bool Vibrator::Vibrate(UIVibrationType type) {
  if (!Enabled()) return false;
  if (IVibratorPlatform* platform = Platform()) {
    return Guarded("impact vibration", [&] { return platform->VibrateImpactFeedback(type); });
  }
  Log().Debug("Vibrated: " + std::string(ToString(type)));
  return false;
}

bool Vibrator::Vibrate(UIVibrationPreset preset) {
  if (!Enabled()) return false;
  if (IVibratorPlatform* platform = Platform()) {
    return Guarded("preset vibration",
                   [&] { return platform->VibrateNotificationFeedback(preset); });
  }
  Log().Debug("Vibration preset: " + std::string(ToString(preset)));
  return false;
}

void Vibrator::Vibrate(std::span<const UIVibrationSequence> sequence) {
  StartSequence(sequence);
}

// Gives a result only if a step ran at once. For delays 0, 0 and 0.5 the first two decide it; if
// the first step has a delay, the answer is empty, as it is when nothing was started.
std::optional<bool> Vibrator::StartSequence(std::span<const UIVibrationSequence> sequence) {
  if (sequence.empty() || !Enabled()) return std::nullopt;
  auto start = std::make_shared<SequenceStart>();
  // On the shared host: its destruction ends the waits of every running sequence.
  Kitsmith::Coroutines::Extensions::Start(RunSequence({sequence.begin(), sequence.end()}, start));
  // Steps that run from here on must not be counted as part of this call.
  start->inCall = false;
  return start->immediate;
}

void Vibrator::Cancel() {
  // A vibration started before the switch went off must still be stoppable.
  if (IVibratorPlatform* platform = Platform()) {
    Guarded("stop of the running vibration", [&] {
      platform->StopVibration();
      // StopVibration returns nothing, but Guarded needs a bool from its call.
      return true;
    });
  }
  Log().Debug("Vibrations are cancelled");
}

void Vibrator::SetPlatformForTesting(std::unique_ptr<IVibratorPlatform> platform) {
  VibratorState& s = Shared();
  // Marks the platform as made even when null is passed, so a test can act as a device without
  // one.
  s.platformMade = true;
  s.platform = std::move(platform);
}

// The next use creates the platform anew and reads the switch from the settings again.
void Vibrator::ResetForTesting() {
  VibratorState& s = Shared();
  s.platformMade = false;
  s.platform.reset();
  s.enabled.reset();
}

}  // namespace CorvellaGames::VibrationModule
