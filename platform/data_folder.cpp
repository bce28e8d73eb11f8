/*
 * Finds the folder that holds the art, and turns a file address into one that names a real file
 * inside that folder. findDataFolder tries the installed place, then the environment, then the
 * built-in path. localPageAddress decodes the address, may move it from the built-in folder to the
 * data folder, resolves it on disk, checks where it ended up and encodes it again. Failures come
 * back as an empty result, since the disk checks use error codes.
 */
#include "platform/data_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "build_settings.h"

namespace morvane {

namespace fs = std::filesystem;

namespace {

// The presence of art/game.json marks a usable folder; a missing or unreadable one simply gives
// false.
bool holdsArt(const fs::path& folder) {
  std::error_code ec;
  return fs::is_regular_file(folder / "art" / "game.json", ec);
}

std::string programPath() {
  std::error_code ec;
  // On Linux this link names the running program, whatever directory it was started from.
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.string();
}

// The part of an address after file://, with %XX escapes decoded; nothing when it is malformed.
std::optional<std::string> filePath(std::string_view url) {
  constexpr std::string_view scheme = "file://";
  if (url.substr(0, scheme.size()) != scheme) return std::nullopt;
  std::string_view rest = url.substr(scheme.size());
  if (rest.empty() || rest.front() != '/') return std::nullopt;  // only file:///path (no host)
  std::string out;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const auto c = static_cast<unsigned char>(rest[i]);
    // Applies to raw characters only: an encoded %3F passes and becomes a question mark in the
    // file name.
    if (c <= 0x20 || c == 0x7f || c == '?' || c == '#') return std::nullopt;
    if (c != '%') {
      out += static_cast<char>(c);
      continue;
    }
    // Two digits must follow: "/a%4" ends too early, while "/a%41" gives 4 * 16 + 1 = 65, the
    // letter A.
    if (i + 2 >= rest.size()) return std::nullopt;
    const auto hex = [](char h) -> int {
      if (h >= '0' && h <= '9') return h - '0';
      if (h >= 'a' && h <= 'f') return h - 'a' + 10;
      if (h >= 'A' && h <= 'F') return h - 'A' + 10;
      return -1;
    };
    const int hi = hex(rest[i + 1]), lo = hex(rest[i + 2]);
    // %00 is refused because a zero byte would end the path early in system calls.
    if (hi < 0 || lo < 0 || (hi == 0 && lo == 0)) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return out;
}

// `path` relative to `folder` when it lies inside it (both taken lexically), else nothing.
std::optional<fs::path> inside(const fs::path& path, const fs::path& folder) {
  // For folder /d, /d/a/b gives a/b and /x gives ../x, which is refused. The folder itself gives
  // ".", which passes here but fails the caller's regular file test.
  const fs::path rel = path.lexically_normal().lexically_relative(folder.lexically_normal());
  if (rel.empty() || *rel.begin() == "..") return std::nullopt;
  return rel;
}

}  // namespace

std::string installedDataFolder(const std::string& exe) {
  // /opt/app/bin/game gives /opt/app/share/morvane; this is text work only, and the disk is not
  // consulted.
  return (fs::path(exe).parent_path() / ".." / "share" / "morvane").lexically_normal().string();
}

std::string findDataFolder() {
  if (const std::string exe = programPath(); !exe.empty()) {
    const fs::path installed = installedDataFolder(exe);
    if (holdsArt(installed)) return installed.string();
  }
  if (const char* env = std::getenv("MORVANE_ASSETS"); env && *env && holdsArt(env)) return env;
  // The last resort is returned unchecked, so a caller can get a folder without art.
  return settings::kAssetDir;
}

std::optional<std::string> localPageAddress(std::string_view url, const std::string& dataFolder,
                                            const std::string& builtInFolder) {
  const std::optional<std::string> asked = filePath(url);
  if (!asked || dataFolder.empty()) return std::nullopt;
  std::error_code ec;
  // Links are resolved here because the wanted path is resolved too; otherwise a data folder
  // reached through a link would not match its own files.
  const fs::path data = fs::weakly_canonical(dataFolder, ec);
  if (ec) return std::nullopt;
  fs::path wanted = *asked;
  if (!builtInFolder.empty()) {
    // With built-in folder /src/assets and data folder /opt/data, /src/assets/help/a.html becomes
    // /opt/data/help/a.html.
    if (const auto rel = inside(wanted, builtInFolder)) wanted = data / *rel;
  }
  // Links and ".." are followed before the check, so neither can lead out of the folder.
  const fs::path real = fs::canonical(wanted, ec);
  if (ec || !inside(real, data) || !fs::is_regular_file(real, ec)) return std::nullopt;
  std::string address = "file://";
  for (const char c : real.string()) {
    // Unsigned, because bytes above 127 could be negative as char and would index outside kHex. A
    // space (0x20) becomes %20.
    const auto u = static_cast<unsigned char>(c);
    const bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
                       c == '/' || c == '.' || c == '-' || c == '_' || c == '~';
    if (plain) {
      address += c;
    } else {
      static constexpr char kHex[] = "0123456789ABCDEF";
      address += '%';
      address += kHex[u >> 4];
      address += kHex[u & 15];
    }
  }
  return address;
}

}  // namespace morvane
