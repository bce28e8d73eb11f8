// The application shell: the controller of the root clip `GAME_MC`. It starts the app, walks the
// player through the loader, title and instructions screens to level select, opens the game
// screen and builds the level controller there, owns the one input lock, the button sound, the
// shell flags, the ad service controller and the ad breaks, and answers the app's lifecycle and
// keys with the exit dialog.
//
// One class, several files by subject: main_class.cpp (start-up and screens), level_select.cpp
// (level selection and the rewarded unlock), lifecycle.cpp (lifecycle, keys, exit dialog),
// ad_breaks.cpp (the three ad breaks).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "ads/ad_controller.h"
#include "engine/level_host.h"
#include "engine/shell_flags.h"
#include "platform/app_services.h"
#include "platform/stage.h"

namespace morvane {

class LevelEngine;
class Level1;
class Level2;
class Level3;

class MainClass : public ClipController, public LevelHost, public ShellFlags, public AdController {
 public:
  // Construction and start-up: stops the root clip on "a1" and runs `StageInit`.
  MainClass(Stage& stage, AppServices& services);
  ~MainClass() override;
  MainClass(const MainClass&) = delete;
  MainClass& operator=(const MainClass&) = delete;

  // --- start-up
  void StageInit();
  void GAME_START_FUN();

  // --- screens (frame scripts of the root clip and of the clips on it)
  void MAIN_LOADER_FUN();
  void loader_FUN1();
  void loader_FUN2();
  void loader_FUN3();
  void loader_FUN4();
  void loader_FUN5();
  void PLAY_PAGE_FUN();
  void INSTRUCTION_PAGE_FUN();
  void GAME_PROCESS_FUN();
  void LOADPANCLIP_1();
  void LOADPANCLIP_2();
  void LOADPANCLIP_3();
  void LOADPANCLIP_4();
  void GAMELEVEL_START_FUN();
  void LEVEL_1_FUN();
  void LEVEL_2_FUN();
  void LEVEL_3_FUN();

  // --- click handlers
  void PLAY_FUN(const PointerEvent& e);
  void rateBtnFun(const PointerEvent& e) override;
  void PrivacyBtnFun(const PointerEvent& e);
  void nextBtnFun(const PointerEvent& e);

  // --- level selection and the rewarded unlock
  void LEVEL_SELECT_PAGE_FUN();
  void SELECT_LEVEL_FUN(const PointerEvent& e);
  void Ad_Show_Func();
  // The unlock dialog's yes and no buttons (no tween of their own).
  void Yes_Tween(const PointerEvent& e);
  void No_Tween(const PointerEvent& e);
  void Level_next() override;
  // A level's art (its part of the game's art) is read when the level is entered; on a fault the
  // player stays on level select with a notice, and the loader's line goes to the debug log.
  bool loadLevelArt(int n);
  // On level select: the level's art goes (clips still held keep theirs until they end).
  void dropLevelArt();

  // --- the ad breaks
  void GAME_AD_FUN();
  void ADSCLIP_1();
  void ADSCLIP_2();
  void ADS_SUBCLIP_1();
  void ADS_SUBCLIP_2();
  void ADS_SUBCLIP_3();
  void ADS_SUBCLIP_4();
  void PlayGoFun() override;
  void FinalPlayGoFun() override;
  // After an ad break: releases the input lock and asks for a fresh interstitial (shows none).
  void InterstitialAdFun();

  // --- lifecycle, keys and the exit dialog
  void handleActivate();
  void onResume();
  void handleDeactivate();
  void onInvoke();
  void handleKeys(KeyEvent& e);
  void ExitAdFun();
  // Opens the exit dialog (not a tween); ETween2 and ETween3 are its "yes" and "no" buttons.
  void ETween1();
  void ETween2(const PointerEvent& e);
  void ETween3(const PointerEvent& e);

  // --- sound and the input lock
  void playSound(std::string_view name) override;
  void stopAllSounds() override;
  // The one input lock on the root clip: on (Disabled) and off (Enabled).
  void Main_DisabledFunc();
  void Main_EnabledFunc();
  // Does nothing and plays nothing: the connectivity check's empty call.
  void soundFun_new() override {}

  // --- LevelHost
  ShellFlags& shellFlags() override { return *this; }
  Stage& hostStage() override { return stage_; }
  AppServices& hostServices() override { return services_; }
  void preloadInterstitialAd() override { AdController::preloadInterstitialAd(); }
  void destroyAd() override { AdController::destroyAd(); }
  void banner_new() override { AdController::banner_new(); }
  void HINT_CHECK_FUN() override;
  ClipRef levelEndClip() override { return ADSCLIP; }
  void dropLevel() override;
  void exitApp() override;

  // The controller of the level in play, or nullptr: the one way the shell finds it. At most one
  // of Obj1, Obj2, Obj3 exists (a level is dropped before another can be chosen).
  LevelEngine* levelInPlay() const;
  // A shell field or a field of the level in play, by name, for the test driver.
  std::optional<nlohmann::json> field(std::string_view name) const;

  // --- shell fields
  ClipRef GAME_MC;
  ClipRef GAME_MC_SUB;
  ClipRef LOADPANCLIP;
  ClipRef GAME_MC_SUB_LEVEL1, GAME_MC_SUB_LEVEL2, GAME_MC_SUB_LEVEL3;
  std::unique_ptr<Level1> Obj1;
  std::unique_ptr<Level2> Obj2;
  std::unique_ptr<Level3> Obj3;
  int LEVEL_NUM = 0;
  ClipRef SELECT_CLIP;
  ClipRef ADSCLIP;      // `nMc`
  ClipRef ADS_SUBCLIP;  // its `ins`
  std::string subSoundChannel;  // the sound last started

 private:
  // Shows the hand cursor and attaches a click handler under its name.
  void clickable(const ClipRef& clip, const std::string& key, void (MainClass::*handler)(const PointerEvent&));
  // Detaches a click handler and leaves the clip without the hand cursor.
  void unclickable(const ClipRef& clip, const std::string& key);
  // A frame script calling a member, guarded so that it does nothing once the shell is gone.
  FrameScript script(void (MainClass::*fn)());
  ClipRef loader() const;  // `mainloadmc` while the loader screen is up
  ClipRef rootChild(std::string_view name) const;
  bool onScreen(std::string_view label) const;  // the root clip's current label
  void pauseClip(const ClipRef& clip);
  void resumeClip(const ClipRef& clip);
  void saveLevelInPlay();
  // True when showPendingInterstitial would act now, and so its follow-up will come.
  bool interstitialWouldAct() const { return adMobAvailable() && !isBackground && !GAME_DEACTIVE; }
  std::optional<nlohmann::json> adField(std::string_view name) const;

  Stage& stage_;
  AppServices& services_;
  TimerScope timers_;
  LifeToken life_;
};

}  // namespace morvane
