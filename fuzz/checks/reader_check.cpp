#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "checks/checks.hpp"
#include "files/text_reader.hpp"
#include "support/memory_source.hpp"
#include "support/reader_model.hpp"

namespace horalux::fuzzing {

namespace {

using testing::ReaderModel;

// Which read comes next: a small generator seeded by the input, so one input means one sequence.
class Choices {
 public:
  explicit Choices(std::uint32_t seed) : state_(seed * 2654435761U + 1U) {}
  bool field() {
    state_ = state_ * 1103515245U + 12345U;
    return (state_ >> 16) & 1U;
  }

 private:
  std::uint32_t state_;
};

std::string shown(const std::optional<std::string>& text) {
  if (!text) return "end of file";
  std::string out = "\"";
  for (const char c : text->substr(0, 60)) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b < 0x7F) {
      out += c;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", b);
      out += hex;
    }
  }
  return out + (text->size() > 60 ? "...\" (" + std::to_string(text->size()) + " bytes)" : "\"");
}

}  // namespace

std::string checkReader(std::string_view input) {
  if (input.size() < 4) return {};
  const auto chunkByte = static_cast<unsigned char>(input[0]);
  const auto seed = static_cast<unsigned char>(input[1]);
  const auto failByte = static_cast<unsigned char>(input[2]);
  // Bit 0 of the fourth byte expands runs, the bits above it say how far (runRoom).
  const auto expandByte = static_cast<unsigned char>(input[3]);
  const bool expand = (expandByte & 1U) != 0;
  const std::string bytes = expand ? expandRuns(input.substr(4), runRoom(static_cast<unsigned char>(expandByte >> 1U)))
                                   : std::string(input.substr(4));

  // Chunks of 1 to 127 bytes, or of several hundred, or as many as the reader asks for.
  const std::size_t chunk = boundedChunk(chunkByte == 0    ? 0
                                         : chunkByte < 128 ? chunkByte
                                                           : (chunkByte - 127U) * 600U,
                                         bytes.size());
  auto source = std::make_unique<MemoryByteSource>(bytes, chunk);
  std::optional<std::size_t> failOffset;
  if ((failByte & 0x80U) != 0) {
    failOffset = (failByte & 0x7FU) * bytes.size() / 127U;
    source->failAt(*failOffset, RunFailure{FailureKind::PathFileAccessError});
  }
  TextReader reader(std::move(source));
  ReaderModel model(bytes);
  Choices choices(seed);

  bool modelEnded = false;
  for (std::size_t call = 0;; ++call) {
    if (call > bytes.size() + 3) return "the reader keeps giving texts past the end of its bytes";
    const bool field = choices.field();
    const char* what = field ? "readField" : "readLine";
    const auto got = field ? reader.readField() : reader.readLine();
    const auto expected = field ? model.readField() : model.readLine();

    if (!got && got.error().kind == FailureKind::PathFileAccessError) {
      if (!failOffset) return std::string(what) + " failed with a read error no read gave";
      return {};  // the planted error cut the sequence short; everything before it matched
    }
    if (!got && got.error().kind != FailureKind::InputPastEndOfFile) {
      return std::string(what) + " failed with " + std::string(got.error().message());
    }
    const std::optional<std::string> gotText = got ? std::optional<std::string>(std::string(*got)) : std::nullopt;
    if (gotText != expected) {
      return std::string(what) + " #" + std::to_string(call + 1) + " gave " + shown(gotText) + ", the rules " +
             shown(expected);
    }
    if (gotText && gotText->size() > TextReader::MaxKept) return "a text longer than the limit";
    if (gotText && gotText->find('\0') != std::string::npos) return "a NUL byte was kept";
    // The data may be found ended earlier by the reader (it looks ahead), never later.
    if (!model.dataRemain() && !reader.dataEnded() && !expected) return "dataRemain still set at the end";
    if (!expected) {
      if (modelEnded) return {};  // two reads at the end: both keep failing alike
      modelEnded = true;
    }
  }
}

}  // namespace horalux::fuzzing
