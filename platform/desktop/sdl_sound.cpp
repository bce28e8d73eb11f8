#include "platform/desktop/sdl_sound.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace morvane {

namespace {

// alsa-lib writes a screen of errors to stderr when it finds no card. Its error handler is
// replaced with a quiet one through the library SDL itself loads (nothing when it is absent).
extern "C" void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

void silenceAlsa() {
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  void* lib = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
  if (!lib) lib = dlopen("libasound.so.2", RTLD_LAZY);
  if (!lib) return;
  if (auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler"))) set(&quietAlsa);
  // The library stays loaded: SDL's ALSA driver uses the same instance.
}

}  // namespace

SdlSound::SdlSound(std::map<std::string, std::string> sounds, std::string baseDir, Log& log)
    : log_(log), sounds_(std::move(sounds)), baseDir_(std::move(baseDir)) {}

SdlSound::~SdlSound() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);  // stops the callback before the samples go
  if (opened_ && *opened_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSound::openDevice() {
  if (opened_) return *opened_;
  silenceAlsa();
  std::string why;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = SDL_GetError();
    opened_ = false;
  } else {
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlSound::mix;
    want.userdata = this;
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver && std::strcmp(driver, "dummy") == 0) {
      why = "dummy audio driver";  // it plays into nothing but keeps a thread busy
    } else {
      // SDL converts to what the device takes: our samples stay 16-bit stereo at 44.1 kHz.
      device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &spec_, 0);
      if (device_ == 0) why = SDL_GetError();
    }
    if (device_ == 0) {
      // No device: shut audio again so its driver's watcher thread stops.
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      opened_ = false;
    } else {
      SDL_PauseAudioDevice(device_, 0);
      opened_ = true;
    }
  }
  if (!*opened_) log_.debug("sound: no audio device (" + why + "), running silent");
  return *opened_;
}

// Inserting into bad_ also makes chunk() give up on this name from then on, so a failed load is
// not retried.
void SdlSound::complainOnce(const std::string& linkage, const std::string& line) {
  if (bad_.insert(linkage).second) log_.debug(line);
}

const std::vector<std::int16_t>* SdlSound::samples(std::string_view linkage) {
  if (const auto it = loaded_.find(linkage); it != loaded_.end()) return &it->second;
  if (bad_.find(linkage) != bad_.end()) return nullptr;
  const std::string name(linkage);
  const auto entry = sounds_.find(name);
  if (entry == sounds_.end()) {
    complainOnce(name, "sound: no sound is registered as " + name);
    return nullptr;
  }
  std::string path = entry->second;
  if (!path.empty() && path.front() != '/' && !baseDir_.empty()) path = baseDir_ + "/" + path;

  SDL_AudioSpec wav{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &wav, &data, &length)) {
    complainOnce(name, "sound: cannot load " + name + " from " + path + " (" + SDL_GetError() + ")");
    return nullptr;
  }
  // Converted once, at load, into the mixing format (16-bit stereo at 44.1 kHz).
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS, 2, 44100) < 0) {
    SDL_FreeWAV(data);
    complainOnce(name, "sound: cannot convert " + path + " (" + SDL_GetError() + ")");
    return nullptr;
  }
  std::vector<Uint8> buffer(static_cast<std::size_t>(length) * std::max(cvt.len_mult, 1));
  std::memcpy(buffer.data(), data, length);
  SDL_FreeWAV(data);
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    complainOnce(name, "sound: cannot convert " + path + " (" + SDL_GetError() + ")");
    return nullptr;
  }
  const std::size_t bytes = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : length;
  std::vector<std::int16_t> out(bytes / sizeof(std::int16_t));
  std::memcpy(out.data(), buffer.data(), out.size() * sizeof(std::int16_t));
  return &loaded_.emplace(name, std::move(out)).first->second;
}

void SdlSound::mix(void* self, Uint8* out, int bytes) {
  auto& s = *static_cast<SdlSound*>(self);
  auto* dst = reinterpret_cast<std::int16_t*>(out);
  const std::size_t n = static_cast<std::size_t>(bytes) / sizeof(std::int16_t);
  for (std::size_t i = 0; i < n; ++i) {
    int sum = 0;
    for (Voice& v : s.voices_) {
      if (!v.samples) continue;
      sum += (*v.samples)[v.at++];
      if (v.at >= v.samples->size()) v = Voice{};
    }
    dst[i] = static_cast<std::int16_t>(std::clamp(sum, -32768, 32767));
  }
}

void SdlSound::play(std::string_view linkage) {
  const std::vector<std::int16_t>* s = samples(linkage);
  if (!s || s->empty() || !openDevice()) return;
  SDL_LockAudioDevice(device_);
  Voice* free = std::find_if(std::begin(voices_), std::end(voices_), [](const Voice& v) { return !v.samples; });
  if (free != std::end(voices_)) *free = Voice{s, 0};
  SDL_UnlockAudioDevice(device_);
  if (free == std::end(voices_) && !toldBusy_) {
    toldBusy_ = true;
    log_.debug("sound: all " + std::to_string(kVoices) + " voices busy, a sound was dropped");
  }
}

void SdlSound::stopAll() {
  if (device_ == 0) return;
  SDL_LockAudioDevice(device_);
  for (Voice& v : voices_) v = Voice{};
  SDL_UnlockAudioDevice(device_);
}

}  // namespace morvane
