// The desktop's debug log: with --verbose every line goes to stderr at once, prefixed
// "[debug] "; otherwise the terminal stays quiet (a player has no use for the lines).
#pragma once

#include <string>

#include "platform/services.h"

namespace morvane {

class StderrLog final : public Log {
 public:
  // Writes "[debug] <line>" and a newline to stderr when verbose.
  void debug(const std::string& line) override;
  // Whether debug lines reach the terminal (off until set).
  void setVerbose(bool verbose) { verbose_ = verbose; }

 private:
  bool verbose_ = false;
};

}  // namespace morvane
