// The dummy mediation service's five units. Full-screen units (interstitial, rewarded video,
// app-open) pretend to load after their delay and show at once; the rewarded video of a
// windowed run is a placeholder screen the player watches to the end (reward) or closes early
// (no reward). Partial-screen units (banner, MREC) load, show, hide and are destroyed. Every
// load makes a fresh record (id, format, network, revenue) that travels with the events.
// Main thread: loads wait on the shared routine host and end on the main thread. Owned by the
// service for the whole run.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ads/core/IAd.h"
#include "ads/core/Services/Dummy/DummyMediationServiceConfig.h"
#include "engine/routine/Routine.h"

namespace CorvellaGames::AdlumenModule::Services::Dummy {

// The texts and settings of one kind.
struct DummyAdKind {
  const char* format;
  const char* loadedLine;
  const char* loadFailedLine;
  const char* shownLine;
  const char* closedLine;  // full-screen kinds
  const char* showFailedLine;
  const char* hiddenLine;     // partial-screen kinds
  const char* destroyedLine;  // partial-screen kinds
  std::string DummyMediationServiceConfig::*id;
  int32_t DummyMediationServiceConfig::*delay;
  bool DummyMediationServiceConfig::*loadSucceeds;
  bool DummyMediationServiceConfig::*showSucceeds;
};

// What every dummy unit shares: the events of IAd, the flags and the records.
template <class TInterface>
class DummyAdBase : public TInterface {
 public:
  explicit DummyAdBase(const DummyAdKind& kind) : kind_(kind) {}

  AdEvent& FailedToLoad() override { return failedToLoad_; }
  AdEvent& Loaded() override { return loaded_; }
  AdEvent& LoadedStatusChanged() override { return loadedStatusChanged_; }
  AdDataEvent& Shown() override { return shown_; }
  AdEvent& Clicked() override { return clicked_; }
  AdDataEvent& AdDataObtained() override { return adDataObtained_; }
  AdRevenueEvent& RevenueDataObtained() override { return revenueDataObtained_; }
  AdErrorEvent& ErrorDataObtained() override { return errorDataObtained_; }

  bool Enabled() const override { return true; }
  bool IsLoaded() const override { return isLoaded_; }
  bool IsLoading() const override { return isLoading_; }
  bool IsShowing() const override { return isShowing_; }
  AdDTOPtr Data() const override { return data_; }
  AdRevenueDTOPtr RevenueData() const override { return revenueData_; }
  AdErrorDTOPtr ErrorData() const override { return errorData_; }

  void Initialize() override {}

 protected:
  // A fresh record for a load (or a show with nothing loaded).
  AdDTOPtr NewRecord();
  // Starts the load routine; ends in Loaded or FailedToLoad on the main thread.
  void StartLoadRoutine(bool partialScreen);
  // The record on screen (made now when nothing was loaded), its display start and the paid
  // impression.
  void BeginDisplay();
  void FailDisplay();
  void FailLoad();
  void Log(const char* line, bool error) const;

  const DummyAdKind& kind_;
  bool isLoaded_ = false;
  bool isLoading_ = false;
  bool isShowing_ = false;
  AdDTOPtr data_;
  AdRevenueDTOPtr revenueData_;
  AdErrorDTOPtr errorData_;

  AdEvent failedToLoad_, loaded_, loadedStatusChanged_, clicked_;
  AdDataEvent shown_, adDataObtained_;
  AdRevenueEvent revenueDataObtained_;
  AdErrorEvent errorDataObtained_;

 private:
  engine::Routine LoadRoutine(bool partialScreen, int32_t delaySeconds);
};

class DummyFullScreenAd : public DummyAdBase<IAdFullScreen> {
 public:
  using DummyAdBase::DummyAdBase;
  AdEvent& FailedToShow() override { return failedToShow_; }
  AdClosedEvent& Closed() override { return closed_; }
  void Load() override;
  void Show(const std::optional<std::string>& adTag) override;

 protected:
  // The close flag when nobody watches.
  virtual bool RewardWithoutPlayer() const { return true; }
  // Puts the ad on screen and returns true when a player can watch it (then Close follows).
  virtual bool PresentToPlayer() { return false; }
  void Close(bool rewarded);

  AdEvent failedToShow_;
  AdClosedEvent closed_;
};

class DummyInterstitialAd final : public DummyFullScreenAd {
 public:
  DummyInterstitialAd();
};

class DummyAppOpenAd final : public DummyFullScreenAd {
 public:
  DummyAppOpenAd();
};

class DummyRewardedVideoAd final : public DummyFullScreenAd {
 public:
  DummyRewardedVideoAd();
  // The player closed the screen: rewarded when the video had run to its end.
  void OnScreenClosed(bool watchedToEnd);

 protected:
  bool RewardWithoutPlayer() const override;
  bool PresentToPlayer() override;
};

class DummyPartialScreenAd : public DummyAdBase<IAdPartialScreen> {
 public:
  using DummyAdBase::DummyAdBase;
  AdEvent& Hidden() override { return hidden_; }
  AdEvent& Destroyed() override { return destroyed_; }
  bool IsDestroyed() const override { return isDestroyed_; }
  void Load() override;
  void Show(const std::optional<std::string>& adTag) override;
  void Hide() override;
  void Destroy() override;

 protected:
  bool isDestroyed_ = false;
  AdEvent hidden_, destroyed_;
};

class DummyBannerAd final : public DummyPartialScreenAd {
 public:
  DummyBannerAd();
};

// Never offered to the facade (the service is no MREC handler); Enabled stays false.
class DummyMrecAd final : public DummyPartialScreenAd {
 public:
  DummyMrecAd();
  bool Enabled() const override { return false; }
};

}  // namespace CorvellaGames::AdlumenModule::Services::Dummy
