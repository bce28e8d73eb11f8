/*
 * Plays named sounds through SDL_mixer, or stays silent when the constructor gets no usable audio
 * device. play() asks chunk() for the decoded sound, which comes from the chunks_ cache or is
 * loaded from the file listed in sounds_. The open_ flag gates play(), stopAll() and the
 * destructor's cleanup.
 */
#include "platform/desktop/sdl_sound.h"

#include <cstring>
#include <utility>

namespace morvane {

SdlSound::SdlSound(std::map<std::string, std::string> sounds, std::string baseDir, Log& log)
    : log_(log), sounds_(std::move(sounds)), baseDir_(std::move(baseDir)), audio_(SDL_INIT_AUDIO) {
  std::string why;
  if (!audio_.ok()) {
    why = SDL_GetError();
  } else if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    why = Mix_GetError();
  } else {
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver && std::strcmp(driver, "dummy") == 0) {
      // The dummy driver plays into nothing but still keeps a mixing thread busy: close it.
      Mix_CloseAudio();
      why = "dummy audio driver";
    } else {
      open_ = true;
    }
  }
  if (!open_) {
    log_.debug("sound: no audio device (" + why + "), running silent");
    return;
  }
  // Ogg and MP3 decoders are optional: a missing one shows up as a load error of that file.
  mixInit_ = Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3) != 0;
  Mix_AllocateChannels(kChannels);
}

// The audio_ member is destroyed after this body, so the SDL audio subsystem outlasts the mixer's
// shutdown.
SdlSound::~SdlSound() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  chunks_.clear();  // chunks go before the device they were made for
  Mix_CloseAudio();
  if (mixInit_) Mix_Quit();
}

// Inserting into bad_ also makes chunk() give up on this name from then on, so a failed load is
// not retried.
void SdlSound::complainOnce(const std::string& linkage, const std::string& line) {
  if (bad_.insert(linkage).second) log_.debug(line);
}

Mix_Chunk* SdlSound::chunk(std::string_view linkage) {
  if (const auto it = chunks_.find(linkage); it != chunks_.end()) return it->second.get();
  if (bad_.find(linkage) != bad_.end()) return nullptr;
  const std::string name(linkage);
  const auto entry = sounds_.find(name);
  if (entry == sounds_.end()) {
    complainOnce(name, "sound: no sound is registered as " + name);
    return nullptr;
  }
  std::string path = entry->second;
  // With baseDir_ "/data", "a.ogg" becomes "/data/a.ogg", while "/x/a.ogg" stays as it is.
  if (!path.empty() && path.front() != '/' && !baseDir_.empty()) path = baseDir_ + "/" + path;
  ChunkHandle loaded(Mix_LoadWAV(path.c_str()));
  if (!loaded) {
    complainOnce(name, "sound: cannot load " + name + " from " + path + " (" + Mix_GetError() + ")");
    return nullptr;
  }
  // Taken before the move empties `loaded`; the pointer stays valid while chunks_ owns the sound.
  Mix_Chunk* raw = loaded.get();
  chunks_.emplace(name, std::move(loaded));
  return raw;
}

void SdlSound::play(std::string_view linkage) {
  if (!open_) return;
  Mix_Chunk* c = chunk(linkage);
  if (!c) return;
  // Channel -1 means the first free one, and 0 means no repeats.
  if (Mix_PlayChannel(-1, c, 0) < 0 && !toldBusy_) {
    toldBusy_ = true;
    log_.debug("sound: all " + std::to_string(kChannels) + " channels busy, a sound was dropped");
  }
}

void SdlSound::stopAll() {
  if (open_) Mix_HaltChannel(-1);
}

}  // namespace morvane
