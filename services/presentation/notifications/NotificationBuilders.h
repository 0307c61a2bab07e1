// The chainable builders through which callers describe a notification: the concrete builder
// (from Bellrin::GetBuilder), and the delayed and specific-date builders that WithDeliveryDelay
// and WithDeliveryDate turn it into. All three write into one shared request; every setter
// returns the builder it was called on; Build hands a copy of the request to
// Bellrin::ScheduleNotification. Values; main thread.
#pragma once

#include <memory>
#include <string>

#include "services/presentation/notifications/NotificationInfo.h"

namespace CorvellaGames::BellrinModule {

template <class Self>
class NotificationBuilderBase {
 public:
  void Build() const;
  Self& Override() {
    return Set([](NotificationInfo& i) { i.OverrideIfExists = true; });
  }
  Self& ShowInForeground() {
    return Set([](NotificationInfo& i) { i.ShowInForeground = true; });
  }
  Self& WithId(int id) {
    return Set([id](NotificationInfo& i) { i.Id = id; });
  }
  Self& WithTitle(const std::string& t) {
    return Set([&t](NotificationInfo& i) { i.Title = t; });
  }
  Self& WithSubTitle(const std::string& t) {
    return Set([&t](NotificationInfo& i) { i.SubTitle = t; });
  }
  Self& WithBody(const std::string& t) {
    return Set([&t](NotificationInfo& i) { i.Body = t; });
  }
  Self& WithSmallIcon(const std::string& t) {
    return Set([&t](NotificationInfo& i) { i.SmallIcon = t; });
  }
  Self& WithLargeIcon(const std::string& t) {
    return Set([&t](NotificationInfo& i) { i.LargeIcon = t; });
  }
  Self& WithExtraData(const std::string& t) {
    return Set([&t](NotificationInfo& i) { i.ExtraData = t; });
  }
  Self& Repeat(TimeSpan interval) {
    return Set([interval](NotificationInfo& i) { i.RepeatInterval = interval; });
  }
  const NotificationInfo& Request() const { return *info_; }

 protected:
  explicit NotificationBuilderBase(std::shared_ptr<NotificationInfo> info)
      : info_(std::move(info)) {}
  template <class F>
  Self& Set(F&& write) {
    write(*info_);
    return static_cast<Self&>(*this);
  }
  std::shared_ptr<NotificationInfo> info_;
};

class DelayedNotificationBuilder final
    : public NotificationBuilderBase<DelayedNotificationBuilder> {
 public:
  explicit DelayedNotificationBuilder(std::shared_ptr<NotificationInfo> info)
      : NotificationBuilderBase(std::move(info)) {}
  DelayedNotificationBuilder& AutoCancel(bool autoCancel) {
    return Set([autoCancel](NotificationInfo& i) { i.ShouldAutoCancel = autoCancel; });
  }
};

// No AutoCancel once a date is given.
class SpecificDateNotificationBuilder final
    : public NotificationBuilderBase<SpecificDateNotificationBuilder> {
 public:
  explicit SpecificDateNotificationBuilder(std::shared_ptr<NotificationInfo> info)
      : NotificationBuilderBase(std::move(info)) {}
};

class ConcreteNotificationBuilder final
    : public NotificationBuilderBase<ConcreteNotificationBuilder> {
 public:
  ConcreteNotificationBuilder() : NotificationBuilderBase(std::make_shared<NotificationInfo>()) {}
  ConcreteNotificationBuilder& AutoCancel(bool autoCancel) {
    return Set([autoCancel](NotificationInfo& i) { i.ShouldAutoCancel = autoCancel; });
  }
  SpecificDateNotificationBuilder WithDeliveryDate(LocalDateTime date) {
    info_->DeliveryDate = date;
    return SpecificDateNotificationBuilder(info_);
  }
  DelayedNotificationBuilder WithDeliveryDelay(TimeSpan delay) {
    info_->DeliveryDelay = delay;
    return DelayedNotificationBuilder(info_);
  }
};

// Hands a copy of the request to the module (defined beside Bellrin).
void ScheduleBuiltNotification(const NotificationInfo& info);

template <class Self>
void NotificationBuilderBase<Self>::Build() const {
  ScheduleBuiltNotification(*info_);
}

}  // namespace CorvellaGames::BellrinModule
