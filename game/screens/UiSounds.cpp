/*
 * Passes the completion step a handle instead of a raw pointer, so a manager or loop that is gone
 * when the sound ends is skipped, not dereferenced.
 */
#include "game/screens/UiSounds.h"

#include "game/gameplay/GameSound.h"
#include "game/screens/UIManager.h"
#include "services/presentation/audio/Sonwick.h"

namespace {
void SetClick(const engine::Handle<UIManager>& ui, bool on) {
  if (auto* u = ui.Get())
    if (u->loop) u->loop->SetClickSfx(on);
}
}  // namespace

void UiSounds::Play(const std::string& name, engine::Handle<UIManager> ui) {
  SetClick(ui, false);
  GameSound::Play("SoundFX", name, [ui] { SetClick(ui, true); });
}

void UiSounds::Stop(const std::string& name) {
  if (auto* sonwick = QW::Sonwick::Sonwick::Instance()) sonwick->StopThis("SoundFX/" + name);
}
