// Plays one of the game's sounds by its enum group and member name ("SoundFX", "Slide1";
// "CharacterSFX", "Boing") through Sonwick, with the click-sound rule: while the sound plays the
// tap click is off, and it comes back when the sound completes. A sound that is not configured
// plays nothing and brings the click back at once. Main thread only.
#pragma once

#include <functional>
#include <string_view>

namespace GameSound {

// Plays the sound; `onComplete` runs when it ends (or at once when it cannot play).
void Play(std::string_view group, std::string_view name, std::function<void()> onComplete = {});
// The same, turning GameManager.clickSFX off now and back on when the sound ends.
void PlayWithoutClick(std::string_view group, std::string_view name,
                      std::function<void()> onComplete = {});

}  // namespace GameSound
