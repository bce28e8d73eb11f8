// Sound through SDL2_mixer: each play takes a free channel of 16, so sounds overlap. Sounds are
// decoded on first use and kept. Without an audio device the game runs silent.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/desktop/sdl_handles.h"
#include "platform/services.h"

namespace morvane {

class SdlSound final : public Sound {
 public:
  static constexpr int kChannels = 16;

  // Opens the audio device. `sounds` maps linkage names to files; a relative path starts at
  // `baseDir`. Problems go to `log`, which must outlive the sound service.
  SdlSound(std::map<std::string, std::string> sounds, std::string baseDir, Log& log);
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;
  // Stops every sound, frees the decoded sounds and closes the device.
  ~SdlSound() override;

  // Plays the named sound once on a free channel; does nothing when silent or the sound is bad.
  void play(std::string_view linkage) override;
  // Halts every channel.
  void stopAll() override;

  // False when there is no audio device and every play is silent.
  bool audible() const { return open_; }

 private:
  // The decoded sound for a linkage name, loading it on first use; nullptr if it cannot be had.
  Mix_Chunk* chunk(std::string_view linkage);
  // Logs a problem with one sound the first time only.
  void complainOnce(const std::string& linkage, const std::string& line);

  Log& log_;
  std::map<std::string, std::string> sounds_;
  std::string baseDir_;
  SdlSubsystem audio_;
  bool open_ = false;
  bool mixInit_ = false;
  bool toldBusy_ = false;
  std::map<std::string, ChunkHandle, std::less<>> chunks_;
  std::set<std::string, std::less<>> bad_;  // names already reported as unplayable
};

}  // namespace morvane
