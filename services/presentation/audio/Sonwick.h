// The studio's audio manager: the game names a sound by a value of one of its sound enums and
// Sonwick finds the clip in its settings (a group per enum type), plays it on a pooled audio
// source under a SoundOperation handle and steps it each frame (delay, pitch, loops, fades,
// completion). It also stops sounds by value, name, clip or handle, mutes music and effects
// through the mixer and pauses everything. One manager per game (Instance), kept across scene
// loads. Main thread only; logs go to the engine's warning and error channels.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/routine/Routine.h"
#include "framework/utilities/TypeName.h"
#include "services/presentation/audio/SceneSingleton.h"
#include "services/presentation/audio/SonwickSettings.h"
#include "services/presentation/audio/SonwickTypes.h"
#include "services/presentation/audio/SoundOperation.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace QW::Sonwick {

class Sonwick : public SceneSingleton<Sonwick> {
 public:
  // The settings the manager was made with: "Config/SonwickSettings" among the resources.
  static constexpr const char* kSettingsResource = "Config/SonwickSettings";
  // Loaded when the manager has no settings; it has no groups.
  static constexpr const char* kDefaultSettingsResource = "SonwickDefaultSettings";

  // Plays the sound bound to an enum value; none (and an error line) when it is not configured.
  template <class E>
  requires std::is_enum_v<E> SoundOperationPtr PlayThis(E value,
                                                        engine::AudioSource* source = nullptr,
                                                        SoundType type = SoundType::Default) {
    return PlayThis(ValueOf(value), source, type);
  }
  SoundOperationPtr PlayThis(const SoundEnumValue& value, engine::AudioSource* source,
                             SoundType type);
  // Plays the clip of a resource name under "SFX/".
  SoundOperationPtr PlayThis(const std::string& fileName, engine::AudioSource* source = nullptr,
                             SoundType type = SoundType::Default);

  template <class E>
  requires std::is_enum_v<E>
  void StopThis(E value) { StopThis(ValueOf(value)); }
  void StopThis(const SoundEnumValue& value);
  void StopThis(const std::string& fileName);
  void StopThis(const SoundOperationPtr& op, bool notify);
  void StopWithoutNotify(const SoundOperationPtr& op) { StopThis(op, false); }

  // The one entry for playing: a source of the type's pool unless one is given.
  SoundOperationPtr PlayAudioClip(std::shared_ptr<engine::AudioClip> clip,
                                  engine::AudioSource* source, SoundType type);
  engine::AudioSource* GetAvailableSource(SoundType type);
  engine::AudioSource* AddNewAudioSource(SoundType type);
  // Stops, with notification, every sound whose source holds the clip.
  void StopAudioClip(const std::shared_ptr<engine::AudioClip>& clip);

  void ToggleMuteAllAudio(bool mute);
  void ToggleMuteMusic(bool mute);
  void ToggleMuteSfx(bool mute);
  void ToggleMuteAllAudioSources(bool mute);  // effect pool only
  void ToggleMuteAllMusicSources(bool mute);
  bool AllMuted() const { return IsSfxMuted && IsMusicMuted; }

  void PauseAll();
  void UnPauseAll();

  // Used by the handle operations.
  void FadeOut(const SoundOperationPtr& op);
  void SetDelayed(const SoundOperationPtr& op);

  // The phone's default vibration; nothing in the game uses it (haptics are the Vibrator's).
  void ToggleVibration(bool value) { VibrationsAreEnabled = value; }
  void Vibrate();

  const std::shared_ptr<SonwickSettings>& Settings() const { return sonwickSettings; }
  // Replaces the settings (tests, tools); the pools already made stay.
  void SetSettings(std::shared_ptr<SonwickSettings> settings);

  const std::vector<engine::AudioSource*>& EffectSources() const { return audioSources; }
  const std::vector<engine::AudioSource*>& MusicSources() const { return musicSources; }
  size_t OperationCount() const { return soundOperationsDictionary.size(); }
  std::array<float, 2> VolumeDbWhileMuted() const { return volumeDBTemp; }

  bool IsPaused = false;
  bool IsSfxMuted = false;
  bool IsMusicMuted = false;
  bool VibrationsAreEnabled = false;

  template <class E>
  static SoundEnumValue ValueOf(E value) {
    return {CorvellaGames::Kitsmith::Utilities::TypeName<E>(), static_cast<int>(value)};
  }

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  struct RoutineEntry {
    engine::RoutineHandle routine;
    SoundOperation* owner = nullptr;
  };

  void InitializePools();
  void ApplySettingsFallback();
  void FillClipCache();
  const SonwickGroup* ChooseGroup(const std::string& typeName) const;
  SoundOperationPtr RegisteredOperation(int id) const;
  void StartPlayback(const SoundOperationPtr& op, bool replace);
  void CleanUp(const SoundOperationPtr& op);
  void ToggleMute(bool mute, bool music);
  engine::Routine PlaybackRoutine(SoundOperationPtr op);
  engine::Routine FadeOutRoutine(SoundOperationPtr op);

  std::shared_ptr<SonwickSettings> sonwickSettings;
  std::map<std::string, std::shared_ptr<engine::AudioClip>> cachedClipDictionary;
  bool hasCachedDictionary = false;
  std::map<uint64_t, RoutineEntry> soundCoroutinesDictionary;  // by source id
  std::map<int, SoundOperationPtr> soundOperationsDictionary;
  std::vector<engine::AudioSource*> audioSources;
  std::vector<engine::AudioSource*> musicSources;
  bool poolsMade = false;
  std::array<float, 2> volumeDBTemp{0.f, 0.f};
};

}  // namespace QW::Sonwick
