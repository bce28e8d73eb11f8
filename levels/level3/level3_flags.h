// Level 3's event flags (cells of `HIT_ID_ARR`) by what sets them. A flag goes from 0 to 1
// once per game; "seen" flags are set by opening a view.
#pragma once

namespace morvane::level3_flags {

inline constexpr int kLogSeen = 1;                // spot 6 opened: the clue of spot 24's dials
inline constexpr int kStrongboxSolved = 2;        // dial puzzle of spot 24
inline constexpr int kDrawerOpened = 3;           // item 1 (brass key) on spot 12: clue of spot 8
inline constexpr int kBrassSafeSolved = 4;        // dial puzzle of spot 8
inline constexpr int kWinchOiled = 5;             // item 2 (oil can) on spot 23
inline constexpr int kLensFitted = 6;             // item 3 (lens) on spot 16: clue of spot 18
inline constexpr int kChartChestSolved = 7;       // dial puzzle of spot 18
inline constexpr int kCogFitted = 8;              // item 4 (cog) on spot 7: its tiles show
inline constexpr int kClockTilesSolved = 9;       // swap puzzle of spot 7
inline constexpr int kLampLit = 10;               // item 5 (matches) on spot 15: clue of spot 20
inline constexpr int kSignalBoardSolved = 11;     // blind order puzzle of spot 20
inline constexpr int kFlagRaised = 12;            // item 6 (flag) on spot 5: clue of spot 22
inline constexpr int kStarTrunkSolved = 13;       // dial puzzle of spot 22
inline constexpr int kRadioOn = 14;               // item 7 (fuse) on spot 1: clue of spot 14
inline constexpr int kPanelSolved = 15;           // dial puzzle of spot 14
inline constexpr int kTorchLit = 16;              // item 8 (battery) on spot 21: clue of spot 10
inline constexpr int kBarometerSolved = 17;       // one-dial puzzle of spot 10
inline constexpr int kChestUnstrapped = 18;       // spot 3's `clickmc` pressed
inline constexpr int kChestCranked = 19;          // item 9 (crank) on spot 3 at "a2": its tiles show
inline constexpr int kLidTilesSolved = 20;        // swap puzzle of spot 3: its dice show
inline constexpr int kDiceSolved = 21;            // toggle stage of spot 3
inline constexpr int kPrismFitted = 22;           // item 10 (prism) on spot 19: clue of spot 13
inline constexpr int kDialBoxSolved = 23;         // dial puzzle of spot 13
inline constexpr int kCardBoxUnlocked = 24;       // item 11 (silver key) on spot 2: its cards show
inline constexpr int kCardsSolved = 25;           // match puzzle of spot 2
inline constexpr int kNutLoosened = 26;           // item 12 (spanner) on spot 4
inline constexpr int kLeverFitted = 27;           // item 13 (lever) on spot 17
inline constexpr int kShutterViewClosed = 28;     // spot 17's view closed itself (once)
inline constexpr int kHatchOpened = 29;           // spot 17's in-place script opened spot 11 (once)
inline constexpr int kPlanSeen = 30;              // spot 11 opened: the clue of spot 9's lamps
inline constexpr int kDoorLampsSolved = 31;       // toggle grid of spot 9: the exit door shows
inline constexpr int kExitViewClosed = 32;        // spot 9's view closed itself: the door opens
inline constexpr int kExitOpened = 33;            // the exit door's "a2"

}  // namespace morvane::level3_flags
