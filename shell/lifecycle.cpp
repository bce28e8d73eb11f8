// The app's lifecycle, the hardware keys and the exit dialog.
#include "engine/level_engine.h"
#include "shell/main_class.h"

namespace morvane {

// Pausing a clip stops it on its current frame; resuming plays on from there.
void MainClass::pauseClip(const ClipRef& clip) {
  if (clip) clip->stop();
}

void MainClass::resumeClip(const ClipRef& clip) {
  if (clip) clip->play();
}

void MainClass::saveLevelInPlay() {
  if (LevelEngine* level = levelInPlay()) level->SAVE_FUN();
}

void MainClass::handleActivate() { services_.lifecycle.keepAwake(true); }

void MainClass::onInvoke() {
  // An invocation has no other effect; later ones are not listened to.
}

void MainClass::handleDeactivate() {
  GAME_DEACTIVE = true;
  disposeInterstitial();
  const bool game = onScreen("a5");
  if (game && ADSCLIP && ADSCLIP->currentLabel() == "a2") pauseClip(ADSCLIP->child("ins"));
  if (game && LOADPANCLIP && LOADPANCLIP->currentLabel() == "a3" && LOADPANCLIP->currentFrame() >= 2 &&
      LOADPANCLIP->currentFrame() <= 75)
    pauseClip(LOADPANCLIP);
  if (onScreen("a1")) {
    if (const ClipRef l = loader(); l && l->currentLabel() == "a4") {
      OnLoaderComplete = true;
      pauseClip(l);
    }
  }
  if (game) {
    saveLevelInPlay();
    stopAllSounds();
  }
}

void MainClass::onResume() {
  GAME_DEACTIVE = false;
  isBackground = false;
  BackPressed = false;
  const bool game = onScreen("a5");
  const bool breakUnderWay = ADSCLIP && ADSCLIP->currentLabel() == "a2";
  if (game && breakUnderWay) resumeClip(ADSCLIP->child("ins"));
  if (game && !breakUnderWay && addisposed && !LevelCompletbg) {
    addisposed = false;
    preloadInterstitialAd();
  }
  if (onScreen("a1") && OnLoaderComplete) {
    OnLoaderComplete = false;
    resumeClip(loader());
  }
  if (game && LOADPANCLIP && LOADPANCLIP->currentFrame() >= 2) resumeClip(LOADPANCLIP);
}

void MainClass::handleKeys(KeyEvent& e) {
  if (!onLoaderStart) {
    if (e.key == Key::Back) exitApp();
    return;
  }
  e.defaultPrevented = true;
  destroyAd();
  ExitAdFun();
}

void MainClass::ExitAdFun() {
  BackPressed = true;
  const bool game = onScreen("a5");
  // The exit interstitial's follow-up opens the dialog; when no follow-up can come (no AdMob
  // platform, the dialog already up, the app inactive) the dialog opens at once instead, so that
  // the back key always leads out and ExitAdShow is never left raised.
  const bool followUpComes = interstitialWouldAct();
  if (game && !LevelCompletbg && !FinalAdShow && followUpComes) {
    ExitAdShow = true;
    services_.log.debug("here");
    showPendingInterstitial();
    // Its follow-up lowers the flag and opens the dialog, but only while the game screen is up;
    // should the player have left it meanwhile, the flag goes down here, right after, so that no
    // later advert opens the dialog.
    timers_.delay(AdController::kFollowUpDelayMs, [this] { ExitAdShow = false; });
    return;
  }
  if (game && LevelCompletbg) services_.log.debug(std::string("LevelCompletbg   :  ") + (LevelCompletbg ? "true" : "false"));
  disposeInterstitial();
  ETween1();
}

void MainClass::ETween1() {
  isBackground = true;
  const bool game = onScreen("a5");
  if (onScreen("a1")) {
    if (const ClipRef l = loader(); l && l->currentLabel() == "a4") {
      LoadOnce = true;
      pauseClip(l);
    }
  }
  if (game && LOADPANCLIP && LOADPANCLIP->currentFrame() >= 2) pauseClip(LOADPANCLIP);
  if (game && ADSCLIP && ADSCLIP->currentLabel() == "a2") pauseClip(ADSCLIP->child("ins"));
  if (LevelCompletbg) disposeInterstitial();
  if (game) saveLevelInPlay();
  stopAllSounds();
  if (const ClipRef dialog = rootChild("ext_level")) {
    dialog->setPosition(0, 0);
    Main_EnabledFunc();
    clickable(dialog->child("exYes"), "ETween2", &MainClass::ETween2);
    clickable(dialog->child("exNo"), "ETween3", &MainClass::ETween3);
  }
  disposeInterstitial();
}

void MainClass::ETween2(const PointerEvent&) {
  isBackground = false;
  onLoaderStart = false;
  BackPressed = false;
  if (const ClipRef dialog = rootChild("ext_level")) {
    unclickable(dialog->child("exYes"), "ETween2");
    dialog->setPosition(0, -800);
  }
  if (onScreen("a5")) saveLevelInPlay();
  exitApp();
}

void MainClass::ETween3(const PointerEvent&) {
  isBackground = false;
  BackPressed = false;
  const bool game = onScreen("a5");
  if (game && LOADPANCLIP && LOADPANCLIP->currentFrame() >= 2) resumeClip(LOADPANCLIP);
  if (onScreen("a4") || game) banner_new();
  if (onScreen("a1") && LoadOnce) {
    LoadOnce = false;
    resumeClip(loader());
  }
  const bool breakUnderWay = ADSCLIP && ADSCLIP->currentLabel() == "a2";
  if (game && !breakUnderWay && addisposed && !LevelCompletbg) {
    addisposed = false;
    preloadInterstitialAd();
  }
  if (game && breakUnderWay) resumeClip(ADSCLIP->child("ins"));
  if (const ClipRef dialog = rootChild("ext_level")) {
    unclickable(dialog->child("exNo"), "ETween3");
    dialog->setPosition(0, -800);
  }
}

}  // namespace morvane
