#pragma once
// Reads a text file with the byte rules of the program: a CR ends a line (an LF right after it
// belongs to it), a lone LF does not, NUL bytes are dropped and the first 1Ah byte ends the data.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "text/byte_source.hpp"
#include "text/run_failure.hpp"

namespace horalux {

class TextReader {
 public:
  // Bytes move from the source in blocks of this size; the size is not observable in what the
  // reader gives, only in how fast it gives it.
  static constexpr std::size_t BlockSize = 64 * 1024;
  // A field or line keeps at most this many bytes; the rest of it is read and dropped.
  static constexpr std::size_t MaxKept = 32767;

  explicit TextReader(std::unique_ptr<ByteSource> source);

  // One comma-separated field. The view stays valid until the next read.
  // "Input past end of file" when the data end before any byte other than a blank.
  [[nodiscard]] Result<std::string_view> readField();

  // One whole line without its line end. The view stays valid until the next read.
  // "Input past end of file" when the data end before the first byte.
  [[nodiscard]] Result<std::string_view> readLine();

  [[nodiscard]] bool dataRemain() const noexcept;

  // Bytes the reader holds for its work (block buffer plus text buffer); it does not grow with
  // the file or with the length of its lines.
  [[nodiscard]] std::size_t heldBytes() const noexcept;

 private:
  static constexpr int End = -1;

  // Makes the buffer hold at least one unread byte; false at the end of the source.
  [[nodiscard]] Result<bool> fill();
  // The next byte the rules see (NULs skipped, 1Ah ends the data for good), or End.
  [[nodiscard]] Result<int> peek();
  void skipPeeked() noexcept { ++pos_; }
  [[nodiscard]] Result<int> take();
  // Takes the LF that may follow a line-ending CR.
  [[nodiscard]] Result<void> takeLineFeedAfterCr();
  // Positions of the next NUL and the next 1Ah at or after pos_ (size_ when there is none).
  void refreshSpecials() noexcept;
  void keep(char byte);
  void keep(const char* bytes, std::size_t count);

  // Lines that cross the buffer, hold NULs or end the data.
  [[nodiscard]] Result<std::string_view> readLineSlowly();
  [[nodiscard]] Result<std::string_view> readQuotedField();
  [[nodiscard]] Result<std::string_view> readUnquotedField(int first);

  std::unique_ptr<ByteSource> source_;
  std::unique_ptr<char[]> buffer_;
  std::size_t size_ = 0;
  std::size_t pos_ = 0;
  std::size_t nextNul_ = 0;
  std::size_t nextSub_ = 0;
  bool dataRemain_ = true;
  std::string text_;
};

}  // namespace horalux
