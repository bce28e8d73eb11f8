// The in-level dialogs: home, hint, and the no-connection popup with its connection check.
#include "engine/level_engine.h"

#include "platform/app_services.h"

namespace morvane {

void LevelEngine::HINT_HOME_FUN() {
  clickable(levelChild("HOME_BTN"), "HOME_CLICK_FUN", [this](const PointerEvent& e) { HOME_CLICK_FUN(e); });
  if (const ClipRef home = levelChild("HomeMc")) {
    clickable(home->child("hmeYesBtn"), "HOME_YES_FUN", [this](const PointerEvent& e) { HOME_YES_FUN(e); });
    clickable(home->child("hmeNoBtn"), "HOME_NO_FUN", [this](const PointerEvent& e) { HOME_NO_FUN(e); });
  }
  clickable(levelChild("HINT_BTN"), "HINT_CLICK_FUN", [this](const PointerEvent& e) { HINT_CLICK_FUN(e); });
  INTERNETCHECKFUN();
  isConnectionOn();
}

// While HOME_PRESSED is set, PAN_DOWN_FUN neither opens the inspection window nor starts a drag,
// so the bar is inert behind the dialog. HOME_NO_FUN and HOME_YES_FUN both clear the flag again.
void LevelEngine::HOME_CLICK_FUN(const PointerEvent&) {
  host_->playSound("Button");
  host_->shellFlags().HOME_PRESSED = true;
  if (const ClipRef home = levelChild("HomeMc")) home->setVisible(true);
}

void LevelEngine::HOME_YES_FUN(const PointerEvent&) {
  host_->playSound("Button");
  SAVE_FUN();
  if (const ClipRef home = levelChild("HomeMc")) home->setVisible(false);
  timers_.cancel(gid);
  timers_.cancel(tInt);
  // Taken before dropLevel so that the remaining steps reach the shell through a local reference
  // instead of this controller's host_.
  LevelHost& shell = *host_;
  shell.dropLevel();  // this controller goes once the tap is served
  shell.shellFlags().HOME_PRESSED = false;
  shell.shellFlags().GAME_STARTED = false;
  shell.hostStage().root()->gotoAndStop("a4");
}

void LevelEngine::HOME_NO_FUN(const PointerEvent&) {
  host_->playSound("Button");
  host_->shellFlags().HOME_PRESSED = false;
  if (const ClipRef home = levelChild("HomeMc")) home->setVisible(false);
}

void LevelEngine::HINT_CLICK_FUN(const PointerEvent&) {
  host_->playSound("Button");
  host_->shellFlags().HINT_PRESSED = true;
  host_->HINT_CHECK_FUN();
  if (const ClipRef watch = levelChild("watch_vid")) watch->setVisible(false);
}

void LevelEngine::INTERNETCHECKFUN() {
  if (const ClipRef popup = levelChild("popUp")) {
    popup->setVisible(false);
    clickable(popup->child("okBtn"), "okBtnFun", [this](const PointerEvent& e) { okBtnFun(e); });
  }
  host_->hostServices().network.setChangeHandler(guarded([this] { onNetwork_ChangeHandler(); }));
}

void LevelEngine::onNetwork_ChangeHandler() { isConnectionOn(); }

void LevelEngine::isConnectionOn() {
  // One active interface is enough. The break keeps a later inactive one from resetting the
  // result: inactive, active, inactive gives false, then true, and stops there.
  for (const NetworkInterfaceInfo& nic : host_->hostServices().network.interfaces()) {
    if (nic.active) {
      hasWifi = true;
      break;
    }
    hasWifi = false;
  }
  ShellFlags& flags = host_->shellFlags();
  const ClipRef popup = levelChild("popUp");
  if (hasWifi) {
    if (popup) popup->setVisible(false);
    // gameInterPause records that an outage was noted. The advert is rebuilt just on the way back
    // from one, so a check made while already connected leaves the running banner alone.
    if (flags.gameInterPause) {
      flags.gameInterPause = false;
      host_->destroyAd();
      host_->banner_new();
    }
    return;
  }
  // On the level's first frame an outage is ignored: neither the pause flag nor the popup is set
  // up.
  if (GAME_LEVEL->currentFrame() < 2) return;
  flags.gameInterPause = true;
  // The popup waits one second. If a check finds the connection again in that time it clears
  // gameInterPause, and the delayed step then returns without stopping the sounds or showing
  // anything.
  timers_.delay(1000, guarded([this] {
    if (!host_->shellFlags().gameInterPause) return;
    host_->stopAllSounds();
    if (const ClipRef p = levelChild("popUp")) p->setVisible(true);
  }));
}

void LevelEngine::okBtnFun(const PointerEvent&) {
  host_->playSound("Button");
  host_->exitApp();
}

}  // namespace morvane
