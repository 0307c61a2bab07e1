// A cancellation flag shared between the owner of a lifetime (CancellationSource) and the
// waits bound to it (CancellationToken). Cancel is one-way. Safe from any thread.
#pragma once

#include <atomic>
#include <memory>

namespace CorvellaGames::Kitsmith::Utilities {

class CancellationToken {
 public:
  CancellationToken() = default;  // never cancelled
  explicit CancellationToken(std::shared_ptr<const std::atomic<bool>> flag)
      : flag_(std::move(flag)) {}
  bool IsCancellationRequested() const { return flag_ && flag_->load(); }

 private:
  std::shared_ptr<const std::atomic<bool>> flag_;
};

class CancellationSource {
 public:
  CancellationToken Token() const { return CancellationToken(flag_); }
  void Cancel() { flag_->store(true); }
  bool IsCancellationRequested() const { return flag_->load(); }

 private:
  std::shared_ptr<std::atomic<bool>> flag_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace CorvellaGames::Kitsmith::Utilities
