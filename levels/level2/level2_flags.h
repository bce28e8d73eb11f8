// Level 2's event flags (cells of `HIT_ID_ARR`) by what sets them. A flag goes from 0 to 1
// once per game; "read" flags are set by showing an inspection frame.
#pragma once

namespace morvane::level2_flags {

inline constexpr int kTinBoxOpened = 1;       // item 1 (brass key) on spot 12
inline constexpr int kTideChartRead = 2;      // window of item 2: clue of spot 3's switches
inline constexpr int kSwitchBoxSolved = 3;    // dial puzzle of spot 3
inline constexpr int kLensFitted = 4;         // item 3 (lens) on spot 22: clue of spot 15
inline constexpr int kCompassSolved = 5;      // dial puzzle of spot 15
inline constexpr int kGrilleOff = 6;          // item 4 (screwdriver) on spot 2
inline constexpr int kTrapdoorLifted = 7;     // item 5 (boat hook) on spot 26
inline constexpr int kOvenOpened = 8;         // item 6 (crank) on spot 5
inline constexpr int kHatchOiled = 9;         // item 7 (oil can) on spot 14
inline constexpr int kCrateOpened = 10;       // item 8 (pliers) on spot 20
inline constexpr int kBrazierLit = 11;        // item 9 (matches) on spot 23: clue of spot 7
inline constexpr int kStrongboxSolved = 12;   // dial puzzle of spot 7
inline constexpr int kCabinetPried = 13;      // item 10 (chisel) on spot 11
inline constexpr int kPostcardRead = 14;      // window of item 11: clue of spot 27's mosaic
inline constexpr int kMosaicSolved = 15;      // swap puzzle of spot 27 (set by the puzzle)
inline constexpr int kFuseFitted = 16;        // item 12 (fuse) on spot 17
inline constexpr int kFlagRaised = 17;        // item 13 (flag) on spot 8: clue of spot 9
inline constexpr int kSeaChestSolved = 18;    // dial puzzle of spot 9
inline constexpr int kJarOpened = 19;         // item 14 (magnet) on spot 18
inline constexpr int kBottleOpened = 20;      // the press in the window of item 15: clue of spot 6
inline constexpr int kCupboardSolved = 21;    // dial puzzle of spot 6
inline constexpr int kLampLit = 22;           // item 16 (bulb) on spot 1: clue of spot 13
inline constexpr int kSignalsSolved = 23;     // order puzzle of spot 13
inline constexpr int kShellFitted = 24;       // item 17 (shell) on spot 25: clue of spot 16
inline constexpr int kToolChestSolved = 25;   // dial puzzle of spot 16
inline constexpr int kViceOpened = 26;        // item 18 (wrench) on spot 21
inline constexpr int kViceViewClosed = 27;    // spot 21's view closed itself (once)
inline constexpr int kLogbookRead = 28;       // window of item 19: clue of spot 10
inline constexpr int kChartDrawerSolved = 29; // dial puzzle of spot 10
inline constexpr int kClockworkTurning = 30;  // item 20 (gear) on spot 24
inline constexpr int kRopeBoardSolved = 31;   // link puzzle of spot 19
inline constexpr int kRopeFitted = 32;        // item 21 (rope) on spot 19 at "a2": its pegs show
inline constexpr int kDoorUnlocked = 33;      // item 22 (iron key) on spot 4
inline constexpr int kDoorViewClosed = 34;    // spot 4's view closed itself: the door starts opening
inline constexpr int kDoorOpened = 35;        // the exit door's "a2"

}  // namespace morvane::level2_flags
