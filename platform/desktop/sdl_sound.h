// Sound through SDL's own audio: the game plays short WAV files, so a small mixer of our own
// (16 voices summed in the device's callback) does all it needs without SDL2_mixer.
//
// Nothing about audio starts before the first sound is played: the device (and SDL's audio
// subsystem, whose driver keeps a thread re-reading the device list) opens then. Without a
// device the subsystem is shut again, the game runs silent and says so once in the debug log.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services.h"

namespace morvane {

class SdlSound final : public Sound {
 public:
  static constexpr int kVoices = 16;

  // `sounds` maps linkage names to WAV files; a relative path starts at `baseDir`. Problems go
  // to `log`, which must outlive the sound service. Opens nothing yet.
  SdlSound(std::map<std::string, std::string> sounds, std::string baseDir, Log& log);
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;
  // Stops every sound and closes the device.
  ~SdlSound() override;

  // Plays the named sound once on a free voice (the device opens at the first call); does
  // nothing when silent or the sound is bad.
  void play(std::string_view linkage) override;
  // Silences every voice.
  void stopAll() override;

  // Whether a device is open (false before the first sound and when there is none).
  bool audible() const { return device_ != 0; }

 private:
  struct Voice {
    const std::vector<std::int16_t>* samples = nullptr;  // interleaved, in the device's format
    std::size_t at = 0;
  };
  // Opens the device once; false (for good) when there is none.
  bool openDevice();
  // The samples of a linkage name in the device's format, loading them on first use.
  const std::vector<std::int16_t>* samples(std::string_view linkage);
  // Logs a problem with one sound the first time only.
  void complainOnce(const std::string& linkage, const std::string& line);
  // SDL's audio callback: sums the playing voices into `out`.
  static void mix(void* self, Uint8* out, int bytes);

  Log& log_;
  std::map<std::string, std::string> sounds_;
  std::string baseDir_;
  std::optional<bool> opened_;  // set at the first play: whether a device could be had
  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec spec_{};
  bool toldBusy_ = false;
  std::map<std::string, std::vector<std::int16_t>, std::less<>> loaded_;
  std::set<std::string, std::less<>> bad_;  // names already reported as unplayable
  Voice voices_[kVoices];                   // shared with the callback under the device lock
};

}  // namespace morvane
