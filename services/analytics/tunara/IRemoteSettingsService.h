// The contract of a remote-settings provider (Firebase Remote Config, the Admost remote
// configuration): started by the remote-settings module, it reports once through WhenReady and
// then answers GetValue for any key, from its own values or from the module's recorded
// defaults when its start failed. Main thread for Initialize; GetValue runs where the module's
// passes run (the main thread).
#pragma once

#include <string>

#include "framework/core/IAsyncInitialize.h"
#include "framework/core/RemoteSetting.h"

namespace CorvellaGames::TunaraModule {

// A provider's answer: the value (null when the key has no default), or a failure message when
// the value cannot be given as the requested type.
struct RemoteValueResult {
  Kitsmith::RemoteValue value;
  std::string error;  // empty on success
  bool Failed() const { return !error.empty(); }
};

class IRemoteSettingsService : public Kitsmith::IAsyncInitialize {
 public:
  virtual void Initialize() = 0;
  virtual bool Ready() const = 0;
  virtual RemoteValueResult GetValue(const Kitsmith::RemoteFieldType& type,
                                     const std::string& key) = 0;
};

}  // namespace CorvellaGames::TunaraModule
