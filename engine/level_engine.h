// The level engine that the three levels share: one level controller drives one level clip for
// as long as its game screen is up. A level (Level1, Level2, Level3, or the test level) derives
// from it and adds its tables (a LevelDefinition) and its content scripts.
//
// One class, several files by unit:
//   level_engine.cpp  construction, the play page, level reset, start of play, input lock
//   scenes.cpp        arrows, scene entry, zoom spots and sub-views
//   inventory.cpp     pickups, the fly-in, the inventory bar and its scrolling
//   drag.cpp          dragging items and the five hit routines
//   inspection.cpp    the inspection window
//   save.cpp          saved progress
//   score.cpp         score, countdown and the level end
//   dialogs.cpp       home, hint and no-connection dialogs
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/level_host.h"
#include "engine/level_tables.h"
#include "platform/services.h"
#include "platform/stage.h"

namespace morvane {

class LevelEngine : public ClipController, public LevelState {
 public:
  // Builds the controller on its level clip: initial tables, the save store, the play page.
  // The host is the shell, the controller of the level clip's grandparent.
  LevelEngine(const ClipRef& levelClip, const LevelDefinition& definition, LevelHost& host);
  ~LevelEngine() override;
  LevelEngine(const LevelEngine&) = delete;
  LevelEngine& operator=(const LevelEngine&) = delete;

  const LevelDefinition& definition() const { return def_; }
  LevelHost& host() const { return *host_; }
  Stage& stage() const { return *stage_; }

  // --- start, reset and play page
  void CLIP_PROCESS_FUN();
  // The play page's script (it plays no clip): new game, and continue when a whole game is saved.
  void CLIP_PLAY_FUN();
  void Play_level_Fun(const PointerEvent& e);
  // The play page's continue button: goes on from the saved game.
  void LOADBTN_Fun(const PointerEvent& e);
  void INIT_FUN();
  void GAME_RESET_FUN();
  void DisabledFunc();
  void EnabledFunc();

  // --- scenes, arrows and zoom spots
  void BTN_PROCESS_FUN();
  void BTN_PROC_ARR(const PointerEvent& e);
  void BTN_VISIBLE_FUN();
  // The entry script of scene k: the common pattern, with the level's zoom scripts in it.
  virtual void sceneEntry(int k);
  void ZOOM_CALL_FUN(const ClipRef& container, int first, int last);
  void ZOOM_PRESS_FUN(const PointerEvent& e);
  void ZOOM_RE_SET_FUN(const ClipRef& container);
  // The down arrow: closes the open sub-view, else the zoom view (it sets nothing down).
  void DOWN_SET_FUN();
  void ZOOM_CHECK_FUN(int n);

  // --- pickups and the inventory bar
  // Single-piece pickups `objN_0` of the holder for the listed items.
  void SINGLE_OBJECT_PROC_FUN(const ClipRef& holder, const std::vector<int>& items);
  // Multi-piece pickups `objN_k`: for items[j], the pieces in pieces[j].
  void MULTIPLE_OBJECT_PROC_FUN(const ClipRef& holder, const std::vector<int>& items,
                                const std::vector<std::vector<int>>& pieces);
  // A tap on a single-piece pickup (S) and on a piece of a multi-piece one (SM).
  void S_CLIP_FUN(const PointerEvent& e);
  void SM_CLIP_FUN(const PointerEvent& e);
  // The end of a pickup's fly-in to the bar (no zooming): single piece, multi-piece.
  void zoomfun1(const ClipRef& cursor);
  void zoomfun2(const ClipRef& cursor, int item);
  // Rebuilds the bar's item list from the pickup table (it uses nothing).
  void OBJECT_PROC_FUN();
  void OBJ_ARRANGE_FUN();
  void OBJECT_SPLICE_FUN(int item);
  void OBJECT_INIT_FUN();
  void SCROLL_FUN();
  void Up_Arr_FUN(const PointerEvent& e);
  void Down_Arr_FUN(const PointerEvent& e);

  // --- dragging and using items
  void OBJECT_DRAG_FUN();
  void PAN_DOWN_FUN(const PointerEvent& e);
  // The drag cursor's per-frame follow of the pointer (nothing enters the bar).
  void PAN_ENTER_FUN();
  void PAN_UP_FUN(const PointerEvent& e);
  void MC_HIT_FUN();
  void IW_HIT_FUN();
  void MC_INN_HIT_FUN();
  // The repeatable uses on a zoom view and on the inspection window (any item, not only a lens).
  void LENCE_HIT_FUN();
  void LENCE_INWIND_HIT_FUN();

  // --- the inspection window
  // The level's inspection-window scripts (level content; none by default).
  virtual void IN_WIN_PAN_FUN() {}
  void CLOSE_BTN_FUN(const PointerEvent& e);
  void IN_WIN_OBJ_FUN();

  // --- saved progress
  void SAVE_FUN();
  // Reads the 17 keys; false (and nothing changed) when the store is not a whole saved game.
  bool LOAD_FUN();

  // --- score, countdown and the level end
  // The score's one-second tick (gametimer) and the countdown's (timerFun).
  void gametimer();
  void timerFun();
  // Shuts play down for the level end: both timers, the icons' drag handlers, the sounds (no list).
  void REMOVE_LIST();
  void FINAL_PAGE_FUN();
  void NextLevelFun(const PointerEvent& e);
  void AGAINBTN_FUN(const PointerEvent& e);
  // Attaches the exit door's four scripts (the same in every level, with its flags) to the
  // `door` clip of the door spot's in-place clip.
  void DOOR_SCRIPTS_FUN(const ClipRef& door, int openedFlag, int unlockedFlag);

  // --- in-level dialogs
  void HINT_HOME_FUN();
  void HOME_CLICK_FUN(const PointerEvent& e);
  void HOME_YES_FUN(const PointerEvent& e);
  void HOME_NO_FUN(const PointerEvent& e);
  void HINT_CLICK_FUN(const PointerEvent& e);
  void INTERNETCHECKFUN();
  // Not a question: checks the interfaces, then hides or (1 s later) shows the no-connection popup.
  void isConnectionOn();
  void onNetwork_ChangeHandler();
  void okBtnFun(const PointerEvent& e);

  // A field or table by its name, as JSON, for the test driver; nothing for an unknown name.
  virtual std::optional<nlohmann::json> field(std::string_view name) const;

  // --- clip references and fields of the controller
  ClipRef GAME_LEVEL;                // the level clip
  KeyValueStore* GAME_SO = nullptr;  // the level's save store (kept by the store provider)
  std::vector<ClipRef> GME_VIS_BTNARR;  // ["", RightBtn, LeftBtn, UpBtn, DownBtn]
  ClipRef GME_CLIP;       // the zoom spot whose view is open
  ClipRef GME_PAN_CLIP;   // the bar's CONT_MC
  ClipRef GME_CAL_CLIP;   // the drag cursor `called`
  ClipRef GME_IW_CLIP;    // the inspection window
  ClipRef GME_DRAG_CLIP;  // the icon last pressed
  bool PAN_PRESSED = false;
  ClipRef DOWN_CLIP;
  bool DOWN_PRESS = false;
  bool GME_IN_WIN_PRESSED = false;
  TimerId tInt = 0;  // countdown timer
  TimerId gid = 0;   // score timer
  bool hasWifi = false;

 protected:
  // --- helpers for the engine and the level content
  // The child of the level clip (arrows, bar, cursor, window, dialogs ...), or nullptr.
  ClipRef levelChild(std::string_view name) const;
  // The scene container of scene k ("Clip" + k) on the current scene frame, or nullptr.
  ClipRef sceneContainer(int k) const;
  // The zoom content clip of the open zoom view, or nullptr.
  ClipRef openZoomContent() const;
  // The icon `mdN` of an item, or nullptr.
  ClipRef icon(int item) const;
  // Shows the hand cursor and attaches a click handler under its name.
  void clickable(const ClipRef& clip, const std::string& key, std::function<void(const PointerEvent&)> handler);
  // Detaches a click handler and removes the hand cursor.
  void unclickable(const ClipRef& clip, const std::string& key);
  // A frame script or delay body guarded against the controller being gone.
  std::function<void()> guarded(std::function<void()> fn) const { return life_.guard(std::move(fn)); }
  // Sets an event flag to 1 (a number outside the level's flags changes nothing).
  void setFlag(int n) {
    if (n >= 1 && static_cast<std::size_t>(n) < HIT_ID_ARR.size()) HIT_ID_ARR[static_cast<std::size_t>(n)] = 1;
  }
  // Plays a clip on from its next frame.
  static void playOn(const ClipRef& clip);
  // The icon's count label shows the number.
  void showCount(int item, int count);
  // Delays and tweens that end with the controller.
  TimerScope& timers() { return timers_; }

  // The level's zoom scripts of scene k (`ZOOM_SHOTS_FUN_k`), attached on every entry.
  virtual void ZOOM_SHOTS(int /*k*/) {}

 private:
  void startDrag(int item);
  void cancelDrag();
  void putBackDrag();  // ends a drag whose release never came: icon shown, handlers off
  bool zoomTest(int spot, const std::string& label) const;
  bool windowTest(int frame, const std::string& label) const;
  ClipRef windowContent(int frame) const;
  void afterHitIcon(const DecodedUseRule& rule, int item);
  // --- the hit routines' shared steps and MC_HIT_FUN's forms (drag.cpp)
  DecodedUseRule draggedRule() const;  // the dragged item's decoded use rule
  void hitPlays(int flag, const ClipRef& clip);  // raise the flag, lock input, play the clip on
  void missed();  // the icon shows in the bar again
  // The first target whose zoom view (window) test holds and, when `fresh`, whose flag is down.
  const UseTarget* zoomHit(const std::vector<UseTarget>& targets, bool fresh) const;
  const UseTarget* windowHit(const std::vector<UseTarget>& targets, bool fresh) const;
  bool hitZoomView(const DecodedUseRule& rule);
  bool hitScene(const DecodedUseRule& rule);
  bool hitPiece(const DecodedUseRule& rule);
  bool hitSubClip(const DecodedUseRule& rule);
  bool hitSubClipGroup(const DecodedUseRule& rule);
  void flyIn(int item, bool multi);
  // Lands a fly-in still in flight at once (a drag is about to take the shared cursor).
  void landFlyIn();

  const LevelDefinition& def_;
  LevelHost* host_;
  Stage* stage_;
  TimerScope timers_;
  LifeToken life_;
  // The fly-in in flight on the cursor: its tween and the item it carries (0: none).
  TweenId flyTween_ = 0;
  int flyItem_ = 0;
  bool flyMulti_ = false;
};

}  // namespace morvane
