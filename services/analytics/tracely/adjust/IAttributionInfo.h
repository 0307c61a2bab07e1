// The attribution of the install as Adjust reports it, read-only. NullAttribution is the empty
// record used until the first attribution arrives. Values are copied; safe on any thread.
#pragma once

#include <optional>
#include <string>

namespace CorvellaGames::TracelyModule {

class IAttributionInfo {
 public:
  virtual ~IAttributionInfo() = default;
  virtual std::string network() const = 0;
  virtual std::string adgroup() const = 0;
  virtual std::string campaign() const = 0;
  virtual std::string creative() const = 0;
  virtual std::string clickLabel() const = 0;
  virtual std::string trackerName() const = 0;
  virtual std::string trackerToken() const = 0;
  virtual std::string costType() const = 0;
  virtual std::optional<double> costAmount() const = 0;
  virtual std::string costCurrency() const = 0;
  virtual std::string fbInstallReferrer() const = 0;
};

// Every text empty, costAmount 0.
class NullAttribution final : public IAttributionInfo {
 public:
  static const NullAttribution& Instance();
  std::string network() const override { return {}; }
  std::string adgroup() const override { return {}; }
  std::string campaign() const override { return {}; }
  std::string creative() const override { return {}; }
  std::string clickLabel() const override { return {}; }
  std::string trackerName() const override { return {}; }
  std::string trackerToken() const override { return {}; }
  std::string costType() const override { return {}; }
  std::optional<double> costAmount() const override { return 0.0; }
  std::string costCurrency() const override { return {}; }
  std::string fbInstallReferrer() const override { return {}; }
};

}  // namespace CorvellaGames::TracelyModule
