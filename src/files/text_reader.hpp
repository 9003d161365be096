#pragma once
// Reads a text file with the byte rules of the program: a CR ends a line (an LF right after it
// belongs to it), a lone LF does not, NUL bytes are dropped and the first 1Ah byte ends the data.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "failure/run_failure.hpp"
#include "files/byte_source.hpp"
#include "text/text_ops.hpp"

namespace horalux {

class TextReader {
 public:
  // Bytes move from the source in blocks of this size; the size is not observable in what the
  // reader gives, only in how fast it gives it. The fuzz build makes it smaller, so that a reader
  // costs no fresh mapping of the whole block an input.
#ifdef HORALUX_READER_BLOCK_SIZE
  static constexpr std::size_t BlockSize = HORALUX_READER_BLOCK_SIZE;
#else
  static constexpr std::size_t BlockSize = std::size_t{256} * 1024;
#endif
  // A field or line keeps at most this many bytes; the rest of it is read and dropped.
  static constexpr std::size_t MaxKept = MaxTextLength;

  explicit TextReader(std::unique_ptr<ByteSource> source);

  // One comma-separated field. The view stays valid until the next read.
  // "Input past end of file" when the data end before any byte other than a blank.
  [[nodiscard]] Result<std::string_view> readField();

  // One whole line without its line end. The view stays valid until the next read.
  // "Input past end of file" when the data end before the first byte.
  [[nodiscard]] Result<std::string_view> readLine();

  // Gives every further line to visit, as a view valid during that call, exactly as readLine
  // would give them one by one, until the data end (a success) or reading fails (that failure).
  // visit must not use the reader. A long log is read fastest this way.
  template <class Visit>
  [[nodiscard]] Result<void> forEachLine(Visit&& visit);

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
  // Every refill marks the CRs of the block in a bitmap, one bit a byte, so that finding the end
  // of a short line costs a few instructions instead of a search.
  static constexpr std::size_t MarkSpan = 64;
  static_assert(BlockSize % MarkSpan == 0);
  void markBlock() noexcept;
  // The first CR at or after from and before limit (limit <= size_), or limit.
  [[nodiscard]] std::size_t findCr(std::size_t from, std::size_t limit) const noexcept;
  void keep(char byte);
  void keep(const char* bytes, std::size_t count);

  // Lines that cross the buffer, hold NULs or end the data.
  [[nodiscard]] Result<std::string_view> readLineSlowly();
  [[nodiscard]] Result<std::string_view> readQuotedField();
  [[nodiscard]] Result<std::string_view> readUnquotedField(int first);

  // The block buffer begins on a page boundary: the host copies file data into a buffer that
  // begins a few bytes past one at a fraction of its speed (its stores alias the loads ahead).
  static constexpr std::size_t BufferAlignment = 4096;
  struct AlignedDelete {
    void operator()(char* bytes) const noexcept { ::operator delete[](bytes, std::align_val_t{BufferAlignment}); }
  };

  std::unique_ptr<ByteSource> source_;
  std::unique_ptr<char[], AlignedDelete> buffer_;
  std::size_t size_ = 0;
  std::size_t pos_ = 0;
  std::size_t nextNul_ = 0;
  std::size_t nextSub_ = 0;
  std::unique_ptr<std::uint64_t[]> crMarks_;  // bit i of word w: byte 64 w + i is a CR
  bool dataRemain_ = true;
  std::string text_;
};

// The common case is inline, in the caller's loop: the whole line and the byte after its CR lie in
// the buffer, with no NUL or 1Ah among them. A limit left behind pos_ by other reading sends the
// line the slow way, which looks again.
inline Result<std::string_view> TextReader::readLine() {
  const std::size_t limit = std::min(nextNul_, nextSub_);
  if (pos_ < limit) {
    const std::size_t end = findCr(pos_, limit);
    const char* base = buffer_.get();
    if (end + 1 < limit && (end == pos_ || base[end - 1] != '\n')) {
      const std::string_view line(base + pos_, std::min(end - pos_, MaxKept));
      pos_ = end + (base[end + 1] == '\n' ? 2 : 1);
      return line;
    }
  }
  return readLineSlowly();
}

inline std::size_t TextReader::findCr(std::size_t from, std::size_t limit) const noexcept {
  std::size_t word = from / MarkSpan;
  std::uint64_t marks = crMarks_[word] & (~std::uint64_t{0} << (from % MarkSpan));
  while (marks == 0) {
    if (++word * MarkSpan >= limit) return limit;
    marks = crMarks_[word];
  }
  return std::min(word * MarkSpan + static_cast<std::size_t>(std::countr_zero(marks)), limit);
}

template <class Visit>
Result<void> TextReader::forEachLine(Visit&& visit) {
  for (;;) {
    // The lines that lie whole in the buffer before any NUL or 1Ah, walking the CR marks once:
    // each mark taken is the end of a line, and the next one is the end of the next line. Visit
    // may not use the reader, so the position stays in a register and is stored once.
    const std::size_t limit = std::min(nextNul_, nextSub_);
    if (pos_ < limit) {
      const char* const base = buffer_.get();
      const std::uint64_t* const marks = crMarks_.get();
      // A CR at limit - 1 or later has no byte after it in the buffer: its line is left to the
      // slow way, so the marks of the last word are cut before it.
      const std::size_t lastWord = (limit - 1) / MarkSpan;
      const std::uint64_t lastMarks = marks[lastWord] & ((std::uint64_t{1} << ((limit - 1) % MarkSpan)) - 1);
      std::size_t pos = pos_;
      std::size_t word = pos / MarkSpan;
      std::uint64_t bits = (word == lastWord ? lastMarks : marks[word]) & (~std::uint64_t{0} << (pos % MarkSpan));
      for (;;) {
        while (bits == 0 && word < lastWord) {
          ++word;
          bits = word == lastWord ? lastMarks : marks[word];
        }
        if (bits == 0) break;
        const std::size_t end = word * MarkSpan + static_cast<std::size_t>(std::countr_zero(bits));
        // A CR right after an LF ends no line: left to the slow way.
        if (end != pos && base[end - 1] == '\n') break;
        bits &= bits - 1;
        const std::string_view line(base + pos, std::min(end - pos, MaxKept));
        pos = end + (base[end + 1] == '\n' ? 2 : 1);
        visit(line);
      }
      pos_ = pos;
    }
    auto line = readLineSlowly();
    if (!line) {
      if (line.error().kind == FailureKind::InputPastEndOfFile) return {};
      return std::unexpected(line.error());
    }
    visit(*line);
  }
}

}  // namespace horalux
