// The desktop's debug log: every line goes to stderr at once, prefixed "[debug] ".
#pragma once

#include <string>

#include "platform/services.h"

namespace morvane {

class StderrLog final : public Log {
 public:
  // Writes "[debug] <line>" and a newline to stderr.
  void debug(const std::string& line) override;
};

}  // namespace morvane
