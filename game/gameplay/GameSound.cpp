/*
 * Turns a group and member name into a Sonwick value and plays it as a sound effect. Each way
 * through Play either runs the completion callback at once or hands it to the sound operation, and
 * PlayWithoutClick relies on this to turn the tap click back on.
 */
#include "game/gameplay/GameSound.h"

#include "game/gameplay/GameManager.h"
#include "services/presentation/audio/Sonwick.h"

namespace {

using QW::Sonwick::Sonwick;
using QW::Sonwick::SoundEnumValue;

// The enum value of a member name in its Sonwick group, when the settings bind it.
std::optional<SoundEnumValue> Find(Sonwick& sonwick, std::string_view group,
                                   std::string_view name) {
  // Without settings, or without a matching pair, the result is empty and the caller treats the
  // sound as unplayable.
  const auto& settings = sonwick.Settings();
  if (!settings) return std::nullopt;
  for (const auto& g : settings->sonwickGroups) {
    if (!g || g->groupName != group) continue;
    for (const auto& pair : g->enumPairs)
      if (pair.EnumString == name) return SoundEnumValue{std::string(group), pair.EnumID};
  }
  return std::nullopt;
}

}  // namespace

namespace GameSound {

void Play(std::string_view group, std::string_view name, std::function<void()> onComplete) {
  Sonwick* sonwick = Sonwick::Instance();
  std::optional<SoundEnumValue> value = sonwick ? Find(*sonwick, group, name) : std::nullopt;
  QW::Sonwick::SoundOperationPtr op;
  if (value) op = sonwick->PlayThis(*value, nullptr, QW::Sonwick::SoundType::Sfx);
  // Covers a missing Sonwick instance, an unknown name and a refused play alike; callers waiting
  // for the end would otherwise hang.
  if (!op) {
    if (onComplete) onComplete();
    return;
  }
  if (onComplete) QW::Sonwick::SoundOperationExtensions::OnComplete(op, std::move(onComplete));
}

void PlayWithoutClick(std::string_view group, std::string_view name,
                      std::function<void()> onComplete) {
  if (GameManager* game = GameManager::Get()) game->clickSFX = false;
  Play(group, name, [onComplete = std::move(onComplete)] {
    if (GameManager* game = GameManager::Get()) game->clickSFX = true;
    if (onComplete) onComplete();
  });
}

}  // namespace GameSound
