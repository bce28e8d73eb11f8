// Start-up and the screens of the root clip: loader, title, instructions and game screen.
#include "shell/main_class.h"

#include <map>

#include "build_settings.h"
#include "engine/level_engine.h"
#include "levels/level1/level1.h"
#include "levels/level2/level2.h"
#include "levels/level3/level3.h"

namespace morvane {

// Runs the game as a set of screens, each a label of the root clip, from the loader on "a1" to the
// game screen on "a5". A screen change is a gotoAndStop on the root clip; the script bound to that
// label in GAME_START_FUN then sets the screen up and attaches its button handlers. The game
// screen positions the level holder, whose own script builds the level's controller. Ad breaks,
// lifecycle handlers and level select share the same flags, the input lock and levelInPlay().
MainClass::MainClass(Stage& stage, AppServices& services)
    : AdController(stage, services.ads, services.log, *this),
      stage_(stage),
      services_(services),
      timers_(stage) {
  GAME_MC = stage_.root();
  GAME_MC->setController(this);
  GAME_MC->gotoAndStop(1);
  GAME_MC->setPosition(0, 0);
  // The root clip is on the stage from the start: start-up goes on at once.
  StageInit();
}

MainClass::~MainClass() {
  // The key handler captures this object without life_.guard, so the handlers have to be cleared
  // before the object is gone.
  services_.lifecycle.setHandlers({});
  // If another controller has taken over the root clip meanwhile, it stays in place.
  if (GAME_MC && GAME_MC->controller() == this) GAME_MC->setController(nullptr);
}

FrameScript MainClass::script(void (MainClass::*fn)()) {
  return life_.guard(std::function<void()>([this, fn] { (this->*fn)(); }));
}

// The key names the listener, and unclickable must be given the same string to remove it. A null
// clip is accepted, so callers can pass a child lookup straight in without testing it.
void MainClass::clickable(const ClipRef& clip, const std::string& key,
                          void (MainClass::*handler)(const PointerEvent&)) {
  if (!clip) return;
  clip->buttonMode = true;
  clip->tabEnabled = false;
  clip->addListener(PointerEventType::Click, key,
                    life_.guard(PointerHandler([this, handler](const PointerEvent& e) { (this->*handler)(e); })));
}

void MainClass::unclickable(const ClipRef& clip, const std::string& key) {
  if (!clip) return;
  clip->buttonMode = false;
  clip->removeListener(PointerEventType::Click, key);
}

ClipRef MainClass::rootChild(std::string_view name) const { return GAME_MC->child(name); }

ClipRef MainClass::loader() const { return rootChild("mainloadmc"); }

bool MainClass::onScreen(std::string_view label) const { return GAME_MC->currentLabel() == label; }

// --- start-up

void MainClass::StageInit() {
  // The window scales the 800 by 480 stage to fill the screen, each axis on its own, top left;
  // touches arrive as pointer presses.
  services_.lifecycle.setHandlers(LifecycleHandlers{
      .activate = life_.guard(std::function<void()>([this] { handleActivate(); })),
      .deactivate = life_.guard(std::function<void()>([this] { handleDeactivate(); })),
      .invoke = life_.guard(std::function<void()>([this] { onInvoke(); })),
      .stageActivate = life_.guard(std::function<void()>([this] { onResume(); })),
      .key = [this](KeyEvent& e) { handleKeys(e); },  // cleared by the destructor
  });
  AdMobExample();
  GAME_START_FUN();
}

void MainClass::HINT_CHECK_FUN() {
  // Lowered before the early return, so the flag is down whether or not an address is found.
  HINT_PRESSED = false;
  // Level_next can leave LEVEL_NUM at 4 after the last level, so the index is checked against the
  // table's size first. Entry 0 is never read, as levels count from 1.
  const bool known = LEVEL_NUM >= 1 && LEVEL_NUM < static_cast<int>(std::size(settings::kWalkUrls));
  const std::string address = known ? settings::kWalkUrls[LEVEL_NUM] : std::string();
  if (address.empty()) {
    services_.log.debug("hint: no walkthrough address for level " + std::to_string(LEVEL_NUM));
    return;
  }
  services_.browser.open(address, "_blank");
}

// Once these are bound, going to a label is enough to open a screen: PLAY_FUN goes to "a3", and
// INSTRUCTION_PAGE_FUN then wires that page's buttons.
void MainClass::GAME_START_FUN() {
  GAME_MC->addFrameScript("a1", script(&MainClass::MAIN_LOADER_FUN));
  GAME_MC->addFrameScript("a2", script(&MainClass::PLAY_PAGE_FUN));
  GAME_MC->addFrameScript("a3", script(&MainClass::INSTRUCTION_PAGE_FUN));
  GAME_MC->addFrameScript("a4", script(&MainClass::LEVEL_SELECT_PAGE_FUN));
  GAME_MC->addFrameScript("a5", script(&MainClass::GAME_PROCESS_FUN));
  // The root clip stands on "a1": the loader screen's script runs at the next frame step.
}

// --- loader screen

void MainClass::MAIN_LOADER_FUN() {
  GAME_MC->gotoAndStop("a1");
  const ClipRef l = loader();
  if (!l) return;
  l->addFrameScript("a1", script(&MainClass::loader_FUN1));
  l->addFrameScript("a2", script(&MainClass::loader_FUN2));
  l->addFrameScript("a3", script(&MainClass::loader_FUN3));
  l->addFrameScript("a4", script(&MainClass::loader_FUN4));
  l->addFrameScript("a5", script(&MainClass::loader_FUN5));
}

void MainClass::loader_FUN1() {
  const ClipRef l = loader();
  if (!l) return;
  l->gotoAndStop("a1");
  // loader_FUN3 raises onLoaderStart, so the one-second wait is started only while the loader has
  // not yet got that far.
  if (!onLoaderStart) {
    timers_.delay(1000, [this] {
      // The loader is looked up again because a second has passed and the root clip may no longer
      // have it.
      if (const ClipRef now = loader()) now->gotoAndPlay("a2");
    });
  }
}

// Locks input while the loader plays and creates the interstitial early, ahead of loader_FUN4,
// which asks for it to be shown.
void MainClass::loader_FUN2() {
  Main_DisabledFunc();
  if (adMobAvailable()) createInterstitial();
}

// Until this flag is up, handleKeys lets the back key leave the app at once; afterwards a key
// leads to the exit dialog. PlayGoFun also needs it before it will leave the loader.
void MainClass::loader_FUN3() { onLoaderStart = true; }

void MainClass::loader_FUN4() {
  // Each flag stands for one reason not to show an ad now: the exit dialog is open, an exit was
  // asked for, or the app is inactive.
  if (!isBackground && !BackPressed && !GAME_DEACTIVE) showPendingInterstitial();
}

void MainClass::loader_FUN5() {
  Main_EnabledFunc();
  disposeInterstitial();
  GAME_MC->gotoAndStop("a2");
  InterstitialAdFun();
}

// --- title and instructions

void MainClass::PLAY_PAGE_FUN() {
  GAME_MC->gotoAndStop("a2");
  disposeInterstitial();
  // PlayGoFun can bring up the title from its timer without going through loader_FUN5, so the lock
  // taken in loader_FUN2 has to be released here as well.
  Main_EnabledFunc();
  clickable(rootChild("play_btn"), "PLAY_FUN", &MainClass::PLAY_FUN);
  clickable(rootChild("rateBtn"), "rateBtnFun", &MainClass::rateBtnFun);
}

void MainClass::PLAY_FUN(const PointerEvent&) {
  playSound("Button");
  // Stops a second press from acting during the change of screen; PLAY_PAGE_FUN attaches the
  // handler again on the next visit.
  unclickable(rootChild("play_btn"), "PLAY_FUN");
  GAME_MC->gotoAndStop("a3");
}

void MainClass::rateBtnFun(const PointerEvent&) { playSound("Button"); }

void MainClass::INSTRUCTION_PAGE_FUN() {
  GAME_MC->gotoAndStop("a3");
  clickable(rootChild("PrivacyClip"), "PrivacyBtnFun", &MainClass::PrivacyBtnFun);
  clickable(rootChild("next_btns"), "nextBtnFun", &MainClass::nextBtnFun);
  clickable(rootChild("rateBtn"), "rateBtnFun", &MainClass::rateBtnFun);
}

void MainClass::PrivacyBtnFun(const PointerEvent&) {
  playSound("Button");
  // Opened directly in the click handler, not from a timer, because the browser build relies on
  // being inside the touch to get past the pop-up blocker.
  services_.browser.open(settings::kPrivacyUrl, "_blank");
}

void MainClass::nextBtnFun(const PointerEvent&) {
  playSound("Button");
  unclickable(rootChild("next_btns"), "nextBtnFun");
  GAME_MC->gotoAndStop("a4");
}

// --- game screen

void MainClass::GAME_PROCESS_FUN() {
  GAME_MC->gotoAndStop("a5");
  LOADPANCLIP = rootChild("Loadpan_mc");
  if (LOADPANCLIP) {
    LOADPANCLIP->gotoAndStop("a1");
    LOADPANCLIP->addFrameScript("a1", script(&MainClass::LOADPANCLIP_1));
    LOADPANCLIP->addFrameScript("a2", script(&MainClass::LOADPANCLIP_2));
    LOADPANCLIP->addFrameScript("a3", script(&MainClass::LOADPANCLIP_3));
    LOADPANCLIP->addFrameScript("a4", script(&MainClass::LOADPANCLIP_4));
    // From here the panel runs by itself: "a2" locks input, "a3" unlocks it and "a4" puts the
    // panel back to rest on "a1".
    LOADPANCLIP->gotoAndPlay("a2");
  }
  // Taken afresh on each entry, since dropLevelArt lets go of the holder. It must be set before
  // GAMELEVEL_START_FUN, which does nothing without it.
  GAME_MC_SUB = rootChild("StartGameMc");
  GAMELEVEL_START_FUN();
  GAME_AD_FUN();
}

void MainClass::LOADPANCLIP_1() { LOADPANCLIP->gotoAndStop("a1"); }
void MainClass::LOADPANCLIP_2() { Main_DisabledFunc(); }
void MainClass::LOADPANCLIP_3() { Main_EnabledFunc(); }
void MainClass::LOADPANCLIP_4() {
  LOADPANCLIP->gotoAndStop("a4");
  LOADPANCLIP->gotoAndStop("a1");
}

void MainClass::GAMELEVEL_START_FUN() {
  GAME_MC->gotoAndStop("a5");
  if (!GAME_MC_SUB) return;
  // The level number serves as the frame number. With LEVEL_NUM 2 the holder goes to frame 2, and
  // LEVEL_2_FUN takes "MainGameMc2" and builds Obj2.
  GAME_MC_SUB->gotoAndStop(LEVEL_NUM);
  GAME_MC_SUB->addFrameScript("a1", script(&MainClass::LEVEL_1_FUN));
  GAME_MC_SUB->addFrameScript("a2", script(&MainClass::LEVEL_2_FUN));
  GAME_MC_SUB->addFrameScript("a3", script(&MainClass::LEVEL_3_FUN));
  // The holder stands on frame LEVEL_NUM: that level's script runs at the next frame step.
}

namespace {
// The level holder's script of level n: stops on "an", takes the level clip `MainGameMcn` and
// builds a fresh controller on it (the old one goes first).
template <typename Level>
void startLevel(const ClipRef& holder, int n, ClipRef& levelClip, std::unique_ptr<Level>& controller,
                LevelHost& host) {
  holder->gotoAndStop("a" + std::to_string(n));
  levelClip = holder->child("MainGameMc" + std::to_string(n));
  // Assigning the new controller directly would construct it while the old one was still alive. If
  // the level clip is missing, the pointer stays empty and levelInPlay does not report this level.
  controller.reset();
  if (levelClip) controller = std::make_unique<Level>(levelClip, host);
}
}  // namespace

void MainClass::LEVEL_1_FUN() { startLevel(GAME_MC_SUB, 1, GAME_MC_SUB_LEVEL1, Obj1, *this); }
void MainClass::LEVEL_2_FUN() { startLevel(GAME_MC_SUB, 2, GAME_MC_SUB_LEVEL2, Obj2, *this); }
void MainClass::LEVEL_3_FUN() { startLevel(GAME_MC_SUB, 3, GAME_MC_SUB_LEVEL3, Obj3, *this); }

// The lowest-numbered controller wins, so the answer is right only while at most one exists.
// startLevel replaces just its own level's controller; dropLevel is what empties all three. The
// result is null before a level is built and after it is dropped, so callers must test it.
LevelEngine* MainClass::levelInPlay() const {
  if (Obj1) return Obj1.get();
  if (Obj2) return Obj2.get();
  if (Obj3) return Obj3.get();
  return nullptr;
}

void MainClass::dropLevel() {
  // The caller is a method of the controller being dropped: let it return first.
  timers_.delay(0, [this] {
    Obj1.reset();
    Obj2.reset();
    Obj3.reset();
  });
}

void MainClass::exitApp() { services_.lifecycle.exitApp(); }

// --- sound and the input lock

void MainClass::playSound(std::string_view name) {
  // Remembers the last sound asked for, which field() reports; stopAllSounds does not clear it.
  subSoundChannel = std::string(name);
  services_.sound.play(name);
}

void MainClass::stopAllSounds() { services_.sound.stopAll(); }

// The lock is a switch and not a count: whichever of these two calls comes last decides, so one
// enable undoes several disables.
void MainClass::Main_DisabledFunc() { GAME_MC->setInputEnabled(false); }
void MainClass::Main_EnabledFunc() { GAME_MC->setInputEnabled(true); }

// --- the test driver's view of the fields

std::optional<nlohmann::json> MainClass::adField(std::string_view name) const {
  // Pointers to members hold no object, so one static table serves any instance; the flag is read
  // from this object at lookup.
  static const std::map<std::string_view, bool AdController::*> flags = {
      {"OnAdComplete", &AdController::OnAdComplete}, {"addisposed", &AdController::addisposed},
      {"FinalAdShow", &AdController::FinalAdShow},   {"ExitAdShow", &AdController::ExitAdShow},
      {"LevelAdShow", &AdController::LevelAdShow},   {"LevelAdShow2", &AdController::LevelAdShow2},
      {"LevelAdShow3", &AdController::LevelAdShow3},
  };
  if (auto it = flags.find(name); it != flags.end()) return nlohmann::json(this->*(it->second));
  return std::nullopt;
}

// Names are tried in a fixed order: shell flags, ad flags, the values below, then the level in
// play. A name used here therefore hides a level field of the same name, and an unknown name with
// no level gives nullopt.
std::optional<nlohmann::json> MainClass::field(std::string_view name) const {
  static const std::map<std::string_view, bool ShellFlags::*> flags = {
      {"GAME_STARTED", &ShellFlags::GAME_STARTED},     {"HOME_PRESSED", &ShellFlags::HOME_PRESSED},
      {"HINT_PRESSED", &ShellFlags::HINT_PRESSED},     {"GAME_DEACTIVE", &ShellFlags::GAME_DEACTIVE},
      {"gameInterPause", &ShellFlags::gameInterPause}, {"GAME_ONCE", &ShellFlags::GAME_ONCE},
      {"LevelCompletbg", &ShellFlags::LevelCompletbg}, {"isBackground", &ShellFlags::isBackground},
      {"BackPressed", &ShellFlags::BackPressed},       {"onLoaderStart", &ShellFlags::onLoaderStart},
      {"OnLoaderComplete", &ShellFlags::OnLoaderComplete}, {"LoadOnce", &ShellFlags::LoadOnce},
  };
  if (auto it = flags.find(name); it != flags.end()) return nlohmann::json(this->*(it->second));
  if (auto ad = adField(name)) return ad;
  if (name == "LEVEL_NUM") return nlohmann::json(LEVEL_NUM);
  if (name == "SELECT_CLIP") return SELECT_CLIP ? nlohmann::json(SELECT_CLIP->name()) : nlohmann::json("");
  if (name == "Obj1") return nlohmann::json(Obj1 != nullptr);
  if (name == "Obj2") return nlohmann::json(Obj2 != nullptr);
  if (name == "Obj3") return nlohmann::json(Obj3 != nullptr);
  if (name == "subSoundChannel") return nlohmann::json(subSoundChannel);
  // Not a field of its own: the state of the one input lock, which lives on the root clip.
  if (name == "inputEnabled") return nlohmann::json(GAME_MC->inputEnabled());
  if (const LevelEngine* level = levelInPlay()) return level->field(name);
  return std::nullopt;
}

}  // namespace morvane
