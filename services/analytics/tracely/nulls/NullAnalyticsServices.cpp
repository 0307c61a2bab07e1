#include "services/analytics/tracely/nulls/NullAnalyticsServices.h"

#include "services/analytics/tracely/Tracely.h"

namespace CorvellaGames::TracelyModule {

using Kitsmith::InitializationResult;

// The base keeps the name and the warning as bare pointers, so they must outlive the object;
// string literals do. Initialized is only what WhenReady reports here: Ready still returns false.
NullServicesAnalyticsService::NullServicesAnalyticsService()
    : NullAnalyticsService("NullServicesAnalyticsService", InitializationResult::Initialized,
                           "You are using services analytics service without importing it! Is "
                           "this intentional?") {}
NullGameAnalyticsService::NullGameAnalyticsService()
    : NullAnalyticsService("NullGameAnalyticsService", InitializationResult::FailedToInitialize,
                           "You are using game analytics service without importing it! Is this "
                           "intentional?") {}
NullSkyvaneAnalyticsService::NullSkyvaneAnalyticsService()
    : NullAnalyticsService("NullSkyvaneAnalyticsService", InitializationResult::FailedToInitialize,
                           "You are using firebase analytics service without importing it! Is "
                           "this intentional?") {}
NullFacebookAnalyticsService::NullFacebookAnalyticsService()
    : NullAnalyticsService("NullFacebookAnalyticsService", InitializationResult::FailedToInitialize,
                           "You are using facebook analytics service without importing it! Is "
                           "this intentional?") {}

// Defines Instance and Inject for one class. The instance is allocated once and never deleted, so
// the pointer given to Tracely stays valid until the process ends, whatever order statics are
// destroyed in.
#define SJ_NULL_SERVICE_INSTANCE(Type)     \
  Type& Type::Instance() {                 \
    static Type* instance = new Type();    \
    return *instance;                      \
  }                                        \
  void Type::Inject() {                    \
    Tracely::RegisterService(&Instance()); \
  }

// A further null back end needs its own line here, or its declared Instance and Inject have no
// definition to link against.
SJ_NULL_SERVICE_INSTANCE(NullServicesAnalyticsService)
SJ_NULL_SERVICE_INSTANCE(NullGameAnalyticsService)
SJ_NULL_SERVICE_INSTANCE(NullSkyvaneAnalyticsService)
SJ_NULL_SERVICE_INSTANCE(NullFacebookAnalyticsService)

#undef SJ_NULL_SERVICE_INSTANCE

}  // namespace CorvellaGames::TracelyModule
