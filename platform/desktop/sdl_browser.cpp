/*
 * Chooses by scheme how an address is checked before SDL_OpenURL gets it: localPageAddress
 * resolves file: ones, acceptable() tests the rest, and a refusal only leaves a debug line with
 * the address shortened and cleaned by printable().
 */
#include "platform/desktop/sdl_browser.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "platform/data_folder.h"

namespace morvane {

namespace {

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  // The size test must come first: std::equal reads as many characters of s as prefix has.
  return s.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), s.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

// The address as it may go into a log line: control characters become '?'.
std::string printable(std::string_view url) {
  std::string out(url.substr(0, 200));
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return out;
}

}  // namespace

bool SdlBrowser::acceptable(std::string_view url) {
  std::string_view rest;
  if (startsWithNoCase(url, "https://")) rest = url.substr(8);
  else if (startsWithNoCase(url, "http://")) rest = url.substr(7);
  else return false;
  if (rest.empty()) return false;
  // Spaces and control characters have no place in an address; the opener would only guess.
  return std::none_of(url.begin(), url.end(), [](char c) {
    // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and pass for a control
    // character.
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
  });
}

void SdlBrowser::open(std::string_view url, std::string_view /*window*/) {
  std::string address;
  if (startsWithNoCase(url, "file:")) {
    const std::optional<std::string> page = localPageAddress(url, dataFolder_, builtInFolder_);
    if (!page) {
      log_.debug("browser: refused to open \"" + printable(url) + "\" (local pages only from the game's data folder)");
      return;
    }
    // Opens the address localPageAddress returned, since url may name the page under
    // builtInFolder_ instead.
    address = *page;
  } else if (acceptable(url)) {
    address = url;
  } else {
    log_.debug("browser: refused to open \"" + printable(url) + "\" (only http://, https:// and the game's own pages)");
    return;
  }
  if (SDL_OpenURL(address.c_str()) != 0)
    log_.debug("browser: could not open " + address + " (" + SDL_GetError() + ")");
}

}  // namespace morvane
