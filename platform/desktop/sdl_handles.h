// Owning handles for SDL objects: each frees its object with the matching SDL call.
#pragma once

#include <SDL.h>

#include <memory>

namespace morvane {

struct SdlWindowDeleter {
  // Destroys the window.
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct SdlSurfaceDeleter {
  // Frees the surface (not the pixels of a surface made over borrowed pixels).
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct SdlCursorDeleter {
  // Frees the cursor.
  void operator()(SDL_Cursor* c) const { SDL_FreeCursor(c); }
};

using WindowHandle = std::unique_ptr<SDL_Window, SdlWindowDeleter>;
using SurfaceHandle = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;
using CursorHandle = std::unique_ptr<SDL_Cursor, SdlCursorDeleter>;

// Holds one SDL subsystem initialised for as long as it lives (SDL counts the references).
class SdlSubsystem {
 public:
  // Initialises the subsystems in `flags`; ok() tells whether that worked.
  explicit SdlSubsystem(Uint32 flags) : flags_(SDL_InitSubSystem(flags) == 0 ? flags : 0) {}
  SdlSubsystem(const SdlSubsystem&) = delete;
  SdlSubsystem& operator=(const SdlSubsystem&) = delete;
  // Releases the subsystems if they were initialised.
  ~SdlSubsystem() {
    if (flags_) SDL_QuitSubSystem(flags_);
  }
  // True when the subsystems are up.
  bool ok() const { return flags_ != 0; }

 private:
  Uint32 flags_;
};

}  // namespace morvane
