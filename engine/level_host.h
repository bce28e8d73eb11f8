// What a level controller uses of the application shell. The shell is the controller of the
// level clip's grandparent (level clip, level holder, root clip); a level finds it there.
#pragma once

#include <string_view>

#include "engine/shell_flags.h"
#include "platform/clip.h"

namespace morvane {

class Stage;
struct AppServices;

class LevelHost {
 public:
  virtual ~LevelHost() = default;
  // The shell flags that the level reads and writes (GAME_STARTED, HOME_PRESSED, ...).
  virtual ShellFlags& shellFlags() = 0;
  virtual Stage& hostStage() = 0;
  virtual AppServices& hostServices() = 0;
  // Plays a sound by its linkage name once.
  virtual void playSound(std::string_view name) = 0;
  // Stops every sound that plays.
  virtual void stopAllSounds() = 0;
  // The rate buttons' handler: the button sound, nothing else.
  virtual void rateBtnFun(const PointerEvent& e) = 0;
  // Ad operations a level calls.
  virtual void preloadInterstitialAd() = 0;
  virtual void destroyAd() = 0;
  virtual void banner_new() = 0;
  // The hint's walkthrough link, opened when the hint is pending.
  virtual void HINT_CHECK_FUN() = 0;
  // The final page's next-level button: back to level select.
  virtual void Level_next() = 0;
  // The empty operation the connectivity check calls.
  virtual void soundFun_new() = 0;
  // The level-end ad clip `nMc` of the game screen (none when not on it).
  virtual ClipRef levelEndClip() = 0;
  // Drops the level controller in play (home "yes", next level); it runs after the caller returns.
  virtual void dropLevel() = 0;
  // Ends the app (the no-connection popup's only way out).
  virtual void exitApp() = 0;
};

// The shell of a level clip, found through its grandparent's controller, or nullptr.
inline LevelHost* findLevelHost(const Clip& levelClip) {
  const Clip* holder = levelClip.parent();
  const Clip* root = holder ? holder->parent() : nullptr;
  return root ? dynamic_cast<LevelHost*>(root->controller()) : nullptr;
}

}  // namespace morvane
