// Construction, the level play page, the level reset, the start of play and the input lock.
#include "engine/level_engine.h"

#include "platform/app_services.h"

namespace morvane {

// The LevelState base is filled from the definition before any member is set, so the tables are
// ready before the frame scripts are attached. The definition is held by reference and the host by
// pointer, so both must outlive the controller.
LevelEngine::LevelEngine(const ClipRef& levelClip, const LevelDefinition& definition, LevelHost& host)
    : LevelState(initialState(definition)),
      GAME_LEVEL(levelClip),
      def_(definition),
      host_(&host),
      stage_(&host.hostStage()),
      timers_(host.hostStage()) {
  // The store has to be open before the continue button is set below, because its size picks the
  // button's frame: 1 when empty, 2 otherwise.
  GAME_SO = &host_->hostServices().stores.open(def_.storeName);
  GAME_LEVEL->setController(this);
  // Slot 0 stays null so that the arrows sit at 1 to 4, in step with the 1-based tables.
  GME_VIS_BTNARR = {nullptr, levelChild("RightBtn"), levelChild("LeftBtn"), levelChild("UpBtn"),
                    levelChild("DownBtn")};
  if (const ClipRef load = levelChild("LOADBTN")) load->gotoAndStop(GAME_SO->size() == 0 ? 1 : 2);
  CLIP_PROCESS_FUN();
}

LevelEngine::~LevelEngine() {
  // Another controller may have taken over the clip by now, so the pointer is cleared only while
  // it still names this object.
  if (GAME_LEVEL && GAME_LEVEL->controller() == this) GAME_LEVEL->setController(nullptr);
  // Handlers on the level clip's single instances could outlive the controller; they are
  // guarded by life_, and the two timers end with timers_.
}

// --- helpers

ClipRef LevelEngine::levelChild(std::string_view name) const { return GAME_LEVEL->child(name); }

ClipRef LevelEngine::sceneContainer(int k) const { return GAME_LEVEL->child("Clip" + std::to_string(k)); }

ClipRef LevelEngine::icon(int item) const {
  return GME_PAN_CLIP ? GME_PAN_CLIP->child("md" + std::to_string(item)) : nullptr;
}

void LevelEngine::clickable(const ClipRef& clip, const std::string& key,
                            std::function<void(const PointerEvent&)> handler) {
  if (!clip) return;
  clip->buttonMode = true;
  clip->tabEnabled = false;
  // The key is the handler's identity, so unclickable must be given the same one. The guard wraps
  // the handler, since the clip may outlive this controller.
  clip->addListener(PointerEventType::Click, key, life_.guard(PointerHandler(std::move(handler))));
}

void LevelEngine::unclickable(const ClipRef& clip, const std::string& key) {
  if (!clip) return;
  clip->buttonMode = false;
  clip->removeListener(PointerEventType::Click, key);
}

void LevelEngine::playOn(const ClipRef& clip) {
  if (clip) clip->gotoAndPlay(clip->currentFrame() + 1);
}

void LevelEngine::DisabledFunc() { host_->hostStage().root()->setInputEnabled(false); }
void LevelEngine::EnabledFunc() { host_->hostStage().root()->setInputEnabled(true); }

// --- play page

void LevelEngine::CLIP_PROCESS_FUN() {
  GAME_LEVEL->addFrameScript("PLAYPAGE", guarded([this] { CLIP_PLAY_FUN(); }));
  // Each script captures its own k by value, so the script on frame label "a3" calls sceneEntry(3)
  // whenever that frame is entered.
  for (int k = 1; k <= def_.sceneCount(); ++k)
    GAME_LEVEL->addFrameScript("a" + std::to_string(k), guarded([this, k] { sceneEntry(k); }));
  GAME_LEVEL->addFrameScript("FinalPage", guarded([this] { FINAL_PAGE_FUN(); }));
}

void LevelEngine::CLIP_PLAY_FUN() {
  GAME_LEVEL->gotoAndStop("PLAYPAGE");
  // LOAD_FUN runs only for a store that has entries. When it succeeds, the saved game is already
  // in the fields, before the player has chosen to continue.
  bool saved = GAME_SO->size() > 0;
  // A store that is not a whole saved game is no saved game: LOAD_FUN keeps it aside.
  if (saved && !LOAD_FUN()) saved = false;
  const ClipRef load = levelChild("LOADBTN");
  if (saved && !GameComplete) {
    if (load) {
      load->gotoAndStop(2);
      clickable(load, "LOADBTN_Fun", [this](const PointerEvent& e) { LOADBTN_Fun(e); });
    }
  } else {
    if (load) {
      load->gotoAndStop(1);
      unclickable(load, "LOADBTN_Fun");
    }
    // The store and the fields are emptied together, so that neither keeps remains of a refused or
    // finished game.
    GAME_SO->clear();
    GAME_RESET_FUN();
  }
  clickable(levelChild("Play_level"), "Play_level_Fun", [this](const PointerEvent& e) { Play_level_Fun(e); });
  clickable(levelChild("rateBtn"), "rateBtnFun", [this](const PointerEvent& e) { host_->rateBtnFun(e); });
}

void LevelEngine::Play_level_Fun(const PointerEvent&) {
  host_->playSound("Button");
  host_->shellFlags().LevelCompletbg = false;
  unclickable(levelChild("Play_level"), "Play_level_Fun");
  // The play page may have loaded a saved game into the fields, so a new game must clear the store
  // and also reset the tables.
  GAME_SO->clear();
  GAME_RESET_FUN();
  // The frame is changed first, because INIT_FUN looks up its clips by name under the level clip.
  GAME_LEVEL->gotoAndStop("a1");
  INIT_FUN();
  OBJECT_PROC_FUN();
}

void LevelEngine::LOADBTN_Fun(const PointerEvent&) {
  host_->playSound("Button");
  unclickable(levelChild("LOADBTN"), "LOADBTN_Fun");
  // Nothing is read from the store here: GME_FRAME has held the saved scene since CLIP_PLAY_FUN
  // called LOAD_FUN.
  GAME_LEVEL->gotoAndStop(GME_FRAME);
  INIT_FUN();
  OBJ_ARRANGE_FUN();
}

void LevelEngine::INIT_FUN() {
  host_->shellFlags().GAME_STARTED = true;
  for (const char* name : {"watch_vid", "HomeMc", "popUp"})
    if (const ClipRef c = levelChild(name)) c->setVisible(false);
  if (const ClipRef window = levelChild("IN_WIN_PAN")) window->gotoAndStop("empty");
  GME_STARTED = true;
  // The arrows are looked up afresh, as the constructor took its references before the level clip
  // was moved to a scene. This comes before the arrow routines below.
  GME_VIS_BTNARR = {nullptr, levelChild("RightBtn"), levelChild("LeftBtn"), levelChild("UpBtn"),
                    levelChild("DownBtn")};
  IN_WIN_PAN_FUN();
  BTN_VISIBLE_FUN();
  BTN_PROCESS_FUN();
  SCROLL_FUN();
  HINT_HOME_FUN();
  // icon() returns null until GME_PAN_CLIP is set, so this lookup precedes the drag and inventory
  // set-up.
  if (const ClipRef pan = levelChild("PAN_MC")) GME_PAN_CLIP = pan->child("CONT_MC");
  GME_CAL_CLIP = levelChild("called");
  GME_IW_CLIP = levelChild("IN_WIN_PAN");
  OBJECT_DRAG_FUN();
  OBJECT_INIT_FUN();
  // Started afresh each time play begins (the again button runs INIT_FUN again).
  timers_.cancel(gid);
  // Without the two cancels, a second run would leave the old timers ticking beside the new ones,
  // and both ids would be lost when overwritten.
  timers_.cancel(tInt);
  gid = timers_.repeat(1000, guarded([this] { gametimer(); }));
  tInt = timers_.repeat(1000, guarded([this] { timerFun(); }));
  // The timers write the texts on their ticks; until the first one the player should already
  // see the score and the time left rather than empty fields.
  if (const ClipRef t = levelChild("Scoretxt")) t->setText(std::to_string(Score));
  if (const ClipRef t = levelChild("TimeTxt")) t->setText(std::to_string(TIMECNT));
}

void LevelEngine::GAME_RESET_FUN() {
  host_->preloadInterstitialAd();
  // The controller is itself the LevelState, so it passes itself as the state to be reset.
  resetState(def_, *this);
}

// --- the test driver's view

std::optional<nlohmann::json> LevelEngine::field(std::string_view name) const {
  using nlohmann::json;
  // Slot 0 is written as "" whatever it holds, and the flags follow from slot 1: {0, 1, 0} becomes
  // ["", 1, 0].
  const auto flags = [](const FlagList& l) {
    json out = json::array({""});
    for (std::size_t i = 1; i < l.size(); ++i) out.push_back(l[i]);
    return out;
  };
  // An empty row is written as "" and not as [""], so the driver can tell it from a row that has
  // only its placeholder. {{}, {0, 1}, {}} becomes ["", ["", 1], ""].
  const auto table = [&](const FlagTable& t) {
    json out = json::array({""});
    for (std::size_t i = 1; i < t.size(); ++i) out.push_back(t[i].empty() ? json("") : flags(t[i]));
    return out;
  };
  if (name == "GME_TOPCOUNT") return json(GME_TOPCOUNT);
  if (name == "GME_TOTAL") return json(GME_TOTAL);
  if (name == "GME_FRAME") return json(GME_FRAME);
  if (name == "GME_ID") return json(GME_ID);
  if (name == "GME_IN_WIN_NUM") return json(GME_IN_WIN_NUM);
  if (name == "GME_STARTED") return json(GME_STARTED);
  if (name == "GME_FINKEY") return json(GME_FINKEY);
  if (name == "GameComplete") return json(GameComplete);
  if (name == "SameCount") return json(SameCount);
  if (name == "SAME_HIT_ARR") return json(SAME_HIT_ARR);
  if (name == "Score") return json(Score);
  if (name == "TIMECNT") return json(TIMECNT);
  if (name == "HIT_ID_ARR") return flags(HIT_ID_ARR);
  if (name == "COMPLETE_ARR") return flags(COMPLETE_ARR);
  if (name == "OBJECTTAKE_ARR") return table(OBJECTTAKE_ARR);
  if (name == "ZOOM_COMPLETE_ARR") return table(ZOOM_COMPLETE_ARR);
  if (name == "GME_BTNARR") return table(GME_BTNARR);
  // GME_ARRAY goes out whole, because its entries start at index 0 with no placeholder.
  if (name == "GME_ARRAY") return json(GME_ARRAY);
  if (name == "PAN_PRESSED") return json(PAN_PRESSED);
  if (name == "DOWN_PRESS") return json(DOWN_PRESS);
  if (name == "GME_IN_WIN_PRESSED") return json(GME_IN_WIN_PRESSED);
  if (name == "GME_CLIP") return json(GME_CLIP ? GME_CLIP->name() : "");
  if (name == "DOWN_CLIP") return json(DOWN_CLIP ? DOWN_CLIP->name() : "");
  if (name == "level") return json(def_.level);
  return std::nullopt;
}

}  // namespace morvane
