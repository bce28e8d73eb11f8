// Where the game's data (art, sounds, fonts, walkthrough pages) is, and which local pages the
// browser may open from it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace morvane {

// The game's data folder, the first of: `share/morvane` beside the installed program's `bin/`
// folder, $MORVANE_ASSETS, the build folder's own assets (where a built program finds its art).
// A candidate counts only when it holds art/game.json.
std::string findDataFolder();

// The data folder of `exe`'s install (`<exe's folder>/../share/morvane`), normalised.
std::string installedDataFolder(const std::string& exe);

// A file:// address that may be opened, or nothing. Only regular files inside `dataFolder`
// qualify, after following links and "..": a stored or built-in address cannot make the opener
// show anything else. An address that names the same file under `builtInFolder` (the folder the
// build settings were written for) is taken to mean the file under `dataFolder`, so a program run
// from its build folder or from another prefix opens its own copy of the page.
std::optional<std::string> localPageAddress(std::string_view url, const std::string& dataFolder,
                                            const std::string& builtInFolder);

}  // namespace morvane
