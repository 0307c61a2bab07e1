/*
 * Starts the online services and judges the outcome in two stages in OnStarted: first the fault
 * text, then the state the services report. Only a success that is the first one goes on to fetch
 * the Adjust id and pass it to the services.
 */
#include "framework/bridges/CGServicesBridge.h"

#include <stdexcept>

#include "framework/utilities/MainThreadDispatcher.h"
#include "platform/adjust/Adjust.h"
#include "platform/onlineservices/OnlineServices.h"

namespace CorvellaGames::Kitsmith {
namespace {

using platform::onlineservices::OnlineServices;
using platform::onlineservices::ServicesInitializationState;

}  // namespace

void CGServicesBridge::Init() {
  Instance().Initialize();
}

void CGServicesBridge::Initialize(SetResult setResult) {
  initEvent_.Keep(std::move(setResult));
  Utilities::MainThreadDispatcher::Enqueue([this] {
    OnlineServices::InitializeAsync({kEnvironment}, [this](std::string fault) {
      Utilities::MainThreadDispatcher::Enqueue([this, fault] { OnStarted(fault); });
    });
  });
}

void CGServicesBridge::OnStarted(const std::string& fault) {
  // An empty text means that the start call ended without an exception, which does not yet prove
  // success; the state check below decides that.
  if (!fault.empty()) {
    Logger().Error("An exception occurred during online services initialization.",
                   std::runtime_error(fault));
    initEvent_.Fail(FailureReason::ThirdParty);
    return;
  }
  ServicesInitializationState state = OnlineServices::State();
  // Any state other than Initialized counts as a failure, including one that is still in progress.
  if (state != ServicesInitializationState::Initialized) {
    Logger().Error(std::string("Online services initialization failed with state: ") +
                   platform::onlineservices::ServicesInitializationStateName(state));
    initEvent_.Fail(FailureReason::ThirdParty);
    return;
  }
  Logger().Info("Online services initialization completed.");
  bool first = initEvent_.Succeed();
  // A repeated success stops here, so the device id is not requested again.
  if (!first) return;
  platform::adjust::Adjust::GetAdid([this](std::string id) {
    Utilities::MainThreadDispatcher::Enqueue([this, id] {
      OnlineServices::SetExternalUserId(id);
      Logger().Debug("Online services external user id: " + id);
    });
  });
}

}  // namespace CorvellaGames::Kitsmith
