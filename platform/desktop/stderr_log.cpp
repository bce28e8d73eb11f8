#include "platform/desktop/stderr_log.h"

#include <cstdio>

namespace morvane {

void StderrLog::debug(const std::string& line) {
  if (!verbose_) return;
  // One write per line so that lines from the log stay whole next to other stderr output.
  const std::string out = "[debug] " + line + "\n";
  std::fwrite(out.data(), 1, out.size(), stderr);
}

}  // namespace morvane
