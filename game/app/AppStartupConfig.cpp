/*
 * Replaces an absent settings asset with default bounds, so callers need no check.
 */
#include "game/app/AppStartupConfig.h"

#include "engine/resources/Resources.h"

AppStartupConfig AppStartupConfig::Load() {
  return engine::Resources::LoadConfig<AppStartupConfig>().value_or(AppStartupConfig{});
}
