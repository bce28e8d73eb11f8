// Zoom spots as data. A level lists its zoom spots in a spot table, one row a spot: its scene,
// its kind, its flags, the item used on it, its reward and a few options. SpotLevel builds every
// spot's scripts from its row on each entry into its scene: the in-place script on the spot's
// "a1", the open script on its "a2" and the scripts of its zoom content clip `mN_1`, by kind.
// A spot whose scripts really differ is a row of kind Own (its own zoom content scripts, the
// common in-place look) or SceneClip (a clip of the scene that never opens, scripted on itself);
// the building blocks below write those scripts in a few lines. docs/level-content.md is the
// guide.
//
// The design's numbered names are kept as one operation taking the number: `Z_FUN(n)` is
// `Z_n_FUN`, `Z_CLIP[n]` is `Z_n_CLIP`, `ZOOM_SHOTS(k)` is `ZOOM_SHOTS_FUN_k`.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/level_tables.h"
#include "levels/puzzles/puzzle_level.h"

namespace morvane {

// What a zoom spot is, and so which scripts its zoom content clip gets. F is the row's `flag`,
// S its `solved`, U its `item`, P its `reward`.
enum class SpotKind {
  // "a1" waits for U (or jumps to "a3" once F); "a2" sets F and locks input; "a3" rests,
  // releases input and offers P. Without a reward it is a clue spot.
  Use,
  // As Use, but "a3" replays on to "a5" whenever F is set, input locked from "a4" to "a5".
  Animation,
  // Opening the view sets F (the content's "a1"); the in-place script only stops the spot.
  OpeningClue,
  // "a1" a cover `clickmc` to press, "a2" the puzzle, "a3" played into when it is solved (locks),
  // "a4" rests, releases and offers P. Once S, "a1" and "a2" jump to "a4".
  CoveredPuzzle,
  // No cover: "a1" the puzzle, "a2" solved (sets S, locks), "a3" rests and offers P.
  Puzzle,
  // "a1" waits for U, "a2" sets F, "a3" the puzzle, "a4" solved, "a5" rests and offers P.
  UseThenPuzzle,
  // As Use, and the first rest on "a3" closes the view by itself 120 ms later (`closedFlag`).
  AutoClose,
  // The exit door: U used (or, with a `puzzle`, the puzzle solved) unlocks it; the first rest on
  // "a3" closes the view 120 ms later (`closedFlag`); the in-place clip then shows the door,
  // whose scripts open it (`openedFlag`) and lead to the final page.
  ExitDoor,
  // The level's own zoom content scripts (`own`); the in-place look is the common one.
  Own,
  // A clip of the scene outside the scene's range, never opened: `own` scripts the spot itself.
  SceneClip,
};

// A look of the in-place clip `mN_2`: its label once the flag is 1.
struct InPlaceLook {
  int flag = 0;
  std::string label{};
};

// Sets a puzzle up on its fresh zoom content clip.
using PuzzleSetUp = std::function<void(const ClipRef& content)>;

// The set-up of a puzzle member of the level (any puzzle kind with `setUp(content)`).
template <class Puzzle>
PuzzleSetUp setUpOf(Puzzle& puzzle) {
  return [&puzzle](const ClipRef& content) { puzzle.setUp(content); };
}
// The level's own scripts: on the zoom content clip (Own) or on the spot (SceneClip).
using OwnScripts = std::function<void(Clip&)>;

// One zoom spot of a level.
struct SpotRow {
  int spot = 0;   // N: the clip `mN`
  int scene = 0;  // k: it stands in `Clipk` and its scripts are attached on entry into scene k
  SpotKind kind = SpotKind::Own;
  int flag = 0;    // F: set by the use of U, or by opening the view
  int solved = 0;  // S: set when the spot's puzzle is solved
  int item = 0;    // U: the item used on it; its use rule must name this spot and F
  int reward = 0;  // P: its pickup `objP_0` in the zoom content clip, a picture of it in `mN_2`

  // --- options
  // The puzzle is a sub-view (`DOWN_CLIP`): the cover opens it, the down arrow leaves it first,
  // the solved label closes it.
  bool subView = false;
  // The puzzle's label releases input as it sets the puzzle up (after a cover or a use).
  bool releasesOnPuzzle = false;
  // The solved label sets S; otherwise the puzzle sets it itself.
  bool setsSolved = false;
  // A further flag that the solved label sets.
  int alsoSets = 0;
  // P lies in the in-place clip as a real pickup, offered there once the spot is done.
  bool rewardInPlace = false;
  // AutoClose, ExitDoor: set when the view has closed itself. ExitDoor: set when the door opens.
  int closedFlag = 0;
  int openedFlag = 0;
  // The looks of `mN_2`, latest state first; empty: the kind's own ("a3" once S and "a2" once F
  // for a spot with both, "a2" once F or S otherwise, none for an opening clue).
  std::vector<InPlaceLook> looks{};

  PuzzleSetUp puzzle{};  // the puzzle of the puzzle kinds
  OwnScripts own{};    // Own and SceneClip
  // A further step of the in-place script, after the look (for example a spot that opens another).
  OwnScripts afterLook{};
};

// The in-place looks of a row: its `looks`, or the kind's.
std::vector<InPlaceLook> inPlaceLooks(const SpotRow& row);

// The first fault of a spot table against its level's tables, as one line naming the spot and
// the fault ("spot 5: item 13's use rule does not name spot 5 with flag 28 at \"a1\""), or ""
// when it fits: one row per spot 1 to zoomSpotCount in ascending order, a scene that holds it
// (inside the scene's range unless a SceneClip), flags and items in range, a puzzle for every
// puzzle kind, own scripts for Own and SceneClip, the closing flags of AutoClose and ExitDoor,
// and U's use rule targeting the spot with F at the label its kind waits on.
std::string spotTableFault(const std::vector<SpotRow>& rows, const LevelDefinition& definition);

// A level whose zoom spots are a spot table.
class SpotLevel : public PuzzleLevel {
 public:
  SpotLevel(const ClipRef& levelClip, const LevelDefinition& definition, LevelHost& host);

  const std::vector<SpotRow>& spotTable() const { return rows_; }
  // The row of spot n, or nullptr.
  const SpotRow* spotRow(int n) const;

  // `Z_n_FUN`: finds spot n in its scene's container, keeps it in Z_CLIP[n] and attaches the
  // scripts its row calls for.
  void Z_FUN(int n);

  // The spot clips by number (`Z_1_CLIP` ...), set each time their scripts are attached.
  std::vector<ClipRef> Z_CLIP;

 protected:
  // The level's rows; called once by the level's constructor.
  void setSpotTable(std::vector<SpotRow> rows);

  // `ZOOM_SHOTS_FUN_k`: Z_FUN for the rows of scene k, in table order.
  void ZOOM_SHOTS(int k) override;

  // --- building blocks of zoom content scripts, for the kinds and for own scripts. Each
  // attaches one script to a label of the clip.
  // Rests on `label`, or jumps to `skipTo` once `done` is set: a clip waiting for an item.
  void waitOrSkip(Clip& c, const std::string& label, int done, const std::string& skipTo);
  // Sets the flags (0s skipped) and locks input: the label an item's use or a solution plays into.
  void setAndLock(Clip& c, const std::string& label, std::vector<int> flags, bool closeSubView = false);
  // Rests on `label`, releases input and offers the reward (0: none).
  void restWithReward(Clip& c, const std::string& label, int reward);
  // Rests on `label` with its child `clickmc` pressable under the handler name `key`; one press
  // makes it inert and runs `onPress` on the clip. Once `done` is set the label jumps to `skipTo`.
  void pressOnce(Clip& c, const std::string& label, const std::string& key, int done, const std::string& skipTo,
                 std::function<void(Clip&)> onPress);
  // The cover `clickmc` of spot n on `label` (`Z_n_CLIP_CLICK`): pressed once, it sets
  // `pressSets` (0: nothing), opens a sub-view if asked and jumps to `next`. Once `done` is set
  // the label jumps to `skipTo`.
  void coverStage(Clip& c, const std::string& label, int spot, int done, const std::string& skipTo,
                  const std::string& next, bool subView, int pressSets = 0);
  // Rests on `label` and sets the flag: a view or an inspection frame that is the clue by being
  // shown.
  void restAndSet(Clip& c, const std::string& label, int flag);
  // Rests on `label` and sets the puzzle up (releasing input first if asked), or jumps to
  // `skipTo` once `done` is set.
  void puzzleStage(Clip& c, const std::string& label, int done, const std::string& skipTo, bool releases,
                   PuzzleSetUp setUp);
  // "a3" to "a5" replayed while `flag` is set: "a3" plays on, "a4" locks, "a5" rests and releases.
  void replayTail(Clip& c, int flag);
  // Rests on `label`; the first time (`closedFlag` clear), 120 ms later sets it, releases input
  // and closes the view if this clip is still the one open. `releaseNow`: release at once too.
  void closeItselfAfter(Clip& c, const std::string& label, int closedFlag, bool releaseNow);

  // The inspection window stopped on frame i ("ai"), and that frame's content clip `in_i`
  // (nullptr if either is missing): the opening of an inspection frame's script.
  ClipRef inspectionContent(int i);

  // The common in-place script: the spot at "a1", `mN_2` on its latest look (the reward's
  // picture hidden once taken, or offered there with rewardInPlace), then the row's extra steps.
  void inPlaceScript(Clip& spot, const SpotRow& row);

 private:
  void contentScripts(Clip& content, const SpotRow& row);
  // The close of a zoom view that a content clip asks for after its delay: only while that
  // content clip is still the open view (the player may have closed it and opened another).
  void closeIfStillOpen(const std::weak_ptr<Clip>& content);

  std::vector<SpotRow> rows_;
};

}  // namespace morvane
