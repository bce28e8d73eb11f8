// Level 1's event flags (cells of `HIT_ID_ARR`) by what sets them. A flag goes from 0 to 1
// once per game; "seen" flags are set by opening a view or showing an inspection frame.
#pragma once

namespace morvane::level1_flags {

inline constexpr int kPaintingSeen = 1;          // spot 8 opened: the clue of spot 7's tiles
inline constexpr int kPictureTilesSolved = 2;    // swap puzzle of spot 7
inline constexpr int kSmallChestOpened = 3;      // item 1 (small gold key) on spot 4
inline constexpr int kNoteRead = 4;              // inspection frame 1 pressed: clue of spot 19
inline constexpr int kLetterChestSolved = 5;     // order puzzle of spot 19
inline constexpr int kScrollMagnified = 6;       // item 4 on inspection frame 2: clue of spot 13
inline constexpr int kKeypadSolved = 7;          // order puzzle of spot 13
inline constexpr int kLampsLit = 8;              // item 5 (battery) on spot 29: clue of spot 11
inline constexpr int kGreenBoxSolved = 9;        // order puzzle of spot 11
inline constexpr int kUnused = 10;               // set and read by nothing
inline constexpr int kClockMended = 11;          // item 6 (gear wheel) on spot 6: clue of spot 20
inline constexpr int kShapesSolved = 12;         // blind order puzzle of spot 20
inline constexpr int kFortuneCoinIn = 13;        // item 7 (gold coin) on spot 17: clue of spot 9
inline constexpr int kMetalCaseSolved = 14;      // dial puzzle of spot 9
inline constexpr int kVentOpened = 15;           // item 8 (screwdriver) on spot 15
inline constexpr int kPhotographSeen = 16;       // inspection frame 3 shown: clue of spot 21
inline constexpr int kOliveBoxSolved = 17;       // dial puzzle of spot 21
inline constexpr int kCrateOpened = 18;          // item 10 (crowbar) on spot 27
inline constexpr int kCrankFitted = 19;          // item 11 (crank handle) on m10
inline constexpr int kCabinetSeenOpen = 20;      // the solved cabinet of spot 12 opened: m10 rests
inline constexpr int kCabinetSolved = 21;        // blind order puzzle of spot 12
inline constexpr int kTunePlayed = 22;           // m10 pressed: clue of spot 12
inline constexpr int kCandle22Lit = 23;          // item 12 (matches) on spot 22
inline constexpr int kCandle26Lit = 24;          // item 12 on spot 26
inline constexpr int kMatchesUsedAt22 = 25;      // spot 22's "a3" used item 12 up
inline constexpr int kMatchesUsedAt26 = 26;      // spot 26's "a3" used item 12 up
inline constexpr int kSteelBoxSolved = 27;       // dial puzzle of spot 14 (clues: both candles)
inline constexpr int kDrawerOpened = 28;         // item 13 (key card) on spot 5
inline constexpr int kPostcardSeen = 29;         // inspection frame 4 shown: clue of spot 18
inline constexpr int kBlueTilesSolved = 30;      // swap puzzle of spot 18
inline constexpr int kTapePlayed = 31;           // item 15 (cassette tape) on spot 23: clue of spot 16
inline constexpr int kSunMoonSolved = 32;        // blind order puzzle of spot 16: clue of spot 3
inline constexpr int kWoodenBoxSolved = 33;      // dial puzzle of spot 3
inline constexpr int kBustEyeSet = 34;           // item 16 (green gem) on spot 25
inline constexpr int kEnvelopeOpened = 35;       // inspection frame 5 pressed: clue of spot 1
inline constexpr int kWallSafeSolved = 36;       // order puzzle of spot 1
inline constexpr int kLightBoxLit = 37;          // item 18 (light bulb) on spot 2: clue of spot 28
inline constexpr int kLightGridSolved = 38;      // toggle grid of spot 28
inline constexpr int kExitUnlocked = 39;         // item 19 (exit key) on spot 24
inline constexpr int kExitViewClosed = 40;       // spot 24's view closed itself after the key
inline constexpr int kExitOpened = 41;           // the exit door opened

}  // namespace morvane::level1_flags
