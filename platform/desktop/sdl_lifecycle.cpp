#include "platform/desktop/sdl_lifecycle.h"

namespace morvane {

SdlLifecycle::SdlLifecycle() {
  // SDL turns the screen saver off whenever video starts; the game asks for that itself.
  SDL_EnableScreenSaver();
  SDL_SetEventFilter(&SdlLifecycle::filter, this);
}

SdlLifecycle::~SdlLifecycle() {
  SDL_EventFilter current = nullptr;
  void* data = nullptr;
  if (SDL_GetEventFilter(&current, &data) && data == this) SDL_SetEventFilter(nullptr, nullptr);
}

void SdlLifecycle::exitApp() {
  if (!exitCode_) exitCode_ = 0;
}

void SdlLifecycle::keepAwake(bool on) {
  if (on) SDL_DisableScreenSaver();
  else SDL_EnableScreenSaver();
}

void SdlLifecycle::start() {
  if (started_) return;
  started_ = true;
  if (handlers_.invoke) handlers_.invoke();
  setActive(true);
}

void SdlLifecycle::setActive(bool on) {
  if (!started_ || on == active_ || exitCode_) return;
  active_ = on;
  if (on) {
    if (handlers_.activate) handlers_.activate();
    if (handlers_.stageActivate) handlers_.stageActivate();
  } else if (handlers_.deactivate) {
    handlers_.deactivate();
  }
}

void SdlLifecycle::sendKey(Key key) {
  if (!handlers_.key) return;
  KeyEvent ev{key};
  handlers_.key(ev);
  // No key has a default action on the desktop, so defaultPrevented changes nothing here.
}

void SdlLifecycle::close() {
  setActive(false);
  if (!exitCode_) exitCode_ = 0;
}

// The system's background notices must be served at once: a phone gives the app only moments
// to save before it is suspended, and waiting for the queue to be read could be too late. SDL
// calls the filter from whatever thread queues the event; for these notices that is the thread
// that pumps events, which on the desktop is our one thread (the event loop's wait).
int SdlLifecycle::filter(void* self, SDL_Event* event) {
  auto& me = *static_cast<SdlLifecycle*>(self);
  switch (event->type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      me.setActive(false);
      return 0;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
      me.setActive(true);
      return 0;
    case SDL_APP_TERMINATING:
      me.close();
      return 0;
    default:
      return 1;  // everything else waits in the queue for the loop
  }
}

bool SdlLifecycle::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN: {
      if (event.key.repeat) return true;  // one press, one key event
      const SDL_Scancode sc = event.key.keysym.scancode;
      const SDL_Keycode kc = event.key.keysym.sym;
      if (sc == SDL_SCANCODE_ESCAPE || sc == SDL_SCANCODE_AC_BACK || kc == SDLK_AC_BACK) {
        sendKey(Key::Back);
      } else if (sc == SDL_SCANCODE_MENU || kc == SDLK_MENU) {
        sendKey(Key::Menu);
      } else if (sc == SDL_SCANCODE_AC_SEARCH || kc == SDLK_AC_SEARCH || sc == SDL_SCANCODE_F3) {
        sendKey(Key::Search);
      } else {
        return false;
      }
      return true;
    }
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          setActive(true);
          return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
          setActive(false);
          return true;
        case SDL_WINDOWEVENT_CLOSE:
          close();
          return true;
        default:
          return false;
      }
    case SDL_QUIT:
      close();
      return true;
    default:
      return false;
  }
}

}  // namespace morvane
