#pragma once
// Reads a text file with the byte rules of the program: a CR ends a line (an LF right after it
// belongs to it), a lone LF does not, NUL bytes are dropped and the first 1Ah byte ends the data.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "failure/run_failure.hpp"
#include "files/byte_source.hpp"
#include "files/line_span.hpp"
#include "text/text_ops.hpp"

namespace horalux {

class TextReader {
 public:
  // Bytes move from the source in blocks of this size; the size is not observable in what the
  // reader gives, only in how fast it gives it. Each read has a fixed cost beside its copy, so the
  // blocks are large, and one block is all the memory the reading holds (docs/performance.md has
  // the figures). The fuzz build makes it smaller, so that a reader costs no fresh mapping of the
  // whole block an input.
#ifdef HORALUX_READER_BLOCK_SIZE
  static constexpr std::size_t BlockSize = HORALUX_READER_BLOCK_SIZE;
#else
  static constexpr std::size_t BlockSize = std::size_t{1024} * 1024;
#endif
  // A field or line keeps at most this many bytes; the rest of it is read and dropped.
  static constexpr std::size_t MaxKept = MaxTextLength;

  explicit TextReader(std::unique_ptr<ByteSource> source);

  // The source, for reads at offsets beside this reader's own (which they leave where it is).
  [[nodiscard]] ByteSource& source() noexcept { return *source_; }

  // Reads its source again from the start, as a reader just made would (the source, too, must
  // begin again), keeping its block: one reader can read many stretches of a file in turn.
  void restart() noexcept;

  // One comma-separated field. The view stays valid until the next read.
  // "Input past end of file" when the data end before any byte other than a blank.
  [[nodiscard]] Result<std::string_view> readField();

  // One whole line without its line end. The view stays valid until the next read.
  // "Input past end of file" when the data end before the first byte.
  [[nodiscard]] Result<std::string_view> readLine();

  // Gives the rest of the data, until it ends (a success) or reading fails (that failure), exactly
  // as readLine would give its lines one by one: a stretch of whole lines that lie in the block
  // before any NUL or 1Ah to visitSpan as a LineSpan, each other line (across blocks, holding a
  // NUL, at the end of the data) alone to visitLine, as a view valid during that call. Neither
  // visitor may use the reader, but for offsetOf. A visitor of lines that takes a second argument
  // hears where its line begins in the file. A long log is read fastest this way.
  template <class VisitSpan, class VisitLine>
  [[nodiscard]] Result<void> forEachSpan(VisitSpan&& visitSpan, VisitLine&& visitLine);

  // Where the next byte lies in the file, and where a byte of the block lent to a visitor lies.
  [[nodiscard]] std::uint64_t offset() const noexcept { return blockOffset_ + pos_; }
  [[nodiscard]] std::uint64_t offsetOf(const char* inBlock) const noexcept {
    return blockOffset_ + static_cast<std::uint64_t>(inBlock - buffer_.get());
  }

  // The numbers of the lines (1-based, lines as readLine splits them from the file's start) that
  // hold the bytes at first and at second, or begin there: read again from the file, whatever has
  // been read, once from its start up to the later of the two (the same offset twice for one).
  [[nodiscard]] Result<std::pair<std::uint64_t, std::uint64_t>> lineNumbersAt(std::uint64_t first,
                                                                              std::uint64_t second) const;

  // Once a 1Ah byte has ended the data: its offset from the start of the file. Nothing while the
  // data go on, or when they ended at the end of the file.
  [[nodiscard]] std::optional<std::uint64_t> endMarkOffset() const noexcept { return endMarkOffset_; }
  // Another reader of the same source met the 1Ah byte at markOffset, which ends the data there.
  void endDataAt(std::uint64_t markOffset) noexcept {
    endMarkOffset_ = markOffset;
    dataRemain_ = false;
  }
  // How many bytes the file holds, as the source says (a host file: as it stood when opened):
  // nothing past the 1Ah byte is read to learn it.
  [[nodiscard]] std::optional<std::uint64_t> fileSize() const { return source_->size(); }
  // Whether the last field read dropped an LF: readField keeps none outside quotes, so a value
  // cannot show that the line it came from went on past one.
  [[nodiscard]] bool fieldDroppedLineFeed() const noexcept { return fieldDroppedLineFeed_; }

  // Whether the data have ended: the source has no more bytes, or a 1Ah byte was met.
  [[nodiscard]] bool dataEnded() const noexcept { return !dataRemain_; }

 private:
  static constexpr int End = -1;

  // Makes the buffer hold at least one unread byte; false at the end of the source.
  [[nodiscard]] Result<bool> fill();
  // The next byte the rules see (NULs skipped, 1Ah ends the data for good), or End.
  [[nodiscard]] Result<int> peek();
  void skipPeeked() noexcept { ++pos_; }
  // The 1Ah byte at pos_ ends the data for good.
  void endAtMark() noexcept;
  [[nodiscard]] Result<int> take();
  // Takes the LF that may follow a line-ending CR.
  [[nodiscard]] Result<void> takeLineFeedAfterCr();
  // Positions of the next NUL and the next 1Ah at or after pos_ (size_ when there is none).
  void refreshSpecials() noexcept;
  // Every refill looks for the first NUL and 1Ah of the block; most blocks hold neither.
  void findSpecials() noexcept;
  void keep(char byte);
  void keep(const char* bytes, std::size_t count);
  // Keeps the bytes from pos_ that need no rule of their own, up to the first of stops, a NUL, a
  // 1Ah or the end of the buffer, in one step: a field, such as a header with no comma or CR
  // in it, can run on for the whole file.
  void keepRunBefore(std::string_view stops);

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
  bool dataRemain_ = true;
  std::uint64_t blockOffset_ = 0;  // where the bytes in the buffer begin in the file
  std::optional<std::uint64_t> endMarkOffset_;
  bool fieldDroppedLineFeed_ = false;
  std::string text_;
};

// The common case is inline, in the caller's loop: the whole line and the byte after its CR lie in
// the buffer, with no NUL or 1Ah among them. A limit left behind pos_ by other reading sends the
// line the slow way, which looks again.
inline Result<std::string_view> TextReader::readLine() {
  const std::size_t limit = std::min(nextNul_, nextSub_);
  if (pos_ < limit) {
    const char* base = buffer_.get();
    const void* cr = std::memchr(base + pos_, '\r', limit - pos_);
    const std::size_t end = cr == nullptr ? limit : static_cast<std::size_t>(static_cast<const char*>(cr) - base);
    if (end + 1 < limit && (end == pos_ || base[end - 1] != '\n')) {
      const std::string_view line(base + pos_, std::min(end - pos_, MaxKept));
      pos_ = end + (base[end + 1] == '\n' ? 2 : 1);
      return line;
    }
  }
  return readLineSlowly();
}

template <class VisitSpan, class VisitLine>
Result<void> TextReader::forEachSpan(VisitSpan&& visitSpan, VisitLine&& visitLine) {
  for (;;) {
    // The whole lines before any NUL or 1Ah whose CR has a byte after it: they end at the start of
    // the line that holds the last byte before that limit.
    const std::size_t limit = std::min(nextNul_, nextSub_);
    if (pos_ + 1 < limit) {
      const char* const base = buffer_.get();
      const char* const end = LineSpan(base + pos_, base + limit).lineStart(base + limit - 1);
      if (end > base + pos_) {
        const LineSpan span(base + pos_, end);
        pos_ = static_cast<std::size_t>(end - base);
        visitSpan(span);
      }
    }
    const std::uint64_t lineOffset = offset();
    auto line = readLineSlowly();
    if (!line) {
      if (line.error().kind == FailureKind::InputPastEndOfFile) return {};
      return std::unexpected(line.error());
    }
    if constexpr (std::is_invocable_v<VisitLine&, std::string_view, std::uint64_t>) {
      visitLine(*line, lineOffset);
    } else {
      visitLine(*line);
    }
  }
}

}  // namespace horalux
