// The scripts of a zoom spot, built from its row of the spot table.
//
// Scripts are attached to the clip they drive and capture it as a plain pointer: a clip's
// scripts go with the clip, so the pointer cannot outlive it. Rows are captured by pointer too:
// the table is set once, before any scene is entered, and lives as long as the level.
#include "levels/common/spot_table.h"

#include <algorithm>
#include <utility>

namespace morvane {

namespace {

// Spot 12 is "m12"; its zoom content clip is then "m12_1" and its in-place clip "m12_2".
std::string spotName(int n) { return "m" + std::to_string(n); }
std::string pickupName(int item) { return "obj" + std::to_string(item) + "_0"; }

// ExitDoor is absent because its puzzle is optional: a door without one waits for an item instead.
bool isPuzzleKind(SpotKind kind) {
  return kind == SpotKind::CoveredPuzzle || kind == SpotKind::Puzzle || kind == SpotKind::UseThenPuzzle;
}

// The label a kind's zoom content clip rests on while it waits for its item; "" where the kind
// takes no item (or decides it itself).
std::string waitingLabel(const SpotRow& row) {
  // These labels must match the ones contentScripts gives to waitOrSkip, since spotTableFault
  // compares them with the item's use rule.
  switch (row.kind) {
    case SpotKind::Use:
    case SpotKind::Animation:
    case SpotKind::AutoClose:
    case SpotKind::UseThenPuzzle: return "a1";
    case SpotKind::ExitDoor: return row.puzzle ? "" : "a1";
    default: return "";
  }
}

std::string fault(int spot, const std::string& what) { return "spot " + std::to_string(spot) + ": " + what; }

}  // namespace

// The order is a priority: inPlaceScript shows the first look whose flag is set. With flag 4 and
// solved 9 the list is 9 at "a3", then 4 at "a2", so a spot with both set shows "a3". Explicit
// looks in the row replace this default altogether.
std::vector<InPlaceLook> inPlaceLooks(const SpotRow& row) {
  if (!row.looks.empty()) return row.looks;
  if (row.kind == SpotKind::OpeningClue || row.kind == SpotKind::SceneClip) return {};
  if (row.flag > 0 && row.solved > 0) return {{row.solved, "a3"}, {row.flag, "a2"}};
  const int flag = row.flag > 0 ? row.flag : row.solved;
  if (flag > 0) return {{flag, "a2"}};
  return {};
}

// Returns the first fault found, or "" for a usable table. The order of the checks matters: scene
// and item numbers are proved in range before they index the definition's arrays.
std::string spotTableFault(const std::vector<SpotRow>& rows, const LevelDefinition& definition) {
  if (static_cast<int>(rows.size()) != definition.zoomSpotCount)
    return "the table has " + std::to_string(rows.size()) + " rows for " + std::to_string(definition.zoomSpotCount) +
           " zoom spots";
  // Zero passes here because it means "no flag"; the kinds that need a real flag are checked
  // further down.
  const auto flagFits = [&](int f) { return f >= 0 && f <= definition.flagCount; };
  const auto itemFits = [&](int i) { return i >= 0 && i <= definition.GME_TOTAL; };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const SpotRow& r = rows[i];
    const int n = static_cast<int>(i) + 1;
    if (r.spot != n) return "row " + std::to_string(n) + " is spot " + std::to_string(r.spot) + ", not spot " + std::to_string(n);
    if (r.scene < 1 || r.scene > definition.sceneCount())
      return fault(n, "scene " + std::to_string(r.scene) + " does not exist");
    const SceneInfo& scene = definition.scenes[static_cast<std::size_t>(r.scene - 1)];
    const bool inRange = n >= scene.firstSpot && n <= scene.lastSpot;
    // Both sides equal means a fault: a scene clip must lie outside its scene's spot range, and
    // every other kind inside it.
    if (inRange == (r.kind == SpotKind::SceneClip))
      return fault(n, inRange ? "a scene clip inside the range of scene " + std::to_string(r.scene)
                              : "outside the range of scene " + std::to_string(r.scene));
    for (const int f : {r.flag, r.solved, r.alsoSets, r.closedFlag, r.openedFlag})
      if (!flagFits(f)) return fault(n, "flag " + std::to_string(f) + " does not exist");
    for (const InPlaceLook& look : r.looks)
      if (look.flag < 1 || !flagFits(look.flag)) return fault(n, "a look of flag " + std::to_string(look.flag));
    if (!itemFits(r.item) || !itemFits(r.reward)) return fault(n, "an item that does not exist");
    if (isPuzzleKind(r.kind) && !r.puzzle) return fault(n, "a puzzle spot without its puzzle");
    if ((r.kind == SpotKind::Own || r.kind == SpotKind::SceneClip) && !r.own) return fault(n, "no own scripts");
    if ((r.kind == SpotKind::AutoClose || r.kind == SpotKind::ExitDoor) && r.closedFlag == 0)
      return fault(n, "a spot that closes itself without its closed flag");
    if (r.kind == SpotKind::ExitDoor && r.openedFlag == 0) return fault(n, "an exit door without its opened flag");
    // With a puzzle the door is unlocked by the solved flag, otherwise by the flag that using the
    // item sets.
    if (r.kind == SpotKind::ExitDoor && (r.puzzle ? r.solved : r.flag) == 0)
      return fault(n, "an exit door without the flag that unlocks it");
    if (r.item == 0) {
      if (!waitingLabel(r).empty() && !(r.kind == SpotKind::ExitDoor && r.puzzle))
        return fault(n, "waits for an item but names none");
      continue;
    }
    const std::string label = waitingLabel(r);
    const DecodedUseRule rule = decodeUseRule(definition.OBJECT_PROC_ARR[static_cast<std::size_t>(r.item)]);
    // The item's rule and the row must agree on spot and flag, and on the label too where the kind
    // has a fixed waiting label. Item 0 never gets here.
    const bool named = std::any_of(rule.targets.begin(), rule.targets.end(), [&](const UseTarget& t) {
      return t.spot == n && t.flag == r.flag && (label.empty() || t.label == label);
    });
    if (!named)
      return fault(n, "item " + std::to_string(r.item) + "'s use rule does not name spot " + std::to_string(n) +
                          " with flag " + std::to_string(r.flag) + (label.empty() ? "" : " at \"" + label + "\""));
  }
  return "";
}

// --- the level

SpotLevel::SpotLevel(const ClipRef& levelClip, const LevelDefinition& definition, LevelHost& host)
    : PuzzleLevel(levelClip, definition, host), Z_CLIP(static_cast<std::size_t>(definition.zoomSpotCount) + 1) {}

// Call this before the first Z_FUN: attached scripts hold pointers into rows_, and replacing the
// rows would leave those dangling.
void SpotLevel::setSpotTable(std::vector<SpotRow> rows) { rows_ = std::move(rows); }

const SpotRow* SpotLevel::spotRow(int n) const {
  const auto it = std::find_if(rows_.begin(), rows_.end(), [n](const SpotRow& r) { return r.spot == n; });
  return it == rows_.end() ? nullptr : &*it;
}

// Goes by the row's scene rather than the scene's spot range, so that scene clips, which lie
// outside that range, get their scripts as well.
void SpotLevel::ZOOM_SHOTS(int k) {
  for (const SpotRow& row : rows_)
    if (row.scene == k) Z_FUN(row.spot);
}

// Wires one spot: "a1" is its look within the scene, "a2" its zoomed view, whose content clip gets
// the scripts of its kind. A spot without a row or without a clip is passed over.
void SpotLevel::Z_FUN(int n) {
  const SpotRow* row = spotRow(n);
  if (!row) return;
  const ClipRef holder = sceneContainer(row->scene);
  const ClipRef spot = holder ? holder->child(spotName(n)) : nullptr;
  if (!spot) return;
  // Slot n belongs to spot n; the vector has one extra element because spots count from 1.
  if (static_cast<std::size_t>(n) < Z_CLIP.size()) Z_CLIP[static_cast<std::size_t>(n)] = spot;
  if (row->kind == SpotKind::SceneClip) {
    row->own(*spot);
    return;
  }
  // A ClipRef captured here would make the clip own a script that owns the clip, and neither would
  // be released.
  Clip* s = spot.get();
  spot->addFrameScript("a1", guarded([this, s, row] { inPlaceScript(*s, *row); }));
  // The content clip is looked up on each entry to "a2", so it need not exist when the spot is
  // wired.
  spot->addFrameScript("a2", guarded([this, s, row] {
    s->gotoAndStop("a2");
    if (const ClipRef c = s->child(spotName(row->spot) + "_1")) contentScripts(*c, *row);
  }));
}

// Flags are read on each entry to "a1", so a spot changed in its zoomed view shows its new look
// when the clip returns here.
void SpotLevel::inPlaceScript(Clip& spot, const SpotRow& row) {
  spot.gotoAndStop("a1");
  const std::vector<InPlaceLook> looks = inPlaceLooks(row);
  const ClipRef look = looks.empty() ? nullptr : spot.child(spot.name() + "_2");
  if (look) {
    const auto shown = std::find_if(looks.begin(), looks.end(), [this](const InPlaceLook& l) { return isFlagSet(*this, l.flag); });
    if (shown == looks.end()) {
      look->gotoAndStop("a1");
    } else {
      look->gotoAndStop(shown->label);
      // A reward lying in the in-place clip is offered right here. One that is picked up in the
      // zoomed view is only a picture here, hidden once the item is taken.
      if (row.reward > 0 && row.rewardInPlace) {
        SINGLE_OBJECT_PROC_FUN(look, {row.reward});
      } else if (row.reward > 0 && isItemTaken(*this, row.reward)) {
        if (const ClipRef picture = look->child(pickupName(row.reward))) picture->setVisible(false);
      }
      // The closed flag serves as the door's unlocked flag, so the door starts to open only after
      // the zoomed view has closed itself, not as soon as the lock gives way.
      if (row.kind == SpotKind::ExitDoor) DOOR_SCRIPTS_FUN(look->child("door"), row.openedFlag, row.closedFlag);
    }
  }
  // Runs even when the spot has no looks or no in-place clip.
  if (row.afterLook) row.afterLook(spot);
}

// Each kind is a chain of labelled stages. Typically one waits, the next sets flags and calls
// DisabledFunc while the clip plays on, and a last one rests and calls EnabledFunc. The waiting
// stages jump ahead when their flag is set, so a finished spot reopens at its end.
void SpotLevel::contentScripts(Clip& c, const SpotRow& r) {
  // The reward that the zoom content clip offers (none where it lies in the in-place clip).
  const int reward = r.rewardInPlace ? 0 : r.reward;
  // Zero when the puzzle sets its solved flag itself; setAndLock skips zeros.
  const int solvedSets = r.setsSolved ? r.solved : 0;
  switch (r.kind) {
    case SpotKind::Use:
      waitOrSkip(c, "a1", r.flag, "a3");
      setAndLock(c, "a2", {r.flag});
      restWithReward(c, "a3", reward);
      break;
    case SpotKind::Animation:
      waitOrSkip(c, "a1", r.flag, "a3");
      setAndLock(c, "a2", {r.flag});
      replayTail(c, r.flag);
      break;
    case SpotKind::OpeningClue:
      restAndSet(c, "a1", r.flag);
      break;
    // The same solved flag guards both cover and puzzle, so a solved spot goes from "a1" directly
    // to "a4".
    case SpotKind::CoveredPuzzle:
      coverStage(c, "a1", r.spot, r.solved, "a4", "a2", r.subView);
      puzzleStage(c, "a2", r.solved, "a4", r.releasesOnPuzzle, r.puzzle);
      setAndLock(c, "a3", {solvedSets, r.alsoSets}, r.subView);
      restWithReward(c, "a4", reward);
      break;
    case SpotKind::Puzzle:
      puzzleStage(c, "a1", r.solved, "a3", r.releasesOnPuzzle, r.puzzle);
      setAndLock(c, "a2", {solvedSets, r.alsoSets}, r.subView);
      restWithReward(c, "a3", reward);
      break;
    // Two flags guard two halves: flag skips "a1" to "a3", and solved then skips "a3" to "a5".
    // With only the first set, the spot reopens at its puzzle.
    case SpotKind::UseThenPuzzle:
      waitOrSkip(c, "a1", r.flag, "a3");
      setAndLock(c, "a2", {r.flag});
      puzzleStage(c, "a3", r.solved, "a5", r.releasesOnPuzzle, r.puzzle);
      // A puzzle that sets S itself plays straight to "a5": "a4" gets no script.
      if (r.setsSolved) setAndLock(c, "a4", {r.solved, r.alsoSets}, r.subView);
      restWithReward(c, "a5", reward);
      break;
    case SpotKind::AutoClose:
      waitOrSkip(c, "a1", r.flag, "a3");
      setAndLock(c, "a2", {r.flag});
      closeItselfAfter(c, "a3", r.closedFlag, true);
      break;
    case SpotKind::ExitDoor:
      if (r.puzzle) {
        puzzleStage(c, "a1", r.solved, "a3", r.releasesOnPuzzle, r.puzzle);
        setAndLock(c, "a2", {solvedSets, r.alsoSets}, r.subView);
      } else {
        waitOrSkip(c, "a1", r.flag, "a3");
        setAndLock(c, "a2", {r.flag});
      }
      // Unlike AutoClose, the door passes false: the lock from "a2" holds until the timer fires,
      // so nothing can be done between unlocking and closing.
      closeItselfAfter(c, "a3", r.closedFlag, false);
      break;
    case SpotKind::Own:
      if (r.own) r.own(c);
      break;
    case SpotKind::SceneClip: break;
  }
}

// --- building blocks

void SpotLevel::waitOrSkip(Clip& c, const std::string& label, int done, const std::string& skipTo) {
  Clip* k = &c;
  c.addFrameScript(label, guarded([this, k, label, done, skipTo] {
    if (isFlagSet(*this, done)) k->gotoAndStop(skipTo);
    else k->gotoAndStop(label);
  }));
}

// It does not stop the clip, which plays on from this label. A later stage must therefore call
// EnabledFunc, or the lock would stay.
void SpotLevel::setAndLock(Clip& c, const std::string& label, std::vector<int> flags, bool closeSubView) {
  c.addFrameScript(label, guarded([this, flags = std::move(flags), closeSubView] {
    for (const int f : flags)
      if (f > 0) setFlag(f);
    // Undoes what coverStage recorded when the cover was pressed.
    if (closeSubView) {
      DOWN_CLIP = nullptr;
      DOWN_PRESS = false;
    }
    DisabledFunc();
  }));
}

void SpotLevel::restWithReward(Clip& c, const std::string& label, int reward) {
  Clip* k = &c;
  c.addFrameScript(label, guarded([this, k, label, reward] {
    k->gotoAndStop(label);
    EnabledFunc();
    if (reward > 0) SINGLE_OBJECT_PROC_FUN(k->shared_from_this(), {reward});
  }));
}

// Waits for one press on the child "clickmc", or skips ahead if the done flag is set. The same key
// must be used to add and to remove the handler.
void SpotLevel::pressOnce(Clip& c, const std::string& label, const std::string& key, int done,
                          const std::string& skipTo, std::function<void(Clip&)> onPress) {
  Clip* k = &c;
  c.addFrameScript(label, guarded([this, k, label, key, done, skipTo, onPress = std::move(onPress)] {
    if (isFlagSet(*this, done)) {
      k->gotoAndStop(skipTo);
      return;
    }
    k->gotoAndStop(label);
    clickable(k->child("clickmc"), key, [this, k, key, onPress](const PointerEvent& e) {
      // The handler is removed before onPress runs, so a second press cannot repeat the action.
      unclickable(e.currentTarget->shared_from_this(), key);
      onPress(*k);
    });
  }));
}

void SpotLevel::coverStage(Clip& c, const std::string& label, int spot, int done, const std::string& skipTo,
                           const std::string& next, bool subView, int pressSets) {
  pressOnce(c, label, "Z_" + std::to_string(spot) + "_CLIP_CLICK", done, skipTo,
            [this, next, subView, pressSets](Clip& k) {
              if (pressSets > 0) setFlag(pressSets);
              if (subView) {
                // Recorded before the move to the next label, so the sub-view is already known
                // when that stage's script runs.
                DOWN_CLIP = k.shared_from_this();
                DOWN_PRESS = true;
              }
              k.gotoAndStop(next);
            });
}

void SpotLevel::restAndSet(Clip& c, const std::string& label, int flag) {
  Clip* k = &c;
  c.addFrameScript(label, guarded([this, k, label, flag] {
    k->gotoAndStop(label);
    setFlag(flag);
  }));
}

// While the puzzle is unsolved, setUp runs again on each entry, so it must cope with a fresh
// start. Moving on once solved is left to the puzzle.
void SpotLevel::puzzleStage(Clip& c, const std::string& label, int done, const std::string& skipTo, bool releases,
                            PuzzleSetUp setUp) {
  Clip* k = &c;
  c.addFrameScript(label, guarded([this, k, label, done, skipTo, releases, setUp = std::move(setUp)] {
    if (isFlagSet(*this, done)) {
      k->gotoAndStop(skipTo);
      return;
    }
    k->gotoAndStop(label);
    // Needed where the stage before locked input, as "a2" does in UseThenPuzzle; otherwise the
    // puzzle could not be played.
    if (releases) EnabledFunc();
    if (setUp) setUp(k->shared_from_this());
  }));
}

// waitOrSkip reaches "a3" with gotoAndStop, which would leave the clip halted there; gotoAndPlay
// sets it going again. "a4" locks anew because a reopened spot has skipped the lock at "a2".
void SpotLevel::replayTail(Clip& c, int flag) {
  Clip* k = &c;
  c.addFrameScript("a3", guarded([this, k, flag] {
    if (isFlagSet(*this, flag)) k->gotoAndPlay("a3");
  }));
  c.addFrameScript("a4", guarded([this] { DisabledFunc(); }));
  c.addFrameScript("a5", guarded([this, k] {
    k->gotoAndStop("a5");
    EnabledFunc();
  }));
}

void SpotLevel::closeItselfAfter(Clip& c, const std::string& label, int closedFlag, bool releaseNow) {
  Clip* k = &c;
  c.addFrameScript(label, guarded([this, k, label, closedFlag, releaseNow] {
    k->gotoAndStop(label);
    if (releaseNow) EnabledFunc();
    // Closing happens once. A spot reopened later stays open, and needs no release because it
    // skipped the locking stage.
    if (isFlagSet(*this, closedFlag)) return;
    // The timer may outlast the clip, so it holds a weak reference instead of the plain pointer.
    // The flag is set and input released even if the clip is gone by then.
    const std::weak_ptr<Clip> weak = k->shared_from_this();
    timers().delay(120, guarded([this, weak, closedFlag] {
      setFlag(closedFlag);
      EnabledFunc();
      closeIfStillOpen(weak);
    }));
  }));
}

// Not a plain lookup: it also moves the window. For i = 3 it stops the window at "a3" and returns
// its child "in_3", or null if either is absent.
ClipRef SpotLevel::inspectionContent(int i) {
  const ClipRef window = levelChild("IN_WIN_PAN");
  if (!window) return nullptr;
  window->gotoAndStop("a" + std::to_string(i));
  return window->child("in_" + std::to_string(i));
}

// Compares the clip itself, so if the player has meanwhile closed this view and opened another,
// the other one stays open.
void SpotLevel::closeIfStillOpen(const std::weak_ptr<Clip>& content) {
  const ClipRef c = content.lock();
  if (c && GME_TOPCOUNT > 0 && openZoomContent() == c) DOWN_SET_FUN();
}

}  // namespace morvane
