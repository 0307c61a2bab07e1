// The screens' game sounds: Play starts a sound effect of the "SoundFX" group through Sonwick with
// the click sound switched off, and switches it back on when the sound completes (at once when
// the sound cannot play). Main thread only.
#pragma once

#include <string>

#include "engine/core/Handle.h"

class UIManager;

class UiSounds {
 public:
  static void Play(const std::string& name, engine::Handle<UIManager> ui);
  static void Stop(const std::string& name);
};
