// Base of the modules' settings assets ("Config/" + the type's name, see CGUtility). Each
// config type decides where Enabled is kept and what InternetRequired answers, and reads its
// own fields in Deserialize (calling this base first). Loaded once and kept for the run;
// remote settings may overwrite fields in place on the main thread.
#pragma once

#include <nlohmann/json.hpp>

namespace CorvellaGames::Kitsmith {

class ModuleConfig {
 public:
  virtual ~ModuleConfig() = default;

  bool AutoInitialize = false;

  virtual bool Enabled() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual bool InternetRequired() const = 0;

  // Reads "AutoInitialize". Throws nlohmann::json::exception on a field of the wrong type;
  // the loader then treats the asset as invalid.
  virtual void Deserialize(const nlohmann::json& json);
};

// The common shape: Enabled is a field of the asset ("Enabled", default true) and the network
// need is fixed by the config type.
template <bool NeedsInternet>
class SimpleModuleConfig : public ModuleConfig {
 public:
  bool enabled = true;

  bool Enabled() const override { return enabled; }
  void SetEnabled(bool value) override { enabled = value; }
  bool InternetRequired() const override { return NeedsInternet; }
  void Deserialize(const nlohmann::json& json) override {
    ModuleConfig::Deserialize(json);
    if (auto it = json.find("Enabled"); it != json.end()) enabled = it->get<bool>();
  }
};

}  // namespace CorvellaGames::Kitsmith
