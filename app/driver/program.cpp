// The driver program around a Driver: options, the art, the script, the exit status.
#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>

#include "app/driver/driver.h"
#include "platform/art_loader.h"

#if __has_include("platform/headless/memory_store.h")
#include "platform/headless/memory_store.h"
#define MORVANE_DRIVE_MEMORY_STORES 1
#endif

namespace morvane::drive {

int driveMain(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
              std::ostream& err, const GameHooks& hooks) {
  DriverOptions options;
  std::string error;
  if (!parseOptions(args, options, error)) {
    err << "morvane-drive: " << error << '\n' << usage();
    return kExitUsage;
  }
  if (options.help) {
    out << usage();
    return kExitOk;
  }
  const std::string artPath = options.artPath.empty() ? hooks.defaultArt : options.artPath;
  if (artPath.empty()) {
    err << "morvane-drive: no game yet: use --art FILE\n";
    return kExitUsage;
  }
  ArtLoadResult art = loadArtLibrary(artPath);
  if (!art.library) {
    err << "morvane-drive: " << (art.error.empty() ? "cannot load " + artPath : art.error) << '\n';
    return kExitFailed;
  }

  std::ifstream file;
  std::istream* script = &in;
  if (!options.scriptPath.empty() && options.scriptPath != "-") {
    // A folder opens as a stream that reads nothing, which would pass as an empty script.
    std::error_code ec;
    if (std::filesystem::is_directory(options.scriptPath, ec)) {
      err << "morvane-drive: " << options.scriptPath << " is a folder, not a script\n";
      return kExitFailed;
    }
    file.open(options.scriptPath);
    if (!file) {
      err << "morvane-drive: cannot read " << options.scriptPath << '\n';
      return kExitFailed;
    }
    script = &file;
  }

  Driver driver(std::move(options), std::move(art.library));
  DriverContext& ctx = driver.context();
  // The stores log to the run's log, which is made with the driver and outlives them.
  if (hooks.makeStores) ctx.stores = hooks.makeStores(ctx.options, ctx.log);
#ifdef MORVANE_DRIVE_MEMORY_STORES
  if (!ctx.stores) ctx.stores = std::make_unique<MemoryStoreProvider>();
#endif
  driver.start(hooks.startGame);
  return driver.run(*script, out, err);
}

}  // namespace morvane::drive
