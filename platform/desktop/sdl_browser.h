// Opens web pages in the system's browser through SDL_OpenURL, which starts the system's opener
// with the address as one argument (no shell in between).
#pragma once

#include <string>
#include <string_view>

#include "platform/services.h"

namespace morvane {

class SdlBrowser final : public Browser {
 public:
  // Writes refusals and failures to `log`, which must outlive the browser. Local pages open
  // only from `dataFolder` (see localPageAddress); `builtInFolder` is the data folder the build
  // settings' file:// addresses were written for.
  SdlBrowser(Log& log, std::string dataFolder, std::string builtInFolder)
      : log_(log), dataFolder_(std::move(dataFolder)), builtInFolder_(std::move(builtInFolder)) {}

  // Opens an http:// or https:// address, or a file:// page of the game's own data folder;
  // anything else is refused with a debug line. The target window means nothing on the
  // desktop: the system browser decides.
  void open(std::string_view url, std::string_view window) override;

  // True for a web address this browser agrees to open.
  static bool acceptable(std::string_view url);

 private:
  Log& log_;
  std::string dataFolder_;
  std::string builtInFolder_;
};

}  // namespace morvane
