#pragma once
// Typed and piped characters arrive as UTF-8, one byte at a time. Bytes that do not form valid
// UTF-8 (a stray continuation, a sequence cut short, an overlong form) are handed on as bytes,
// so text written in CP437 itself passes unchanged.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace horalux {

struct DecodedUnit {
  bool rawByte = false;  // value is a byte that was not valid UTF-8
  char32_t value = 0;
};

// The CP437 byte a decoded unit maps to; nothing for a character CP437 lacks.
[[nodiscard]] std::optional<unsigned char> cp437Of(DecodedUnit unit) noexcept;

class Utf8Decoder {
 public:
  // Calls emit(DecodedUnit) for every unit the byte completes (none, one, or several when it
  // shows the bytes before it to be invalid).
  template <class Emit>
  void feed(unsigned char byte, Emit&& emit) {
    if (size_ > 0) {
      if (continues(byte)) {
        pending_[size_++] = byte;
        if (size_ == need_) {
          char32_t c = pending_[0] & (0x3F >> (need_ - 1));
          for (int i = 1; i < size_; ++i) c = (c << 6) | (pending_[i] & 0x3F);
          size_ = 0;
          emit(DecodedUnit{false, c});
        }
        return;
      }
      flush(emit);
    }
    if (byte < 0x80) {
      emit(DecodedUnit{false, byte});
    } else if (byte >= 0xC2 && byte <= 0xF4) {
      need_ = byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
      pending_[0] = byte;
      size_ = 1;
    } else {
      emit(DecodedUnit{true, byte});
    }
  }

  // Hands on the bytes of an unfinished sequence as bytes.
  template <class Emit>
  void flush(Emit&& emit) {
    for (int i = 0; i < size_; ++i) emit(DecodedUnit{true, pending_[i]});
    size_ = 0;
  }

 private:
  // Whether byte may follow the pending ones: the second byte of E0, ED, F0 and F4 sequences is
  // narrowed so that overlong forms, surrogates and values above 10FFFFh are refused.
  [[nodiscard]] bool continues(unsigned char byte) const noexcept {
    unsigned char low = 0x80, high = 0xBF;
    if (size_ == 1) {
      switch (pending_[0]) {
        case 0xE0: low = 0xA0; break;
        case 0xED: high = 0x9F; break;
        case 0xF0: low = 0x90; break;
        case 0xF4: high = 0x8F; break;
        default: break;
      }
    }
    return byte >= low && byte <= high;
  }

  std::array<unsigned char, 4> pending_{};
  int size_ = 0;
  int need_ = 0;
};

// A piped line in CP437: characters CP437 lacks become lacking, invalid bytes stay as they are.
[[nodiscard]] std::string utf8ToCp437(std::string_view bytes, char lacking = '?');

}  // namespace horalux
