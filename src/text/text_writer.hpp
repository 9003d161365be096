#pragma once
// Writes a text file that replaces its target atomically: the bytes go to a temporary file in the
// target's directory, which closing flushes to disk and renames over the target.
#include <string_view>

#include "text/run_failure.hpp"

namespace horalux {

class TextWriter {
 public:
  [[nodiscard]] Result<void> writeText(std::string_view text);
  // text followed by CR LF.
  [[nodiscard]] Result<void> writeLine(std::string_view text);
};

}  // namespace horalux
