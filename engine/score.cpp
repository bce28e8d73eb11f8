// Score, countdown and the level end: the exit door, shutting the level down, the final page.
#include <limits>

#include "engine/level_engine.h"

namespace morvane {

namespace {
// Counts score and time while a level is in play, then takes the player through the exit door to
// the final page. gametimer and timerFun act only when the shell's flags say the second counts.
// The door's label scripts run from "a1" to "a4": input is locked at "a2", the end clip appears at
// "a3", and "a4" releases input and shuts the level down through REMOVE_LIST. FINAL_PAGE_FUN shows
// the score, clears GAME_SO and sets up the page's buttons.
constexpr int kScorePerSecond = 7;
constexpr int kCountdownStart = 480;
}  // namespace

// A second counts while a level is in play and nothing has taken the player away from it.
static bool secondCounts(const ShellFlags& f) {
  return f.GAME_STARTED && !f.HINT_PRESSED && !f.GAME_DEACTIVE && !f.HOME_PRESSED && !f.gameInterPause;
}

void LevelEngine::gametimer() {
  if (!secondCounts(host_->shellFlags())) return;
  // Saturates: a wrapped score would be saved negative and the saved game refused next launch.
  constexpr int kMostScore = std::numeric_limits<int>::max();
  Score = Score > kMostScore - kScorePerSecond ? kMostScore : Score + kScorePerSecond;
  if (const ClipRef t = levelChild("Scoretxt")) t->setText(std::to_string(Score));
}

void LevelEngine::timerFun() {
  if (!secondCounts(host_->shellFlags())) return;
  TIMECNT -= 1;
  // From 1 the count drops to 0 and wraps to 480 before the text is written, so 0 is not shown.
  if (TIMECNT <= 0) {
    TIMECNT = kCountdownStart;
    // A fresh timer: the next tick comes one full second later.
    timers_.cancel(tInt);
    tInt = timers_.repeat(1000, guarded([this] { timerFun(); }));
  }
  if (const ClipRef t = levelChild("TimeTxt")) t->setText(std::to_string(TIMECNT));
}

void LevelEngine::DOOR_SCRIPTS_FUN(const ClipRef& door, int openedFlag, int unlockedFlag) {
  if (!door) return;
  // The scripts are stored on the door itself, so a shared pointer in them would make the clip
  // keep itself alive.
  const std::weak_ptr<Clip> weak = door;
  door->addFrameScript("a1", guarded([this, weak, openedFlag, unlockedFlag] {
    const ClipRef d = weak.lock();
    if (!d) return;
    // Tested first, because a door with both flags set has already opened and must not play its
    // opening again.
    if (isFlagSet(*this, openedFlag)) {
      d->gotoAndStop("a4");  // a saved game whose door had opened: straight to the final page
    } else if (isFlagSet(*this, unlockedFlag)) {
      d->gotoAndPlay("a2");
    } else {
      d->gotoAndStop("a1");
    }
  }));
  door->addFrameScript("a2", guarded([this, openedFlag] {
    setFlag(openedFlag);
    DisabledFunc();
    for (const int arrow : {kArrowRight, kArrowLeft})
      if (const ClipRef& a = GME_VIS_BTNARR[static_cast<std::size_t>(arrow)]) a->setVisible(false);
    host_->shellFlags().LevelCompletbg = true;
  }));
  door->addFrameScript("a3", guarded([this, weak] {
    // Stops the playhead here so that it does not run on into "a4" and end the level at once.
    if (const ClipRef d = weak.lock()) d->gotoAndStop("a3");
    const ClipRef ad = host_->levelEndClip();
    if (!ad) return;
    ad->setVisible(true);
    ad->gotoAndStop("a2");
    if (const ClipRef ins = ad->child("ins")) ins->gotoAndPlay("a2");
  }));
  door->addFrameScript("a4", guarded([this, weak] {
    if (const ClipRef d = weak.lock()) d->gotoAndStop("a4");
    EnabledFunc();
    REMOVE_LIST();
    GAME_LEVEL->gotoAndStop("FinalPage");
  }));
}

void LevelEngine::REMOVE_LIST() {
  timers_.cancel(gid);
  timers_.cancel(tInt);
  host_->shellFlags().GAME_STARTED = false;
  for (int i = 1; i <= GME_TOTAL; ++i) {
    if (const ClipRef ic = icon(i)) {
      ic->removeListener(PointerEventType::Press, "PAN_DOWN_FUN");
      ic->buttonMode = false;
    }
  }
  host_->stopAllSounds();
}

void LevelEngine::FINAL_PAGE_FUN() {
  GAME_LEVEL->gotoAndStop("FinalPage");
  // Written before GAME_RESET_FUN, so the page shows the final total whatever the reset does to
  // Score.
  if (const ClipRef t = levelChild("total_txt")) t->setText(std::to_string(Score));
  EnabledFunc();
  GAME_RESET_FUN();
  if (const ClipRef ad = host_->levelEndClip()) {
    ad->gotoAndStop("a1");
    ad->setVisible(true);
  }
  TIMECNT = kCountdownStart;
  GAME_SO->clear();
  clickable(levelChild("again_btn"), "AGAINBTN_FUN", [this](const PointerEvent& e) { AGAINBTN_FUN(e); });
  clickable(levelChild("rateBtn"), "rateBtnFun", [this](const PointerEvent& e) { host_->rateBtnFun(e); });
  clickable(levelChild("NextLevel"), "NextLevelFun", [this](const PointerEvent& e) { NextLevelFun(e); });
}

void LevelEngine::NextLevelFun(const PointerEvent&) {
  GAME_RESET_FUN();
  GAME_SO->clear();
  timers_.cancel(gid);
  host_->stopAllSounds();
  host_->shellFlags().HOME_PRESSED = false;
  host_->shellFlags().GAME_STARTED = false;
  // Keeps its own reference to the shell, so the last call does not read host_ after the level is
  // dropped.
  LevelHost& shell = *host_;
  shell.dropLevel();  // this controller goes once the tap is served
  shell.Level_next();
}

void LevelEngine::AGAINBTN_FUN(const PointerEvent&) {
  GAME_RESET_FUN();
  GAME_SO->clear();
  timers_.cancel(gid);
  host_->stopAllSounds();
  // Unlike NextLevelFun, this keeps the controller and replays on the same level clip.
  GAME_LEVEL->gotoAndStop("PLAYPAGE");
}

}  // namespace morvane
