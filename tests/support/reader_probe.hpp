#pragma once
// What the tests look at inside a TextReader beyond its interface.
#include "files/text_reader.hpp"

namespace horalux::testing {

struct ReaderProbe {
  // Whether the reader may still find bytes: false once its source has ended or a 1Ah was met.
  [[nodiscard]] static bool dataRemain(const TextReader& reader) noexcept { return reader.dataRemain_; }
};

}  // namespace horalux::testing
