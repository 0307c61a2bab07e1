/*
 * Runs the game's start-up as routines side by side: one walks through the initialization steps,
 * one handles the splash video, one fades the logo group and one loads the main scene when all
 * steps are flagged. They share the component's flags: gamestepInitialized_ decides when the scene
 * loads, while videoEnd_ only ends the video wait. Module callbacks record results and raise
 * further flags that C_InitializeGameConfig polls. The component can go away during any wait, so
 * routines hold it through a handle and test that before using it again.
 */
#include "game/app/AppInitializer.h"

#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/time/Time.h"
#include "game/app/AppManager.h"
#include "game/app/ProjectConstants.h"
#include "game/app/Utilities.h"
#include "platform/usercentrics/UsercentricsLayerScreen.h"
#include "services/consent/ConsentPromptViewBase.h"

using CorvellaGames::Kitsmith::InitializationResult;

namespace {
double Now() {
  return engine::Time::RealtimeSinceStartupAsDouble();
}

// to_string gives six decimals, which are trimmed: 2.5 becomes "2.500000", then "2.5"; 100 becomes
// "100.000000", then "100." and "100". The point stops the trimming, so zeros before it stay.
std::string Seconds(double s) {
  std::string text = std::to_string(s);
  text.erase(text.find_last_not_of('0') + 1);
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}
}  // namespace

void AppInitializer::Start() {
  using ProjectConstants::AppConstants;
  // Counts starts: an absent value reads as 0, so the first start stores 1.
  engine::Preferences::SetInt(AppConstants::SessionID,
                              engine::Preferences::GetInt(AppConstants::SessionID, 0) + 1);
  Utilities::Print(this, "Initializing game...");
  InitializeGame();
}

void AppInitializer::InitializeGame() {
  // The flags must be lowered before the routines start, or C_EnterGameWhenReady could act on old
  // ones.
  gamestepInitialized_ = {false, false, false};
  AppManager::Instance()->Initialize();
  Self self(this);
  StartRoutine(C_InitializeGameSteps(self));
  StartRoutine(C_WaitForEndSplashVideo(self));
  StartRoutine(C_EnterGameWhenReady(self));
  StartRoutine(SetCanvasGroupVisibleRoutine(self));
}

// Enforces the order configs, user data, store data by polling each flag before starting the next
// step. The last step is not waited for here; C_EnterGameWhenReady sees its flag.
engine::Routine AppInitializer::C_InitializeGameSteps(Self self) {
  // Gives false once the component is gone, which is why the loops test self as well: the flag
  // alone would keep them waiting for ever.
  auto flag = [self](InitializeState s) { return self && self->StepInitialized(s); };
  if (!flag(InitializeState::GameConfigs)) self->StartRoutine(C_InitializeGameConfig(self));
  while (self && !flag(InitializeState::GameConfigs)) {
    engine::Log::Plain("Waiting for gameConfig init");
    co_await engine::WaitForSeconds{0.01f};
  }
  if (!self) co_return;
  if (!flag(InitializeState::UserData)) self->StartRoutine(C_InitializeUserData(self));
  while (self && !flag(InitializeState::UserData)) {
    engine::Log::Plain("Waiting for userData init");
    co_await engine::WaitForSeconds{0.01f};
  }
  if (!self) co_return;
  if (!flag(InitializeState::GameStoreData)) self->StartRoutine(C_InitializeStoreData(self));
  co_await engine::NextFrame{};
}

engine::Routine AppInitializer::C_InitializeUserData(Self self) {
  self->gamestepInitialized_[static_cast<int>(InitializeState::UserData)] = true;
  // The number in the text is not the running order: this step is started before the store data.
  Utilities::Print(self.Get(), "3. User Data initialized!");
  co_await engine::NextFrame{};
}

engine::Routine AppInitializer::C_InitializeStoreData(Self self) {
  self->gamestepInitialized_[static_cast<int>(InitializeState::GameStoreData)] = true;
  Utilities::Print(self.Get(), "2. Store Data initialized!");
  co_await engine::NextFrame{};
}

bool AppInitializer::ConsentPromptShowing() {
  return engine::GameObject::FindObjectOfType<
             CorvellaGames::DataUsageConsent::ConsentPromptViewBase>() != nullptr ||
         platform::usercentrics::UsercentricsLayerScreen::Showing();
}

// Raises the GameConfigs flag as its last act, which releases C_InitializeGameSteps. The waits for
// the Firebase bridge, the consent module and the counted modules each have a bound, and running
// out of time prints a line and goes on, so a silent module delays the start but does not stop it.
engine::Routine AppInitializer::C_InitializeGameConfig(Self self) {
  // 1. The studio SDK object, kept for the whole run.
  Utilities::Print(self.Get(), "Initializing Tallowby SDK...");
  // Looked up by name first, so a further pass does not create a second object.
  if (!engine::GameObject::Find(kStudioSdkObject))
    engine::GameObject::DontDestroyOnLoad(engine::GameObject::Create(kStudioSdkObject));
  co_await engine::NextFrame{};
  if (!self) co_return;

  // 2. The privacy-policy module, then the consent module (which may ask the player).
  {
    StartupModules& m = self->modules;
    m.privacyPolicy.initialize();
    // The callbacks take copies of the module entries because they may run after this component,
    // and its modules member, are gone.
    StartupModule consent = m.consent, privacy = m.privacyPolicy;
    m.privacyPolicy.whenReady([self, consent, privacy](InitializationResult r) {
      Record(self, privacy, r);
      // Consent starts only after the privacy module has reported, whatever the result. Its own
      // callback is registered before it is initialized.
      consent.whenReady([self, consent](InitializationResult r) {
        Record(self, consent, r);
        if (AppInitializer* app = self.Get()) app->ducmInitialized_ = true;
      });
      consent.initialize();
    });
  }
  co_await engine::NextFrame{};
  if (!self) co_return;

  // 3. The Firebase bridge's report.
  Utilities::Print(self.Get(), "Initializing game config...");
  StartupModule bridge = self->modules.firebaseBridge;
  self->modules.firebaseBridge.whenReady([self, bridge](InitializationResult r) {
    Record(self, bridge, r);
    // The flag means "reported", not "succeeded": a failed bridge also ends the wait below, and
    // its result is kept by Record.
    if (AppInitializer* app = self.Get()) app->firebaseInitialized_ = true;
  });
  co_await C_WaitFirebaseInitialize(self);
  if (!self) co_return;

  // 4. The anonymous sign-in.
  Utilities::Print(self.Get(), "Authenticating User...");
  co_await AppManager::Instance()->C_AuthenticateUser();
  if (!self) co_return;

  // 5. Cross-promotion.
  if (self->modules.startPromoter) self->modules.startPromoter();
  co_await engine::FixedStep{};

  // 6. The consent module's report; the bound does not count while the player is asked.
  double consentWaited = 0;
  double last = Now();
  while (self && !self->ducmInitialized_) {
    double now = Now();
    // Adds the time since the last pass only when no prompt is on screen. If 4 s have counted and
    // the player then reads a prompt for 30 s, the count resumes at about 4 s.
    if (!ConsentPromptShowing()) consentWaited += now - last;
    // Moved on in every pass, also while a prompt shows; otherwise the first pass after the prompt
    // would add the whole reading time.
    last = now;
    if (consentWaited >= self->bounds.ConsentWaitSeconds) {
      Utilities::Print(self.Get(), self->modules.consent.name + " did not report within " +
                                       Seconds(self->bounds.ConsentWaitSeconds) +
                                       " s; the start goes on without it");
      break;
    }
    engine::Log::Plain("Waiting for ducm init");
    co_await engine::FixedStep{};
  }
  if (!self) co_return;
  self->StartCountedModules();

  // 7. Hoardly, Tracely and Adlumen have reported.
  const double modulesStartedAt = Now();
  // The 3 matches the three callbacks in StartCountedModules that raise the count; a module added
  // there needs this number and ModulesNotReported changed too.
  while (self && self->intializedCount_ < 3) {
    if (Now() - modulesStartedAt >= self->bounds.ModulesWaitSeconds) {
      Utilities::Print(self.Get(), self->ModulesNotReported() + " did not report within " +
                                       Seconds(self->bounds.ModulesWaitSeconds) +
                                       " s; the start goes on without them");
      break;
    }
    engine::Log::Plain("Waiting for other modules init");
    co_await engine::FixedStep{};
  }
  if (!self) co_return;
  // Prints what has been recorded so far; a module that reports after its bound is still recorded
  // but no longer printed.
  self->PrintFailures();
  Utilities::Print(self.Get(), "Initializing ads...");
  self->gamestepInitialized_[static_cast<int>(InitializeState::GameConfigs)] = true;
  Utilities::Print(self.Get(), "1. Game configs initialized!");
}

// Starts three independent chains: hoardly alone, tunara followed by bellrin and odeeo, and
// tracely followed by adlumen. The count is cleared before any callback is registered, so no
// report is lost.
void AppInitializer::StartCountedModules() {
  intializedCount_ = 0;
  Self self(this);
  StartupModules& m = modules;
  m.hoardly.initialize();
  StartupModule hoardly = m.hoardly, tunara = m.tunara, tracely = m.tracely;
  m.hoardly.whenReady([self, hoardly](InitializationResult r) {
    Record(self, hoardly, r);
    if (AppInitializer* app = self.Get()) {
      app->hoardlyReported_ = true;
      ++app->intializedCount_;
    }
  });
  m.tunara.initialize();
  StartupModule bellrin = m.bellrin, odeeo = m.odeeo;
  // Tunara's result is recorded but not counted, so it does not hold up the start. Bellrin and
  // odeeo are started after it whatever its result, and their own results are not recorded.
  m.tunara.whenReady([self, tunara, bellrin, odeeo](InitializationResult r) {
    Record(self, tunara, r);
    bellrin.initialize();
    odeeo.initialize();
  });
  m.tracely.initialize();
  StartupModule adlumen = m.adlumen;
  // Adlumen waits for tracely's report, successful or not. If tracely stays silent, adlumen is not
  // started either, the count reaches at most 1, and the wait ends at its bound naming both.
  m.tracely.whenReady([self, tracely, adlumen](InitializationResult r) {
    Record(self, tracely, r);
    if (AppInitializer* app = self.Get()) {
      app->tracelyReported_ = true;
      ++app->intializedCount_;
    }
    adlumen.initialize();
    adlumen.whenReady([self, adlumen](InitializationResult r) {
      Record(self, adlumen, r);
      if (AppInitializer* app = self.Get()) {
        app->adlumenReported_ = true;
        ++app->intializedCount_;
      }
    });
  });
}

void AppInitializer::Record(Self self, const StartupModule& module, InitializationResult result) {
  AppInitializer* app = self.Get();
  // A module that is not built leaves no report, but its callback still raises the flags and the
  // count, so the waits do not hang on it.
  if (!app || !module.built) return;
  // failureReason is optional; without it the reason stays empty and PrintFailures leaves out the
  // colon part.
  std::string reason = module.failureReason ? module.failureReason() : std::string();
  app->reports_.push_back({module.name, result, std::move(reason)});
}

void AppInitializer::PrintFailures() const {
  for (const Report& report : reports_) {
    if (report.result != InitializationResult::FailedToInitialize) continue;
    // Being offline gets its own wording. Any other reason is appended, so "timeout" ends the line
    // with "did not start: timeout".
    if (report.reason == "NoInternet")
      Utilities::Print(this, report.name + " not reached: the device is offline");
    else
      Utilities::Print(this, report.name + " did not start" +
                                 (report.reason.empty() ? "" : ": " + report.reason));
  }
}

// Joins the silent modules with commas for the time-out message: with only hoardly reported, it
// gives the names of tracely and adlumen.
std::string AppInitializer::ModulesNotReported() const {
  std::string names;
  auto add = [&names](bool reported, const std::string& name) {
    if (reported) return;
    if (!names.empty()) names += ", ";
    names += name;
  };
  add(hoardlyReported_, modules.hoardly.name);
  add(tracelyReported_, modules.tracely.name);
  add(adlumenReported_, modules.adlumen.name);
  return names;
}

// Returns normally both on a report and on a time-out, so the caller goes on either way and needs
// to check only self.
engine::Routine AppInitializer::C_WaitFirebaseInitialize(Self self) {
  const double startedAt = Now();
  while (self && !self->firebaseInitialized_) {
    if (Now() - startedAt >= self->bounds.FirebaseBridgeWaitSeconds) {
      Utilities::Print(self.Get(), self->modules.firebaseBridge.name + " did not report within " +
                                       Seconds(self->bounds.FirebaseBridgeWaitSeconds) +
                                       " s; the start goes on without it");
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

engine::Routine AppInitializer::C_EnterGameWhenReady(Self self) {
  using ProjectConstants::AppConstants;
  while (self) {
    int set = 0;
    for (bool flag : self->gamestepInitialized_) set += flag ? 1 : 0;
    // All three steps must be flagged. The splash video and the fade are not consulted, so the
    // scene may load while they are still running.
    if (set == 3) {
      Utilities::Print(self.Get(), "Entering Game...");
      // Logged on the first entry only, for as long as the stored 1 is kept.
      if (engine::Preferences::GetInt(AppConstants::SplashScreen, 0) == 0) {
        engine::Log::Plain("SplashScreen");
        engine::Preferences::SetInt(AppConstants::SplashScreen, 1);
      }
      engine::SceneManager::LoadScene(kMainScene);
      co_await engine::NextFrame{};
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

void AppInitializer::EndReached(engine::VideoPlayer& player) {
  videoEnd_ = true;
  player.Hide();
}

engine::Routine AppInitializer::C_WaitForEndSplashVideo(Self self) {
  if (engine::VideoPlayer* video = self->splashVideo.Get()) {
    video->playOnAwake = false;
    video->isLooping = true;
    if (!video->IsPlaying()) video->Play();
  }
  const double startedAt = Now();
  // Ends at videoEnd_ or after 3 s, whichever comes first. The fade routine sets the flag after
  // about 0.33 + 0.25 + 0.75 + 0.5 = 1.83 s, so the 3 s normally serve as a backstop.
  while (self && !self->videoEnd_ && Now() - startedAt < 3.0) {
    engine::Log::Plain("Waiting for videoEnd init");
    co_await engine::WaitForSeconds{0.01f};
  }
}

engine::Routine AppInitializer::SetCanvasGroupVisibleRoutine(Self self) {
  co_await engine::WaitForSeconds{0.33f};
  // Read once, so the number of passes and the change per pass are worked out from the same step.
  const float dt = engine::Time::FixedDeltaTime();
  // With a step of 0.02 s the limit is 12.5, so 13 passes run: alpha rises by 0.08 each, 1.04 in
  // all, and the scale goes from 1.00 to 1.12.
  for (int i = 0; self && i < 0.25f / dt; ++i) {
    if (auto* group = self->canvasGroup.Get()) {
      group->alpha += dt / 0.25f;
      float scale = 1.0f + 0.01f * i;
      group->GetTransform().SetLocalScale({scale, scale});
    }
    co_await engine::FixedStep{};
  }
  if (!self) co_return;
  float lastScale = 1.0f;
  // The shrinking starts from the scale the growth really ended on, which depends on the step
  // length, so there is no jump.
  if (auto* group = self->canvasGroup.Get()) lastScale = group->GetTransform().LocalScale().x;
  co_await engine::WaitForSeconds{0.75f};
  // At 0.02 s this makes 25 passes of 0.04, and a scale of 1.12 shrinks to 0.88.
  for (int i = 0; self && i < 0.5f / dt; ++i) {
    if (auto* group = self->canvasGroup.Get()) {
      group->alpha -= dt / 0.5f;
      float scale = lastScale - 0.01f * i;
      group->GetTransform().SetLocalScale({scale, scale});
    }
    co_await engine::FixedStep{};
  }
  if (!self) co_return;
  // The rises and falls need not cancel out exactly (1.04 up, 1.00 down in the example), so alpha
  // is set to zero outright.
  if (auto* group = self->canvasGroup.Get()) group->alpha = 0.0f;
  self->videoEnd_ = true;
  if (engine::GameObject* p = self->preview.Get()) p->SetActive(true);
}
