// One libFuzzer entry for every check: HORALUX_FUZZ_TARGET names the check this program runs.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "checks/checks.hpp"

namespace {

const horalux::fuzzing::Target& chosen() {
  static const horalux::fuzzing::Target* target = [] {
    for (const auto& t : horalux::fuzzing::targets()) {
      if (std::strcmp(t.name, HORALUX_FUZZ_TARGET) == 0) return &t;
    }
    std::abort();
  }();
  return *target;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (const auto wrong = chosen().check(input); !wrong.empty()) {
    std::fprintf(stderr, "\n%s: %s\n", HORALUX_FUZZ_TARGET, wrong.c_str());
    std::abort();
  }
  return 0;
}
