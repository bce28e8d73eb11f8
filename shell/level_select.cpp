// The level-select screen and the rewarded unlock of levels 2 and 3. Unlocks live in memory only.
#include "shell/main_class.h"

#include "engine/notice.h"

namespace morvane {

void MainClass::LEVEL_SELECT_PAGE_FUN() {
  GAME_MC->gotoAndStop("a4");
  GAME_STARTED = false;
  dropLevelArt();
  if (!GAME_ONCE) {
    GAME_ONCE = true;
    banner_new();
  }
  if (addisposed) {
    addisposed = false;
    preloadInterstitialAd();
  }
  preloadRewardAd();
  const bool open[4] = {false, true, LevelAdShow2, LevelAdShow3};
  for (int n = 1; n <= 3; ++n) {
    const ClipRef button = rootChild("L" + std::to_string(n));
    if (!button) continue;
    button->num = n;
    clickable(button, "SELECT_LEVEL_FUN", &MainClass::SELECT_LEVEL_FUN);
    button->gotoAndStop(open[n] ? 1 : 2);
  }
}

void MainClass::SELECT_LEVEL_FUN(const PointerEvent& e) {
  Clip* button = e.currentTarget;
  SELECT_CLIP = button->shared_from_this();
  LEVEL_NUM = button->num;
  const bool unlocked = LEVEL_NUM == 1 || (LEVEL_NUM == 2 && LevelAdShow2) || (LEVEL_NUM == 3 && LevelAdShow3);
  if (unlocked) {
    if (loadLevelArt(LEVEL_NUM)) GAME_MC->gotoAndStop("a5");
  } else {
    Ad_Show_Func();
  }
}

void MainClass::Ad_Show_Func() {
  const ClipRef dialog = rootChild("level_ad");
  if (!dialog) return;
  dialog->setPosition(0, 0);
  Main_EnabledFunc();
  clickable(dialog->child("levelYes"), "Yes_Tween", &MainClass::Yes_Tween);
  clickable(dialog->child("levelNo"), "No_Tween", &MainClass::No_Tween);
  preloadRewardAd();
}

void MainClass::Yes_Tween(const PointerEvent&) {
  const bool canUnlock = onScreen("a4") && !LevelAdShow;
  if (canUnlock && LEVEL_NUM == 2 && !LevelAdShow2) {
    showPendingReward();
    Main_DisabledFunc();
    // Level 2 opens when this delay ends, whereas level 3 below opens at once.
    timers_.delay(1000, [this] {
      LevelAdShow2 = true;
      if (const ClipRef button = rootChild("L" + std::to_string(LEVEL_NUM))) button->gotoAndStop(1);
      Main_EnabledFunc();
    });
  } else if (canUnlock && LEVEL_NUM == 3 && !LevelAdShow3) {
    LevelAdShow3 = true;
    if (const ClipRef button = rootChild("L3")) button->gotoAndStop(1);
    showPendingReward();
  }
  if (const ClipRef dialog = rootChild("level_ad")) {
    // The dialog is moved out of place, not removed, so Ad_Show_Func can bring it back; this
    // happens even when nothing was unlocked.
    dialog->setPosition(0, -800);
    unclickable(dialog->child("levelYes"), "Yes_Tween");
  }
}

void MainClass::No_Tween(const PointerEvent&) {
  if (const ClipRef dialog = rootChild("level_ad")) {
    dialog->setPosition(0, -800);
    unclickable(dialog->child("levelNo"), "No_Tween");
  }
}

// --- a level's art: read when the level is entered, let go on level select

namespace {
// The game screen's clips (the level holder, the curtain, the level's end), read with any level.
constexpr const char* kPlayPart = "play";
std::string levelPart(int n) { return "level" + std::to_string(n); }
}  // namespace

bool MainClass::loadLevelArt(int n) {
  std::string error;
  // The game screen's clips and the level's; art that declares no such part holds them from the
  // start.
  const auto load = [&](const std::string& part) {
    return !stage_.library().parts.contains(part) || stage_.loadArtPart(part, error);
  };
  if (load(kPlayPart) && load(levelPart(n))) return true;
  dropLevelArt();
  // The player stays on level select with the other levels open; the line says what is wrong.
  services_.log.debug("level " + std::to_string(n) + ": its art could not be loaded: " + error);
  showNotice(stage_, "sv_LevelNotice", "levelNotice", stage_.width(), "Level " + std::to_string(n) + " could not be loaded");
  return false;
}

void MainClass::dropLevelArt() {
  // The level's clips keep their art while anything still holds them: let go of the shell's
  // (the holder, off the stage with the game screen, still holds its level clip).
  GAME_MC_SUB.reset();
  GAME_MC_SUB_LEVEL1.reset();
  GAME_MC_SUB_LEVEL2.reset();
  GAME_MC_SUB_LEVEL3.reset();
  for (int n = 1; n <= 3; ++n) stage_.dropArtPart(levelPart(n));
  stage_.dropArtPart(kPlayPart);
}

void MainClass::Level_next() {
  GAME_MC->gotoAndStop("a4");
  const int finished = SELECT_CLIP ? SELECT_CLIP->num : LEVEL_NUM;
  // Finishing level 1 gives 2 and selects L2; finishing level 3 gives 4, and SELECT_CLIP stays as
  // it was.
  LEVEL_NUM = finished + 1;
  if (LEVEL_NUM > 3) return;  // after level 3 there is no further button
  if (const ClipRef button = rootChild("L" + std::to_string(LEVEL_NUM))) {
    SELECT_CLIP = button;
    button->num = LEVEL_NUM;
  }
}

}  // namespace morvane
