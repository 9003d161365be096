#pragma once
// Reads a text file with the byte rules of the program: a CR ends a line (an LF right after it
// belongs to it), a lone LF does not, NUL bytes are dropped and the first 1Ah byte ends the data.
#include <memory>
#include <string>
#include <string_view>

#include "text/byte_source.hpp"
#include "text/run_failure.hpp"

namespace horalux {

class TextReader {
 public:
  explicit TextReader(std::unique_ptr<ByteSource> source);

  // One comma-separated field. The view stays valid until the next read.
  // "Input past end of file" when the data end before any byte other than a blank.
  [[nodiscard]] Result<std::string_view> readField();

  // One whole line without its line end. The view stays valid until the next read.
  // "Input past end of file" when the data end before the first byte.
  [[nodiscard]] Result<std::string_view> readLine();

  [[nodiscard]] bool dataRemain() const noexcept;

  // (implementation details are the reader's own)
};

}  // namespace horalux
