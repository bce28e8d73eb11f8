// The three ad breaks of the screen flow: the loader break, the exit break and the level-end
// break. Each asks for the interstitial at one label and goes on after the follow-up (700 ms
// later) or after its clip's last label, whichever comes first; the game never waits for an ad.
#include "engine/level_engine.h"
#include "shell/main_class.h"

namespace morvane {

void MainClass::GAME_AD_FUN() {
  ADSCLIP = rootChild("nMc");
  if (!ADSCLIP) return;
  ADSCLIP->addFrameScript("a1", script(&MainClass::ADSCLIP_1));
  ADSCLIP->addFrameScript("a2", script(&MainClass::ADSCLIP_2));
  ADSCLIP->gotoAndStop("a1");
}

void MainClass::ADSCLIP_1() { ADSCLIP->gotoAndStop("a1"); }

void MainClass::ADSCLIP_2() {
  ADSCLIP->gotoAndStop("a2");
  ADS_SUBCLIP = ADSCLIP->child("ins");
  if (!ADS_SUBCLIP) return;
  ADS_SUBCLIP->addFrameScript("a1", script(&MainClass::ADS_SUBCLIP_1));
  ADS_SUBCLIP->addFrameScript("a2", script(&MainClass::ADS_SUBCLIP_2));
  ADS_SUBCLIP->addFrameScript("a3", script(&MainClass::ADS_SUBCLIP_3));
  ADS_SUBCLIP->addFrameScript("a4", script(&MainClass::ADS_SUBCLIP_4));
}

void MainClass::ADS_SUBCLIP_1() { ADS_SUBCLIP->gotoAndStop("a1"); }

void MainClass::ADS_SUBCLIP_2() {
  Main_DisabledFunc();
  FinalAdShow = true;
}

void MainClass::ADS_SUBCLIP_3() {
  if (!isBackground && !BackPressed && !GAME_DEACTIVE) showPendingInterstitial();
}

namespace {
// The end of the level-end break: the level clears its view and shows the final page.
void finishLevel(LevelEngine* level) {
  if (!level) return;  // no controller: the final page is not prepared
  level->REMOVE_LIST();
  level->FINAL_PAGE_FUN();
}
}  // namespace

void MainClass::ADS_SUBCLIP_4() {
  Main_EnabledFunc();
  if (ADS_SUBCLIP) ADS_SUBCLIP->gotoAndStop("a4");
  if (ADSCLIP) ADSCLIP->gotoAndStop("a1");
  finishLevel(levelInPlay());
  InterstitialAdFun();
}

void MainClass::PlayGoFun() {
  services_.log.debug("PlayGoFun");
  if (onScreen("a1")) {
    services_.log.debug("PlayGoFun came 1st");
    const ClipRef l = loader();
    if (onLoaderStart && l && l->currentLabel() == "a4") {
      timers_.delay(700, [this] {
        OnAdComplete = false;
        OnLoaderComplete = false;
        // The loader's "a5" may have shown the title meanwhile and the player moved on from it:
        // only the loader screen gives way to the title here.
        if (onScreen("a1")) GAME_MC->gotoAndStop("a2");
      });
    }
  } else if (onScreen("a5") && ExitAdShow) {
    services_.log.debug("PlayGoFun came 2nd");
    ExitAdShow = false;
    OnAdComplete = false;
    timers_.delay(500, [this] { ETween1(); });
  }
}

void MainClass::FinalPlayGoFun() {
  if (!onScreen("a5") || !FinalAdShow) return;
  services_.log.debug("FinalPlayGoFun");
  timers_.delay(700, [this] {
    if (ADSCLIP) {
      ADSCLIP->setVisible(false);
      ADSCLIP->gotoAndStop("a1");
    }
    OnAdComplete = false;
    OnLoaderComplete = false;
    FinalAdShow = false;
    finishLevel(levelInPlay());
  });
}

void MainClass::InterstitialAdFun() {
  Main_EnabledFunc();
  if (OnAdComplete) {
    OnAdComplete = false;
    preloadInterstitialAd();
  }
  if (addisposed) {
    addisposed = false;
    preloadInterstitialAd();
  }
}

}  // namespace morvane
