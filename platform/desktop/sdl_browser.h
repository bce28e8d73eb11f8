// Opens web pages in the system's browser through SDL_OpenURL, which starts the system's opener
// with the address as one argument (no shell in between).
#pragma once

#include <string_view>

#include "platform/services.h"

namespace morvane {

class SdlBrowser final : public Browser {
 public:
  // Writes refusals and failures to `log`, which must outlive the browser.
  explicit SdlBrowser(Log& log) : log_(log) {}

  // Opens an http:// or https:// address; anything else is refused with a debug line. The
  // target window means nothing on the desktop: the system browser decides.
  void open(std::string_view url, std::string_view window) override;

  // True for an address this browser agrees to open.
  static bool acceptable(std::string_view url);

 private:
  Log& log_;
};

}  // namespace morvane
