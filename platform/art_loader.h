// Reading and checking art libraries: the JSON clip format described in docs/art-format.md.
// Loading never throws and never stops the program; a fault in the art comes back as one line
// that names the file, the clip and what is wrong, for the app to print before it exits.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/art.h"

namespace morvane {

struct ArtLoadResult {
  std::shared_ptr<ArtLibrary> library;  // null when the art has a fault
  std::string error;                    // one line; empty when the library loaded
};

// Reads an art file, the files it includes and the headers of its images, and checks it all.
ArtLoadResult loadArtLibrary(const std::string& path);

// Same as loadArtLibrary for text already in memory; `pathForMessagesAndBaseDir` names it in
// messages and is where its includes, images and sounds are looked up from.
ArtLoadResult parseArtLibrary(std::string_view jsonText, const std::string& pathForMessagesAndBaseDir);

}  // namespace morvane
