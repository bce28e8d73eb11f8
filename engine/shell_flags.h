// The shell's true/false fields that the shell, its ad controller and the level in play read and
// write. One record, so that the writers and readers named beside each field are easy to audit.
// The shell holds it; it is declared here, below the shell, because a level reaches it through
// LevelHost, the engine's view of the shell.
#pragma once

namespace morvane {

struct ShellFlags {
  bool GAME_STARTED = false;      // a level is in play
  bool HOME_PRESSED = false;      // the home dialog is open
  bool HINT_PRESSED = false;      // the hint was pressed and the walkthrough link is pending
  bool GAME_DEACTIVE = false;     // the app is in the background
  bool gameInterPause = false;    // play is paused: no network connection is active
  bool GAME_ONCE = false;         // the banner has been created once
  bool LevelCompletbg = false;    // the exit door began to open (not: the level is complete)
  bool isBackground = false;      // the exit dialog is up; no interstitial may be shown
  bool BackPressed = false;       // the back key started the exit flow
  bool onLoaderStart = false;     // the loader passed its "a3": back opens the exit flow
  bool OnLoaderComplete = false;  // the loader was frozen in its "a4" stretch by a deactivation
  bool LoadOnce = false;          // the loader was frozen in its "a4" stretch by the exit dialog
};

}  // namespace morvane
