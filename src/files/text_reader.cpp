#include "files/text_reader.hpp"

#include "files/line_count.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <memory>
#include <span>
#include <utility>

namespace horalux {

namespace {

constexpr char Cr = '\r';
constexpr char Lf = '\n';
constexpr char Nul = '\0';
constexpr char Sub = '\x1A';

// Gives to when the byte is absent, so that results can be compared and passed to std::min as
// plain offsets.
std::size_t findByte(const char* base, std::size_t from, std::size_t to, char byte) noexcept {
  if (from >= to) return to;
  const void* found = std::memchr(base + from, byte, to - from);
  return found == nullptr ? to : static_cast<std::size_t>(static_cast<const char*>(found) - base);
}

// The first byte from `from` on that is no NUL, or to: a run of NULs (a sparse file, a log
// zeroed by a crash) is passed over 64 bytes a step, at about the speed memchr searches.
std::size_t skipNuls(const char* base, std::size_t from, std::size_t to) noexcept {
  constexpr std::size_t Step = 64;
  while (to - from >= Step) {
    std::uint64_t words[Step / 8];
    std::memcpy(words, base + from, Step);
    std::uint64_t any = 0;
    for (const std::uint64_t word : words) any |= word;
    if (any != 0) break;
    from += Step;
  }
  while (from < to && base[from] == Nul) ++from;
  return from;
}

}  // namespace

TextReader::TextReader(std::unique_ptr<ByteSource> source)
    : source_(std::move(source)),
      buffer_(static_cast<char*>(::operator new[](BlockSize, std::align_val_t{BufferAlignment}))) {
  // Reserved once, so that no line or field ever allocates.
  text_.reserve(MaxKept);
}

void TextReader::restart() noexcept {
  size_ = 0;
  pos_ = 0;
  nextNul_ = 0;
  nextSub_ = 0;
  dataRemain_ = true;
  blockOffset_ = 0;
  endMarkOffset_.reset();
  fieldDroppedLineFeed_ = false;
  text_.clear();
}

// pos_ stays on the mark and fill gives false from now on; the offset is recorded only if the data
// had not ended already.
void TextReader::endAtMark() noexcept {
  if (dataRemain_) endMarkOffset_ = blockOffset_ + pos_;
  dataRemain_ = false;
}

Result<std::pair<std::uint64_t, std::uint64_t>> TextReader::lineNumbersAt(std::uint64_t first,
                                                                          std::uint64_t second) const {
  // A small block of its own: the reader's may still be lent out.
  constexpr std::size_t CountBlock = std::size_t{64} * 1024;
  const auto block = std::make_unique<char[]>(CountBlock);
  LineEndCounter counter;
  std::uint64_t at = 0;
  bool ended = false;
  // The number of the line at offset, the bytes before at already counted.
  const auto lineAt = [&](std::uint64_t offset) -> Result<std::uint64_t> {
    while (!ended && at < offset) {
      const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(CountBlock, offset - at));
      const auto count = source_->readAt(at, std::span<char>(block.get(), wanted));
      if (!count) return std::unexpected(count.error());
      if (*count == 0) {
        ended = true;
        break;
      }
      counter.feed(block.get(), *count);
      at += *count;
    }
    return counter.lineEnds() + 1;
  };
  const auto nearer = lineAt(std::min(first, second));
  if (!nearer) return std::unexpected(nearer.error());
  const auto further = lineAt(std::max(first, second));
  if (!further) return std::unexpected(further.error());
  if (first <= second) return std::pair(*nearer, *further);
  return std::pair(*further, *nearer);
}

// True when a byte is ready at pos_, false at the end of the data. Loading overwrites the block,
// so a caller must first copy out what it still needs from it.
Result<bool> TextReader::fill() {
  if (!dataRemain_) return false;
  if (pos_ < size_) return true;
  auto count = source_->read(std::span<char>(buffer_.get(), BlockSize));
  if (!count) return std::unexpected(count.error());
  if (*count == 0) {
    dataRemain_ = false;
    return false;
  }
  // size_ is still the length of the block just used up, so this moves the offset to the start of
  // the new one.
  blockOffset_ += size_;
  size_ = *count;
  pos_ = 0;
  findSpecials();
  return true;
}

void TextReader::findSpecials() noexcept {
  nextNul_ = findByte(buffer_.get(), 0, size_, Nul);
  nextSub_ = findByte(buffer_.get(), 0, size_, Sub);
}

// A position behind pos_ has been passed and is looked for again. One still ahead, or size_ for
// none, stays good, so a block without these bytes is searched once.
void TextReader::refreshSpecials() noexcept {
  if (nextNul_ < pos_) nextNul_ = findByte(buffer_.get(), pos_, size_, Nul);
  if (nextSub_ < pos_) nextSub_ = findByte(buffer_.get(), pos_, size_, Sub);
}

Result<int> TextReader::peek() {
  for (;;) {
    auto filled = fill();
    if (!filled) return std::unexpected(filled.error());
    if (!*filled) return End;
    const char byte = buffer_[pos_];
    if (byte == Nul) {
      pos_ = skipNuls(buffer_.get(), pos_, size_);
      continue;
    }
    if (byte == Sub) {
      // Nothing after the first 1Ah is ever read.
      endAtMark();
      return End;
    }
    return static_cast<unsigned char>(byte);
  }
}

Result<int> TextReader::take() {
  auto byte = peek();
  if (byte && *byte != End) ++pos_;
  return byte;
}

Result<void> TextReader::takeLineFeedAfterCr() {
  auto next = peek();
  if (!next) return std::unexpected(next.error());
  if (*next == Lf) skipPeeked();
  return {};
}

void TextReader::keep(char byte) {
  if (text_.size() < MaxKept) text_.push_back(byte);
}

// Copies up to the next stop byte, NUL, 1Ah or block end, and leaves that byte for take to handle.
// The whole run is passed over even when text_ is full.
void TextReader::keepRunBefore(std::string_view stops) {
  refreshSpecials();
  const char* const base = buffer_.get();
  const std::size_t limit = std::min(nextNul_, nextSub_);
  std::size_t end = pos_;
  while (end < limit && stops.find(base[end]) == std::string_view::npos) ++end;
  keep(base + pos_, end - pos_);
  pos_ = end;
}

void TextReader::keep(const char* bytes, std::size_t count) {
  // text_ never grows past MaxKept, so the subtraction cannot wrap; the excess is dropped.
  text_.append(bytes, std::min(count, MaxKept - text_.size()));
}

Result<std::string_view> TextReader::readLineSlowly() {
  text_.clear();
  // While the line lies in one stretch of the buffer it is handed out as a view of it; it is
  // copied into text_ only when a NUL breaks it or the buffer must be refilled under it.
  bool copying = false;
  bool anyByte = false;
  bool lastWasLf = false;
  std::size_t start = pos_;
  const char* base = buffer_.get();

  auto startCopying = [&] {
    if (!copying) {
      keep(base + start, pos_ - start);
      copying = true;
    }
  };
  auto finished = [&]() -> std::string_view {
    if (copying) return text_;
    return std::string_view(base + start, std::min(pos_ - start, MaxKept));
  };

  for (;;) {
    if (pos_ >= size_) {
      if (pos_ > start) startCopying();
      auto filled = fill();
      if (!filled) return std::unexpected(filled.error());
      if (!*filled) {
        if (!anyByte) return fail(FailureKind::InputPastEndOfFile);
        return finished();
      }
      start = pos_;
    }
    refreshSpecials();

    // The next CR that ends the line, before any NUL or 1Ah; a CR right after an LF stays.
    const std::size_t limit = std::min(nextNul_, nextSub_);
    std::size_t end = findByte(base, pos_, limit, Cr);
    const auto afterLf = [&] { return end > pos_ ? base[end - 1] == Lf : lastWasLf; };
    while (end != limit && afterLf()) {
      end = findByte(base, static_cast<std::size_t>(line_chains::chainEnd(base + end, base + limit) - base) + 1, limit,
                     Cr);
    }
    if (end > pos_) {
      anyByte = true;
      lastWasLf = base[end - 1] == Lf;
      if (copying) keep(base + pos_, end - pos_);
      pos_ = end;
    }
    if (pos_ >= size_) continue;

    const char byte = base[pos_];
    if (byte == Cr) {
      const std::size_t lineEnd = pos_;
      ++pos_;
      // Looking for the LF may refill the buffer under a view: copy the line out first.
      if (!copying && (pos_ >= size_ || base[pos_] == Nul)) {
        keep(base + start, lineEnd - start);
        copying = true;
      }
      if (auto lf = takeLineFeedAfterCr(); !lf) return std::unexpected(lf.error());
      if (copying) return text_;
      return std::string_view(base + start, std::min(lineEnd - start, MaxKept));
    }
    if (byte == Nul) {
      if (pos_ > start) startCopying();
      pos_ = skipNuls(base, pos_, size_);
      if (!copying) start = pos_;
      continue;
    }
    // byte == Sub: the data end here for good.
    endAtMark();
    if (!anyByte) return fail(FailureKind::InputPastEndOfFile);
    return finished();
  }
}

Result<std::string_view> TextReader::readField() {
  text_.clear();
  fieldDroppedLineFeed_ = false;
  Result<int> first = take();
  while (first && *first == ' ') first = take();
  if (!first) return std::unexpected(first.error());
  if (*first == End) return fail(FailureKind::InputPastEndOfFile);
  if (*first == '"') return readQuotedField();
  return readUnquotedField(*first);
}

Result<std::string_view> TextReader::readQuotedField() {
  for (;;) {
    auto byte = take();
    if (!byte) return std::unexpected(byte.error());
    // A missing closing quote is no error: the field runs to the end of the data.
    if (*byte == End) return std::string_view(text_);
    if (*byte == '"') break;
    keep(static_cast<char>(*byte));
    // Commas, CRs and LFs are ordinary bytes between quotes; only the quote stops the run.
    keepRunBefore("\"");
  }
  // Behind the closing quote: blanks, then what ends the field.
  for (;;) {
    auto next = peek();
    if (!next) return std::unexpected(next.error());
    if (*next == ' ') {
      skipPeeked();
      continue;
    }
    if (*next == ',') {
      skipPeeked();
    } else if (*next == Cr) {
      skipPeeked();
      if (auto lf = takeLineFeedAfterCr(); !lf) return std::unexpected(lf.error());
    }
    // Anything else stays to begin the next field.
    return std::string_view(text_);
  }
}

// Ends at a comma, a CR or the end of the data. LFs are dropped, and so is a CR right after one:
// "a\n\rb," gives "ab", where readLineSlowly would keep both bytes.
Result<std::string_view> TextReader::readUnquotedField(int first) {
  bool afterLf = false;
  for (Result<int> byte = first;; byte = take()) {
    if (!byte) return std::unexpected(byte.error());
    if (*byte == End || *byte == ',') break;
    if (*byte == Lf) {
      afterLf = true;
      fieldDroppedLineFeed_ = true;
    } else if (*byte == Cr) {
      if (!afterLf) {
        if (auto lf = takeLineFeedAfterCr(); !lf) return std::unexpected(lf.error());
        break;
      }
      afterLf = false;
    } else {
      keep(static_cast<char>(*byte));
      afterLf = false;
      keepRunBefore(",\r\n");
    }
  }

  std::string_view value = text_;
  while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
  const std::size_t tabs = value.find_first_not_of('\t');
  if (tabs != std::string_view::npos && value[tabs] == '"') {
    // Tabs before a quote hid it from readField, so the quotes are taken off here: a tab followed
    // by "ab"c gives ab. Without a closing quote the rest is kept whole.
    value.remove_prefix(tabs + 1);
    return value.substr(0, value.find('"'));
  }
  // Blanks can still lead the value, since readField skips only those before the first byte and
  // that byte may have been a dropped LF.
  const std::size_t text = value.find_first_not_of(" \t");
  return text == std::string_view::npos ? std::string_view() : value.substr(text);
}

}  // namespace horalux
