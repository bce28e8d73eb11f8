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
// Parts it declares ("parts") are not read: their files must exist, and a clip placed from the
// rest of the art must be one a part provides; loadArtPart reads a part when it is needed.
ArtLoadResult loadArtLibrary(const std::string& path);

// Reads and checks one part of `library` (loaded by loadArtLibrary) as strictly as the rest: its
// clips may place the library's and their own, must not share a name with the library's, and
// must define every clip the part provides. The result holds the part's clips alone.
ArtLoadResult loadArtPart(const ArtLibrary& library, const std::string& part);

// The whole art at once: the file, its includes and every part's files, checked together (a
// file that several parts share is read once). What the tests and tools use; the game loads
// parts as it needs them.
ArtLoadResult loadWholeArt(const std::string& path);

// Same as loadArtLibrary for text already in memory; `pathForMessagesAndBaseDir` names it in
// messages and is where its includes, images and sounds are looked up from.
ArtLoadResult parseArtLibrary(std::string_view jsonText, const std::string& pathForMessagesAndBaseDir);

}  // namespace morvane
