#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "files/byte_source.hpp"
#include "files/text_reader.hpp"

namespace horalux {
namespace {

// Bytes made on the fly, so that the file can be far larger than anything the test holds:
// ordinary lines, now and then one far beyond the length limit, NULs and bare LFs.
class GeneratedSource final : public ByteSource {
 public:
  explicit GeneratedSource(std::size_t total) : total_(total) {}

  Result<std::size_t> read(std::span<char> buffer) override {
    largestRequest_ = std::max(largestRequest_, buffer.size());
    const std::size_t count = std::min(buffer.size(), total_ - made_);
    for (std::size_t i = 0; i < count; ++i) buffer[i] = byteAt(made_ + i);
    made_ += count;
    return count;
  }

  static char byteAt(std::size_t offset) {
    const std::size_t inLine = offset % 300007;
    // Every 300007 bytes one line of 200000 bytes; otherwise lines of 61 bytes with an LF inside.
    if (inLine < 200000) return inLine == 199999 ? '\r' : (inLine % 997 == 0 ? '\0' : 'L');
    const std::size_t k = (inLine - 200000) % 61;
    return k == 60 ? '\r' : (k == 30 ? '\n' : static_cast<char>('a' + k % 26));
  }

  std::size_t made() const { return made_; }
  std::size_t largestRequest() const { return largestRequest_; }

 private:
  std::size_t total_;
  std::size_t made_ = 0;
  std::size_t largestRequest_ = 0;
};

// The bytes this program asks operator new for while counting is on.
std::atomic<bool> counting{false};
std::atomic<std::size_t> allocated{0};

}  // namespace
}  // namespace horalux

void* operator new(std::size_t size) {
  if (horalux::counting.load(std::memory_order_relaxed)) horalux::allocated += size;
  if (void* bytes = std::malloc(size == 0 ? 1 : size)) return bytes;
  throw std::bad_alloc();
}
void operator delete(void* bytes) noexcept { std::free(bytes); }
void operator delete(void* bytes, std::size_t) noexcept { std::free(bytes); }

namespace horalux {
namespace {

// The reader holds its block and one line's text from the start: reading allocates nothing more,
// however long the file and its lines.
TEST(ReaderMemory, StaysTheSameWhateverTheFileAndLineLengths) {
  constexpr std::size_t Total = 48u << 20;
  auto owned = std::make_unique<GeneratedSource>(Total);
  GeneratedSource* source = owned.get();
  TextReader reader(std::move(owned));

  std::size_t lines = 0;
  std::size_t longest = 0;
  counting = true;
  for (auto line = reader.readLine(); line; line = reader.readLine()) {
    ++lines;
    longest = std::max(longest, line->size());
    if (allocated != 0) break;
  }
  counting = false;
  EXPECT_EQ(allocated, 0U) << "after line " << lines;
  EXPECT_EQ(source->made(), Total);
  EXPECT_EQ(source->largestRequest(), TextReader::BlockSize);
  EXPECT_EQ(longest, TextReader::MaxKept);
  EXPECT_GT(lines, 100000u);
}

}  // namespace
}  // namespace horalux
